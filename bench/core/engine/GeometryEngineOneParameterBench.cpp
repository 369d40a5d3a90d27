// A new value for a distance that the planner sets aside while a point
// slides along its line: A, B and C with |AB| = a and AC in the direction
// φ; P a third of the way from A to C, Q half way from B to C, and |PQ| = d.
// Each new d moves C along AC by the numeric search, and the exact run then
// solves |PQ| = d for C's parameter, so that the formulas behind C hold a
// formula in a, φ and d.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace {

double Length(const gobject_ptr& p, const gobject_ptr& q)
{
    return s_vector::Distance(p->as_point(), q->as_point()).x;
}

// The figure's variables, and the index among them of the one named.
int VariableNamed(GeometryEngine& engine, VariableValueArray& values, const wchar_t* name)
{
    engine.GetVariableEngine().GetVariables(values);
    for (int i = 0; i < values.Count(); ++i)
        if (values.ValueAt(i).GetText(0) == name)
            return i;
    return -1;
}

// Whether |AC| is a formula that holds d rather than a number.
bool SideIsAFormula(GeometryEngine& engine, const gobject_ptr& a, const gobject_ptr& c)
{
    SymScalarList variables;
    engine.MeasureDistance(a, c).GetDeepVariables(variables, false);
    for (SymScalarListIterator it(variables); SymScalar* v = it.NextScalar();)
        if (v->GetText(0) == L"d")
            return true;
    return false;
}

struct sliding_figure
{
    sliding_figure()
    {
        a = engine.AddPoint(SymScalar(0), SymScalar(0));
        b = engine.AddPoint(SymScalar(4), SymScalar(0));
        c = engine.AddPoint(SymScalar(1), SymScalar(3));
        engine.AddSegment(a, b, false);
        const gobject_ptr ac = engine.AddSegment(a, c, false);
        const gobject_ptr bc = engine.AddSegment(b, c, false);
        p = engine.AddPoint(SymScalar(SCReal(1.0 / 3)), SymScalar(1));
        q = engine.AddPoint(SymScalar(SCReal(2.5)), SymScalar(SCReal(1.5)));
        engine.AddDistance(a, b, SymScalar(L"a", SCReal(4)));
        engine.AddDirection(ac, SymScalar(L"\u03c6", SCReal(std::atan2(3.0, 1.0))), false);
        engine.AddPointProportionality(p, ac, SymScalar(SCReal(1.0 / 3)));
        engine.AddPointProportionality(q, bc, SymScalar(SCReal(0.5)));
        drawn = Length(p, q);
        engine.AddDistance(p, q, SymScalar(L"d", SCReal(drawn)));
        resolved = engine.ResolveConstraints() == 0 && engine.has_cluster();
        d = VariableNamed(engine, values, L"d");
    }

    GeometryEngine engine;
    gobject_ptr a, b, c, p, q;
    gobject_ptr& first = p;
    gobject_ptr& second = q;
    VariableValueArray values;
    double drawn = 0;
    int d = -1;
    bool resolved = false;
};

