#pragma once
// What "copy the picture" puts on the clipboard, so that it pastes into office programs and slides.

#include <QMimeData>
#include <memory>

namespace quelvar {

class ImageSurface;

// The persistent picture as an image at twice the canvas's logical resolution (for print quality) and as
// an SVG document (image/svg+xml).
std::unique_ptr<QMimeData> clipboardPicture(const ImageSurface &picture);

} // namespace quelvar
