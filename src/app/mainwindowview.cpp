// The canvas as the window shows it: fitted or at its own size, full screen; and the picture leaving the
// window: printed, copied, undone and redone.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "app/texts.h"
#include "save/clipboardpicture.h"
#include "scene/scenehistory.h"
#include "surface/canvaswidget.h"
#include "surface/recordrender.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

namespace quelvar {

namespace {

    // Around the canvas, as at its own size.
    constexpr int canvasLeft = 152, margin = 8;
    // A fitted canvas shrinks no further: half its size still reads, and the window fits small screens.
    constexpr double smallestFittedScale = 0.5;
    constexpr int smallestFittedHeight = 360;

    bool askWithPrintDialog(QPrinter &printer, QWidget *parent)
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("printDialog"));
        return dialog.exec() == QDialog::Accepted;
    }

} // namespace

bool MainWindow::canvasFitted() const
{
    return m_presenting || (m_fitAction && m_fitAction->isChecked());
}

void MainWindow::setCanvasFitted(bool fitted)
{
    QSettings().setValue(fittedCanvasKey, fitted);
    layoutCanvas();
}

void MainWindow::layoutCanvas()
{
    if (!m_canvas)
        return;
    QWidget *central = centralWidget();
    const bool fitted = canvasFitted();
    double scale = 1;
    QPoint canvasAt(canvasLeft, margin);
    if (!fitted) {
        m_panelArea->setGeometry(QRect(QPoint(0, 0), m_panels->size()));
        central->setMinimumSize(m_unfittedMinimum);
    } else {
        // The panels scroll when the window is shorter than they are.
        const bool scrolled = central->height() < m_panels->height();
        const int barWidth = scrolled ? m_panelArea->verticalScrollBar()->sizeHint().width() : 0;
        m_panelArea->setGeometry(0, 0, m_panels->width() + barWidth, central->height());
        const int left = canvasLeft + barWidth;
        const QSize space(central->width() - left - margin, central->height() - 2 * margin);
        scale = std::max(smallestFittedScale, CanvasWidget::fittingScale(space));
        const QSize size = (QSizeF(CanvasWidget::canvasSize) * scale).toSize();
        canvasAt = QPoint(left + std::max(0, (space.width() - size.width()) / 2), margin);
        central->setMinimumSize(int(canvasLeft + CanvasWidget::canvasSize.width() * smallestFittedScale) + margin + 20,
            smallestFittedHeight);
    }
    const bool rescaled = scale != m_canvas->displayScale();
    m_canvas->setDisplayScale(scale);
    // Kept, the scene is drawn afresh at the new size rather than from the picture's record.
    if (rescaled && keepsPicture())
        m_scene->redraw();
    m_canvas->move(canvasAt);
    // The read-out keeps its corner and the letter its place on the picture.
    m_pointerReadout->move((QPointF(m_readoutHome) * scale).toPoint());
    m_letter->move((QPointF(m_letterHome) * scale).toPoint());
    followRenderScale();
}

void MainWindow::followRenderScale()
{
    // Curves are sampled for the pixels they are shown in: a larger canvas gets them sampled afresh.
    const double scale = std::max(1.0, m_canvas->displayScale() * m_canvas->devicePixelRatioF());
    if (scale == surface().renderScale())
        return;
    surface().setRenderScale(scale);
    if (m_scene && !m_scene->items().empty())
        m_scene->redraw();
}

void MainWindow::setPresenting(bool presenting)
{
    if (presenting == m_presenting)
        return;
    m_presenting = presenting;
    m_leavePresentationAction->setEnabled(presenting);
    // Fitted first, so that the smaller minimum size lets the window fill any screen.
    if (presenting) {
        layoutCanvas();
        m_stateBeforePresentation = windowState();
        setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
    } else {
        setWindowState(m_stateBeforePresentation);
        layoutCanvas();
    }
}

void MainWindow::printPicture()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quelvar"));
    const bool print = m_choosePrinter ? m_choosePrinter(printer, this) : askWithPrintDialog(printer, this);
    if (!print)
        return;
    if (!paintPages(printer))
        m_messages.inform(tr("无法打印：打印机没有准备好。"), applicationTitle());
}

void MainWindow::previewPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quelvar"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("printPreviewDialog"));
    // The dialog's own print button prints through the same painting.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        if (!paintPages(*target))
            m_messages.inform(tr("无法打印：打印机没有准备好。"), applicationTitle());
    });
    if (m_showPreview)
        m_showPreview(preview);
    else
        preview.exec();
}

bool MainWindow::paintPages(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // As large as the page allows, keeping the canvas's shape.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    m_canvas->imageSurface().paint(painter, fittedRect(QSizeF(CanvasWidget::canvasSize), page));
    return true;
}

void MainWindow::copyPicture()
{
    QGuiApplication::clipboard()->setMimeData(clipboardPicture(m_canvas->imageSurface()).release());
}

} // namespace quelvar
