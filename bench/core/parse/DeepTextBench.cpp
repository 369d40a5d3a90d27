// Writing the texts of deeply nested formulas (chains of negation, powers and
// sine near the deepest the reader accepts): each level should cost the length of its own text only.

#include <benchmark/benchmark.h>

#include <string>

#include "expr/core/MathMLOptions.h"
#include "parse/AlgebraParser.h"
#include "parse/ContentMathMLWriter.h"

namespace {

constexpr int kDepth = 990;

std::wstring Chain(int kind)
{
    std::wstring text;
    switch (kind) {
    case 0:
        text.assign(kDepth, L'-');
        text += L"x";
        break;
    case 1:
        text = L"x";
        for (int i = 0; i < kDepth; ++i)
            text += L"^x";
        break;
    default:
        // Each application takes two levels (its brackets and itself).
        for (int i = 0; i < kDepth / 2; ++i)
            text += L"sin(";
        text += L"x";
        text.append(kDepth / 2, L')');
        break;
    }
    return text;
}

const char* ChainName(int kind)
{
    return kind == 0 ? "negation" : kind == 1 ? "power" : "sine";
}

void BM_DeepChainText(benchmark::State& state)
{
    AlgebraParser parser;
    const SymExpression value = parser.Parse(Chain(static_cast<int>(state.range(0))));
    state.SetLabel(ChainName(static_cast<int>(state.range(0))));
    if (parser.GetLastErrorCode() != 0)
        state.SkipWithError("the chain does not parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(value.GetText(15));
}
BENCHMARK(BM_DeepChainText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DeepChainContentMathML(benchmark::State& state)
{
    AlgebraParser parser;
    const SymExpression value = parser.Parse(Chain(static_cast<int>(state.range(0))));
    state.SetLabel(ChainName(static_cast<int>(state.range(0))));
    if (parser.GetLastErrorCode() != 0)
        state.SkipWithError("the chain does not parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(ContentMathMLDocument(value, MathMLOptions()));
}
BENCHMARK(BM_DeepChainContentMathML)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The algebra systems' texts are written as the linear text is; Maple's
// stands for them all.
void BM_DeepChainMapleText(benchmark::State& state)
{
    AlgebraParser parser;
    const SymExpression value = parser.Parse(Chain(static_cast<int>(state.range(0))));
    state.SetLabel(ChainName(static_cast<int>(state.range(0))));
    if (parser.GetLastErrorCode() != 0 || !value.IsScalar())
        state.SkipWithError("the chain does not parse");
    for (auto _ : state)
        benchmark::DoNotOptimize(value.Get()->GetMapleText());
}
BENCHMARK(BM_DeepChainMapleText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
