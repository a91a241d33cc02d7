#pragma once
// The record drawn again: onto a picture to the pixel, as the live drawing made it, or onto any painter
// as a vector drawing (lines as paths, text as text) for files, the clipboard and the printer.

#include "surface/picturerecord.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace quelvar {

inline QColor toColor(Rgb colour)
{
    return { redOf(colour), greenOf(colour), blueOf(colour) };
}

// Draws the shown state of the record over the picture, whose device pixel ratio says how many of its
// pixels make one logical pixel; starts with the state's Clear, so what was there goes.
void replayRecord(const PictureRecord &record, QImage &picture);

// Where an entry of the shown state `at` may have drawn, in logical pixels of the whole drawing area.
QRectF entryArea(const PictureRecord &record, std::size_t index, PictureRecord::Position at);

// replayRecord() for the device pixels `devicePixels` of the picture alone: the pixels around them are
// left as they are. Every entry reaching into them is drawn whole on `scratch` (kept by the caller for
// the next time) and they are copied from there, so they come out as a full replay draws them: Qt's
// lines do not keep their pixels when cut by a clip.
void replayRecordWithin(const PictureRecord &record, QImage &picture, const QRect &devicePixels, QImage &scratch);

// A new picture (Format_RGB32) of the shown state, `ratio` device pixels to a logical pixel.
QImage renderRecord(const PictureRecord &record, double ratio);

// The shown state as a vector drawing filling `target` (painter coordinates); the caller keeps the
// canvas's shape. Nothing is drawn outside the target.
void paintRecord(const PictureRecord &record, QPainter &painter, const QRectF &target);

// The largest rectangle of the shape of `canvas` inside `area`, centred in it: where the picture goes on
// a page or a screen.
QRectF fittedRect(QSizeF canvas, const QRectF &area);

} // namespace quelvar
