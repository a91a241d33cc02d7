/*
 * Converts between the canvas's PictureRecord and a lesson's list of drawings, both ways, and
 * loads such a list onto an ImageSurface. Saving walks the record from its first shown entry to
 * its end and turns each entry into one drawing, dropping any that have too few points left to
 * draw. Loading builds a fresh record instead: a leading Clear becomes the record's starting
 * background, each line drawing is broken into segments, and text drawings share QFonts built once
 * for each distinct lesson font. lessonFont and lessonFontOf translate a font between its lesson
 * form and QFont for both directions.
 */
#include "lesson/lessoncanvas.h"

#include "lesson/lessoncost.h"
#include "surface/imagesurface.h"
#include "widgets/songfont.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace quelvar {

namespace {

    // The background of a record built from drawings that do not start with a Clear, and of
    // drawings with no Clear at all.
    constexpr Rgb white = RGB(255, 255, 255);

    PictureRecord::Scale recordScale(const LessonDrawing::Scale &scale)
    {
        return { scale.left, scale.top, scale.right, scale.bottom };
    }

    LessonDrawing::Scale lessonScale(const PictureRecord::Scale &scale)
    {
        return { scale.left, scale.top, scale.right, scale.bottom };
    }

    PictureRecord::Point recordPoint(const LessonDrawing::Point &point)
    {
        return { point.x, point.y };
    }

    // The drawing of an entry, or a Clear-kind drawing without colour where the entry shows nothing.
    LessonDrawing drawingOf(const PictureRecord &record, std::size_t index, PictureRecord::Position shown)
    {
        const PictureRecord::Entry &entry = record.entry(index);
        LessonDrawing drawing;
        drawing.colour = entry.colour;
        // A Clear keeps only its colour; its scale, width and points stay at their defaults, as
        // the kind uses no other field.
        if (entry.kind == PictureRecord::Kind::Clear)
            return drawing;
        drawing.scale = lessonScale(entry.scale);
        // Points are taken as of the shown position, which is why an entry can come back with too
        // few of them for its kind.
        for (const PictureRecord::Point &point : record.pointsOf(index, shown))
            drawing.points.push_back({ point.x, point.y });
        switch (entry.kind) {
        case PictureRecord::Kind::Lines:
            drawing.kind = LessonDrawing::Kind::Polyline;
            drawing.width = entry.width;
            break;
        case PictureRecord::Kind::Dots:
            drawing.kind = LessonDrawing::Kind::Dots;
            drawing.width = entry.width;
            break;
        case PictureRecord::Kind::Text: {
            drawing.kind = LessonDrawing::Kind::Text;
            // The text and its font are held by the record apart from the entry and are reached
            // through textOf.
            const PictureRecord::TextItem &item = record.textOf(entry);
            drawing.text = item.text.toStdString();
            drawing.font = lessonFontOf(item.font);
            break;
        }
        case PictureRecord::Kind::Clear:
            break;
        }
        return drawing;
    }

    // An entry cut short by an undo may hold fewer points than its kind draws with.
    bool drawsSomething(const LessonDrawing &drawing)
    {
        // A Polyline needs two points for one segment, while Dots and Text need one. A Clear
        // always counts, as it sets the background. Segments never comes out of drawingOf and is
        // let through.
        switch (drawing.kind) {
        case LessonDrawing::Kind::Polyline:
            return drawing.points.size() >= 2;
        case LessonDrawing::Kind::Dots:
        case LessonDrawing::Kind::Text:
            return !drawing.points.empty();
        case LessonDrawing::Kind::Clear:
        case LessonDrawing::Kind::Segments:
            return true;
        }
        return true;
    }

} // namespace

std::vector<LessonDrawing> lessonDrawings(const PictureRecord &record)
{
    const PictureRecord::Position shown = record.end();
    std::vector<LessonDrawing> drawings;
    // Only entries from the last clear to the end are saved, because what that clear erased is no
    // longer shown.
    for (std::size_t i = record.firstShown(shown); i < shown.entries; ++i) {
        LessonDrawing drawing = drawingOf(record, i, shown);
        if (drawsSomething(drawing))
            drawings.push_back(std::move(drawing));
    }
    return drawings;
}

Rgb lessonBackground(const std::vector<LessonDrawing> &drawings)
{
    // The search runs from the newest drawing back, because only the last Clear decides what the
    // canvas shows behind the rest.
    for (auto it = drawings.rbegin(); it != drawings.rend(); ++it)
        if (it->kind == LessonDrawing::Kind::Clear)
            return it->colour;
    return white;
}

