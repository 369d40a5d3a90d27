// Reading expressions back from their binary form: the 1771-term expansion of
// (x+y+z+1)^20 (sums of products of shared powers and integers) and a figure
// formula of square roots, sines and quotients.

#include <benchmark/benchmark.h>

#include <string>

#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"

namespace {

SymScalar ExpandedPower()
{
    const SymScalar x(std::wstring(L"x"), SCReal(0.3));
    const SymScalar y(std::wstring(L"y"), SCReal(0.2));
    const SymScalar z(std::wstring(L"z"), SCReal(0.1));
    SymScalar power = Pow(x + y + z + SymScalar(1), SymScalar(20));
    power.Rebuild();
    return power.Expand();
}

SymScalar FigureFormula()
{
    const SymScalar p(std::wstring(L"p"), SCReal(0.5));
    const SymScalar q(std::wstring(L"q"), SCReal(0.25));
    SymScalar formula(0);
    for (int k = 0; k < 100; ++k) {
        const SymScalar a(L"a" + std::to_wstring(k), SCReal(0.01 * k));
        formula = formula + Sqrt(Pow(a - p * SymScalar(2), SymScalar(2)) + Pow(q, SymScalar(2))) / (a + q) +
                  Sin(SymScalar(k) * q);
    }
    return formula;
}

void BM_ReadBinaryForm(benchmark::State& state)
{
    const SymScalar value = state.range(0) == 0 ? ExpandedPower() : FigureFormula();
    const RefCountPtr<SCBufObject> buffer = SymExpression(value).WriteToBuffer();
    for (auto _ : state) {
        SymExpression holder;
        benchmark::DoNotOptimize(holder.ReadFromBuffer(*buffer));
    }
    state.SetLabel(std::to_string(buffer->GetSize()) + " bytes, " +
                   (state.range(0) == 0 ? "expansion" : "figure formula"));
}
BENCHMARK(BM_ReadBinaryForm)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
