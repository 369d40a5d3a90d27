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

namespace {

// A strip of triangles: two rows of 26 free points, each point joined to
// the next two, and a right angle stated between every fifth pair of
// neighbouring sides, so that the angle planner has facts to work with.
struct triangle_strip
{
    triangle_strip()
    {
        for (int i = 0; i < 52; ++i)
            points.push_back(engine.AddPoint(SCReal(i * 0.5), SCReal((i % 2) * 1.0 + (i % 3) * 0.1)));
        for (int i = 0; i + 1 < 52; ++i) {
            sides.push_back(engine.AddSegment(points[i], points[i + 1], false));
            if (i + 2 < 52)
                sides.push_back(engine.AddSegment(points[i], points[i + 2], false));
        }
        for (size_t i = 0; i + 1 < sides.size(); i += 10)
            engine.AddPerpendicularConstraint(sides[i], sides[i + 1], nullptr);
        resolved = engine.ResolveConstraints() == 0;
    }

    void drag(double d)
    {
        engine.ClearSelection();
        engine.Select(points[25]);
        engine.DragSelection(SCReal(d), SCReal(d / 2));
        resolved = engine.ResolveConstraints() == 0;
        engine.ClearSelection();
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> sides;
    bool resolved = false;
};

} // namespace

// The measures a figure's angle items take again after each drag step: 100
// angles between neighbouring sides of a 150-object figure. The drag and
// resolve are not timed.
static void BM_HundredAngleMeasuresAfterADrag(benchmark::State& state)
{
    triangle_strip figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    double d = 0.01;
    for (auto _ : state) {
        state.PauseTiming();
        figure.drag(d);
        d = -d;
        state.ResumeTiming();
        for (int k = 0; k < 100; ++k)
            benchmark::DoNotOptimize(figure.engine.MeasureAngle(figure.sides[k], figure.sides[k + 1], 1, 1));
    }
    if (!figure.resolved)
        state.SkipWithError("a drag did not resolve");
}
BENCHMARK(BM_HundredAngleMeasuresAfterADrag)->Unit(benchmark::kMillisecond);
