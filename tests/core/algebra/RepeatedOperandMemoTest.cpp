/*
 * Checks that remembering the outcome of simplifying a tree, and reusing it when an identical tree
 * turns up, leaves the results of recursive simplification unchanged. Record stores a tree with a
 * changed flag and a result, and Find returns that outcome for an identical tree or null. Covers
 * tells which trees can take part, and IdenticalTrees when two of them count as the same. The
 * first test simplifies derivatives with reuse on and off and compares the texts; the others probe
 * the identity rules and the lookup directly.
 */
#include "algebra/RepeatedOperandMemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlgebraTestSupport.h"
#include "algebra/SimplificationMorphers.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/names/SCName.h"
#include "expr/numbers/RVRational.h"

using algebra_test::Text;
using algebra_test::Var;

namespace {

// Each call creates a new variable, even for the same name and definition. The case "another
// intermediate variable" below relies on this.
SymScalar Named(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(SCName(std::wstring(name)), definition));
}

SymScalar Square(const SymScalar& e)
{
    return Pow(e, SymScalar(2));
}

SymScalar Fraction(int p, int q)
{
    return SymScalar(new RVRational(p, q));
}

// A small figure: lengths, an angle, two named coordinates; each formula is
// built over fresh nodes of its own.
struct Figure
{
    SymScalar b = Var(L"b", 3.0);
    SymScalar c = Var(L"c", 4.0);
    SymScalar t = Var(L"t", 1.1);
    SymScalar r = Var(L"r", 0.5);
    // Built from b and t, so those must be declared above. With the given values u1 is about 1.36
    // and u2 about 2.67.
    SymScalar u1 = Named(L"u1", b * Cos(t));
    SymScalar u2 = Named(L"u2", b * Sin(t));
    // With the given values this is sqrt(25 - 24·cos(1.1)), about 3.76. It exceeds r + 1 = 1.5, so
    // the root of Side² - r² in the formulas has a positive radicand and Side - r - 1 is positive.
    SymScalar Side() const { return Sqrt(Square(u1 - c) + Square(u2)); }
};

using FormulaMaker = SymScalar (*)(const Figure&);

// Formulas whose derivatives repeat subtrees: roots, absolute values and
// signs, fractional powers, squares of sines, named coordinates.
const FormulaMaker kFormulas[] = {
    [](const Figure& f) { return Sqrt(Square(f.b * Cos(f.t) - f.c) + Square(f.b * Sin(f.t))); },
    [](const Figure& f) { return Fabs(f.c * f.u2) / SymScalar(2); },
    [](const Figure& f) { return ATan(f.u2 / f.u1); },
    [](const Figure& f) { return Sqrt(Square(f.Side()) - Square(f.r)); },
    [](const Figure& f) { return Fabs(f.Side() - f.r - SymScalar(1)); },
    [](const Figure& f) { return Square(Sin(f.t)) * f.b + Square(Cos(f.t)) * f.c + Square(Sin(f.t)) * f.r; },
    [](const Figure& f) { return Pow(f.u1 * f.u1 + f.u2 * f.u2, Fraction(3, 2)) * Signum(f.t - f.r); },
    [](const Figure& f) { return Pow(f.t, Fraction(1, 3)) * Fabs(f.u1) + Pow(f.t, Fraction(2, 3)) * Fabs(f.u1); },
    [](const Figure& f) { return Sqrt(Square(f.Side()) + Square(f.u1 - f.r)) / (f.Side() + SymScalar(1)); },
    [](const Figure& f) { return Sinh(f.r) * Sinh(f.r) - Cosh(f.r) * Cosh(f.r) + Exp(f.t) * Exp(f.t); },
};

// The result of the recursive simplification with and without the memo,
// for each morpher that simplifies recursively.
std::vector<std::string> BothWays(FormulaMaker formula, int variable, bool reuse)
{
    std::vector<std::string> texts;
    for (int morpher = 0; morpher < 3; ++morpher) {
        // A new Figure for each morpher gives new nodes, so nothing stored on a node in one run,
        // such as a value or a sign class, can reach the next.
        const Figure f;
        // The index order is t, b, c, r; the loop over variables in the test below must stay
        // within these four.
        const SymScalar* variables[] = {&f.t, &f.b, &f.c, &f.r};
        SymScalar e = formula(f).Derivative(*variables[variable]);
        // Two expanding morphers with different pairs of kinds and one morpher for sines alone;
        // reuse goes to each unchanged, so it is the only difference between two runs with the
        // same formula and variable.
        if (morpher == 0)
            ExpandAndSinSquaredRemovalMorpher(RValue::kSin, RValue::kCosh).SimplifyRecursively(e, reuse);
        else if (morpher == 1)
            ExpandAndSinSquaredRemovalMorpher(RValue::kCos, RValue::kSinh).SimplifyRecursively(e, reuse);
        else
            SinSquaredRemovalMorpher(RValue::kSin).SimplifyRecursively(e, reuse);
        // Texts are compared rather than trees, because each run has variables of its own and
        // trees over different variables are not identical.
        texts.push_back(Text(e));
    }
    return texts;
}

} // namespace

TEST(RepeatedOperandMemo, RecursiveSimplificationGivesTheSameResultWithAndWithoutIt)
{
    int formulaIndex = 0;
    for (const FormulaMaker formula : kFormulas) {
        for (int variable = 0; variable < 4; ++variable) {
            SCOPED_TRACE("formula " + std::to_string(formulaIndex) + ", variable " + std::to_string(variable));
            // Ten formulas, four variables and three morphers give 120 pairs of results. Some
            // formulas lack the variable, as atan(u2/u1) lacks c, so trivial derivatives are
            // covered too.
            EXPECT_EQ(BothWays(formula, variable, true), BothWays(formula, variable, false));
        }
        ++formulaIndex;
    }
}

