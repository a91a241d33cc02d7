#pragma once
#include <QString>

class QByteArray;
class QFileDevice;
class QImage;

namespace quelvar {

class ImageSurface;

struct SaveResult
{
    bool ok = false;
    QString error; // short Chinese reason when !ok
};

// Writes the image to path by its extension: JPEG (quality 95) for ".jpg"/".jpeg", PNG for ".png", the
// picture in an SVG or PDF document for ".svg" and ".pdf", otherwise a Windows bitmap. The file is replaced only once
// the new one is complete; a failure leaves any existing file as it was. Only a writable file in a folder
// without write permission, where no temporary file can be made, is written in place. A file whose mode
// marks it read-only is never replaced.
SaveResult writeImage(const QImage &image, const QString &path);

// Any file's bytes to path, with the same reasons for a failure as writeImage(), and never in place: a file
// in a folder without write permission is refused (文件夹没有写入权限) rather than risked.
SaveResult writeFileAtomically(const QString &path, const QByteArray &bytes);

// The encoding step of writeImage: the image in format ("jpeg", "png" or "bmp") into a file opened for
// writing, flushed; a file that refuses the bytes is reported with the system's reason (磁盘已满 for want
// of space, whenever the system gave that reason).
SaveResult encodeImage(const QImage &image, QFileDevice &file, const QByteArray &format);

// The canvas's persistent picture to path by its extension: ".svg" and ".pdf" as vector drawings of what
// was drawn (lines as paths, text as text, one page of the canvas's shape), any other name as
// writeImage() of savedRaster(). Written as atomically as writeImage().
SaveResult writePicture(const ImageSurface &picture, const QString &path);

// The raster that is saved: the picture at the canvas's current device resolution, never below its
// logical size.
QImage savedRaster(const ImageSurface &picture);

// The picture as an SVG document of the canvas's logical size.
QByteArray svgDocument(const ImageSurface &picture);

} // namespace quelvar
