// Parsing typed algebra and reading stored content MathML: both run for every
// value of a document on load and for every edit of a formula.

#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>

#include "expr/core/MathMLOptions.h"
#include "parse/AlgebraParser.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/SymScalarVisitor.h"

namespace {

const wchar_t* const kFormula = L"(x^2 + y^2 - 2*x*y*cos(t)) / sqrt(1 + x^2) + arctan(y, x) - 3.5e-2*x";

void BM_ParseAlgebra(benchmark::State& state)
{
    for (auto _ : state) {
        AlgebraParser parser;
        benchmark::DoNotOptimize(parser.Parse(kFormula));
    }
}
BENCHMARK(BM_ParseAlgebra);

void BM_ReadContentMathML(benchmark::State& state)
{
    xercesc::XMLPlatformUtils::Initialize();
    {
        AlgebraParser parser;
        MathMLOptions options;
        options.withVariableValues = true;
        const std::wstring text = ContentMathMLDocument(parser.Parse(kFormula), options);
        for (auto _ : state) {
            SymExpression value;
            benchmark::DoNotOptimize(ParseMathMLContent(value, text, false));
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
}
BENCHMARK(BM_ReadContentMathML);

} // namespace

namespace {

// Long input: a sum of 100,000 terms and an integer literal of 100,000
// digits, both of which once took time in the square of their length.
void BM_ParseLongSum(benchmark::State& state)
{
    std::wstring text = L"x0";
    for (int i = 1; i < 100000; ++i)
        text += (i % 3 == 0 ? L"-x" : L"+x") + std::to_wstring(i % 10);
    for (auto _ : state) {
        AlgebraParser parser;
        benchmark::DoNotOptimize(parser.Parse(text));
    }
}
BENCHMARK(BM_ParseLongSum)->Unit(benchmark::kMillisecond);

void BM_ParseLongInteger(benchmark::State& state)
{
    std::wstring text;
    for (int i = 0; i < 100000; ++i)
        text += static_cast<wchar_t>(L'1' + i % 9);
    for (auto _ : state) {
        AlgebraParser parser;
        benchmark::DoNotOptimize(parser.Parse(text));
    }
}
BENCHMARK(BM_ParseLongInteger)->Unit(benchmark::kMillisecond);

// Squares nested 19 deep around an integer, simplified: the value 3^(2^19)
// (about 830,000 bits) comes from integer powers of ever longer integers.
void BM_ParseNestedSquaresSimplified(benchmark::State& state)
{
    std::wstring text = L"3";
    for (int i = 0; i < 19; ++i)
        text = L"(" + text + L")^2";
    text = L"diff(" + text + L",x)";
    for (auto _ : state) {
        AlgebraParser parser;
        benchmark::DoNotOptimize(parser.Parse(text, true));
    }
}
BENCHMARK(BM_ParseNestedSquaresSimplified)->Unit(benchmark::kMillisecond);

// The decimal text of a literal near the longest an integer holds.
void BM_LongIntegerText(benchmark::State& state)
{
    std::wstring text;
    for (int i = 0; i < 300000; ++i)
        text += static_cast<wchar_t>(L'1' + i % 9);
    AlgebraParser parser;
    const SymExpression value = parser.Parse(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(value.GetText(15));
}
BENCHMARK(BM_LongIntegerText)->Unit(benchmark::kMillisecond);

} // namespace
