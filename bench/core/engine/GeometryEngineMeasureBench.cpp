#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "algebra/SimplificationCache.h"
#include "algebra/SimplificationLevels.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymExpressionObject.h"
#include "geom/SymVector.h"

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
    // The first round plans every answer; the rounds after a drag use them again.
    for (int k = 0; k < 100; ++k)
        figure.engine.MeasureAngle(figure.sides[k], figure.sides[k + 1], 1, 1);
    const std::uint64_t reusedBefore = figure.engine.ReusedAngleAnswers();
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
    // Of the 100 measures after each drag, how many answered from a kept formula.
    state.counters["reused"] = static_cast<double>(figure.engine.ReusedAngleAnswers() - reusedBefore) /
                               static_cast<double>(state.iterations());
}
BENCHMARK(BM_HundredAngleMeasuresAfterADrag)->Unit(benchmark::kMillisecond);

// The same measures after a drag followed by a full resolve, which may
// change the figure's formulas: each angle is planned and simplified anew.
static void BM_HundredAngleMeasuresAfterAFullResolve(benchmark::State& state)
{
    triangle_strip figure;
    if (!figure.resolved)
        state.SkipWithError("the figure did not resolve");
    double d = 0.01;
    for (auto _ : state) {
        state.PauseTiming();
        figure.drag(d);
        figure.resolved = figure.engine.ResolveConstraints() == 0 && figure.resolved;
        d = -d;
        state.ResumeTiming();
        for (int k = 0; k < 100; ++k)
            benchmark::DoNotOptimize(figure.engine.MeasureAngle(figure.sides[k], figure.sides[k + 1], 1, 1));
    }
    if (!figure.resolved)
        state.SkipWithError("a drag did not resolve");
}
BENCHMARK(BM_HundredAngleMeasuresAfterAFullResolve)->Unit(benchmark::kMillisecond);

namespace {

// A chain of 34 points about an ellipse, each segment with a stated length
// and every joint free: the formulas of its far points grow with the chain.
struct jointed_chain
{
    static constexpr int kPoints = 34;

    jointed_chain()
    {
        for (int i = 0; i < kPoints; ++i) {
            const double t = 2 * M_PI * i / kPoints;
            points.push_back(engine.AddPoint(SCReal(6 * std::cos(t)), SCReal(4 * std::sin(t))));
        }
        for (int i = 1; i < kPoints; ++i) {
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
            const s_vector d = points[i]->as_point() - points[i - 1]->as_point();
            const auto length = static_cast<int>(std::lround(d.Length().x * 1000));
            engine.AddDistance(points[i - 1], points[i], SymScalar(length) / SymScalar(1000));
        }
        resolved = engine.ResolveConstraints() == 0;
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    bool resolved = false;
};

// The same number of points with links of length 1 that zigzag, each
// turning 20 degrees from the one before, as the drag benches build it.
struct zigzag_chain
{
    static constexpr int kPoints = 34;

    zigzag_chain()
    {
        const double turn = 20.0 * M_PI / 180.0;
        double x = 0;
        double y = 0;
        for (int i = 0; i < kPoints; ++i) {
            points.push_back(engine.AddPoint(SCReal(x), SCReal(y)));
            x += std::cos((i % 2) * turn);
            y += std::sin((i % 2) * turn);
        }
        for (int i = 1; i < kPoints; ++i) {
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
            engine.AddDistance(points[i - 1], points[i], SymScalar(SCReal(1)));
        }
        resolved = engine.ResolveConstraints() == 0;
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    bool resolved = false;
};

// What the measurement label does with an exact value: intermediate values
// substituted up to the default complexity, then the three simplification
// levels.
SymScalar SimplifyAsShown(const SymScalar& value)
{
    std::unique_ptr<SymExpressionObject> result(value.PartialSubstitute(15, 45, 0, -1));
    const auto* scalar = dynamic_cast<const SymScalar*>(result.get());
    return scalar != nullptr ? *scalar : value;
}

} // namespace

// The distance between the chain's ends simplified.
static void BM_SimplifyChainEndDistance(benchmark::State& state)
{
    jointed_chain chain;
    if (!chain.resolved)
        state.SkipWithError("the chain did not resolve");
    const SymScalar distance = chain.engine.MeasureDistance(chain.points.front(), chain.points.back());
    state.SetLabel(std::to_string(distance.GetText(15).size()) + " characters");
    for (auto _ : state) {
        SymScalar copy(distance);
        copy.DeepCopy();
        benchmark::DoNotOptimize(SimplifyAsShown(copy));
    }
}
BENCHMARK(BM_SimplifyChainEndDistance)->Unit(benchmark::kMillisecond);

// 25 distances and 25 angles of the chain measured and simplified.
static void BM_MeasureAndSimplifyChain50(benchmark::State& state)
{
    jointed_chain chain;
    if (!chain.resolved)
        state.SkipWithError("the chain did not resolve");
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) {
            const int a = i;
            const int b = (i * 11 + 7) % jointed_chain::kPoints;
            benchmark::DoNotOptimize(
                SimplifyAsShown(chain.engine.MeasureDistance(chain.points[a], chain.points[b])));
            const int s = (i * 5 + 4) % static_cast<int>(chain.segments.size());
            benchmark::DoNotOptimize(
                SimplifyAsShown(chain.engine.MeasureAngle(chain.segments[i], chain.segments[s], 1, 1)));
        }
    }
}
BENCHMARK(BM_MeasureAndSimplifyChain50)->Unit(benchmark::kMillisecond);

