#pragma once
// Shared pieces of the plotter tests: a message service that remembers what it was asked to show,
// and short ways to build inputs and read the recorded segments.

#include "functions/panel.h"
#include "functions/plotting.h"
#include "qstringprinter.h"
#include "surface/recordingsurface.h"

#include <QString>
#include <cmath>
#include <utility>
#include <vector>

namespace quelvar::test {

class RecordingMessages : public MessageService
{
public:
    void inform(const QString &text, const QString &title) override { shown.emplace_back(text, title); }
    std::vector<std::pair<QString, QString>> shown;
};

using Segment = RecordingSurface::Op;

inline PlotInput plotInput(FunctionKind kind, std::array<QString, 4> coefficients, int rangeLeft = 10, int rangeRight = 10)
{
    PlotInput in;
    in.kind = kind;
    in.coefficients = std::move(coefficients);
    in.rangeLeft = rangeLeft;
    in.rangeRight = rangeRight;
    in.width = 1;
    in.colour = RGB(0, 0, 255);
    return in;
}

// The coefficient texts right after the family is picked (boxes it does not use left empty).
inline std::array<QString, 4> panelDefaults(FunctionKind kind)
{
    std::array<QString, 4> texts;
    const PanelSetup setup = panelSetup(kind);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = setup.texts[i].value_or(QString());
    return texts;
}

// A frame that shows none of the curves the tests draw, so that no stretch is carried on to its
// edge and no chord is refined: the surface records the plotters' own samples, which are the same in
// every frame.
inline void frameAwayFromTheCurves(Surface &canvas)
{
    canvas.scale(1e6, 1e6 + 1, 1e6 + 1, 1e6);
}

inline std::vector<Segment> segmentsOf(const RecordingSurface &surface)
{
    return surface.ofKind(RecordingSurface::Kind::Segment);
}

// A value as the surface records it: narrowed to single precision.
inline double single(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

// Close enough for a recorded (single-precision) coordinate against a double computed here.
inline bool near(double recorded, double expected, double tolerance = 1e-5)
{
    return std::fabs(recorded - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

} // namespace quelvar::test
