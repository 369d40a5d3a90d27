#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "geom/s_circle.h"
#include "geom/s_vector.h"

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

// The processor time this thread has used.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

// After each drag, every measurement's exact formula evaluated again from
// the variables' new numbers. Only the evaluation is timed, by hand in the
// thread's processor time (the drag and its resolve run between the timed
// passes), so that every timed pass finds new numbers; a pass over numbers
// that have not changed reads its values back.
static void BM_ReevaluateMeasurementsAfterDrag(benchmark::State& state)
{
    dragged_figure figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    double step = 0.01;
    for (auto _ : state) {
        figure.engine.DragSelection(SCReal(step), SCReal(-step));
        figure.engine.ResolveConstraints();
        step = -step;
        const double start = ThreadSeconds();
        for (SymScalar& m : figure.measurements)
            m.Reevaluate();
        benchmark::DoNotOptimize(figure.measurements.back().GetValue());
        state.SetIterationTime(ThreadSeconds() - start);
    }
}
BENCHMARK(BM_ReevaluateMeasurementsAfterDrag)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

double Direction(const gobject_ptr& from, const gobject_ptr& to)
{
    const s_point a = from->as_point();
    const s_point b = to->as_point();
    return std::atan2((b.y - a.y).x, (b.x - a.x).x);
}

// A chain of n points, each joined to the one before by a segment with a
// stated length; with angles, each two neighbouring segments also meet at a
// stated 20 degrees (the chain zigzags, so that no two points meet). The
// first link runs at `tilt` degrees.
struct linked_chain
{
    linked_chain(int n, bool angles_, double tilt = 0) : angles(angles_)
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
        dragged = points[n / 2];
        engine.Select(dragged);
        for (int i = 1; i < n; ++i)
            drawn.push_back(Direction(points[i - 1], points[i]));
    }

    // Empty when every link is of length 1, meets the one before at 20
    // degrees (with angles) and stays on the branch the first resolve drew
    // (the stated angle folds the drawn chain back: the links turn by 160
    // degrees); else what is wrong.
    std::string Check() const
    {
        const double cos20 = std::cos(20.0 * M_PI / 180.0);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double length = s_vector::Distance(points[i - 1]->as_point(), points[i]->as_point()).x;
            if (std::abs(length - 1) > 1e-9)
                return "link " + std::to_string(i) + " is not of length 1";
            if (std::cos(Direction(points[i - 1], points[i]) - drawn[i - 1]) < cos20)
                return "link " + std::to_string(i) + " turned away from its branch";
            if (angles && i >= 2) {
                const double turn = std::remainder(
                    Direction(points[i - 1], points[i]) - Direction(points[i - 2], points[i - 1]), 2 * M_PI);
                const double drawnTurn = std::remainder(drawn[i - 1] - drawn[i - 2], 2 * M_PI);
                if (std::abs(std::abs(std::cos(turn)) - cos20) > 1e-9 || std::abs(turn - drawnTurn) > 1e-6)
                    return "links " + std::to_string(i - 1) + " and " + std::to_string(i) +
                           " do not meet at 20 degrees as drawn";
            }
        }
        return {};
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    gobject_ptr dragged;
    std::vector<double> drawn;
    bool angles;
    bool resolved = false;
};

// A triangle with its inscribed circle: the circle about a centre through a
// point, touching the three sides. The first vertex is dragged.
struct incircle_figure
{
    incircle_figure()
    {
        const double ax = 0, ay = 0, bx = 4, by = 0.5, cx = 1.5, cy = 3;
        const double a = std::hypot(cx - bx, cy - by), b = std::hypot(cx - ax, cy - ay),
                     c = std::hypot(bx - ax, by - ay);
        const double s = (a + b + c) / 2;
        const double r = std::sqrt((s - a) * (s - b) * (s - c) / s);
        const double ix = (a * ax + b * bx + c * cx) / (2 * s), iy = (a * ay + b * by + c * cy) / (2 * s);
        vertices = {engine.AddPoint(SCReal(ax), SCReal(ay)), engine.AddPoint(SCReal(bx), SCReal(by)),
                    engine.AddPoint(SCReal(cx), SCReal(cy))};
        std::vector<gobject_ptr> sides;
        for (int i = 0; i < 3; ++i)
            sides.push_back(engine.AddSegment(vertices[i], vertices[(i + 1) % 3], false));
        centre = engine.AddPoint(SCReal(ix), SCReal(iy));
        circle = engine.AddCircle(centre, engine.AddPoint(SCReal(ix + r), SCReal(iy)), false);
        bool touches = true;
        for (const gobject_ptr& side : sides)
            touches = engine.AddTangency(circle, side) && touches;
        resolved = touches && engine.ResolveConstraints() == 0;
        dragged = vertices[0];
        engine.Select(dragged);
    }

