#include <benchmark/benchmark.h>

#include "algebra/Graph.h"
#include "algebra/GraphDrawTarget.h"
#include "algebra/SymScalarFunction.h"
#include "algebra/UnknownDomainRootFinder.h"
#include "expr/core/SymScalar.h"

namespace {

// A plot 1000 pixels wide over [-10, 10] that only counts what it is given.
class CountingTarget : public GraphDrawTarget
{
public:
    void AddSegment(const s_point&, const s_point&, SCReal, SCReal) override { ++segments; }
    SCReal Resolution() const override { return 0.02; }
    s_region VisibleRegion() const override { return s_region(-10, -10, 10, 10); }

    long segments = 0;
};

enum Curve { kPolynomial, kSine, kReciprocal, kLogarithm };

SymScalar CurveBody(Curve curve, const SymScalar& x)
{
    switch (curve) {
    case kPolynomial:
        return x * x * x - SymScalar(20) * x;
    case kSine:
        return Sin(x);
    case kReciprocal:
        return Reciprocal(x);
    case kLogarithm:
        return Log(x);
    }
    return x;
}

// Plots and curve items redraw every traced curve whenever the view or the
// figure changes.
void BM_GraphDraw(benchmark::State& state)
{
    const SymScalar x(L"x", SCReal(1));
    SimpleGraph graph(
        std::make_unique<SymScalarFunction>(CurveBody(static_cast<Curve>(state.range(0)), x), x));
    CountingTarget target;
    for (auto _ : state) {
        graph.Draw(target);
        benchmark::DoNotOptimize(target.segments);
    }
}
BENCHMARK(BM_GraphDraw)->Arg(kPolynomial)->Arg(kSine)->Arg(kReciprocal)->Arg(kLogarithm);

// A solve node's numeric solution runs on every drag step.
void BM_FindRoot(benchmark::State& state)
{
    const SymScalar x(L"x", SCReal(0));
    SymScalarFunction f(x * x - SymScalar(2), x);
    const double lo = static_cast<double>(state.range(0));
    for (auto _ : state) {
        UnknownDomainBisectionRootFinder finder(&f, lo, lo + 1, 0.0001, 0.0001, 3, 100, 0);
        SCReal root;
        benchmark::DoNotOptimize(finder.FindRoot(root));
        benchmark::DoNotOptimize(root);
    }
}
// From [1, 2] the first attempt finds the root; from [0, 1] it takes a second.
BENCHMARK(BM_FindRoot)->Arg(1)->Arg(0);

} // namespace
