/*
 * A Surface that draws nothing: each drawing hook appends an Op to one vector in call order, so a
 * test can read back exactly what reached the surface. ops() returns them all, ofKind() filters
 * them, and reset() empties the list between checks.
 */
#pragma once
// A surface that remembers every drawing operation, for tests that check exact end points.

#include "surface/surface.h"

#include <vector>

namespace quelvar {

class RecordingSurface : public Surface
{
public:
    enum class Kind { Segment, Dot, Text, Clear };
    struct Op
    {
        Kind kind;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // canvas units as drawn (narrowed to single)
        Rgb colour = 0;
        int width = 0;
        QString text;
    };

    explicit RecordingSurface(QSize pixelSize = QSize(869, 689))
        : Surface(pixelSize)
    {
    }

    const std::vector<Op> &ops() const { return m_ops; }
    std::vector<Op> ofKind(Kind kind) const;
    void reset() { m_ops.clear(); }

protected:
    void drawSegment(double x1, double y1, double x2, double y2, Rgb colour, int width) override
    {
        m_ops.push_back({ Kind::Segment, x1, y1, x2, y2, colour, width, {} });
    }
    void drawDot(double x, double y, Rgb colour, int width) override
    {
        // A dot is stored with both ends equal, so tests can compare it like a segment of length
        // zero.
        m_ops.push_back({ Kind::Dot, x, y, x, y, colour, width, {} });
    }
    void drawText(double x, double y, const QString &text, const QFont &, Rgb colour) override
    {
        // The font is not kept and the width is 0; only the anchor, colour and text are recorded.
        m_ops.push_back({ Kind::Text, x, y, x, y, colour, 0, text });
    }
    void clearTo(Rgb colour) override { m_ops.push_back({ Kind::Clear, 0, 0, 0, 0, colour, 0, {} }); }

private:
    std::vector<Op> m_ops;
};

// Returns copies of the matching ops in recorded order; an empty vector when none match.
inline std::vector<RecordingSurface::Op> RecordingSurface::ofKind(Kind kind) const
{
    std::vector<Op> result;
    for (const Op &op : m_ops)
        if (op.kind == kind)
            result.push_back(op);
    return result;
}

} // namespace quelvar