    // Empty when the circle touches every side from inside; else what is
    // wrong.
    std::string Check() const
    {
        const s_circle k = circle->as_circle();
        for (int i = 0; i < 3; ++i) {
            const s_point p = vertices[i]->as_point(), q = vertices[(i + 1) % 3]->as_point(),
                          o = vertices[(i + 2) % 3]->as_point();
            const double ux = (q.x - p.x).x, uy = (q.y - p.y).x;
            const double length = std::hypot(ux, uy);
            const auto side = [&](const s_point& t) {
                return (ux * (t.y - p.y).x - uy * (t.x - p.x).x) / length;
            };
            if (std::abs(std::abs(side(k.centre)) - k.radius.x) > 1e-9)
                return "the circle does not touch side " + std::to_string(i);
            if ((side(k.centre) > 0) != (side(o) > 0))
                return "the centre left the triangle";
        }
        return {};
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> vertices;
    gobject_ptr centre;
    gobject_ptr circle;
    gobject_ptr dragged;
    bool resolved = false;
};

// Drags the figure's point by (dx, dy) and resolves; empty when the point
// landed where it was moved and the figure's check passes.
template <class Figure> std::string CheckedDrag(Figure& figure, double dx, double dy)
{
    const s_point from = figure.dragged->as_point();
    figure.engine.DragSelection(SCReal(dx), SCReal(dy));
    if (figure.engine.ResolveConstraints() != 0)
        return "the drag did not resolve";
    const s_point to = figure.dragged->as_point();
    if (std::abs((to.x - from.x).x - dx) > 1e-12 || std::abs((to.y - from.y).x - dy) > 1e-12)
        return "the dragged point did not land";
    return figure.Check();
}

// One drag step of the figure's point and the resolve around it, back and
// forth; the set-up checks a drag each way.
template <class Figure> void TimeDrags(benchmark::State& state, Figure& figure, double step = 0.01)
{
    if (!figure.resolved) {
        state.SkipWithError("the figure did not resolve");
        return;
    }
    for (const double d : {step, -step})
        if (const std::string wrong = CheckedDrag(figure, d, -d); !wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
    for (auto _ : state) {
        figure.engine.DragSelection(SCReal(step), SCReal(-step));
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints());
        step = -step;
    }
}

void DragChain(benchmark::State& state, bool angles, double tilt)
{
    linked_chain chain(static_cast<int>(state.range(0)), angles, tilt);
    TimeDrags(state, chain);
}

} // namespace

// A small move of the chain's middle point, as a person drags it, and the
// resolve around it. The first link runs at 30 degrees; no link runs along
// the x axis, where a link's exact normal takes its other form, so every
// drag keeps the branches and their formulas.
static void BM_DragDistanceChain(benchmark::State& state)
{
    DragChain(state, false, 30);
}
BENCHMARK(BM_DragDistanceChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_DragAngleChain(benchmark::State& state)
{
    DragChain(state, true, 30);
}
BENCHMARK(BM_DragAngleChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same chains with every other link along the x axis: each drag turns
// those links a little either way across the direction where the exact
// normal changes form, so the formulas are built again from the first such
// link on.
static void BM_DragDistanceChainAcrossTheTurn(benchmark::State& state)
{
    DragChain(state, false, 0);
}
BENCHMARK(BM_DragDistanceChainAcrossTheTurn)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_DragAngleChainAcrossTheTurn(benchmark::State& state)
{
    DragChain(state, true, 0);
}
BENCHMARK(BM_DragAngleChainAcrossTheTurn)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_DragTriangleWithIncircle(benchmark::State& state)
{
    incircle_figure figure;
    TimeDrags(state, figure);
}
BENCHMARK(BM_DragTriangleWithIncircle)->Unit(benchmark::kMicrosecond);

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

// The numbers a person reads after a drag of the 34-point chain: every
// variable of the figure's formulas, name and number, in one call into a
// vector the caller keeps.
static void BM_CurrentVariableValuesAfterDrag(benchmark::State& state)
{
    linked_chain chain(34, false);
    if (!chain.resolved)
        state.SkipWithError("the chain did not resolve");
    chain.engine.DragSelection(SCReal(0.1), SCReal(-0.1));
    if (chain.engine.ResolveConstraints() != 0)
        state.SkipWithError("the drag did not resolve");
    std::vector<GeometryEngine::VariableReading> readings;
    for (auto _ : state) {
        chain.engine.CurrentVariableValues(readings);
        double sum = 0;
        for (const GeometryEngine::VariableReading& r : readings)
            sum += r.value.x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["variables"] = static_cast<double>(readings.size());
}
BENCHMARK(BM_CurrentVariableValuesAfterDrag)->Unit(benchmark::kMicrosecond);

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
