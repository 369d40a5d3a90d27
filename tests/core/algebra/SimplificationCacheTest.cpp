// Simplified forms kept across inputs of one structure: what they answer
// must be what simplifying anew answers, text and value, and an input that
// differs in anything the algebra reads must be simplified anew.

#include "algebra/SimplificationCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AlgebraTestSupport.h"
#include "algebra/SimplificationLevels.h"
#include "engine/GeometryEngine.h"
#include "expr/core/RValue.h"

using algebra_test::Text;
using algebra_test::Var;

namespace {

// Formulas without intermediate variables over fresh variables b, c and t.
std::vector<SymScalar> PlainFormulas(double b0, double c0, double t0)
{
    const SymScalar b = Var(L"b", b0);
    const SymScalar c = Var(L"c", c0);
    const SymScalar t = Var(L"t", t0);
    const SymScalar two(2);
    return {
        Sqrt(Pow(b * Cos(t) - c, two) + Pow(b * Sin(t), two)),
        Fabs(c * b * Sin(t)) / two,
        ATan(b * Sin(t) / (b * Cos(t))),
        Pow(Sin(t), two) + Pow(Cos(t), two) + b,
        (b * b - c * c) / (b - c),
        Sqrt(b) * Sqrt(c),
        Pow(b + c + SymScalar(1), SymScalar(3)) - Pow(b, SymScalar(3)),
        Exp(b) * Exp(c) + Log(b * c),
        ATan2(b * Sin(t), c - b * Cos(t)),
    };
}

// What the full simplification gave for PlainFormulas before any result was
// kept, and whether the form holds whatever the numbers (pairing square roots
// reads the signs of their radicands).
struct PlainSimplified
{
    const char* text;
    bool kept;
};
const PlainSimplified kPlainSimplified[] = {
    {"(((b)^(2)+(c)^(2)+(cos(t)*c*b*(-2))))^(1/2)", true},
    {"(abs((sin(t)*c*b))*1/2)", true},
    {"arctan(((cos(t))^((-1))*sin(t)))", true},
    {"(1+b)", true},
    {"(b+c)", true},
    {"((c)^(1/2)*(b)^(1/2))", false},
    {"(((b)^(3)*(-1))+((1+b+c))^(3))", true},
    {"(log((c*b))+exp((b+c)))", true},
    {"arctan((sin(t)*b),(c+(cos(t)*b*(-1))))", true},
};

// A chain of six points about an ellipse, each link of a stated length and
// every joint free.
struct SmallChain
{
    static constexpr int kPoints = 6;

    SmallChain()
    {
        for (int i = 0; i < kPoints; ++i) {
            const double t = 2 * M_PI * i / 10;
            points.push_back(engine.AddPoint(SCReal(6 * std::cos(t)), SCReal(4 * std::sin(t))));
        }
        for (int i = 1; i < kPoints; ++i) {
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
            const s_vector d = points[i]->as_point() - points[i - 1]->as_point();
            const auto length = static_cast<int>(std::lround(d.Length().x * 1000));
            engine.AddDistance(points[i - 1], points[i], SymScalar(length) / SymScalar(1000));
        }
        resolved = engine.ResolveConstraints() == 0;
    }

    // The distances from the first point to the others from the third on,
    // and the angles between the first segment and the others.
    std::vector<SymScalar> Measures()
    {
        std::vector<SymScalar> out;
        for (int i = 2; i < kPoints; ++i)
            out.push_back(engine.MeasureDistance(points.front(), points[i]));
        for (int s = 1; s + 1 < kPoints; ++s)
            out.push_back(engine.MeasureAngle(segments.front(), segments[s], 1, 1));
        return out;
    }