PictureRecord pictureRecord(const std::vector<LessonDrawing> &drawings, QSize logicalSize, const QFont &canvasFont)
{
    // kept and keptFonts run in parallel: keptFonts[i] is the QFont built for kept[i], so each
    // distinct lesson font is built only once.
    std::vector<LessonDrawing::Font> kept;
    std::vector<QFont> keptFonts;
    // A leading Clear becomes the record's own starting background rather than an entry, so the
    // loop then starts at index 1. A Clear further on is added as an entry.
    const bool startsWithClear = !drawings.empty() && drawings.front().kind == LessonDrawing::Kind::Clear;
    PictureRecord record(logicalSize, startsWithClear ? drawings.front().colour : white);
    for (std::size_t i = startsWithClear ? 1 : 0; i < drawings.size(); ++i) {
        const LessonDrawing &drawing = drawings[i];
        const PictureRecord::Scale scale = recordScale(drawing.scale);
        const std::vector<LessonDrawing::Point> &points = drawing.points;
        switch (drawing.kind) {
        case LessonDrawing::Kind::Clear:
            record.addClear(drawing.colour);
            break;
        case LessonDrawing::Kind::Segments:
            // An odd last point has no partner and is left out, so five points give two segments.
            for (std::size_t j = 0; j + 1 < points.size(); j += 2)
                record.addSegment(
                    scale, recordPoint(points[j]), recordPoint(points[j + 1]), drawing.colour, drawing.width);
            break;
        case LessonDrawing::Kind::Polyline:
            // n points give n − 1 segments that share their ends, and a single point gives none.
            for (std::size_t j = 1; j < points.size(); ++j)
                record.addSegment(
                    scale, recordPoint(points[j - 1]), recordPoint(points[j]), drawing.colour, drawing.width);
            break;
        case LessonDrawing::Kind::Dots:
            for (const LessonDrawing::Point &point : points)
                record.addDot(scale, recordPoint(point), drawing.colour, drawing.width);
            break;
        case LessonDrawing::Kind::Text:
            if (!points.empty()) {
                QFont font = canvasFont;
                const auto found = std::find(kept.begin(), kept.end(), drawing.font);
                // A font seen before reuses its QFont. A new one is built while fewer than
                // lessonlimits::fonts (16) are kept, and the 17th distinct font and any later ones
                // fall back to canvasFont.
                if (found != kept.end()) {
                    font = keptFonts[static_cast<std::size_t>(found - kept.begin())];
                } else if (kept.size() < lessonlimits::fonts) {
                    kept.push_back(drawing.font);
                    font = keptFonts.emplace_back(lessonFont(drawing.font));
                }
                record.addText(
                    scale, recordPoint(points.front()), QString::fromStdString(drawing.text), font, drawing.colour);
            }
            break;
        }
    }
    return record;
}

QFont lessonFont(const LessonDrawing::Font &font)
{
    // Starting from songFont gives the canvas's Song fallbacks at the wanted size. The lesson's
    // family is then removed and put at the front, so it appears only once and is tried first.
    QFont result = songFont(font.pointSize);
    QStringList families = result.families();
    const QString family = QString::fromStdString(font.family);
    families.removeAll(family);
    families.prepend(family);
    result.setFamilies(families);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

LessonDrawing::Font lessonFontOf(const QFont &font)
{
    LessonDrawing::Font result;
    const QStringList families = font.families();
    // The first listed family is the one lessonFont put in front. A font sized in pixels has no
    // point size (pointSizeF is not positive), so its pixels are converted: 14 pixels become 10.5
    // points.
    result.family = (families.isEmpty() ? font.family() : families.front()).toStdString();
    // Fonts sized in pixels count them at 96 to the inch, as the canvas does.
    result.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    result.bold = font.bold();
    result.italic = font.italic();
    return result;
}

void loadDrawings(ImageSurface &surface, const std::vector<LessonDrawing> &drawings)
{
    // Also ends what was drawing over several events (an animated expression), as every clear does.
    surface.setBackColor(lessonBackground(drawings));
    // The surface's own pixel size and font are passed on, so the record matches the canvas and
    // labels past the font limit get the canvas's font.
    surface.loadRecord(pictureRecord(drawings, surface.pixelSize(), surface.font()));
}

} // namespace quelvar
