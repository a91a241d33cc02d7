#pragma once
// The canvas record and a lesson's drawings, one into the other. Apart from the lesson's reader and writer,
// so that the fuzzer of the file format links without the canvas.

#include "lesson/lesson.h"
#include "surface/picturerecord.h"

#include <QFont>
#include <vector>

namespace quelvar {

class ImageSurface;

// What the record shows (from its last Clear on, nothing an undo could bring back), oldest first.
std::vector<LessonDrawing> lessonDrawings(const PictureRecord &record);

// A record of `logicalSize` that draws the drawings; without a leading Clear it starts on white. Labels
// keep the first lessonlimits::fonts distinct fonts; those in further fonts are drawn in `canvasFont`,
// since every font the picture is drawn in costs the text engine more than the last.
PictureRecord pictureRecord(const std::vector<LessonDrawing> &drawings, QSize logicalSize, const QFont &canvasFont);

// The background the drawings leave: the colour of their last Clear, white without one.
Rgb lessonBackground(const std::vector<LessonDrawing> &drawings);

// A lesson's font as the canvas uses it: the family first, then the canvas's own Song faces as fallbacks,
// so that a lesson naming 宋体 gets the faces the canvas itself gets on this machine.
QFont lessonFont(const LessonDrawing::Font &font);
LessonDrawing::Font lessonFontOf(const QFont &font);

// Replaces the canvas's picture by the drawings, sharp at its current resolution, with the background of
// the last Clear; the undo history starts afresh. Labels beyond the distinct fonts a lesson may use get
// the canvas's font. Scale, pen and position are left to the caller.
void loadDrawings(ImageSurface &surface, const std::vector<LessonDrawing> &drawings);

} // namespace quelvar
