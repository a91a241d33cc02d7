#pragma once
// What was drawn on the persistent picture, in canvas units: the picture itself is only a rendering of
// it. Consecutive lines or dots of one pen and scale are one entry holding their points, so a plot or an
// expression run costs a few bytes a point. The record keeps everything since the oldest state the undo
// history may return to; end() is the state shown, and drawing after an undo forgets what lay beyond.

#include "common/numbers.h"
#include "surface/canvasmapping.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace quelvar {

class PictureRecord
{
public:
    // Canvas units are single precision: the points are kept as drawn.
    struct Point
    {
        float x, y;
        bool operator==(const Point &) const = default;
    };
    struct Scale
    {
        float left, top, right, bottom;
        bool operator==(const Scale &) const = default;
    };
    enum class Kind : std::uint8_t {
        Clear, // the whole picture in `colour`
        Lines, // a polyline through the entry's points
        Dots, // a dot at each of the entry's points
        Text, // texts()[text] with its top-left corner at the entry's first point
    };
    struct Entry
    {
        Kind kind;
        int width = 0;
        Rgb colour = 0;
        Scale scale {};
        std::uint32_t firstPoint = 0;
        std::uint32_t text = 0;
    };
    struct TextItem
    {
        QString text;
        QFont font;
    };
    // A state of the record: how much of each list it holds.
    struct Position
    {
        std::size_t entries = 0, points = 0, texts = 0;
        bool operator==(const Position &) const = default;
    };

    // logicalSize: the pixels the scale maps to.
    PictureRecord(QSize logicalSize, Rgb background);

    QSize logicalSize() const { return m_logicalSize; }

    void addSegment(const Scale &scale, Point from, Point to, Rgb colour, int width);
    void addDot(const Scale &scale, Point at, Rgb colour, int width);
    // addDot() for each point in turn.
    void addDots(const Scale &scale, std::span<const Point> at, Rgb colour, int width);
    void addText(const Scale &scale, Point at, const QString &text, const QFont &font, Rgb colour);
    void addClear(Rgb colour);
    // What is added next starts an entry of its own, so that a part of the picture (one curve) is a run
    // of whole entries that can be taken elsewhere.
    void seal() { m_sealed = true; }
    // Adds the entries of `from` between two of its positions, which must begin an entry.
    void append(const PictureRecord &from, Position begin, Position end);

    Position end() const { return m_end; }
    // Shows an earlier or (until something is drawn) a later state again.
    void moveEnd(Position position);
    // The first entry drawn in the state `at`: its last Clear.
    std::size_t firstShown(Position at) const;
    // Drops what no state from `keep` on draws, and returns how much of each list went, so that stored
    // positions can be moved down by it.
    Position forgetBefore(Position keep);

    const Entry &entry(std::size_t index) const { return m_entries[index]; }
    // The points of an entry in the state `at`.
    std::span<const Point> pointsOf(std::size_t index, Position at) const;
    const TextItem &textOf(const Entry &entry) const { return m_texts[entry.text]; }
    static CanvasMapping mappingOf(const Entry &entry, QSize logicalSize);

    // Memory held, for the benchmarks.
    std::size_t bytes() const;

private:
    // Drawing after an undo replaces what lay beyond.
    void cutAtEnd();
    Entry &startEntry(Kind kind, const Scale &scale, Rgb colour, int width);
    // The last entry of the shown state if it can take one more point of this kind and pen.
    bool continues(Kind kind, const Scale &scale, Rgb colour, int width) const;

    QSize m_logicalSize;
    std::vector<Entry> m_entries;
    std::vector<Point> m_points;
    std::vector<TextItem> m_texts;
    Position m_end;
    bool m_sealed = false;
};

} // namespace quelvar