TEST(RepeatedOperandMemo, TreesAreIdenticalOnlyNodeForNode)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar otherX = Var(L"x"); // the same name, another variable
    const SymScalar u = Named(L"u", x + y);
    // Each call builds new nodes and shares only the variables, so a match between two calls must
    // come from comparing the content.
    const auto radicand = [&](const SymScalar& v) { return Square(v) + Sin(y) * Fraction(1, 2); };
    EXPECT_TRUE(RepeatedOperandMemo::IdenticalTrees(radicand(x), radicand(x)));
    EXPECT_TRUE(RepeatedOperandMemo::IdenticalTrees(Fabs(u) * Signum(u), Fabs(u) * Signum(u)));
    EXPECT_TRUE(RepeatedOperandMemo::IdenticalTrees(Sqrt(x + Pi()), Sqrt(x + Pi())));
    struct Case
    {
        const char* what;
        SymScalar a;
        SymScalar b;
    };
    // The sign class is stored on this one node. A second x + y has the same shape but lacks the
    // stored class, and that is enough to tell them apart.
    SymScalar signed_ = x + y;
    signed_.GetNode()->SetSignClass(RValue::kSignNonNegative);
    const Case different[] = {
        {"another variable of the same name", radicand(x), radicand(otherX)},
        {"another number", Square(x) + SymScalar(2), Square(x) + SymScalar(3)},
        {"another fraction", x * Fraction(1, 2), x * Fraction(1, 3)},
        {"another function", Sin(x), Cos(x)},
        {"operands in another order", x + y, y + x},
        {"one operand more", x + y, x + y + SymScalar(1)},
        {"another intermediate variable", Named(L"u", x) * y, Named(L"u", x) * y},
        {"a stored sign class", signed_, x + y},
        {"a relation", SymScalar(new EqualRValue(x, y, false)), SymScalar(new EqualRValue(x, y, false))},
    };
    // The last pair is built alike, yet it must not match: a relation is not covered, so it does
    // not even equal its own twin.
    for (const Case& c : different) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(RepeatedOperandMemo::IdenticalTrees(c.a, c.b));
    }
    // Coverage depends on the whole tree: one relation below a sine excludes the sine as well.
    EXPECT_FALSE(RepeatedOperandMemo::Covers(Sin(SymScalar(new EqualRValue(x, y, false)))));
    EXPECT_TRUE(RepeatedOperandMemo::Covers(Pow(Fabs(u) + Pi(), Fraction(1, 3))));
}

TEST(RepeatedOperandMemo, FindsTheOutcomeOfAnIdenticalTree)
{
    const SymScalar x = Var(L"x");
    RepeatedOperandMemo memo;
    // An unchanged outcome is recorded as well as a changed one, so that Find can tell a tree
    // known to stay as it is from one not met before, for which it returns null.
    memo.Record(Sin(x) + SymScalar(0), true, Sin(x));
    memo.Record(Cos(x) * x, false, Cos(x) * x);
    memo.Record(SymScalar(new EqualRValue(x, x, false)), true, SymScalar(1)); // not covered
    const RepeatedOperandMemo::Outcome* changed = memo.Find(Sin(x) + SymScalar(0));
    // Asserted because the following checks dereference the pointer.
    ASSERT_NE(changed, nullptr);
    EXPECT_TRUE(changed->changed);
    EXPECT_EQ(Text(changed->result), "sin(x)");
    const RepeatedOperandMemo::Outcome* kept = memo.Find(Cos(x) * x);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->changed);
    EXPECT_EQ(memo.Find(Sin(x) + SymScalar(1)), nullptr);
    EXPECT_EQ(memo.Find(SymScalar(new EqualRValue(x, x, false))), nullptr);
}

// Among many recorded trees each finds its own outcome, and a cached zero
// finds the tree recorded with a zero of the other sign.
TEST(RepeatedOperandMemo, FindsEachOfManyTreesAndZeroOfEitherSign)
{
    const SymScalar x = Var(L"x");
    RepeatedOperandMemo memo;
    // The factors run from 2 to 301 and are the only difference between the trees. Every third one
    // is flagged as changed, so landing on a neighbouring entry often shows up as a wrong flag.
    constexpr int kCount = 300;
    for (int k = 0; k < kCount; ++k)
        memo.Record(Sin(x) * SymScalar(k + 2), k % 3 == 0, Sin(x));
    for (int k = kCount - 1; k >= 0; --k) {
        const RepeatedOperandMemo::Outcome* outcome = memo.Find(Sin(x) * SymScalar(k + 2));
        ASSERT_NE(outcome, nullptr) << k;
        EXPECT_EQ(outcome->changed, k % 3 == 0) << k;
    }
    // The factor 302 is one past the last recorded one.
    EXPECT_EQ(memo.Find(Sin(x) * SymScalar(kCount + 2)), nullptr);

    SymScalar plus = x + Sin(x);
    SymScalar minus = x + Sin(x);
    // 0.0 and -0.0 compare equal but differ in their bits, so a lookup key taken from the raw bits
    // of the stored value would miss the record.
    plus.SetValue(SCReal(0.0));
    minus.SetValue(SCReal(-0.0));
    memo.Record(plus, true, x);
    const RepeatedOperandMemo::Outcome* zero = memo.Find(minus);
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(zero->changed);
}
