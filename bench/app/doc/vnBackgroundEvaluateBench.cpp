// Starting and polling an evaluation that needs no worker, and the value
// hand-over and size measure on an expression of about 1,000 nodes.

#include <benchmark/benchmark.h>

#include <string>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "draw/vnValueRef.h"
#include "expr/core/SymScalar.h"
#include "parse/AlgebraParser.h"

namespace {

// 250 terms sin(a_i)*b_i: four nodes each, about 1,000 in all.
SymExpression ThousandNodes()
{
    std::wstring text;
    for (int i = 0; i < 250; ++i) {
        if (i > 0)
            text += L"+";
        text += L"sin(a" + std::to_wstring(i) + L")*b" + std::to_wstring(i);
    }
    AlgebraParser parser;
    return parser.Parse(text);
}

void BM_StartAndPollNumber(benchmark::State& state)
{
    const vnValueRef number(SymExpression(SymScalar(7)), 0);
    const vnSubstituteOptions options;
    vnBackgroundEvaluate evaluate;
    for (auto _ : state) {
        evaluate.Start(number, options);
        benchmark::DoNotOptimize(evaluate.Poll());
    }
}
BENCHMARK(BM_StartAndPollNumber);

void BM_WriteResultValue(benchmark::State& state)
{
    const vnValueRef value(ThousandNodes(), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(vnResultValue(value));
}
BENCHMARK(BM_WriteResultValue)->Unit(benchmark::kMicrosecond);

void BM_ReadResultValue(benchmark::State& state)
{
    const vnResultValue record{vnValueRef(ThousandNodes(), 0)};
    for (auto _ : state)
        benchmark::DoNotOptimize(vnValueRef(record));
}
BENCHMARK(BM_ReadResultValue)->Unit(benchmark::kMicrosecond);

void BM_ExpressionSize(benchmark::State& state)
{
    const SymExpression expression = ThousandNodes();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpressionSize(expression));
}
BENCHMARK(BM_ExpressionSize)->Unit(benchmark::kMicrosecond);

} // namespace
