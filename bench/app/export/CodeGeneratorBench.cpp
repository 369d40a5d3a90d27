#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "codegen/JavaCodeGenerator.h"
#include "codegen/MathematicaDynamicModuleCodeGenerator.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/nary/SymScalarList.h"

namespace {

// An applet's outputs: `outputs` results over `shared` intermediate
// variables, each of which uses the two before it, in the inputs p and q.
struct AppletOutputs
{
    AppletOutputs(int outputs, int shared)
    {
        const SymScalar p(L"p", 1.25);
        const SymScalar q(L"q", -0.5);
        std::vector<SymScalar> t{p, q};
        for (int k = 0; k < shared; ++k)
            t.emplace_back(new RVIntermediateVariable(SCName(L"t" + std::to_wstring(k)),
                                                      t[t.size() - 1] * p + t[t.size() - 2]));
        for (int i = 0; i < outputs; ++i) {
            const SymScalar& used = t[2 + static_cast<std::size_t>(i % shared)];
            results.Append(SymScalar(new RVIntermediateVariable(SCName(L"JGOB" + std::to_wstring(i) + L"X"),
                                                                used * q + SymScalar(i))));
        }
    }

    SymScalarList results;
};

} // namespace

// The applet's recalculation method over 1,000 outputs sharing 200
// intermediate variables (target: under 100 ms).
static void BM_WriteProcedureJavaApplet(benchmark::State& state)
{
    AppletOutputs outputs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        JavaAppletCodeGenerator generator;
        std::wstring out;
        generator.WriteProcedure(L"GeometryRecalc", outputs.results, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WriteProcedureJavaApplet)->Args({1000, 200})->Unit(benchmark::kMillisecond);

// The same outputs as a Mathematica dynamic module.
static void BM_WriteProcedureMathematicaModule(benchmark::State& state)
{
    AppletOutputs outputs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        MathematicaDynamicModuleCodeGenerator generator;
        std::wstring out;
        generator.WriteProcedure(std::wstring(), outputs.results, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WriteProcedureMathematicaModule)->Args({1000, 200})->Unit(benchmark::kMillisecond);
