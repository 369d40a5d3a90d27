// One run of the real distance measure through the view's generator runner
// on a figure of 100 constrained objects (a closed chain of 34 points and 33
// segments whose segments carry distance constraints): the undo step with its
// snapshot, the placement of the label and the resolve at the batch's end.
// Needs a display (run under xvfb-run); without one the case reports an
// error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ViewBenchSupport.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "draw/vnValueRef.h"
#include "engine/GeometryEngine.h"
#include "view/generators/MeasurementGenerators.h"
#include "view/vnDrawView.h"

namespace {

struct ConstrainedFigure : BenchView
{
    static constexpr int kPoints = 34;

    ConstrainedFigure() : BenchView(800, 600)
    {
        vnDocUndo step(doc, "Figure");
        GeometryEngine& engine = *doc->GetGeometryEngine();
        for (int i = 0; i < kPoints; ++i) {
            const double t = 2 * 3.14159265358979 * i / kPoints;
            auto p = std::make_shared<vnPoint>(
                engine.AddPoint(SymScalar(SCReal(6 * std::cos(t))), SymScalar(SCReal(4 * std::sin(t)))));
            doc->GetItemSet()->Add(p);
            points.push_back(p);
        }
        // 33 segments along the chain, each with a distance constraint of
        // its present length.
        for (int i = 0; i + 1 < kPoints; ++i) {
            const vnItemPtr& a = points[i];
            const vnItemPtr& b = points[i + 1];
            auto s = std::make_shared<vnLineSegment>(
                engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false));
            doc->GetItemSet()->AddWithParents(s, {a, b});
            const s_vector d = GetPointLocation(b->GetSCGObject()) - GetPointLocation(a->GetSCGObject());
            const int length = static_cast<int>(std::lround(d.Length().x * 1000));
            doc->AddDistanceConstraint(a, b,
                                       vnValueRef(SymExpression(SymScalar(length) / SymScalar(1000)), 0));
        }
        step.Commit();
    }

    std::vector<vnItemPtr> points;
};

} // namespace

static void BM_RunGeneratorRealDistance(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    ConstrainedFigure figure;
    for (auto _ : state) {
        state.PauseTiming();
        figure.doc->SelectItems({figure.points[0], figure.points[ConstrainedFigure::kPoints / 2]}, true,
                                true);
        figure.doc->SelectionChanged();
        state.ResumeTiming();

        vnDrawView::DistanceMeasureGenerator generator;
        generator.m_isReal = 1;
        figure.view->RunGenerator(generator);

        state.PauseTiming();
        // The next run measures anew rather than finding this measure.
        for (const vnItemPtr& item : figure.doc->GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnDistanceMeasure>(item)) {
                figure.doc->GetItemSet()->Remove(item);
                break;
            }
        state.ResumeTiming();
    }
    // Points, segments and constraints of the figure.
    state.counters["items"] = static_cast<double>(figure.doc->GetItemSet()->Size());
}
BENCHMARK(BM_RunGeneratorRealDistance)->Unit(benchmark::kMillisecond);
