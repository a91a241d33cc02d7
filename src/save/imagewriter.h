#pragma once
#include <QString>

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

} // namespace quelvar
