// Simplification, expansion and re-evaluation of the formulas that figures
// produce. Each simplification case labels itself with its result, so the
// report shows what was done and not only how long it took.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/names/SCName.h"

namespace {

// UTF-8 of a text that may hold symbols such as pi.
std::string Narrow(const std::wstring& w)
{
    std::string out;
    for (const wchar_t c : w) {
        const auto u = static_cast<std::uint32_t>(c);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | ((u >> 12) & 0x0F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

SymScalar Named(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(SCName(std::wstring(name)), definition));
}

SymScalar Square(const SymScalar& e)
{
    return Pow(e, SymScalar(2));
}

// A triangle ABC with A at the origin, B = (c, 0), |AC| = b and the angle
// at A theta; a circle of radius r about C; intermediate quantities named as
// the constructions name them.
struct Figure
{
    SymScalar b{std::wstring(L"b"), SCReal(3)};
    SymScalar c{std::wstring(L"c"), SCReal(4)};
    SymScalar theta{std::wstring(L"theta"), SCReal(1.1)};
    SymScalar r{std::wstring(L"r"), SCReal(0.5)};
    SymScalar cx = Named(L"u1", b* Cos(theta));
    SymScalar cy = Named(L"u2", b* Sin(theta));

    // |BC| by the coordinates of the construction.
    SymScalar SideA() const { return Sqrt(Square(cx - c) + Square(cy)); }
};

enum Formula { kDistance, kArea, kAngle, kTangentLength, kCircleGap, kFormulaCount };

SymScalar FigureFormula(const Figure& f, int which)
{
    switch (which) {
    case kDistance:
        // |BC|² written out and taken back through the root.
        return Sqrt(Square(f.b * Cos(f.theta) - f.c) + Square(f.b * Sin(f.theta)));
    case kArea:
        // Shoelace area of ABC with the orientation removed.
        return Fabs(f.c * f.cy - SymScalar(0) * f.cx) / SymScalar(2);
    case kAngle:
        // The angle at A measured back from the construction.
        return ATan(f.cy / f.cx);
    case kTangentLength:
        // Tangent from B to the circle about C.
        return Sqrt(Square(f.SideA()) - Square(f.r));
    case kCircleGap:
        // Gap between the circle about C and the circle of radius 1 about B.
        return Fabs(f.SideA() - f.r - SymScalar(1));
    default:
        return SymScalar(0);
    }
}

const char* const kFormulaNames[kFormulaCount] = {"distance", "area", "angle", "tangent", "circle gap"};

void BM_SimplifyFigureFormula(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    SymScalar result;
    for (auto _ : state) {
        // A fresh figure each time: levels 0 and 1 simplify shared
        // definitions in place.
        state.PauseTiming();
        const Figure figure;
        const SymScalar input = FigureFormula(figure, which);
        state.ResumeTiming();
        result = SimplifyAtLevel(input, true, level);
        benchmark::DoNotOptimize(result.GetNode());
    }
    std::string text = Narrow(result.GetText(6));
    if (result.GetNode()->Kind() == RValue::kExpressionWithAssumptions)
        text += " where " + Narrow(static_cast<const RVExpressionWithAssumptions*>(result.GetNode())
                                       ->GetAssumptions()
                                       .GetText(6));
    state.SetLabel(std::string(kFormulaNames[which]) + " -> " + text);
}
BENCHMARK(BM_SimplifyFigureFormula)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kFormulaCount - 1, 1), {0, 1, 3, 4, -1}})
    ->Unit(benchmark::kMicrosecond);

