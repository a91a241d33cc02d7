#pragma once
// The surface realised on images: a persistent picture (what image() returns and what is saved) and a
// transient layer that takes the drawing while autoRedraw() is off, shown over the picture on screen only.

#include "surface/surface.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRect>
#include <functional>
#include <optional>
#include <utility>

namespace quelvar {

class ImageSurface : public Surface
{
public:
    // logicalSize in the pixels the canvas units map to; the images hold logicalSize * devicePixelRatio
    // device pixels so that lines and text stay crisp on a scaled screen.
    explicit ImageSurface(QSize logicalSize, double devicePixelRatio = 1.0);
    ~ImageSurface() override;

    // The persistent picture (Format_RGB32, with the device pixel ratio set).
    const QImage &image() const;
    // What autoRedraw() off has drawn (premultiplied ARGB, transparent where nothing is); a null image
    // until autoRedraw() off first draws.
    const QImage &transientLayer() const;
    bool hasTransient() const { return m_transientUsed; }
    // Removes the transient drawing from the screen (a repaint from the persistent picture).
    void dropTransient();

    double devicePixelRatio() const { return m_image.devicePixelRatio(); }

    // Logical pixels changed since the last takeDirtyRect(); the owner copies them to the screen.
    QRect takeDirtyRect();
    // Called at the first change after takeDirtyRect(), so a long run costs the owner one update.
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

    // The part of the segment a-b inside [xMin, xMax] x [yMin, yMax] (Cohen-Sutherland), or nothing when
    // no part of it is inside or an end is not finite. Each cut sets the boundary coordinate exactly and
    // computes the other from the line through the original end points with a single rounding, so
    // end points at 1e30 or 3e38 still give the crossing to the last digit.
    static std::optional<QLineF> clipSegment(QPointF a, QPointF b, double xMin, double yMin, double xMax, double yMax);

protected:
    void drawSegment(double x1, double y1, double x2, double y2, Rgb colour, int width) override;
    void drawDot(double x, double y, Rgb colour, int width) override;
    void drawText(double x, double y, const QString &text, const QFont &font, Rgb colour) override;
    void clearTo(Rgb colour) override;
    // Measured on the picture the text is drawn into, so the print position follows the drawn text.
    QSizeF textSize(const QString &text, const QFont &font) const override;

private:
    enum class Target { None, Persistent, Transient };

    // The painter on the layer that autoRedraw() selects; drawing into the persistent picture drops
    // the transient layer first.
    QPainter &painterForDrawing();
    QPainter &painterOn(Target target);
    void endPainter() const;
    void setPen(Rgb colour, int width);
    void fillDot(QPainter &painter, QPointF pixel, int width, Rgb colour);
    // Marks what the last operation touched (logical pixels) for the screen, and for the transient
    // layer when it was drawn there.
    void noteDrawn(const QRectF &area);

    QImage m_image;
    QImage m_transient;
    bool m_transientUsed = false;
    QRect m_transientBounds;
    QRect m_dirty;
    std::function<void()> m_changed;

    mutable QPainter m_painter;
    mutable Target m_target = Target::None;
    bool m_penSet = false;
    Rgb m_penColour = 0;
    int m_penWidth = 0;
};

} // namespace quelvar
