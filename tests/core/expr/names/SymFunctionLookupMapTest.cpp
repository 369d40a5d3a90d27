/*
 * Checks how symbols that share a name come to share one node. The scalar tests run a
 * consolidating walk over an expression with a lookup map, then compare node addresses, since
 * equal text would not prove sharing. The function tests compare the sample definitions with
 * arithmetic written out by hand, then look at how the map hands out samples when functions are
 * added, and finally run the walk that redirects applications to the functions kept in the map.
 * Entries stay in a map between walks, so tests that need one make their own.
 */
#include "expr/names/SymFunctionLookupMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/RValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/FunctionConsolidationFunctional.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymFunction Generic(const wchar_t* name)
{
    return SymFunction(new SymGenericFunction(SCName(std::wstring(name)), SymFunction()));
}

// The cast is unchecked, so pass only functions made by Generic.
const SymGenericFunction& AsGeneric(const SymFunction& f)
{
    return static_cast<const SymGenericFunction&>(*f);
}

// The numbers in the expected formulas belong to these two ranges: 2.5, for instance, is both the
// middle and the half width of 0 to 5. Changing a range means working those formulas out again.
const SCRealRange kFirst(SCReal(-6.0), SCReal(6.0));
const SCRealRange kSecond(SCReal(0.0), SCReal(5.0));

} // namespace

