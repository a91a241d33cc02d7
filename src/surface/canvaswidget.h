#pragma once
// The canvas `pic`: shows the image surface and turns the mouse into events in canvas units.

#include "surface/imagesurface.h"

#include <QWidget>

namespace quelvar {

class CanvasWidget : public QWidget
{
    Q_OBJECT

public:
    // 13035 x 10335 twips at 15 twips per pixel.
    static constexpr QSize canvasSize { 869, 689 };

    explicit CanvasWidget(QWidget *parent = nullptr);

    Surface &surface() { return m_surface; }
    ImageSurface &imageSurface() { return m_surface; }
    // The persistent picture, as saved.
    QImage image() const { return m_surface.image(); }

    // The largest scale at which the canvas, keeping its shape, fits into `space`.
    static double fittingScale(QSize space);
    // Shows the canvas `scale` times its logical size (1 unless fitted to the window): the picture is drawn
    // again from its record, sharp at that size, and the pointer still reports canvas units.
    void setDisplayScale(double scale);
    double displayScale() const { return m_displayScale; }

signals:
    // button: the sum of the buttons held (1 left, 2 right, 4 middle); shift: Shift 1, Ctrl 2, Alt 4.
    void mouseMoved(int button, int shift, double x, double y);
    // button: the one pressed.
    void mousePressed(int button, int shift, double x, double y);
    void clicked();
    void doubleClicked();
    // Undo or redo became possible or impossible.
    void historyChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void updateDirty();
    void emitPress(QMouseEvent *event);
    // The widget's pixels of an area of the canvas's logical pixels.
    QRect toWidget(const QRect &canvasArea) const;

    ImageSurface m_surface;
    bool m_releaseEndsDoubleClick = false;
    // Press to the last release is one step of the drawing history: a stroke, a dot, a segment.
    bool m_mouseStepOpen = false;
    double m_displayScale = 1;
};

} // namespace quelvar