namespace {

// The 50 exact measurements a person reads off the jointed chain: the
// distances from the first point to points 3 to 34 and the angles between
// the first segment and segments 2 to 19.
template <class Chain> struct chain_readings
{
    explicit chain_readings(Chain& chain_) : chain(chain_) {}

    // Every measurement taken again; simplified by the full substitute and
    // simplify morpher when asked.
    void Take(bool simplify)
    {
        FullSubstituteAndSimplifyMorpher morpher;
        values.clear();
        for (int i = 2; i < Chain::kPoints; ++i) {
            const SymScalar d = chain.engine.MeasureDistance(chain.points.front(), chain.points[i]);
            values.push_back(simplify ? morpher.Morph(d) : d);
        }
        for (int s = 1; s < 19; ++s) {
            const SymScalar a = chain.engine.MeasureAngle(chain.segments.front(), chain.segments[s], 1, 1);
            values.push_back(simplify ? morpher.Morph(a) : a);
        }
    }

    // The middle point moved by (d, -d) and the figure resolved.
    bool Drag(double d)
    {
        chain.engine.ClearSelection();
        chain.engine.Select(chain.points[Chain::kPoints / 2]);
        const bool moved = chain.engine.DragSelection(SCReal(d), SCReal(-d));
        const bool resolved = chain.engine.ResolveConstraints() == 0;
        chain.engine.ClearSelection();
        return moved && resolved;
    }

    Chain& chain;
    std::vector<SymScalar> values;
};

} // namespace

// The 50 measurements of the chain after a drag of its middle point, raw
// (argument 0) or each simplified (argument 1). They were all taken once
// before the first drag, as a figure on screen shows them; the drag and its
// resolve are not timed. With argument 2 they are simplified on a fresh
// figure after its first drag, with no round before and nothing kept from
// earlier simplifications.
template <class Chain> void FiftyChainMeasuresAfterADrag(benchmark::State& state)
{
    const bool simplify = state.range(0) != 0;
    const bool fresh = state.range(0) == 2;
    auto chain = std::make_unique<Chain>();
    auto readings = std::make_unique<chain_readings<Chain>>(*chain);
    if (!chain->resolved) {
        state.SkipWithError("the chain did not resolve");
        return;
    }
    if (!fresh)
        readings->Take(simplify);
    double d = 0.01;
    for (auto _ : state) {
        state.PauseTiming();
        if (fresh) {
            ThreadSimplificationCache().Clear();
            readings.reset();
            chain = std::make_unique<Chain>();
            readings = std::make_unique<chain_readings<Chain>>(*chain);
        }
        if (!readings->Drag(d)) {
            state.SkipWithError("a drag did not resolve");
            break;
        }
        d = -d;
        state.ResumeTiming();
        readings->Take(simplify);
        benchmark::DoNotOptimize(readings->values.data());
    }
    std::size_t characters = 0;
    for (const SymScalar& value : readings->values)
        characters += value.GetText(15).size();
    state.SetLabel(std::to_string(readings->values.size()) + " values, " + std::to_string(characters) +
                   " characters");
}
static void BM_FiftyChainMeasuresAfterADrag(benchmark::State& state)
{
    FiftyChainMeasuresAfterADrag<jointed_chain>(state);
}
BENCHMARK(BM_FiftyChainMeasuresAfterADrag)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

static void BM_FiftyZigzagMeasuresAfterADrag(benchmark::State& state)
{
    FiftyChainMeasuresAfterADrag<zigzag_chain>(state);
}
BENCHMARK(BM_FiftyZigzagMeasuresAfterADrag)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The exact equations of a central conic on three free points (two foci and
// a point on it), worked out as a document's result is with its default
// settings: the engine's answer, then the five substitute-and-simplify passes
// of the full strategy with the limits 75 and 525. Argument 0: the ellipse's
// parametric equations; 1: the ellipse's implicit one; 2: the implicit
// equation of a hyperbola by its foci and a vertex. Each takes some tenths
// of a second: the implicit ones are written from the foci.
static void BM_ExactEquationOfAFreeEllipse(benchmark::State& state)
{
    GeometryEngine engine;
    const bool hyperbola = state.range(0) == 2;
    const gobject_ptr f = engine.AddPoint(SCReal(-1.5), SCReal(0));
    const gobject_ptr g = engine.AddPoint(SCReal(1.5), SCReal(0));
    const gobject_ptr p = hyperbola ? engine.AddPoint(SCReal(1), SCReal(0)) : engine.AddPoint(SCReal(0), SCReal(1.5));
    const gobject_ptr ellipse = engine.AddCentralConic(f, g, p, hyperbola ? 1 : 0, false);
    if (engine.ResolveConstraints() != 0)
        state.SkipWithError("the conic did not resolve");
    const bool implicit = state.range(0) != 0;
    constexpr int kSubstituteAll = 1 << 8;
    for (auto _ : state) {
        SymExpression value;
        if (implicit) {
            SymScalar e;
            engine.ImplicitCurveEquation(ellipse, e, 0, true);
            value = SymExpression(e);
        } else {
            SymScalar x, y;
            engine.ParametricEquations(ellipse, x, y, true);
            value = SymExpression(SymVector(x, y));
        }
        for (int pass = 0; pass < 5; ++pass)
            value = value.SubstituteGuarded(75, 525, kSubstituteAll, pass);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ExactEquationOfAFreeEllipse)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