TEST(VariableConsolidationFunctional, KeepsOneNodePerName)
{
    SymScalarLookupMap map;
    // Two separate nodes with one name but different values: consolidation goes by the name alone,
    // so 2.0 and 3.0 do not keep them apart.
    SymScalar sum = Var(L"x", 2.0) + Var(L"x", 3.0);
    VariableConsolidationFunctional consolidate(map);
    consolidate.Apply(sum);
    EXPECT_EQ(sum.GetNode()->GetFirstOperand().GetNode(), sum.GetNode()->GetLastOperand().GetNode());
    bool found = false;
    const SymScalar kept = map.Find(L"x", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(kept.GetNode(), sum.GetNode()->GetFirstOperand().GetNode());
    EXPECT_EQ(map.GetCount(), 1u);

    // A new functional on the old map: the x kept by the first walk must also replace the x of an
    // unrelated expression.
    SymScalar later = Sin(Var(L"x"));
    VariableConsolidationFunctional(map).Apply(later);
    EXPECT_EQ(later.GetNode()->GetFirstOperand().GetNode(), kept.GetNode());

    EXPECT_FALSE(map.Add(Var(L"x")));
    // A miss gives zero and also resets the flag, which was still true from the lookup above.
    EXPECT_TRUE(map.Find(L"nothing", found).IsZero());
    EXPECT_FALSE(found);
}

TEST(VariableConsolidationFunctional, MapNodeTakesASignClassOnlyWhenItHasNone)
{
    SymScalarLookupMap map;
    SymScalar first = Var(L"r");
    map.Add(first);
    SymScalar signedR = Var(L"r");
    signedR.GetNode()->SetSignClass(RValue::kSignNonNegative);
    // The node already in the map wins, but the sign class known to the node it replaces is
    // carried over to it.
    VariableConsolidationFunctional(map).Apply(signedR);
    EXPECT_EQ(signedR.GetNode(), first.GetNode());
    EXPECT_EQ(first.GetNode()->GetSignClass(), RValue::kSignNonNegative);

    SymScalar negativeR = Var(L"r");
    negativeR.GetNode()->SetSignClass(RValue::kSignNegative);
    // This time the classes disagree. The map's node has one already, so the later, contradicting
    // class is dropped.
    VariableConsolidationFunctional(map).Apply(negativeR);
    EXPECT_EQ(first.GetNode()->GetSignClass(), RValue::kSignNonNegative);
}

TEST(SymFunctionLookupMap, SampleDefinitionFollowsItsFormula)
{
    // An even and an odd n, because the sign s flips with parity. For n = 0 and X = 0, a is 0, b
    // is 2.5 and the exponential is 1, so the value is 2.5 + 2.5 * sin(-5), about 4.897.
    for (int n : {0, 1}) {
        const SymFunction sample = MakeSampleDefinition(L"f", n, kFirst, kSecond);
        ASSERT_EQ(sample->Kind(), SymBaseFunction::kBodyFunction);
        const double turn = 1.2 * n;
        const double phase = 0.7 * n - 2.0;
        const double a = (std::cos(turn) - 1.0) * 3.0;
        const double b = 2.5 + std::sin(turn) * 2.5;
        const double k = 0.5 / std::sqrt(3.0);
        const double u = std::cos(2.0 * turn - 1.0);
        const double v = std::sin(2.0 * phase - 1.0) * 2.5;
        const double s = n % 2 == 0 ? 1.0 : -1.0;
        for (double X : {-1.5, 0.0, 2.0}) {
            const double expected =
                s * ((X - a) * (X - a) / 4.0 + b) * std::exp(-(X * k) * (X * k)) + u * X + v;
            EXPECT_NEAR(sample->Evaluate(SCReal(X)).x, expected, 1e-12) << "n=" << n << " X=" << X;
        }
    }
    // The parameters stay symbols named after the function.
    const std::wstring text =
        static_cast<const SymFunctionBody&>(*MakeSampleDefinition(L"g", 0, kFirst, kSecond))
            .GetBody()
            .GetText(15);
    for (const wchar_t* parameter : {L"g[a]", L"g[b]", L"g[k]", L"g[u]", L"g[v]"})
        EXPECT_NE(text.find(parameter), std::wstring::npos) << parameter;
}

TEST(SymFunctionLookupMap, ParametricSampleAndDegenerateRanges)
{
    // With n = 3 the phase is 2.1 - 2.0 = 0.1, so b is a little above 2/3.
    const int n = 3;
    const SymFunction sample = MakeSampleParametricDefinition(L"p", n, kFirst, kSecond);
    const double phase = 0.7 * n - 2.0;
    const double a = (0.75 + 0.25 * std::cos(1.2 * n)) * 2.5;
    const double b = (2.0 + std::sin(phase)) / 3.0;
    const double d = 2.5 + std::sin(phase) * 2.5;
    EXPECT_NEAR(sample->Evaluate(SCReal(0.7)).x, a * std::sin(b * 0.7 + phase) + d, 1e-12);

    // A zero-width horizontal range makes the reciprocals infinite; the
    // definition is still made.
    const SCRealRange flat(SCReal(1.0), SCReal(1.0));
    EXPECT_TRUE(MakeSampleDefinition(L"f", 0, flat, kSecond));
    EXPECT_TRUE(MakeSampleParametricDefinition(L"f", 0, flat, kSecond));
}

TEST(SymFunctionLookupMap, AddGivesSampleDefinitionsAndKeepsTheFirstOfAName)
{
    SymFunctionLookupMap map;
    const SymFunction f = Generic(L"f");
    EXPECT_TRUE(map.Add(f));
    // The definition is set on the object that was passed in, so it shows through the caller's own
    // handle.
    EXPECT_TRUE(AsGeneric(f).IsDefined());
    EXPECT_EQ(map.GetSampleCounter(), 1);

    // Defined already: the definition stays, the counter still moves.
    const SymFunction g = Generic(L"g");
    const SymScalar X = Var(L"X");
    const SymFunction own(new SymFunctionBody(X, X));
    g->SetDefinition(own);
    EXPECT_TRUE(map.Add(g));
    EXPECT_EQ(g->GetDefinition().Get(), own.Get());
    EXPECT_EQ(map.GetSampleCounter(), 2);

    // Not generic: no definition, no count; stored under its empty name.
    EXPECT_TRUE(map.Add(own));
    EXPECT_EQ(map.GetSampleCounter(), 2);

    // A second f: refused, the first stays; it was given a definition anyway.
    const SymFunction otherF = Generic(L"f");
    EXPECT_FALSE(map.Add(otherF));
    EXPECT_TRUE(AsGeneric(otherF).IsDefined());
    bool found = false;
    EXPECT_EQ(map.Find(L"f", found).Get(), f.Get());
    EXPECT_TRUE(found);
    EXPECT_FALSE(map.Find(L"h", found));
    EXPECT_FALSE(found);

    // GetAll writes into the caller's array, which must have room for each stored function: three
    // here, as the refused second f is not among them. They come in name order, the empty name
    // first, not in the order they were added.
    SymFunction all[3];
    map.GetAll(all);
    EXPECT_EQ(all[0]->GetName().GetText(), L"");
    EXPECT_EQ(all[1].Get(), f.Get());
    EXPECT_EQ(all[2].Get(), g.Get());
}

TEST(FunctionConsolidationFunctional, ApplicationsShareTheMapsFunctions)
{
    SymFunctionLookupMap map;
    const SymScalar x = Var(L"x");
    // Each call of Generic makes a new f, and the second one sits inside a derivative, so the walk
    // has to look within the function as well as at the application.
    SymScalar expression = SymScalar(new FunctionApplication(Generic(L"f"), x)) +
                           SymScalar(new FunctionApplication(Generic(L"f")->Derivative(), x));
    FunctionConsolidationFunctional(map).Apply(expression);
    bool found = false;
    const SymFunction kept = map.Find(L"f", found);
    ASSERT_TRUE(found);
    // The casts rely on the sum keeping its operands in the order in which they were written
    // above.
    const auto& plain =
        static_cast<const FunctionApplication&>(*expression.GetNode()->GetFirstOperand().GetNode());
    const auto& derived =
        static_cast<const FunctionApplication&>(*expression.GetNode()->GetLastOperand().GetNode());
    EXPECT_EQ(plain.GetFunction().Get(), kept.Get());
    // The derivative wrapper remains; it is the function inside it that is exchanged for the kept
    // one.
    EXPECT_EQ(static_cast<const SymDerivativeFunction&>(*derived.GetFunction()).GetInner().Get(), kept.Get());
    // The sample definition makes the application evaluable.
    EXPECT_TRUE(expression.GetNode()->GetFirstOperand().GetNode()->NumericValue().IsFinite());
}
