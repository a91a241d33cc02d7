#pragma once
// The pointer over the canvas: a pen lying diagonally, its tip at the upper left.

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace quelvar {

// The tip of the pen, which is also the cursor's hot spot.
inline constexpr QPoint canvasPenTip { 4, 5 };

// The 32 x 32 picture of the pen: black with a white outline on a transparent ground.
QImage canvasPenImage();
QCursor canvasPenCursor();

} // namespace quelvar
