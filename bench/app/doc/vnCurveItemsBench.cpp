// Filling the segment caches of a Cartesian function, a parametric curve and
// a locus over a view of 1000 x 800 pixels, and the extremum search of a
// quartic.

#include <benchmark/benchmark.h>

#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"
#include "engine/GeometryEngine.h"

namespace {

// A view of 1000 x 800 pixels over [-10, 10] x [-8, 8].
const s_region kView(-10, -8, 10, 8);
// The width of one pixel in figure units: 20 / 1000 across and 16 / 800 down both give 0.02. It
// has to change together with kView.
const SCReal kPixel(0.02);

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Shared loop of the three cache benchmarks. The cache is invalidated before each fill, inside the
// timing, so that no pass starts from the segments of the one before.
void FillCache(benchmark::State& state, vnLineCacheItem& item)
{
    for (auto _ : state) {
        item.InvalidateCache();
        vnLineCacheGraphDrawTarget::Fill(item, kView, kPixel);
        benchmark::DoNotOptimize(item.CachedSegments().size());
    }
}

void BM_FillCartesianFunctionCache(benchmark::State& state)
{
    GeometryEngine engine;
    const SymScalar x = Var(L"x", 0);
    // The curve x^3 / 10 - x crosses zero at 0 and about ±3.16, and reaches ±90 at the sides of
    // the view, far beyond its ±8 height.
    vnCartesianFunction function(engine.AddFunction(x * x * x * SymScalar(1) / SymScalar(10) - x, x),
                                 SCReal(0), SCReal(0));
    FillCache(state, function);
}
BENCHMARK(BM_FillCartesianFunctionCache)->Unit(benchmark::kMicrosecond);

void BM_FillParametricCurveCache(benchmark::State& state)
{
    GeometryEngine engine;
    const SymScalar t = Var(L"t", 0);
    // A closed curve within ±6 by ±4, so all of it is in view. The range 0 to 2 pi is given to
    // both the engine and the item and should stay the same in both.
    vnParametricCurve curve(engine.AddParametricCurve(SymScalar(6) * Cos(t),
                                                      SymScalar(4) * Sin(SymScalar(2) * t), t, SCReal(0),
                                                      SCReal(2 * SCReal::kPi)),
                            SCReal(0), SCReal(2 * SCReal::kPi));
    FillCache(state, curve);
}
BENCHMARK(BM_FillParametricCurveCache)->Unit(benchmark::kMicrosecond);

void BM_FillLocusCache(benchmark::State& state)
{
    GeometryEngine engine;
    const SymScalar T = Var(L"T", 0.3);
    const SCGObject point = engine.AddPoint(SymScalar(0), SymScalar(0));
    // The point runs along the parabola y = T * T / 4. At T = ±6 it is at height 9, so the ends of
    // the locus pass the top of the view at 8.
    engine.AddCoordinates(point, T, T * T / SymScalar(4));
    vnLocus locus(engine.AddLocus(point, T, SCReal(-6), SCReal(6)), SCReal(-6), SCReal(6));
    // The constraints are resolved before the locus updates its parametric form from the engine;
    // both happen before the loop, so only the fill is timed.
    engine.ResolveConstraints();
    locus.UpdateParametricForm(&engine);
    FillCache(state, locus);
}
BENCHMARK(BM_FillLocusCache)->Unit(benchmark::kMicrosecond);

void BM_FindExtremumOfQuartic(benchmark::State& state)
{
    GeometryEngine engine;
    const SymScalar x = Var(L"x", 0);
    const SymScalar x2 = x * x;
    // x^4 - 3x^2 + x has three turning points inside the searched range of -3 to 3: minima near
    // -1.30 and 1.13 and a maximum near 0.17.
    const vnCartesianFunction quartic(engine.AddFunction(x2 * x2 - SymScalar(3) * x2 + x, x), SCReal(0),
                                      SCReal(0));
    s_point p;
    for (auto _ : state)
        benchmark::DoNotOptimize(quartic.FindExtremum(p, SCRealRange(SCReal(-3), SCReal(3)), true));
}
BENCHMARK(BM_FindExtremumOfQuartic)->Unit(benchmark::kMicrosecond);

} // namespace
