#pragma once
// What drawing a lesson's canvas record costs, in the measures its limits are given in. The canvas draws
// the whole record again on opening, on every undo and whenever it is fitted to the window, so these
// bound the time those take, not only the size of the file.

#include "lesson/lesson.h"

#include <cstddef>

namespace quelvar {

namespace lessonlimits {
    // The canvas the record is drawn on, in pixels: what lies outside costs (almost) nothing.
    inline constexpr double canvasWidth = 869, canvasHeight = 689;
    inline constexpr std::size_t lineLength = 20'000'000; // pixels of lines on the canvas, in all drawings
    inline constexpr std::size_t labels = 10'000; // text drawings
    inline constexpr std::size_t labelCharacters = 200'000; // in all labels together
    // Each label's line (its characters as wide as its size, up to the canvas's width) times its size,
    // in all labels together, in canvases.
    inline constexpr std::size_t labelCanvases = 10;
    // Distinct fonts the canvas draws labels in; labels in further fonts get the canvas's own.
    inline constexpr std::size_t fonts = 16;
} // namespace lessonlimits

// The length in canvas pixels of the part of the segment (canvas units of `scale`) that lies on the canvas.
double lengthOnCanvas(const LessonDrawing::Scale &scale, LessonDrawing::Point from, LessonDrawing::Point to);

// A font's size in canvas pixels: 96 to the inch.
inline double fontPixels(double pointSize)
{
    return pointSize * 96 / 72;
}

// The measures of the drawings added so far. Dots count only as points: each costs about what a short
// stroke does. A label counts wherever it stands, as its text is laid out even where it does not show.
struct LessonCost
{
    double lineLength = 0;
    std::size_t labels = 0;
    std::size_t labelCharacters = 0;
    double labelArea = 0; // in canvases

    void add(const LessonDrawing &drawing);
};

} // namespace quelvar