    bool Drag(double dx, double dy)
    {
        engine.ClearSelection();
        engine.Select(points[kPoints / 2]);
        const bool moved = engine.DragSelection(SCReal(dx), SCReal(dy));
        const bool resolvedAfter = engine.ResolveConstraints() == 0;
        engine.ClearSelection();
        return moved && resolvedAfter;
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    bool resolved = false;
};

// What the full simplification gave for SmallChain's measures before any
// result was kept (\u03b8 is theta).
const wchar_t* const kChainSimplified[] = {
    L"((3590469/200000+(cos((\u03b8[0]+(\u03b8[1]*(-1))))*1089891/62500)))^(1/2)",
    L"((31701609/1000000+(cos((\u03b8[0]+(\u03b8[1]*(-1))))*1089891/62500)+(cos((\u03b8[0]+(\u03b8[2]*(-1))))*"
    L"303129/15625)+(cos((\u03b8[1]+(\u03b8[2]*(-1))))*3089691/125000)))^(1/2)",
    L"(((((sin(\u03b8[0])*327/125)+(sin(\u03b8[1])*3333/1000)+(sin(\u03b8[2])*927/250)+(sin(\u03b8[3])*"
    L"3333/1000)))^(2)+(((cos(\u03b8[0])*327/125)+(cos(\u03b8[1])*3333/1000)+(cos(\u03b8[2])*927/250)+"
    L"(cos(\u03b8[3])*3333/1000)))^(2)))^(1/2)",
    L"(((((sin(\u03b8[0])*327/125)+(sin(\u03b8[1])*3333/1000)+(sin(\u03b8[2])*927/250)+(sin(\u03b8[3])*"
    L"3333/1000)+(sin(\u03b8[4])*327/125)))^(2)+(((cos(\u03b8[0])*327/125)+(cos(\u03b8[1])*3333/1000)+"
    L"(cos(\u03b8[2])*927/250)+(cos(\u03b8[3])*3333/1000)+(cos(\u03b8[4])*327/125)))^(2)))^(1/2)",
    L"(\u03c0+\u03b8[0]+(\u03b8[1]*(-1)))",
    L"(\u03c0+\u03b8[0]+(\u03b8[2]*(-1)))",
    L"(\u03c0+\u03b8[0]+(\u03b8[3]*(-1)))",
    L"(\u03c0+\u03b8[0]+(\u03b8[4]*(-1)))",
};

SymScalar Simplified(const SymScalar& e)
{
    return FullSubstituteAndSimplifyMorpher().Morph(e);
}

// e simplified with nothing kept from before.
SymScalar SimplifiedAnew(const SymScalar& e)
{
    ThreadSimplificationCache().Clear();
    return Simplified(e);
}

} // namespace

TEST(SimplificationCache, KeptFormsAreTheOnesFoundBefore)
{
    ThreadSimplificationCache().Clear();
    const std::vector<SymScalar> first = PlainFormulas(3, 4, 1.1);
    const std::vector<SymScalar> second = PlainFormulas(2.5, 0.75, -2.2);
    ASSERT_EQ(first.size(), std::size(kPlainSimplified));
    for (std::size_t i = 0; i < first.size(); ++i) {
        const PlainSimplified& expected = kPlainSimplified[i];
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(Text(Simplified(first[i])), expected.text);
        const std::uint64_t hits = ThreadSimplificationCache().Hits();
        const SymScalar kept = Simplified(second[i]);
        EXPECT_EQ(ThreadSimplificationCache().Hits(), hits + (expected.kept ? 1 : 0));
        EXPECT_EQ(Text(kept), expected.text);
        // The kept form carries the numbers of the second input's variables.
        const SymScalar anew = SimplifiedAnew(PlainFormulas(2.5, 0.75, -2.2)[i]);
        EXPECT_EQ(kept.GetValue().x, anew.GetValue().x);
        EXPECT_NEAR(kept.GetValue().x, second[i].GetValue().x, 1e-9 * (1 + std::fabs(second[i].GetValue().x)));
    }
}

TEST(SimplificationCache, HandsOutTreesOfTheCallersOwn)
{
    ThreadSimplificationCache().Clear();
    const SymScalar two(2);
    const auto formula = [&two](double b0, double c0) {
        return Pow(Var(L"b", b0) + Var(L"c", c0) + SymScalar(1), SymScalar(3)) - Pow(Var(L"b", b0), SymScalar(3));
    };
    Simplified(formula(1, 2));
    SymScalar kept = Simplified(formula(3, 4));
    ASSERT_EQ(Text(kept), kPlainSimplified[6].text);
    // Multiplying the answer out in place leaves the kept form as it was.
    kept.Expand();
    EXPECT_EQ(Text(Simplified(formula(5, 6))), kPlainSimplified[6].text);
}

TEST(SimplificationCache, ChainMeasuresAfterADragAreTheOnesFoundBefore)
{
    ThreadSimplificationCache().Clear();
    SmallChain chain;
    ASSERT_TRUE(chain.resolved);
    std::vector<SymScalar> before;
    for (const SymScalar& m : chain.Measures())
        before.push_back(Simplified(m));
    ASSERT_EQ(before.size(), std::size(kChainSimplified));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].GetText(15), kChainSimplified[i]) << i;

    ASSERT_TRUE(chain.Drag(0.05, -0.05));
    const std::uint64_t hits = ThreadSimplificationCache().Hits();
    std::vector<SymScalar> after;
    for (const SymScalar& m : chain.Measures())
        after.push_back(Simplified(m));
    EXPECT_EQ(ThreadSimplificationCache().Hits(), hits + after.size());
    const std::vector<SymScalar> measures = chain.Measures();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].GetText(15), kChainSimplified[i]) << i;
        const SymScalar anew = SimplifiedAnew(measures[i]);
        EXPECT_EQ(after[i].GetValue().x, anew.GetValue().x) << i;
        EXPECT_NE(after[i].GetValue().x, before[i].GetValue().x) << i;
    }
}

