// The looks of the 视图 menu: π ticks on the x axis, curves that take their colours from a palette, and
// the legend of the curves drawn since the canvas was last cleared.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "frame/drawframe.h"
#include "functions/functionkind.h"
#include "scene/palette.h"
#include "surface/canvaswidget.h"
#include "surface/imagesurface.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <algorithm>

namespace quelvar {

namespace {

    QAction *rememberedSwitch(QMenu *menu, const char *name, const QString &caption, const QString &key)
    {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        // Set before it is connected: the remembered choice is where the window starts, not a change.
        action->setChecked(QSettings().value(key, false).toBool());
        return action;
    }

} // namespace

void MainWindow::buildLookActions(QMenu *viewMenu)
{
    viewMenu->addSeparator();
    m_paletteAction = rememberedSwitch(viewMenu, "peise", tr("自动配色"), autoColoursKey);
    m_legendAction = rememberedSwitch(viewMenu, "tuli", tr("图例"), legendKey);
    m_piTicksAction = rememberedSwitch(viewMenu, "pikedu", tr("π 刻度"), piTicksKey);

    connect(m_paletteAction, &QAction::toggled, this, [](bool on) { QSettings().setValue(autoColoursKey, on); });
    connect(m_legendAction, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(legendKey, on);
        if (!on)
            return;
        const DrawingStep step(surface());
        followLegendCurves();
        drawLegendOfCurves();
    });
    // The frame is drawn anew, as the grid check does.
    connect(m_piTicksAction, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(piTicksKey, on);
        rebuild();
    });
}

bool MainWindow::piTicksShown() const
{
    return m_piTicksAction && m_piTicksAction->isChecked();
}

QString MainWindow::currentFormula() const
{
    return familyLegendText(kindFromIndex(m_familyBox->currentIndex()), currentFunction().coefficients);
}

void MainWindow::followLegendCurves()
{
    const PictureRecord &record = m_canvas->imageSurface().record();
    const std::size_t clearEntry = record.firstShown(record.end());
    if (surface().clearCount() != m_legendClearCount || clearEntry != m_legendClearEntry) {
        const std::size_t paletteTurn = m_paletteTurn;
        forgetLegendCurves();
        // A rebuild clears too, but the palette goes on: only 清屏 and a lesson start it again.
        m_paletteTurn = paletteTurn;
        return;
    }
    const std::size_t shown = record.end().entries - clearEntry;
    for (LegendCurve &curve : m_legendCurves)
        std::erase_if(curve.steps, [shown](const auto &step) { return step.second > shown; });
    std::erase_if(m_legendCurves, [](const LegendCurve &curve) { return curve.steps.empty(); });
}

void MainWindow::forgetLegendCurves()
{
    m_legendCurves.clear();
    m_legendCorner.reset();
    m_traceContinues = false;
    m_paletteTurn = 0;
    const PictureRecord &record = m_canvas->imageSurface().record();
    m_legendClearCount = surface().clearCount();
    m_legendClearEntry = record.firstShown(record.end());
}

void MainWindow::startCurve(CurveStart start)
{
    followLegendCurves();
    m_curveStart = start;
    m_curveStartedAt = m_canvas->imageSurface().record().end();
    const bool continuesTrace
        = start == CurveStart::TraceStep && m_traceContinues && !m_legendCurves.empty() && m_legendCurves.back().trace;
    m_traceContinues = continuesTrace;
    m_curveColour = curveColour();
    if (!m_paletteAction->isChecked() || start == CurveStart::Redraw) {
        if (continuesTrace)
            m_curveColour = m_legendCurves.back().colour;
        return;
    }
    Rgb shown = 0;
    if (continuesTrace) {
        const LegendCurve &trace = m_legendCurves.back();
        m_curveColour = trace.colour;
        shown = growingTraceShade(trace.colour, trace.steps.size());
    } else {
        std::vector<Rgb> taken = { curveColour() };
        for (const LegendCurve &curve : m_legendCurves)
            taken.push_back(curve.colour);
        const PaletteChoice choice = nextPaletteColour(m_paletteTurn, taken);
        m_paletteTurn = choice.place + 1;
        m_curveColour = choice.colour;
        shown = start == CurveStart::TraceStep ? growingTraceShade(choice.colour, 0) : choice.colour;
    }
    // Each bar runs its handler, so that its label and the swatch show the colour.
    m_redBar->setValue(redOf(shown));
    m_greenBar->setValue(greenOf(shown));
    m_blueBar->setValue(blueOf(shown));
}

void MainWindow::finishCurve(const QString &formula)
{
    if (!m_curveStart)
        return;
    const CurveStart start = *m_curveStart;
    m_curveStart.reset();
    const PictureRecord &record = m_canvas->imageSurface().record();
    // A refused base draws nothing: no curve to list.
    if (record.end() == m_curveStartedAt || formula.isEmpty()) {
        m_traceContinues = m_traceContinues && start == CurveStart::TraceStep;
        return;
    }
    const std::size_t after = record.end().entries - m_legendClearEntry;
    if (start == CurveStart::TraceStep && m_traceContinues)
        m_legendCurves.back().steps.emplace_back(formula, after);
    else
        m_legendCurves.push_back({ m_curveColour, start == CurveStart::TraceStep, { { formula, after } } });
    m_traceContinues = start == CurveStart::TraceStep;
    if (m_legendAction->isChecked())
        drawLegendOfCurves();
}

void MainWindow::drawLegendOfCurves()
{
    std::vector<LegendEntry> entries;
    for (const LegendCurve &curve : m_legendCurves) {
        const QString text = curve.trace ? traceLegendText(curve.steps.front().first, curve.steps.back().first)
                                         : curve.steps.back().first;
        entries.push_back({ curve.colour, text });
    }
    if (entries.empty())
        return;
    // What is drawn since the clear, but the frame and what is drawn in the background colour.
    const PictureRecord &record = m_canvas->imageSurface().record();
    const PictureRecord::Position end = record.end();
    std::vector<DrawnPoints> drawn;
    for (std::size_t i = record.firstShown(end); i < end.entries; ++i) {
        const PictureRecord::Entry &entry = record.entry(i);
        const bool mark = entry.kind == PictureRecord::Kind::Lines || entry.kind == PictureRecord::Kind::Dots;
        if (!mark || entry.colour == frameAxisColour || entry.colour == frameGridColour
            || entry.colour == surface().backColor())
            continue;
        DrawnPoints part;
        part.joined = entry.kind == PictureRecord::Kind::Lines;
        for (const PictureRecord::Point &point : record.pointsOf(i, end))
            part.points.emplace_back(point.x, point.y);
        drawn.push_back(std::move(part));
    }
    m_legendCorner = drawLegend(surface(), entries, drawn, m_legendCorner).corner;
}

void MainWindow::expressionAboutToPlot()
{
    startCurve(CurveStart::Expression);
}

void MainWindow::expressionDrawn(const QString &text)
{
    finishCurve(expressionLegendText(text));
}

} // namespace quelvar
