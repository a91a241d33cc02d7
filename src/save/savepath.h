#pragma once
#include <QString>

namespace quelvar {

// updateSavePath's rule: the directory, one separator, the name exactly as typed, and ".jpg" for the
// first extension entry or ".bmp" for any other index (including -1, nothing selected).
// The result uses the platform's native separators.
QString composeSavePath(const QString &directory, const QString &name, int extensionIndex);

} // namespace quelvar