void BM_ExpandPowerOfSum(benchmark::State& state)
{
    const SymScalar x(std::wstring(L"x"), SCReal(1));
    const SymScalar y(std::wstring(L"y"), SCReal(2));
    const SymScalar z(std::wstring(L"z"), SCReal(3));
    const SymScalar power = Pow(x + y + z + SymScalar(1), SymScalar(static_cast<int>(state.range(0))));
    SymScalar expanded;
    for (auto _ : state) {
        SymScalar copy(power);
        copy.Rebuild();
        expanded = copy.Expand();
        benchmark::DoNotOptimize(expanded.GetNode());
    }
    state.SetLabel(std::to_string(expanded.GetNode()->OperandCount()) + " terms, value " +
                   Narrow(SCReal(expanded.GetNode()->NumericValue()).ToString(10)));
}
BENCHMARK(BM_ExpandPowerOfSum)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// (x + y + z + 1)^5 · (x - y + 2)^6 multiplied out: through expansion, which
// takes the product of the two expanded powers in one sparse pass (argument
// 0), and with the product taken step by step as before (argument 1).
void BM_ExpandProductOfSums(benchmark::State& state)
{
    const SymScalar x(std::wstring(L"x"), SCReal(1));
    const SymScalar y(std::wstring(L"y"), SCReal(2));
    const SymScalar z(std::wstring(L"z"), SCReal(3));
    const SymScalar a = Pow(x + y + z + SymScalar(1), SymScalar(5));
    const SymScalar b = Pow(x - y + SymScalar(2), SymScalar(6));
    const bool stepByStep = state.range(0) != 0;
    SymScalar expanded;
    for (auto _ : state) {
        if (stepByStep) {
            SymScalar first(a), second(b);
            first.Rebuild();
            second.Rebuild();
            const SymScalar left = first.Expand();
            expanded = left.GetNode()->MultiplyBy(second.Expand());
        } else {
            SymScalar copy(a * b);
            copy.Rebuild();
            expanded = copy.Expand();
        }
        benchmark::DoNotOptimize(expanded.GetNode());
    }
    state.SetLabel(std::to_string(expanded.GetNode()->OperandCount()) + " terms, value " +
                   Narrow(SCReal(expanded.GetNode()->NumericValue()).ToString(10)));
}
BENCHMARK(BM_ExpandProductOfSums)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The derivative of a figure formula by the angle, raw (argument 0) and
// followed by quick simplification (argument 1).
void BM_DerivativeOfFigureFormula(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const bool quick = state.range(1) != 0;
    SymScalar result;
    for (auto _ : state) {
        state.PauseTiming();
        const Figure figure;
        const SymScalar input = FigureFormula(figure, which);
        state.ResumeTiming();
        result = input.Derivative(figure.theta);
        if (quick)
            result = QuickSimplifyMorpher().Morph(result);
        benchmark::DoNotOptimize(result.GetNode());
    }
    state.SetLabel(std::string(kFormulaNames[which]) + (quick ? " quick" : " raw"));
}
BENCHMARK(BM_DerivativeOfFigureFormula)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kFormulaCount - 1, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Counts the distinct nodes of a tree: each node is entered once per pass.
class DistinctNodeCount : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar&) override { ++count; }
    long count = 0;
};

// e(k+1) = e(k)·e(k)/(4 (1 + y)) + sin(x)/2: a tree that doubles with every step
// but has only a few distinct nodes per step. After x changes, the stamps
// make one evaluation visit each distinct node once.
void BM_ReevaluateSharedExpression(benchmark::State& state)
{
    const SymScalar x(std::wstring(L"x"), SCReal(0.1));
    const SymScalar y(std::wstring(L"y"), SCReal(0.2));
    SymScalar e = x;
    const SymScalar scale = Reciprocal(SymScalar(1) + y);
    for (int k = 0; k < state.range(0); ++k)
        e = e * e * scale * SymScalar(SCReal(0.25)) + Sin(x) * SymScalar(SCReal(0.5));
    double v = 0.1;
    SCReal value;
    for (auto _ : state) {
        v = v < 0.9 ? v + 0.001 : 0.1;
        value = e.ValueAt(x, SCReal(v));
        benchmark::DoNotOptimize(value);
    }
    DistinctNodeCount distinct;
    distinct.Apply(e);
    state.SetComplexityN(distinct.count);
    state.SetLabel(std::to_string(distinct.count) + " distinct nodes, value " + Narrow(value.ToString(10)));
}
BENCHMARK(BM_ReevaluateSharedExpression)->RangeMultiplier(2)->Range(256, 4096)->Complexity(benchmark::oN);

} // namespace
