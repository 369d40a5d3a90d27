// A repaint (recording and draw pass) of 500 real angle measures between 50
// lines, and of 500 segments each marked congruent with two tics, on a
// 1280x1024 memory bitmap. For the segments, argument 0 leaves the marks
// out, so that the marks' own share shows; an angle measure always draws its
// arc. Needs a display (run under xvfb-run); without one the cases
// report an error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ViewBenchSupport.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kMarks = 500;

struct MarkScene : BenchBitmapView
{
    MarkScene() : BenchBitmapView(kWidth, kHeight) {}

    // 50 lines through points of a row, turning by 3.6 degrees from one to
    // the next; each line is measured against the next ten.
    void AddAngles()
    {
        GeometryEngine& engine = *doc->GetGeometryEngine();
        std::vector<vnItemPtr> lines;
        for (int i = 0; i < 50; ++i) {
            const double turn = i * 0.0628, x = (i % 10) * 3.0 - 15, y = (i / 10) * 3.0 - 7;
            const double a = -std::sin(turn), b = std::cos(turn), c = -(a * x + b * y);
            auto line = std::make_shared<vnLineInfinite>(
                engine.AddLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)), false));
            doc->GetItemSet()->Add(line);
            lines.push_back(line);
        }
        for (int i = 0; i < kMarks; ++i) {
            const vnItemPtr& first = lines[i / 10];
            const vnItemPtr& second = lines[(i / 10 + 1 + i % 10) % 50];
            auto angle = std::make_shared<vnAngleMeasure>(
                doc->GetResultManager(), doc->GetBackgroundEvaluateHandler(), vnResultSettings(),
                vqAngleQuadrant(true, true), first, second, 1, nullptr);
            doc->GetItemSet()->Add(angle);
        }
    }

    // 500 short segments in a grid, each with a two-tic congruence mark.
    void AddCongruentSegments(bool marks)
    {
        GeometryEngine& engine = *doc->GetGeometryEngine();
        for (int i = 0; i < kMarks; ++i) {
            const double x = (i % 25) * 1.4 - 17, y = (i / 25) * 0.7 - 7;
            auto a = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
            auto b = std::make_shared<vnPoint>(
                engine.AddPoint(SymScalar(SCReal(x + 1)), SymScalar(SCReal(y + 0.3))));
            doc->GetItemSet()->Add(a);
            doc->GetItemSet()->Add(b);
            auto segment = std::make_shared<vnLineSegment>(
                engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false));
            doc->GetItemSet()->AddWithParents(segment, {a, b});
            if (!marks)
                continue;
            auto mark = std::make_shared<vnCongruenceAnnotation>(segment);
            mark->displayProperties.SetTicCount(2);
            doc->GetItemSet()->Add(mark);
        }
    }
};

} // namespace

static void BM_RepaintAngleMeasures(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    MarkScene scene;
    scene.AddAngles();
    scene.Pass(); // the first pass sets the zoom up
    for (auto _ : state)
        scene.Pass();
    benchmark::DoNotOptimize(scene.view->GetPickSet().GetCount());
}
BENCHMARK(BM_RepaintAngleMeasures)->Unit(benchmark::kMillisecond);

static void BM_RepaintCongruenceMarks(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    MarkScene scene;
    scene.AddCongruentSegments(state.range(0) != 0);
    scene.Pass();
    for (auto _ : state)
        scene.Pass();
    benchmark::DoNotOptimize(scene.view->GetPickSet().GetCount());
}
BENCHMARK(BM_RepaintCongruenceMarks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
