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
SaveResult writeImage(const QImage &image, const QString &path);

// The encoding step of writeImage: the image in format ("jpeg" or "bmp") into a file opened for writing.
SaveResult encodeImage(const QImage &image, QFileDevice &file, const QByteArray &format);

} // namespace quelvar
