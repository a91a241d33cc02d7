#pragma once
// The surface realised on images: a persistent picture (what image() returns and what is saved) and a
// transient layer that takes the drawing while autoRedraw() is off, shown over the picture on screen only.
// What reaches the persistent picture is also recorded in canvas units; the picture is drawn again from
// that record at another resolution, as vectors, and on undo and redo.

#include "surface/drawinghistory.h"
#include "surface/picturerecord.h"
#include "surface/pixelpainter.h"
#include "surface/surface.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace quelvar {

class ImageSurface : public Surface
{
public:
    // logicalSize in the pixels the canvas units map to; the images hold logicalSize * devicePixelRatio
    // device pixels so that lines and text stay crisp on a scaled screen or a larger canvas.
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
    // Draws the picture again from the record at another ratio, sharp at the new size; the transient
    // drawing goes. The mapping of canvas units to logical pixels is unchanged.
    void setDevicePixelRatio(double ratio);

    const PictureRecord &record() const { return m_record; }
    // The persistent picture drawn from the record at any ratio, as image() would be at that ratio.
    QImage renderImage(double ratio) const;
    // Shows what `record` (of the same logical size) shows instead, drawn at the current ratio; the
    // transient drawing goes and the undo history starts afresh.
    void loadRecord(PictureRecord record);
    // loadRecord() for a record that differs from the one shown only within `changed` (logical pixels):
    // only those pixels are drawn again.
    void replaceRecord(PictureRecord record, const QRectF &changed);
    // Ends what is added to the record next in an entry: see PictureRecord::seal().
    void sealRecord() { m_record.seal(); }
    // Counts every change of what the record shows, so that an owner can tell that it still shows what
    // the owner put there.
    std::uint64_t recordVersion() const { return m_recordVersion; }
    // The persistent picture as a vector drawing filling `target`; the caller keeps the shape.
    void paint(QPainter &painter, const QRectF &target) const;

    // Undo and redo of the persistent picture, one user action a step (see DrawingHistory). They change
    // the picture only: position, pen, colours and scale stay as they are.
    void beginStep() override;
    void endStep() override;
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();
    void clearHistory();
    // Called when canUndo() or canRedo() may have changed, so that the owner's menu follows.
    void setHistoryCallback(std::function<void()> callback) { m_historyChanged = std::move(callback); }
    // Called when an outermost step ends, with the record's state before and after it, so that an owner
    // keeping a history of its own learns what each user action drew.
    using StepCallback = std::function<void(PictureRecord::Position begin, PictureRecord::Position end)>;
    void setStepCallback(StepCallback callback) { m_stepEnded = std::move(callback); }

    // Logical pixels changed since the last takeDirtyRect(); the owner copies them to the screen.
    QRect takeDirtyRect();
    // Called at the first change after takeDirtyRect(), so a long run costs the owner one update.
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

protected:
    void drawSegment(double x1, double y1, double x2, double y2, Rgb colour, int width) override;
    void drawDot(double x, double y, Rgb colour, int width) override;
    void drawDots(std::span<const QPointF> points, Rgb colour, int width) override;
    void drawText(double x, double y, const QString &text, const QFont &font, Rgb colour) override;
    void clearTo(Rgb colour) override;
    // Measured on the picture the text is drawn into, so the print position follows the drawn text.
    QSizeF textSize(const QString &text, const QFont &font) const override;

private:
    enum class Target { None, Persistent, Transient };

    // The pen on the layer that autoRedraw() selects; drawing into the persistent picture drops the
    // transient layer first.
    PixelPainter &penForDrawing();
    PixelPainter &penOn(Target target);
    void endPainter() const;
    PictureRecord::Scale currentScale() const;
    // Marks what the last operation touched (logical pixels) for the screen, for the transient layer
    // when it was drawn there, and for the record when it reached the persistent picture.
    bool noteDrawn(const QRectF &area);
    void redrawFromRecord();
    void recorded();
    void historyMayHaveChanged();

    QImage m_image;
    QImage m_transient;
    bool m_transientUsed = false;
    QRect m_transientBounds;
    QRect m_dirty;
    std::function<void()> m_changed;
    PictureRecord m_record;
    std::uint64_t m_recordVersion = 0;
    QImage m_scratch; // for replaceRecord()
    DrawingHistory m_history { m_record };
    std::function<void()> m_historyChanged;
    std::pair<bool, bool> m_undoRedoShown { false, false };
    StepCallback m_stepEnded;
    int m_stepDepth = 0;
    PictureRecord::Position m_stepBegin;

    std::vector<QPointF> m_dotPixels;
    std::vector<PictureRecord::Point> m_dotPoints;

    mutable std::optional<PixelPainter> m_pen;
    mutable Target m_target = Target::None;
};

} // namespace quelvar
