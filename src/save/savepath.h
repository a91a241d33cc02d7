#pragma once
#include <QString>
#include <QStringList>

namespace quelvar {

// The entries of the extension list, in order.
QStringList saveExtensions();

// updateSavePath's rule: the directory, one separator, the name exactly as typed, and the extension of the
// entry at extensionIndex, or ".bmp" for an index outside the list (including -1, nothing selected). A name
// that is itself an absolute path is the path, with the extension, whatever the directory.
// The result uses the platform's native separators.
QString composeSavePath(const QString &directory, const QString &name, int extensionIndex);

} // namespace quelvar
