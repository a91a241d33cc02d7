#pragma once
// The drawing surface of the canvas, in canvas units (y upward, set by scale()).
// Plotters, the frame and the canvas tools draw only through this interface.

#include "common/numbers.h"
#include "surface/canvasmapping.h"

#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace quelvar {

class Surface
{
public:
    explicit Surface(QSize pixelSize);
    virtual ~Surface() = default;
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    // (x1, y1) becomes the upper-left and (x2, y2) the lower-right corner; kept across cls().
    void scale(double x1, double y1, double x2, double y2);
    double scaleLeft() const { return m_left; }
    double scaleTop() const { return m_top; }
    double scaleRight() const { return m_right; }
    double scaleBottom() const { return m_bottom; }

    // A straight line of drawWidth() pixels; afterwards the current position is (x2, y2).
    // Coordinates are narrowed to single precision; a segment with a coordinate that is not finite
    // or lies beyond the single-precision range is left out (the position still moves).
    void line(double x1, double y1, double x2, double y2, Rgb colour);
    // The same from the current position.
    void lineTo(double x2, double y2, Rgb colour);
    // A dot of drawWidth() pixels; the current position becomes (x, y).
    void pset(double x, double y, Rgb colour);
    // pset() at each point in turn, in one go: the same pixels and record, at a fraction of the cost for
    // the thousands of points of an expression run.
    void psetMany(std::span<const QPointF> points, Rgb colour);
    // Erases everything to backColor(); current position (0, 0); scale and width unchanged.
    void cls();

    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = toSingle(x); }
    void setCurrentY(double y) { m_currentY = toSingle(y); }

    // Text in font() and foreColor(), top-left corner at the current position, background untouched.
    // continueLine (the ";" of a print list) leaves the position right of the text; otherwise it moves
    // to the left edge of the next line.
    void print(const QString &text, bool continueLine = false);
    // A number as a print item: a sign place in front (blank or "-") and a blank behind.
    void printNumber(double value, bool continueLine = false);
    // The size print() gives a text in font(), in pixels: to place it before it is printed.
    QSizeF printSize(const QString &text) const { return textSize(text, m_font); }
    static QString numberItem(double value);

    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width) { m_drawWidth = width < 1 ? 1 : width; }
    Rgb foreColor() const { return m_foreColor; }
    void setForeColor(Rgb colour) { m_foreColor = colour; }
    Rgb backColor() const { return m_backColor; }
    // Setting the background erases the canvas to the new colour.
    void setBackColor(Rgb colour);
    // How often the canvas was erased (cls, a new background): drawing spread over several events tells
    // by it that the canvas was cleared in between.
    unsigned clearCount() const { return m_clearCount; }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    // true: drawing goes to the persistent picture; false: only to what is on screen.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    // What is drawn from beginStep() to the matching endStep() is one user action, undone and redone as
    // one where the realisation keeps a history; steps nest. Drawing outside a step belongs to no step.
    virtual void beginStep() { }
    virtual void endStep() { }

    // Mapping between canvas units and pixels of the drawing area. Pixel 0 is the left/top edge,
    // pixel W-1 the right/bottom edge, so both edges of the scale are visible.
    QSize pixelSize() const { return m_pixelSize; }
    CanvasMapping mapping() const { return { m_left, m_top, m_right, m_bottom, m_pixelSize }; }
    QPointF toPixel(double x, double y) const { return mapping().toPixel(x, y); }
    QPointF toUnits(QPointF pixel) const;

    // The largest size, as a multiple of pixelSize(), at which what is drawn now will be shown (a high
    // density screen, the fitted canvas, an export); at least 1. The plotters add samples between their
    // own until every chord lies within half a pixel of the curve at that size, so curves drawn now stay
    // true when the picture is drawn again larger. The owner sets it before plotting.
    double renderScale() const { return m_renderScale; }
    void setRenderScale(double scale) { m_renderScale = scale >= 1 ? scale : 1.0; }

    // A double narrowed to the single-precision canvas units (infinite beyond the single range, never UB).
    static double toSingle(double v)
    {
        constexpr double maxSingle = std::numeric_limits<float>::max();
        if (std::isnan(v))
            return v;
        // Beyond the single range the narrowing itself would be undefined; such values count as infinite.
        if (v > maxSingle)
            return std::numeric_limits<double>::infinity();
        if (v < -maxSingle)
            return -std::numeric_limits<double>::infinity();
        return static_cast<double>(static_cast<float>(v));
    }
    static bool drawable(double v) { return std::isfinite(v); }

protected:
    // Hooks of the realisation, in canvas units already narrowed and known to be drawable.
    virtual void drawSegment(double x1, double y1, double x2, double y2, Rgb colour, int width) = 0;
    virtual void drawDot(double x, double y, Rgb colour, int width) = 0;
    // Points already narrowed and drawable.
    virtual void drawDots(std::span<const QPointF> points, Rgb colour, int width)
    {
        for (const QPointF &p : points)
            drawDot(p.x(), p.y(), colour, width);
    }
    virtual void drawText(double x, double y, const QString &text, const QFont &font, Rgb colour) = 0;
    virtual void clearTo(Rgb colour) = 0;
    // Size of a text in pixels, for moving the print position.
    virtual QSizeF textSize(const QString &text, const QFont &font) const;
    void setPixelSize(QSize size) { m_pixelSize = size; }

private:
    QSize m_pixelSize;
    double m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;
    double m_currentX = 0, m_currentY = 0;
    int m_drawWidth = 1;
    Rgb m_foreColor = RGB(0, 0, 0);
    Rgb m_backColor = RGB(255, 255, 255);
    QFont m_font;
    bool m_autoRedraw = true;
    double m_renderScale = 1;
    unsigned m_clearCount = 0;
    // psetMany's narrowed points, kept from call to call so that a long run allocates once.
    std::vector<QPointF> m_narrowed;
};

// One user action's drawing, as one step, for the scope's length.
class DrawingStep
{
public:
    explicit DrawingStep(Surface &surface)
        : m_surface(surface)
    {
        m_surface.beginStep();
    }
    ~DrawingStep() { m_surface.endStep(); }
    DrawingStep(const DrawingStep &) = delete;
    DrawingStep &operator=(const DrawingStep &) = delete;

private:
    Surface &m_surface;
};

} // namespace quelvar
