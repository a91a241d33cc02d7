/*
 * Keeps the drawing as three lists: entries, their points and their texts. Each entry indexes the
 * other two by firstPoint and text, and m_end marks the shown state. Each add method cuts whatever
 * lies past m_end, extends the last entry when continues allows or else starts a new one, and then
 * sets m_end to the lists' full sizes. forgetBefore drops everything before the last Clear that a
 * kept state draws, so callers must shift their stored positions by what it returns.
 */
#include "surface/picturerecord.h"

#include <algorithm>

namespace quelvar {

PictureRecord::PictureRecord(QSize logicalSize, Rgb background)
    : m_logicalSize(logicalSize)
{
    // The first entry is a Clear, so it paints the whole background.
    addClear(background);
}

void PictureRecord::cutAtEnd()
{
    // Only an undo leaves anything past m_end, and it is discarded before anything new is added.
    if (m_entries.size() > m_end.entries)
        m_entries.resize(m_end.entries);
    if (m_points.size() > m_end.points)
        m_points.resize(m_end.points);
    if (m_texts.size() > m_end.texts)
        m_texts.resize(m_end.texts);
}

bool PictureRecord::continues(Kind kind, const Scale &scale, Rgb colour, int width) const
{
    // A seal or an empty shown state forces a new entry.
    if (m_end.entries == 0 || m_sealed)
        return false;
    const Entry &last = m_entries[m_end.entries - 1];
    return last.kind == kind && last.colour == colour && last.width == width && last.scale == scale;
}

PictureRecord::Entry &PictureRecord::startEntry(Kind kind, const Scale &scale, Rgb colour, int width)
{
    // Starting an entry uses up the seal.
    m_sealed = false;
    Entry &entry = m_entries.emplace_back();
    entry.kind = kind;
    entry.width = width;
    entry.colour = colour;
    entry.scale = scale;
    // The entry's points and text begin where the lists end now.
    entry.firstPoint = static_cast<std::uint32_t>(m_points.size());
    entry.text = static_cast<std::uint32_t>(m_texts.size());
    return entry;
}

void PictureRecord::append(const PictureRecord &from, Position begin, Position end)
{
    Q_ASSERT(begin.entries == end.entries || from.m_entries[begin.entries].firstPoint == begin.points);
    cutAtEnd();
    // Offsets that move indices in `from` to this record's ends. Copying from point 30 into a
    // record holding 12 points gives 12 - 30, which wraps in uint32 and so subtracts 18.
    const auto pointShift = static_cast<std::uint32_t>(m_points.size() - begin.points);
    const auto textShift = static_cast<std::uint32_t>(m_texts.size() - begin.texts);
    for (std::size_t i = begin.entries; i < end.entries; ++i) {
        Entry entry = from.m_entries[i];
        entry.firstPoint += pointShift;
        entry.text += textShift;
        m_entries.push_back(entry);
    }
    m_points.insert(m_points.end(), from.m_points.begin() + std::ptrdiff_t(begin.points),
        from.m_points.begin() + std::ptrdiff_t(end.points));
    m_texts.insert(m_texts.end(), from.m_texts.begin() + std::ptrdiff_t(begin.texts),
        from.m_texts.begin() + std::ptrdiff_t(end.texts));
    m_end = { m_entries.size(), m_points.size(), m_texts.size() };
    // Sealed so that the next drawing does not join the last appended entry.
    m_sealed = true;
}

void PictureRecord::addSegment(const Scale &scale, Point from, Point to, Rgb colour, int width)
{
    cutAtEnd();
    // A segment joins the polyline only if it starts where the last one ended. Otherwise a new
    // entry begins with the segment's start point.
    if (!(continues(Kind::Lines, scale, colour, width) && m_points.back() == from)) {
        startEntry(Kind::Lines, scale, colour, width);
        m_points.push_back(from);
    }
    m_points.push_back(to);
    m_end = { m_entries.size(), m_points.size(), m_texts.size() };
}

void PictureRecord::addDot(const Scale &scale, Point at, Rgb colour, int width)
{
    cutAtEnd();
    if (!continues(Kind::Dots, scale, colour, width))
        startEntry(Kind::Dots, scale, colour, width);
    m_points.push_back(at);
    m_end = { m_entries.size(), m_points.size(), m_texts.size() };
}

void PictureRecord::addDots(const Scale &scale, std::span<const Point> at, Rgb colour, int width)
{
    if (at.empty())
        return;
    cutAtEnd();
    if (!continues(Kind::Dots, scale, colour, width))
        startEntry(Kind::Dots, scale, colour, width);
    m_points.insert(m_points.end(), at.begin(), at.end());
    m_end = { m_entries.size(), m_points.size(), m_texts.size() };
}

void PictureRecord::addText(const Scale &scale, Point at, const QString &text, const QFont &font, Rgb colour)
{
    cutAtEnd();
    // Each text is an entry of its own, with width 0 and one point.
    startEntry(Kind::Text, scale, colour, 0);
    m_points.push_back(at);
    m_texts.push_back({ text, font });
    m_end = { m_entries.size(), m_points.size(), m_texts.size() };
}

void PictureRecord::addClear(Rgb colour)
{
    cutAtEnd();
    startEntry(Kind::Clear, {}, colour, 0);
    m_end = { m_entries.size(), m_points.size(), m_texts.size() };
}

void PictureRecord::moveEnd(Position position)
{
    m_end = position;
}

std::size_t PictureRecord::firstShown(Position at) const
{
    // Searches back from the state's last entry, and returns 0 when no Clear is found.
    for (std::size_t i = at.entries; i-- > 0;)
        if (m_entries[i].kind == Kind::Clear)
            return i;
    return 0;
}

PictureRecord::Position PictureRecord::forgetBefore(Position keep)
{
    const std::size_t base = firstShown(keep);
    // Nothing lies before entry 0, so an empty Position means no shift.
    if (base == 0)
        return {};
    // The points and texts before the base entry's first ones belong only to the dropped entries.
    const std::uint32_t pointBase = m_entries[base].firstPoint;
    const std::uint32_t textBase = m_entries[base].text;
    m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(base));
    m_points.erase(m_points.begin(), m_points.begin() + pointBase);
    m_texts.erase(m_texts.begin(), m_texts.begin() + textBase);
    for (Entry &entry : m_entries) {
        entry.firstPoint -= pointBase;
        entry.text -= textBase;
    }
    m_end.entries -= base;
    m_end.points -= pointBase;
    m_end.texts -= textBase;
    return { base, pointBase, textBase };
}

std::span<const PictureRecord::Point> PictureRecord::pointsOf(std::size_t index, Position at) const
{
    const std::size_t first = m_entries[index].firstPoint;
    // An entry's points end where the next entry's points begin. For the last entry of the state,
    // they end at that state's point count.
    const std::size_t last = index + 1 < at.entries ? m_entries[index + 1].firstPoint : at.points;
    return { m_points.data() + first, last - first };
}

CanvasMapping PictureRecord::mappingOf(const Entry &entry, QSize logicalSize)
{
    return { entry.scale.left, entry.scale.top, entry.scale.right, entry.scale.bottom, logicalSize };
}

std::size_t PictureRecord::bytes() const
{
    // Counts reserved capacity rather than size, plus each text's character buffer.
    std::size_t total = m_entries.capacity() * sizeof(Entry) + m_points.capacity() * sizeof(Point)
        + m_texts.capacity() * sizeof(TextItem);
    for (const TextItem &item : m_texts)
        total += static_cast<std::size_t>(item.text.capacity()) * sizeof(QChar);
    return total;
}

} // namespace quelvar
