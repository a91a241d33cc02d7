#pragma once
#include <QString>

class QByteArray;
class QFileDevice;
class QImage;

namespace quelvar {

struct SaveResult
{
    bool ok = false;
    QString error; // short Chinese reason when !ok
};

// Writes the image to path, JPEG (quality 95) for ".jpg"/".jpeg", otherwise a Windows bitmap.
// The file is replaced only once the new one is complete; a failure leaves any existing file as it was.
// Only a writable file in a folder without write permission, where no temporary file can be made, is
// written in place. A file whose mode marks it read-only is never replaced.
SaveResult writeImage(const QImage &image, const QString &path);

// The encoding step of writeImage: the image in format ("jpeg" or "bmp") into a file opened for writing,
// flushed; a file that refuses the bytes is reported with the system's reason.
SaveResult encodeImage(const QImage &image, QFileDevice &file, const QByteArray &format);

} // namespace quelvar
