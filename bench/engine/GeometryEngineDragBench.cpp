#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"

namespace {

// A resolved figure of 100 objects (40 points on a zigzag, the 39 segments
// between neighbours and 21 stated distances along them) with 50 exact
// distance measurements.
struct dragged_figure
{
    dragged_figure()
    {
        for (int i = 0; i < 40; ++i)
            points.push_back(engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal((i % 2) * 1.5))));
        for (int i = 1; i < 40; ++i)
            engine.AddSegment(points[i - 1], points[i], false);
        for (int i = 0; i < 21; ++i) {
            const int j = 1 + (i * 37) % 39;
            const s_vector v = points[j]->as_point() - points[j - 1]->as_point();
            engine.AddDistance(points[j - 1], points[j],
                               SymScalar(SCName(L"d", std::to_wstring(i)), v.Length()));
        }
        resolved = engine.ResolveConstraints() == 0;
        for (int i = 0; i < 50; ++i)
            measurements.push_back(engine.MeasureDistance(points[i % 40], points[(i * 7 + 3) % 40]));
        engine.Select(points[20]);
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<SymScalar> measurements;
    bool resolved = false;
};

} // namespace

// One drag step of a point and the resolve around it.
static void BM_DragSelectionAndResolve(benchmark::State& state)
{
    dragged_figure figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    double step = 0.01;
    for (auto _ : state) {
        figure.engine.DragSelection(SCReal(step), SCReal(-step));
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints());
        step = -step;
    }
}
BENCHMARK(BM_DragSelectionAndResolve)->Unit(benchmark::kMicrosecond);

// After a drag, every measurement's exact formula evaluated again from the
// variables' new numbers.
static void BM_ReevaluateMeasurementsAfterDrag(benchmark::State& state)
{
    dragged_figure figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    figure.engine.DragSelection(SCReal(0.25), SCReal(0.1));
    figure.engine.ResolveConstraints();
    for (auto _ : state) {
        for (SymScalar& m : figure.measurements)
            m.Reevaluate();
        benchmark::DoNotOptimize(figure.measurements.back().GetValue());
    }
}
BENCHMARK(BM_ReevaluateMeasurementsAfterDrag)->Unit(benchmark::kMicrosecond);

namespace {

// About 1,000 objects: a chain of 334 points and the 333 segments between
// neighbours, ten of the points selected.
struct chain_figure
{
    chain_figure()
    {
        for (int i = 0; i < 334; ++i)
            points.push_back(engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(i % 7))));
        for (int i = 1; i < 334; ++i)
            engine.AddSegment(points[i - 1], points[i], false);
        resolved = engine.ResolveConstraints() == 0;
        for (int i = 0; i < 10; ++i)
            engine.Select(points[5 + 20 * i]);
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    bool resolved = false;
};

} // namespace

// One drag step of ten selected points among 1,000 objects and the resolve.
static void BM_DragTenPointsAndResolve(benchmark::State& state)
{
    chain_figure figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    double step = 0.01;
    for (auto _ : state) {
        figure.engine.DragSelection(SCReal(step), SCReal(-step));
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints());
        step = -step;
    }
}
BENCHMARK(BM_DragTenPointsAndResolve)->Unit(benchmark::kMicrosecond);

namespace {

// A chain of n points, each joined to the one before by a segment with a
// stated length; with angles, each two neighbouring segments also meet at a
// stated 20 degrees (the chain zigzags, so that no two points meet). The
// first link runs at `tilt` degrees.
struct linked_chain
{
    linked_chain(int n, bool angles, double tilt = 0)
    {
        const double turn = 20.0 * M_PI / 180.0;
        const double base = tilt * M_PI / 180.0;
        double x = 0;
        double y = 0;
        for (int i = 0; i < n; ++i) {
            points.push_back(engine.AddPoint(SCReal(x), SCReal(y)));
            const double direction = base + (i % 2) * turn;
            x += std::cos(direction);
            y += std::sin(direction);
        }
        for (int i = 1; i < n; ++i) {
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
            engine.AddDistance(points[i - 1], points[i], SymScalar(SCReal(1)));
        }
        if (angles)
            for (int i = 1; i + 1 < n; ++i)
                engine.AddAngle(segments[i - 1], segments[i], SymScalar(SCReal(20)), 1, 1, true);
        resolved = engine.ResolveConstraints() == 0;
        engine.Select(points[n / 2]);
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    bool resolved = false;
};

// One drag step of the chain's middle point and the resolve around it.
void DragChain(benchmark::State& state, bool angles, double tilt = 0)
{
    linked_chain chain(static_cast<int>(state.range(0)), angles, tilt);
    if (!chain.resolved)
        state.SkipWithError("the chain did not resolve");
    double step = 0.01;
    for (auto _ : state) {
        chain.engine.DragSelection(SCReal(step), SCReal(-step));
        benchmark::DoNotOptimize(chain.engine.ResolveConstraints());
        step = -step;
    }
}

} // namespace

static void BM_DragDistanceChain(benchmark::State& state)
{
    DragChain(state, false);
}
BENCHMARK(BM_DragDistanceChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_DragAngleChain(benchmark::State& state)
{
    DragChain(state, true);
}
BENCHMARK(BM_DragAngleChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same chains with the first link at 30 degrees. On the chains above,
// a drag turns links that run along the x axis a little either way, across
// the direction where a link's exact normal takes its other form, so a
// fresh build's formulas change and are built again from that link on;
// here no link runs along that direction, and the formulas are kept.
static void BM_DragTiltedDistanceChain(benchmark::State& state)
{
    DragChain(state, false, 30);
}
BENCHMARK(BM_DragTiltedDistanceChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_DragTiltedAngleChain(benchmark::State& state)
{
    DragChain(state, true, 30);
}
BENCHMARK(BM_DragTiltedAngleChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// After a drag: the numbers of every free parameter in one call, against
// one coordinate measurement per point of a 34-point chain.
static void BM_ParameterValuesAfterDrag(benchmark::State& state)
{
    linked_chain chain(34, false);
    if (!chain.resolved)
        state.SkipWithError("the chain did not resolve");
    chain.engine.DragSelection(SCReal(0.1), SCReal(-0.1));
    chain.engine.ResolveConstraints();
    VariableValueArray values;
    for (auto _ : state) {
        chain.engine.GetParameterValues(values);
        double sum = 0;
        for (int i = 0; i < values.Count(); ++i)
            sum += values.NumericValueAt(i).x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParameterValuesAfterDrag)->Unit(benchmark::kMicrosecond);

static void BM_CoordinatesPerPointAfterDrag(benchmark::State& state)
{
    linked_chain chain(34, false);
    if (!chain.resolved)
        state.SkipWithError("the chain did not resolve");
    chain.engine.DragSelection(SCReal(0.1), SCReal(-0.1));
    chain.engine.ResolveConstraints();
    for (auto _ : state) {
        for (const gobject_ptr& p : chain.points) {
            SymScalar x;
            SymScalar y;
            chain.engine.MeasureCoordinates(p, x, y);
            benchmark::DoNotOptimize(x.GetValue());
        }
    }
}
BENCHMARK(BM_CoordinatesPerPointAfterDrag)->Unit(benchmark::kMicrosecond);
