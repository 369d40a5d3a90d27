#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/GeometryEngine.h"

namespace {

// A resolved figure of 100 objects: 50 points with variable coordinates, a
// segment between each two neighbours, and a stated distance closing the
// chain.
struct measured_figure
{
    measured_figure()
    {
        for (int i = 0; i < 50; ++i) {
            const SymScalar x(SCName(L"x", std::to_wstring(i)), SCReal(i));
            const SymScalar y(SCName(L"y", std::to_wstring(i)), SCReal((i % 3) * 1.5));
            points.push_back(engine.AddPoint(x, y));
        }
        for (int i = 1; i < 50; ++i)
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
        engine.AddDistance(points[0], points[49], SymScalar(SCName(L"k"), SCReal(49)));
        resolved = engine.ResolveConstraints() == 0;
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    bool resolved = false;
};

} // namespace

// The exact distance of two points, finishing step included.
static void BM_MeasureDistanceExact(benchmark::State& state)
{
    measured_figure figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.engine.MeasureDistance(figure.points[10], figure.points[40]));
}
BENCHMARK(BM_MeasureDistanceExact)->Unit(benchmark::kMicrosecond);

// The exact angle of two segments: the angle planner over the figure's 49
// lines, then the formula from the segments' exact lines.
static void BM_MeasureAngleExact(benchmark::State& state)
{
    measured_figure figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.engine.MeasureAngle(figure.segments[5], figure.segments[30], 1, -1));
}
BENCHMARK(BM_MeasureAngleExact)->Unit(benchmark::kMicrosecond);
