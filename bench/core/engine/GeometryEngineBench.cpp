#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/VariableEngine.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gpoint.h"

namespace {

// A zigzag of points, each after the first two at its current distances from
// the two before it, with a circle about every third point through the point
// before it: about n objects besides the constraints.
struct engine_figure
{
    explicit engine_figure(int n)
    {
        const int pointCount = n * 3 / 4 < 2 ? 2 : n * 3 / 4;
        for (int i = 0; i < pointCount; ++i) {
            auto* p = new gpoint(s_point(i, (i % 2) * 1.5));
            if (i >= 2)
                p->set_placement(gobject::kHeld | gobject::kMayHold, false);
            engine.add_gobject(p);
            if (i >= 2)
                for (gpoint* q : {points[i - 1], points[i - 2]})
                    engine.add_gobject(new gdistance(q, p, s_vector::Distance(q->as_point(), p->as_point())));
            if (i >= 1 && i % 3 == 0)
                engine.add_gobject(new gcircle(p, points[i - 1]));
            points.push_back(p);
        }
    }

    GeometryEngine engine;
    std::vector<gpoint*> points;
};

// The same zigzag built through the engine's own adds: exact points and
// segments, and distance constraints whose values are exact numbers.
struct facade_figure
{
    explicit facade_figure(int n)
    {
        const int pointCount = n / 2 < 2 ? 2 : n / 2;
        std::vector<gobject_ptr> points;
        for (int i = 0; i < pointCount; ++i) {
            const double x = i;
            const double y = (i % 2) * 1.5;
            gobject_ptr p = engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)));
            if (i >= 1)
                engine.AddSegment(points[i - 1], p, false);
            if (i >= 2)
                for (int back : {1, 2}) {
                    const gobject_ptr& q = points[i - back];
                    engine.AddDistance(q, p,
                                       SymScalar(SCReal(s_vector::Distance(q->as_point(), p->as_point()).x)));
                }
            points.push_back(p);
        }
    }

    GeometryEngine engine;
};

} // namespace

// Resolving with a fresh plan, as after an edit of the figure.
static void BM_ResolveFreshPlan(benchmark::State& state)
{
    engine_figure figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints(false));
    if (figure.engine.result() != 0)
        state.SkipWithError("the figure did not resolve");
}
BENCHMARK(BM_ResolveFreshPlan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Resolving with the plan kept, as at every step of a drag.
static void BM_ResolveKeptPlan(benchmark::State& state)
{
    engine_figure figure(static_cast<int>(state.range(0)));
    if (figure.engine.ResolveConstraints(false) != 0)
        state.SkipWithError("the figure did not resolve");
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints(true));
}
BENCHMARK(BM_ResolveKeptPlan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Resolving the figure built through the engine's adds, the plan kept.
static void BM_ResolveFacadeKeptPlan(benchmark::State& state)
{
    facade_figure figure(static_cast<int>(state.range(0)));
    if (figure.engine.ResolveConstraints(false) != 0)
        state.SkipWithError("the figure did not resolve");
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints(true));
}
BENCHMARK(BM_ResolveFacadeKeptPlan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Solving 100 prescribed values k·a[k] + b[k] for their variables.
static void BM_VariableEngineSolve(benchmark::State& state)
{
    VariableEngine engine;
    std::vector<gexpression*> nodes;
    for (int k = 0; k < 100; ++k) {
        SymScalar a(SCName(L"a", std::to_wstring(k)), SCReal(1));
        SymScalar b(SCName(L"b", std::to_wstring(k)), SCReal(2));
        SymScalar e = SymScalar(k + 1) * a + b;
        engine.Consolidate(e);
        gobject_ptr node;
        engine.MakeValueNode(e, node);
        nodes.push_back(static_cast<gexpression*>(node.Get()));
    }
    double target = 10;
    for (auto _ : state) {
        target = target == 10 ? 20 : 10;
        for (gexpression* node : nodes)
            node->set_value(SCReal(target));
        benchmark::DoNotOptimize(engine.Solve());
    }
}
BENCHMARK(BM_VariableEngineSolve)->Unit(benchmark::kMicrosecond);

namespace {

// The zigzag of engine_figure built through the facade, so that every object
// is symbolic: points with exact distances, and a symbolic circle about
// every third point through the point before it.
struct symbolic_figure
{
    explicit symbolic_figure(int n)
    {
        const int pointCount = n * 3 / 4 < 2 ? 2 : n * 3 / 4;
        for (int i = 0; i < pointCount; ++i) {
            gobject_ptr p =
                engine.AddPoint(SymScalar(i), (i % 2) != 0 ? SymScalar(3) / SymScalar(2) : SymScalar(0));
            if (i >= 2)
                p->set_placement(gobject::kHeld | gobject::kMayHold, false);
            if (i >= 2)
                for (const gobject_ptr& q : {points[i - 1], points[i - 2]})
                    engine.AddDistance(q, p, SymScalar(s_vector::Distance(q->as_point(), p->as_point())));
            if (i >= 1 && i % 3 == 0)
                engine.AddCircle(p, points[i - 1], false);
            points.push_back(p);
        }
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
};

} // namespace

// Re-resolving with the plan kept after each step of a drag of the first
// point.
static void BM_ResolveSymbolicCirclesAfterDrag(benchmark::State& state)
{
    symbolic_figure figure(static_cast<int>(state.range(0)));
    if (figure.engine.ResolveConstraints(false) != 0)
        state.SkipWithError("the figure did not resolve");
    double step = 0.01;
    for (auto _ : state) {
        figure.points[0]->translate_by(s_vector(step, 0));
        step = -step;
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints(true));
    }
}
BENCHMARK(BM_ResolveSymbolicCirclesAfterDrag)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

namespace {

// The line chain of the numeric line figure built through the facade: a free
// point and a base line, then lines each at an exact angle to the line
// before and at an exact distance from the point, so that every line takes
// its exact value from an angle and a distance.
struct symbolic_line_figure
{
    explicit symbolic_line_figure(int n)
    {
        centre = engine.AddPoint(SymScalar(0), SymScalar(0));
        gobject_ptr previous = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false);
        for (int i = 1; i <= n; ++i) {
            const double theta = 0.05 * i;
            const int d = 1 + i % 3;
            gobject_ptr l = engine.AddLine(SymScalar(SCReal(std::sin(theta))),
                                           SymScalar(SCReal(std::cos(theta))), SymScalar(-d), false);
            l->set_placement(gobject::kHeld | gobject::kMayHold, false);
            engine.AddAngle(previous, l, SymScalar(1) / SymScalar(20), 1, 1);
            engine.AddDistance(centre, l, SymScalar(d));
            previous = l;
        }
        last = previous;
    }

    GeometryEngine engine;
    gobject_ptr centre;
    gobject_ptr last;
};

} // namespace

// Re-resolving the exact line chain with the plan kept after each step of a
// drag of the point.
static void BM_ResolveSymbolicLinesAfterDrag(benchmark::State& state)
{
    symbolic_line_figure figure(static_cast<int>(state.range(0)));
    if (figure.engine.ResolveConstraints(false) != 0 || !figure.last->has_state(gobject::kExactDone))
        state.SkipWithError("the figure did not resolve exactly");
    double step = 0.01;
    for (auto _ : state) {
        figure.centre->translate_by(s_vector(step, 0));
        step = -step;
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints(true));
    }
}
BENCHMARK(BM_ResolveSymbolicLinesAfterDrag)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
