#include "save/clipboardpicture.h"

#include "save/imagewriter.h"
#include "surface/imagesurface.h"

namespace quelvar {

std::unique_ptr<QMimeData> clipboardPicture(const ImageSurface &picture)
{
    constexpr double printRatio = 2;
    auto data = std::make_unique<QMimeData>();
    QImage image = picture.renderImage(printRatio);
    // Pasted elsewhere the pixels count, not the canvas's logical size.
    image.setDevicePixelRatio(1);
    data->setImageData(image);
    data->setData(QStringLiteral("image/svg+xml"), svgDocument(picture));
    return data;
}

} // namespace quelvar
