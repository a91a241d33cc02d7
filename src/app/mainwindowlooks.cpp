// The switches of the 视图 menu: the picture kept when the view changes, π ticks on the x axis, curves that
// take their colours from a palette, and the legend of the curves the canvas holds.
#include "app/mainwindow.h"
#include "app/settings.h"
#include "frame/drawframe.h"
#include "functions/functionkind.h"
#include "functions/textnumbers.h"
#include "scene/palette.h"
#include "scene/scenehistory.h"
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
    m_keepAction = rememberedSwitch(viewMenu, "baoliu", tr("视图改变时保留图像"), keepPictureKey);
    connect(m_keepAction, &QAction::toggled, this, [](bool keep) { QSettings().setValue(keepPictureKey, keep); });
    viewMenu->addSeparator();
    m_paletteAction = rememberedSwitch(viewMenu, "peise", tr("自动配色"), autoColoursKey);
    m_legendAction = rememberedSwitch(viewMenu, "tuli", tr("图例"), legendKey);
    m_piTicksAction = rememberedSwitch(viewMenu, "pikedu", tr("π 刻度"), piTicksKey);

    connect(m_paletteAction, &QAction::toggled, this, [](bool on) { QSettings().setValue(autoColoursKey, on); });
    connect(m_legendAction, &QAction::toggled, this, [this](bool on) {
        QSettings().setValue(legendKey, on);
        followLegendSwitch();
        if (m_scene)
            m_scene->redraw();
    });
    followLegendSwitch();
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

void MainWindow::followLegendSwitch()
{
    // The scene is drawn again after each step while there is a legend, so that it lists what is shown.
    if (!m_scene)
        return;
    if (m_legendAction->isChecked())
        m_scene->setOverlay([this](Surface &canvas, const SceneItems &items) { drawLegendOver(canvas, items); });
    else
        m_scene->setOverlay({});
}

void MainWindow::startCurve(CurveStart start)
{
    if (!m_paletteAction->isChecked() || start == CurveStart::Redraw)
        return;
    const SceneItems items = m_scene->items();
    // The steps of the trace under way: the curves drawn by trace steps at the end of the scene.
    std::size_t traceSteps = 0;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const auto *curve = std::get_if<PlotInput>(item->get());
        if (!curve || !curve->traceStep)
            break;
        ++traceSteps;
    }
    Rgb shown = 0;
    if (start == CurveStart::TraceStep && traceSteps > 0) {
        shown = growingTraceShade(m_traceColour, traceSteps);
    } else {
        std::vector<Rgb> taken = { curveColour() };
        for (const auto &item : items) {
            if (const auto *curve = std::get_if<PlotInput>(item.get()))
                taken.push_back(curve->colour);
            else if (const auto *run = std::get_if<ExpressionItem>(item.get()))
                taken.push_back(run->colour);
        }
        const PaletteChoice choice = nextPaletteColour(m_paletteTurn, taken);
        m_paletteTurn = choice.place + 1;
        m_traceColour = choice.colour;
        shown = start == CurveStart::TraceStep ? growingTraceShade(choice.colour, 0) : choice.colour;
    }
    // Each bar runs its handler, so that its label and the swatch show the colour.
    m_redBar->setValue(redOf(shown));
    m_greenBar->setValue(greenOf(shown));
    m_blueBar->setValue(blueOf(shown));
}

MainWindow::FinishedTrace MainWindow::finishedTrace() const
{
    if (!m_scene || !m_paletteAction->isChecked())
        return {};
    const SceneItems items = m_scene->items();
    std::size_t first = items.size();
    while (first > 0) {
        const auto *curve = std::get_if<PlotInput>(items[first - 1].get());
        if (!curve || !curve->traceStep)
            break;
        --first;
    }
    const std::size_t steps = items.size() - first;
    FinishedTrace finished;
    bool changed = false;
    for (std::size_t i = 0; i < steps; ++i) {
        PlotInput step = std::get<PlotInput>(*items[first + i]);
        // Only a step still in the shade it was drawn in: one given its own colour keeps it.
        if (step.colour == growingTraceShade(m_traceColour, i)) {
            const Rgb shade = traceShade(m_traceColour, i, steps);
            changed = changed || shade != step.colour;
            step.colour = shade;
        }
        finished.steps.push_back(std::move(step));
    }
    if (!changed)
        return {};
    std::vector<const SceneItem *> old;
    for (std::size_t i = first; i < items.size(); ++i)
        old.push_back(items[i].get());
    finished.replaced = [old](const SceneItem &item) { return std::find(old.begin(), old.end(), &item) != old.end(); };
    return finished;
}

void MainWindow::finishTrace()
{
    FinishedTrace finished = finishedTrace();
    if (!finished.replaced)
        return;
    m_scene->act(
        SceneHistory::Kind::Adds,
        [&] {
            for (const PlotInput &step : finished.steps)
                m_scene->noteCurve(step);
        },
        std::move(finished.replaced));
}

void MainWindow::drawLegendOver(Surface &canvas, const SceneItems &items) const
{
    std::vector<LegendEntry> entries;
    // A trace is one row from its first formula to its last, in the colour of its last step.
    QString traceFirst;
    FunctionKind traceKind = FunctionKind::Unselected;
    for (const auto &item : items) {
        if (const auto *curve = std::get_if<PlotInput>(item.get())) {
            std::array<CoefficientReading, 4> readings;
            for (std::size_t i = 0; i < readings.size(); ++i)
                readings[i] = { curve->coefficients[i].toStdString(), valOf(curve->coefficients[i]) };
            const QString formula = familyLegendText(curve->kind, readings);
            if (formula.isEmpty())
                continue;
            const bool continues
                = curve->traceStep && !entries.empty() && traceKind == curve->kind && !traceFirst.isEmpty();
            if (continues) {
                entries.back() = { curve->colour, traceLegendText(traceFirst, formula) };
            } else {
                entries.push_back({ curve->colour, formula });
                traceFirst = formula;
                traceKind = curve->kind;
            }
        } else if (const auto *run = std::get_if<ExpressionItem>(item.get())) {
            entries.push_back({ run->colour, expressionLegendText(run->text) });
            traceFirst.clear();
        }
    }
    if (entries.empty())
        return;
    // What the scene drew, but the frame and what is drawn in the background colour.
    const PictureRecord &record = m_canvas->imageSurface().record();
    const PictureRecord::Position end = record.end();
    std::vector<DrawnPoints> drawn;
    for (std::size_t i = record.firstShown(end); i < end.entries; ++i) {
        const PictureRecord::Entry &entry = record.entry(i);
        const bool mark = entry.kind == PictureRecord::Kind::Lines || entry.kind == PictureRecord::Kind::Dots;
        if (!mark || entry.colour == frameAxisColour || entry.colour == frameGridColour
            || entry.colour == canvas.backColor())
            continue;
        DrawnPoints part;
        part.joined = entry.kind == PictureRecord::Kind::Lines;
        for (const PictureRecord::Point &point : record.pointsOf(i, end))
            part.points.emplace_back(point.x, point.y);
        drawn.push_back(std::move(part));
    }
    drawLegend(canvas, entries, drawn);
}

void MainWindow::expressionAboutToPlot()
{
    finishTrace();
    startCurve(CurveStart::Expression);
}

void MainWindow::expressionDrawn(const QString &) { }

} // namespace quelvar
