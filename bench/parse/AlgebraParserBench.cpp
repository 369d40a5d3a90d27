// Parsing typed algebra and reading stored content MathML: both run for every
// value of a document on load and for every edit of a formula.

#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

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
