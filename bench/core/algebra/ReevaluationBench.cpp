// Re-evaluation after a variable changes: the 1771-term expansion of
// (x+y+z+1)^20 through ValueAt and through SetValue + Reevaluate, the same
// polynomial as a hand-written flat program of double operations for
// reference, and a drag in which the dragged variable feeds a tenth of the
// tree against a change that feeds all of it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/RVInteger.h"
#include "expr/operators/PowerRValue.h"

namespace {

struct Expansion
{
    SymScalar x{std::wstring(L"x"), SCReal(0.3)};
    SymScalar y{std::wstring(L"y"), SCReal(0.2)};
    SymScalar z{std::wstring(L"z"), SCReal(0.1)};
    SymScalar expanded;

    Expansion()
    {
        SymScalar power = Pow(x + y + z + SymScalar(1), SymScalar(20));
        power.Rebuild();
        expanded = power.Expand();
    }
};

// Built once: the expansion itself is not what these cases time.
const Expansion& TheExpansion()
{
    static const Expansion expansion;
    return expansion;
}

// x moves along a short path so that every pass sees a new value.
double NextValue(double v)
{
    return v < 0.9 ? v + 0.001 : 0.1;
}

void BM_ReevaluateExpansionValueAt(benchmark::State& state)
{
    const Expansion& e = TheExpansion();
    double v = 0.1;
    SCReal value;
    for (auto _ : state) {
        v = NextValue(v);
        value = e.expanded.ValueAt(e.x, SCReal(v));
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(std::to_string(e.expanded.GetNode()->OperandCount()) + " terms");
}
BENCHMARK(BM_ReevaluateExpansionValueAt)->Unit(benchmark::kMicrosecond);

void BM_ReevaluateExpansionSetValue(benchmark::State& state)
{
    Expansion& e = const_cast<Expansion&>(TheExpansion());
    double v = 0.1;
    for (auto _ : state) {
        v = NextValue(v);
        e.x.SetValue(SCReal(v));
        e.expanded.Reevaluate();
        benchmark::DoNotOptimize(e.expanded.GetValue());
    }
    e.x.SetValue(SCReal(0.3));
}
BENCHMARK(BM_ReevaluateExpansionSetValue)->Unit(benchmark::kMicrosecond);

// The reference: coefficients and exponents read out of the expansion once,
// then each pass is plain double arithmetic.
struct FlatTerm
{
    double coefficient = 1;
    int exponents[3] = {0, 0, 0};
};

double IntegerPower(double b, int n)
{
    double r = 1;
    for (int i = 0; i < n; ++i)
        r *= b;
    return r;
}

void BM_ReevaluateExpansionFlatReference(benchmark::State& state)
{
    const Expansion& e = TheExpansion();
    const RValue* variables[3] = {e.x.GetNode(), e.y.GetNode(), e.z.GetNode()};
    auto slot = [&](const RValue* node) {
        for (int i = 0; i < 3; ++i)
            if (node == variables[i])
                return i;
        return -1;
    };
    auto addFactor = [&](FlatTerm& term, const RValue* factor) {
        if (factor->Kind() == RValue::kInteger) {
            term.coefficient *= factor->NumericValue().x;
        } else if (factor->Kind() == RValue::kPower) {
            const auto* power = static_cast<const PowerRValue*>(factor);
            term.exponents[slot(power->Base().GetNode())] = power->GetSmallExponent();
        } else {
            term.exponents[slot(factor)] = 1;
        }
    };
    std::vector<FlatTerm> terms;
    const auto& sum = static_cast<const NaryRValue&>(*e.expanded.GetNode());
    for (SymScalarListIterator it(sum.GetOperands()); const SymScalar* t = it.NextScalar();) {
        FlatTerm term;
        if (t->GetNode()->Kind() == RValue::kProduct) {
            const auto& product = static_cast<const NaryRValue&>(*t->GetNode());
            for (SymScalarListIterator f(product.GetOperands()); const SymScalar* factor = f.NextScalar();)
                addFactor(term, factor->GetNode());
        } else {
            addFactor(term, t->GetNode());
        }
        terms.push_back(term);
    }
    const double y = e.y.GetValue().x;
    const double z = e.z.GetValue().x;
    double v = 0.1;
    double value = 0;
    for (auto _ : state) {
        v = NextValue(v);
        value = 0;
        for (const FlatTerm& term : terms)
            value += term.coefficient * IntegerPower(v, term.exponents[0]) *
                     IntegerPower(y, term.exponents[1]) * IntegerPower(z, term.exponents[2]);
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(std::to_string(terms.size()) + " terms");
}
BENCHMARK(BM_ReevaluateExpansionFlatReference)->Unit(benchmark::kMicrosecond);

// A figure-like formula: 100 blocks sqrt((a_k - p)^2 + (b_k - q)^2) + sin(c_k q),
// each over its own variables; the dragged point p feeds 10 of the blocks,
// the shared q feeds all of them.
struct DragFormula
{
    SymScalar p{std::wstring(L"p"), SCReal(0.5)};
    SymScalar q{std::wstring(L"q"), SCReal(0.25)};
    SymScalar formula;

    DragFormula()
    {
        formula = SymScalar(0);
        for (int k = 0; k < 100; ++k) {
            const SymScalar a(L"a" + std::to_wstring(k), SCReal(0.01 * k));
            const SymScalar b(L"b" + std::to_wstring(k), SCReal(0.02 * k));
            const SymScalar u = k % 10 == 0 ? p : a;
            formula = formula + Sqrt(Pow(a - u * SymScalar(2), SymScalar(2)) + Pow(b - q, SymScalar(2))) +
                      Sin(SymScalar(k) * q);
        }
    }
};

void BM_DragTenthOfFormula(benchmark::State& state)
{
    static DragFormula f;
    SymScalar& dragged = state.range(0) == 0 ? f.p : f.q;
    double v = 0.1;
    for (auto _ : state) {
        v = NextValue(v);
        benchmark::DoNotOptimize(f.formula.ValueAt(dragged, SCReal(v)));
    }
    state.SetLabel(state.range(0) == 0 ? "p feeds a tenth" : "q feeds all");
}
BENCHMARK(BM_DragTenthOfFormula)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same drag through the handles: SetValue on the dragged variable, then
// Reevaluate of the formula's handle.
void BM_DragTenthOfFormulaHandles(benchmark::State& state)
{
    static DragFormula f;
    SymScalar& dragged = state.range(0) == 0 ? f.p : f.q;
    double v = 0.1;
    for (auto _ : state) {
        v = NextValue(v);
        dragged.SetValue(SCReal(v));
        f.formula.Reevaluate();
        benchmark::DoNotOptimize(f.formula.GetValue());
    }
    state.SetLabel(state.range(0) == 0 ? "p feeds a tenth" : "q feeds all");
}
BENCHMARK(BM_DragTenthOfFormulaHandles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
