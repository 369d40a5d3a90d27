#include <benchmark/benchmark.h>

#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymDraggableCurve.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

} // namespace

// One pointer move along y = a x^2 + b: the near solve of a and its check by
// two half steps.
static void BM_FunctionDragStep(benchmark::State& state)
{
    GeometryEngine engine;
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar a = Var(L"a", 1.0);
    const SymScalar b = Var(L"b", 0.5);
    const gobject_ptr handle(new SymGFunction(engine.GetFormulas(), a * x * x + b, x));
    auto& graph = static_cast<SymGFunction&>(*handle);
    const int i = graph.index_of_parameter(a);
    int status = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            graph.drag_parameter(i, SCReal(1), SCReal(2), SCReal(4.5), SCReal(2), SCReal(4.9), status));
}
BENCHMARK(BM_FunctionDragStep)->Unit(benchmark::kMicrosecond);

// One pointer move on a circle (r cos t, r sin t) whose radius follows:
// the nearest point, then Newton in (t, r).
static void BM_ParametricDragStep(benchmark::State& state)
{
    GeometryEngine engine;
    const SymScalar t = Var(L"t", 0.0);
    const SymScalar r = Var(L"r", 1.0);
    const gobject_ptr handle(new SymGDraggableParametricCurve(engine.GetFormulas(), r * Cos(t), r * Sin(t), t,
                                                              SCReal(0), SCReal(6.28)));
    auto& curve = static_cast<SymGDraggableParametricCurve&>(*handle);
    int status = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            curve.drag_parameter(0, SCReal(1), SCReal(1), SCReal(0), SCReal(1.1), SCReal(0.2), status));
}
BENCHMARK(BM_ParametricDragStep)->Unit(benchmark::kMicrosecond);