// Each case: a formula, and one that differs in one thing the algebra reads.
TEST(SimplificationCache, AnInputThatDiffersIsSimplifiedAnew)
{
    struct Case
    {
        const char* what;
        SymScalar (*first)();
        SymScalar (*second)();
    };
    const Case cases[] = {
        {"a number", [] { return Pow(Var(L"b", 2) - SymScalar(1), SymScalar(2)); },
         [] { return Pow(Var(L"b", 2) - SymScalar(3), SymScalar(2)); }},
        {"a variable's name", [] { return (Var(L"b", 2) * Var(L"b", 2) - SymScalar(1)) / (Var(L"b", 2) - SymScalar(1)); },
         [] { return (Var(L"d", 2) * Var(L"d", 2) - SymScalar(1)) / (Var(L"d", 2) - SymScalar(1)); }},
        {"a term", [] { return Pow(Sin(Var(L"t", 1)), SymScalar(2)) + Pow(Cos(Var(L"t", 1)), SymScalar(2)); },
         [] { return Pow(Sin(Var(L"t", 1)), SymScalar(2)) + Pow(Cos(Var(L"t", 1)), SymScalar(2)) + Var(L"t", 1); }},
        {"a sign class",
         [] { return Sqrt(Pow(Var(L"b", 2), SymScalar(2))); },
         [] {
             SymScalar b = Var(L"b", 2);
             b.GetNode()->SetSignClass(RValue::kSignNonNegative);
             return Sqrt(Pow(b, SymScalar(2)));
         }},
        {"the quadrant of an arc tangent",
         [] { return ATan2(Var(L"y", 1), Var(L"x", -2)); },
         [] {
             SymScalar x = Var(L"x", -2);
             x.GetNode()->SetSignClass(RValue::kSignNegative);
             SymScalar y = Var(L"y", 1);
             y.GetNode()->SetSignClass(RValue::kSignNonNegative);
             return ATan2(y, x);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring expected = SimplifiedAnew(c.second()).GetText(15);
        ThreadSimplificationCache().Clear();
        const std::wstring firstText = Simplified(c.first()).GetText(15);
        EXPECT_NE(firstText, expected);
        const std::uint64_t hits = ThreadSimplificationCache().Hits();
        EXPECT_EQ(Simplified(c.second()).GetText(15), expected);
        EXPECT_EQ(ThreadSimplificationCache().Hits(), hits);
    }
}

// Pairing the roots of negative quantities reads the numbers: what it gives
// for one pair of values is never handed to another.
TEST(SimplificationCache, FormsDecidedByNumbersAreNotKept)
{
    const auto product = [](double a, double b) { return Sqrt(Var(L"a", a)) * Sqrt(Var(L"b", b)); };
    const std::wstring negative = SimplifiedAnew(product(-2, -3)).GetText(15);
    const std::wstring positive = SimplifiedAnew(product(2, 3)).GetText(15);
    ASSERT_NE(negative, positive);
    ThreadSimplificationCache().Clear();
    const std::uint64_t hits = ThreadSimplificationCache().Hits();
    EXPECT_EQ(Simplified(product(-2, -3)).GetText(15), negative);
    EXPECT_EQ(Simplified(product(2, 3)).GetText(15), positive);
    EXPECT_EQ(Simplified(product(-5, -7)).GetText(15), negative);
    EXPECT_EQ(ThreadSimplificationCache().Hits(), hits);
}

TEST(SimplificationCache, DropsTheLeastRecentlyUsedEntry)
{
    SimplificationCache cache(2);
    int made = 0;
    const auto make = [&made](const SymScalar& e) {
        ++made;
        return e * SymScalar(2);
    };
    const auto formula = [](int k) { return Var(L"x", 1) + SymScalar(k); };
    cache.Simplify(formula(1), 0, make);
    cache.Simplify(formula(2), 0, make);
    cache.Simplify(formula(1), 0, make); // kept: 1 is now the most recent
    cache.Simplify(formula(3), 0, make); // drops 2
    EXPECT_EQ(made, 3);
    EXPECT_EQ(cache.Size(), 2U);
    cache.Simplify(formula(1), 0, make);
    EXPECT_EQ(made, 3);
    cache.Simplify(formula(2), 0, make);
    EXPECT_EQ(made, 4);
    // Another variant is another way of simplifying.
    cache.Simplify(formula(2), 1, make);
    EXPECT_EQ(made, 5);
}

// A tree that shares its operands is written out in full by its signature:
// past the longest signature it has none, and is simplified each time.
TEST(SimplificationCache, ATreeWrittenOutPastTheLongestSignatureHasNone)
{
    SymScalar e = Var(L"x", 0.5);
    for (int i = 0; i < 24; ++i)
        e = e + Sin(e); // each round doubles the written-out tree
    EXPECT_TRUE(SimplificationCache::Signature(e, 0).empty());
    SimplificationCache cache;
    int made = 0;
    const auto make = [&made](const SymScalar& input) {
        ++made;
        return input;
    };
    cache.Simplify(e, 0, make);
    cache.Simplify(e, 0, make);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(cache.Size(), 0U);
    // A small tree still has its signature.
    EXPECT_FALSE(SimplificationCache::Signature(Sin(Var(L"x", 0.5)), 0).empty());
}