// The olympiad triangle: |AB| = a and the angle θ at A; O on the
// perpendicular bisectors of AB and AC, G on the medians from A and B, and
// |OG| = d, which leaves C to slide along AC. O's coordinates are quotients
// with a sine below, so the equation for C's parameter is rational.
struct centroid_figure
{
    centroid_figure()
    {
        const s_point pa(-2, 1), pb(3, 0), pc(0, 4);
        a = engine.AddPoint(SCReal(pa.x), SCReal(pa.y));
        b = engine.AddPoint(SCReal(pb.x), SCReal(pb.y));
        c = engine.AddPoint(SCReal(pc.x), SCReal(pc.y));
        const gobject_ptr ab = engine.AddSegment(a, b, false);
        const gobject_ptr ac = engine.AddSegment(a, c, false);
        engine.AddSegment(b, c, false);
        engine.AddDistance(a, b, SymScalar(L"a", SCReal(Length(a, b))));
        const s_vector u = pb - pa, v = pc - pa;
        const double theta = std::atan2(std::fabs(Cross(u, v).x), s_vector::Dot(u, v).x);
        engine.AddAngle(ab, ac, SymScalar(L"\u03b8", SCReal(theta)), 1, 1);
        const gobject_ptr m1 = engine.AddPoint(SCReal(1.5), SCReal(2));
        const gobject_ptr m2 = engine.AddPoint(SCReal(-1), SCReal(2.5));
        engine.AddMidpointConstraint(b, c, m1);
        engine.AddMidpointConstraint(a, c, m2);
        const gobject_ptr median1 = engine.AddSegment(a, m1, false);
        const gobject_ptr median2 = engine.AddSegment(b, m2, false);
        g = engine.AddPoint(SCReal(1.0 / 3), SCReal(5.0 / 3));
        engine.AddIncidence(g, median1);
        engine.AddIncidence(g, median2);
        const gobject_ptr bisector1 = Bisector(pa, pb);
        const gobject_ptr bisector2 = Bisector(pa, pc);
        engine.AddPerpendicularBisectorConstraint(a, b, bisector1);
        engine.AddPerpendicularBisectorConstraint(a, c, bisector2);
        o = engine.AddPoint(SCReal(0.5), SCReal(1.5));
        engine.AddIncidence(o, bisector1);
        engine.AddIncidence(o, bisector2);
        built = engine.ResolveConstraints() == 0;
        drawn = Length(o, g);
        engine.AddDistance(o, g, SymScalar(L"d", SCReal(drawn)));
        resolved = built && engine.ResolveConstraints() == 0 && engine.has_cluster();
        d = VariableNamed(engine, values, L"d");
    }

    // The line through the midpoint of pq, across pq.
    gobject_ptr Bisector(const s_point& p, const s_point& q)
    {
        const double nx = q.x.x - p.x.x, ny = q.y.x - p.y.x;
        const double mx = (p.x.x + q.x.x) / 2, my = (p.y.x + q.y.x) / 2;
        return engine.AddLine(SymScalar(SCReal(nx)), SymScalar(SCReal(ny)),
                              SymScalar(SCReal(-(nx * mx + ny * my))), false);
    }

    GeometryEngine engine;
    gobject_ptr a, b, c, g, o;
    gobject_ptr& first = o;
    gobject_ptr& second = g;
    VariableValueArray values;
    int d = -1;
    double drawn = 0;
    bool built = false;
    bool resolved = false;
};

} // namespace

// The resolve that follows each new value of d, the value drawn times
// factor(step) for the step-th iteration.
template <class Figure> void NewDistances(benchmark::State& state, double (*factor)(int step))
{
    Figure figure;
    if (!figure.resolved || figure.d < 0) {
        state.SkipWithError("the figure did not resolve with C sliding");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        figure.values.SetValueAt(figure.d, SCReal(figure.drawn * factor(step++)));
        figure.engine.SetVariableValues(figure.values);
        benchmark::DoNotOptimize(figure.engine.ResolveConstraints());
    }
    state.counters["exact"] = SideIsAFormula(figure.engine, figure.a, figure.c) ? 1 : 0;
    state.counters["error"] =
        std::fabs(Length(figure.first, figure.second) - figure.values.NumericValueAt(figure.d).x);
}

// One new value of d and the resolve that follows it, the value going back
// and forth by 5% so that C stays on its branch.
static double BackAndForth(int step)
{
    return step % 2 == 0 ? 1.05 : 1.0;
}

// A drag of d: forty small steps up and back down again, each a new value,
// so that no run meets the value of the run before it.
static double Dragged(int step)
{
    const int k = step % 40;
    const int t = k < 20 ? k : 40 - k;
    return 1 + 0.002 * t;
}

// P and Q follow C linearly: a polynomial equation.
static void BM_OneParameterNewDistance(benchmark::State& state)
{
    NewDistances<sliding_figure>(state, BackAndForth);
}
BENCHMARK(BM_OneParameterNewDistance)->Unit(benchmark::kMillisecond);

// |OG| of the olympiad triangle: a rational equation.
static void BM_OneParameterNewCentroidDistance(benchmark::State& state)
{
    NewDistances<centroid_figure>(state, BackAndForth);
}
BENCHMARK(BM_OneParameterNewCentroidDistance)->Unit(benchmark::kMillisecond);

static void BM_OneParameterCentroidDistanceDrag(benchmark::State& state)
{
    NewDistances<centroid_figure>(state, Dragged);
}
BENCHMARK(BM_OneParameterCentroidDistanceDrag)->Unit(benchmark::kMillisecond);
