// Re-evaluation after changes: cached values, skipped subtrees and powers
// multiplied out must give what a fresh evaluation of a newly built tree
// gives, whatever the order of the changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "algebra/SymScalarFunctional.h"
#include "expr/calculus/DerivativeRValue.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/EqualRValue.h"
#include "expr/names/SCName.h"
#include "expr/operators/PowerRValue.h"
#include "expr/operators/SolveRValue.h"
#include "support/ExprTestSupport.h"

namespace {

const SCReal kPlusInfinity(SCReal::kPlusInfinity);
const SCReal kMinusInfinity(SCReal::kMinusInfinity);
const SCReal kIndeterminate(SCReal::kIndeterminate);

// A new pass over the tree with the variables at their own values.
SCReal Evaluate(const SymScalar& e)
{
    return e.ValueAt(nullptr, nullptr, 0);
}

// Same kind and same double (NaN equal to NaN); with a tolerance, finite
// values may differ by that much times 1 + |expected| (or times |expected|
// alone when relative).
::testing::AssertionResult SameValue(const SCReal& actual, const SCReal& expected, double tolerance = 0,
                                     bool relative = false)
{
    const double scale = relative ? std::fabs(expected.x) : 1 + std::fabs(expected.x);
    if (actual.kind == expected.kind) {
        if (actual.kind != SCReal::kFinite || actual.x == expected.x ||
            (std::isnan(actual.x) && std::isnan(expected.x)) ||
            std::fabs(actual.x - expected.x) <= tolerance * scale)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << actual.kind << "/" << actual.x << ", expected " << expected.kind << "/" << expected.x;
}

// A power evaluated through its node equals the library's general power, for
// every base kind and small integer exponent, in value and in kind; results
// that need a limit or fail are exactly Pow's.
TEST(Reevaluation, SmallIntegerPowersMatchPow)
{
    const double tiny = 1e-200;
    const SCReal bases[] = {SCReal(0.0),
                            SCReal(-0.0),
                            SCReal(1e-13),
                            SCReal(-1e-13),
                            SCReal(tiny),
                            SCReal(-tiny),
                            SCReal(0.5),
                            SCReal(-0.5),
                            SCReal(1.0),
                            SCReal(-1.0),
                            SCReal(1.1),
                            SCReal(-3.7),
                            SCReal(1e10),
                            SCReal(-1e200),
                            SCReal(1e300),
                            kPlusInfinity,
                            kMinusInfinity,
                            kIndeterminate,
                            SCReal(std::numeric_limits<double>::quiet_NaN())};
    const SymScalar b = Var(L"b");
    for (int n = -33; n <= 33; ++n) {
        // b^0 and b^1 are built as 1 and b.
        const SymScalar power(new PowerRValue(b, SymScalar(n)));
        for (const SCReal& base : bases) {
            const SCReal expected = Pow(base, SCReal(n));
            // Multiplying rounds once per step: a few units in the last place.
            EXPECT_TRUE(SameValue(power.ValueAt(b, base), expected, 1e-14, true)) << base.x << " ^ " << n;
            EXPECT_TRUE(SameValue(FastPow(base, SCReal(n)), expected, 1e-14, true)) << base.x << " ^ " << n;
        }
    }
    // The values that the extended reals fix.
    const struct
    {
        SCReal base;
        int exponent;
        SCReal expected;
    } fixed[] = {
        {SCReal(0.0), 0, SCReal(1.0)},       {SCReal(0.0), -1, kIndeterminate},
        {SCReal(0.0), 3, SCReal(0.0)},       {SCReal(-0.5), -3, SCReal(-8.0)},
        {kPlusInfinity, -2, SCReal(0.0)},    {kMinusInfinity, 3, kMinusInfinity},
        {kMinusInfinity, 2, kPlusInfinity},  {kPlusInfinity, 0, SCReal(1.0)},
        {kIndeterminate, 0, kIndeterminate}, {SCReal(1e200), 2, kIndeterminate},
        {SCReal(-2.0), 3, SCReal(-8.0)},     {SCReal(2.0), -2, SCReal(0.25)},
    };
    for (const auto& row : fixed)
        EXPECT_TRUE(SameValue(FastPow(row.base, SCReal(row.exponent)), row.expected))
            << row.base.x << " ^ " << row.exponent;
    // Non-integer and large exponents are Pow's own.
    EXPECT_TRUE(SameValue(FastPow(SCReal(2.0), SCReal(0.5)), Pow(SCReal(2.0), SCReal(0.5))));
    EXPECT_TRUE(SameValue(FastPow(SCReal(-2.0), SCReal(0.5)), kIndeterminate));
    EXPECT_TRUE(SameValue(FastPow(SCReal(1.0001), SCReal(1000.0)), Pow(SCReal(1.0001), SCReal(1000.0))));
}

// The formulas of the differential test: built over the variables a, b, c and
// an intermediate variable u, whose definition the test may change.
using Builder =
    std::function<SymScalar(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& u)>;

struct Formula
{
    const char* name;
    Builder build;
    double tolerance; // 0: bit for bit
    // The formula samples a variable of its own (solve, integral): such a
    // node ends the pass it is evaluated in, so a value set by ValueAt for
    // the pass is not seen by the nodes evaluated after it.
    bool samples = false;
};

SymScalar Real(double v)
{
    return SymScalar(SCReal(v));
}

std::vector<Formula> Formulas()
{
    return {
        {"polynomial",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             SymScalar p = Pow(a + b + c + SymScalar(1), SymScalar(4));
             p.Rebuild();
             return p.Expand();
         },
         0},
        {"shared subtrees",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             const SymScalar s = Sin(a * b) + SymScalar(1);
             const SymScalar t = s * s / (Pow(c, SymScalar(2)) + SymScalar(1));
             return t * s + Sqrt(Fabs(t)) - Pow(s, SymScalar(-3));
         },
         0},
        {"mostly independent of a",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             SymScalar sum = SymScalar(0);
             for (int k = 1; k <= 12; ++k)
                 sum = sum + Cos(SymScalar(k) * b) * Exp(c / SymScalar(k)) + (k % 4 == 0 ? ATan2(a, b) : c);
             return sum;
         },
         0},
        {"poles and limits",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             return Reciprocal(a) + Log(b) * Tan(c) + Pow(a, SymScalar(-2)) + Exp(b) - Tanh(a * c) + ATan(b) +
                    Signum(a);
         },
         0},
        {"intermediate variable",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& u) {
             return u * u + Sin(u) * c + b + Pow(u, SymScalar(3)) * a;
         },
         0},
        {"derivative",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             return SymScalar(new DerivativeRValue(Pow(a, SymScalar(3)) * b + Sin(a * c), a)) + c;
         },
         0},
        {"integral",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             const SymScalar t = Var(L"t");
             return SymScalar(new IntegralRValue(Sin(t * b) + c, t, Real(0.0), a)) + b;
         },
         1e-12, true},
        {"solve",
         [](const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar&) {
             // t^3 + t = a b has one root; the search follows it from the last.
             const SymScalar t = Var(L"t");
             const SymScalar equation(new EqualRValue(Pow(t, SymScalar(3)) + t, a * b));
             return SymScalar(new SolveRValue(equation, t, SCReal(1.0))) + c;
         },
         1e-3, true},
    };
}

// One step of the differential test: the variables set (index, value), the
// intermediate variable's definition (0 or 1), and how the cached tree is
// evaluated afterwards.
enum class Mode { kValueAtNothing, kValueAtVariable, kReevaluateHandles };

struct Step
{
    std::vector<std::pair<int, SCReal>> changes;
    int definition;
    Mode mode;
};

SymScalar Definition(int which, const SymScalar& a, const SymScalar& b, const SymScalar& c)
{
    return which == 0 ? a * b : Cos(c) + b;
}

// Every step changes the cached tree's variables and compares its value with
// that of a tree built afresh over fresh variables holding the same values.
TEST(Reevaluation, MatchesFreshTreesAfterEveryChange)
{
    const std::vector<Step> steps = {
        {{}, 0, Mode::kValueAtNothing},
        {{{0, SCReal(0.7)}}, 0, Mode::kValueAtNothing},
        {{{1, SCReal(2.5)}}, 0, Mode::kValueAtNothing},
        {{}, 0, Mode::kValueAtNothing},                 // nothing changed
        {{{0, SCReal(0.3)}}, 0, Mode::kValueAtNothing}, // back to the first value
        {{{2, SCReal(-1.5)}}, 0, Mode::kValueAtVariable},
        {{}, 0, Mode::kValueAtNothing}, // after a ValueAt, the variable's own value again
        {{{1, kPlusInfinity}}, 0, Mode::kValueAtNothing},
        {{{1, SCReal(2.5)}}, 0, Mode::kValueAtNothing}, // back from infinity
        {{{0, SCReal(0.0)}, {2, kMinusInfinity}}, 0, Mode::kValueAtNothing},
        {{{2, kIndeterminate}}, 0, Mode::kValueAtNothing},
        {{{0, SCReal(0.3)}, {2, SCReal(0.4)}}, 0, Mode::kReevaluateHandles},
        {{}, 1, Mode::kValueAtNothing}, // u gets a new definition
        {{{2, SCReal(1.2)}}, 1, Mode::kValueAtNothing},
        {{{0, SCReal(-0.6)}, {1, SCReal(0.9)}, {2, SCReal(0.2)}}, 1, Mode::kValueAtVariable},
        {{{1, SCReal(0.9)}}, 0, Mode::kValueAtNothing}, // same value set again, old definition
        {{{0, SCReal(1e-13)}}, 0, Mode::kReevaluateHandles},
        {{{0, SCReal(0.5)}}, 0, Mode::kValueAtNothing},
    };
    for (const Formula& formula : Formulas()) {
        SCOPED_TRACE(formula.name);
        SymScalar vars[3] = {Var(L"a", 0.3), Var(L"b", 2.0), Var(L"c", 0.4)};
        SymScalar u(
            new RVIntermediateVariable(SCName(std::wstring(L"u")), Definition(0, vars[0], vars[1], vars[2])));
        SymScalar cached = formula.build(vars[0], vars[1], vars[2], u);
        SCReal values[3] = {SCReal(0.3), SCReal(2.0), SCReal(0.4)};
        int definition = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = steps[i];
            for (const auto& [index, value] : step.changes) {
                vars[index].SetValue(value);
                values[index] = value;
            }
            if (step.definition != definition) {
                definition = step.definition;
                static_cast<RVIntermediateVariable*>(u.GetNode())
                    ->SetDefinition(Definition(definition, vars[0], vars[1], vars[2]));
            }
            // The reference: everything new, values as the cached tree's.
            SCReal expectedValues[3] = {values[0], values[1], values[2]};
            const SCReal taken(0.15 * static_cast<double>(i) - 0.5);
            if (step.mode == Mode::kValueAtVariable)
                expectedValues[i % 3] = taken;
            SymScalar fresh[3] = {Var(L"a"), Var(L"b"), Var(L"c")};
            for (int k = 0; k < 3; ++k)
                fresh[k].SetValue(expectedValues[k]);
            const SymScalar freshU(new RVIntermediateVariable(
                SCName(std::wstring(L"u")), Definition(definition, fresh[0], fresh[1], fresh[2])));
            const SCReal expected = Evaluate(formula.build(fresh[0], fresh[1], fresh[2], freshU));

            switch (step.mode) {
            case Mode::kValueAtNothing:
                // The tree; then its program compiled; then the program run.
                for (int run = 0; run < 3; ++run)
                    EXPECT_TRUE(SameValue(Evaluate(cached), expected, formula.tolerance)) << "run " << run;
                break;
            case Mode::kValueAtVariable:
                for (int run = 0; run < 3 && !formula.samples; ++run)
                    EXPECT_TRUE(SameValue(cached.ValueAt(vars[i % 3], taken), expected, formula.tolerance))
                        << "run " << run;
                break;
            case Mode::kReevaluateHandles:
                cached.Reevaluate();
                EXPECT_TRUE(SameValue(cached.GetValue(), expected, std::max(formula.tolerance, 1e-13)));
                break;
            }
        }
    }
}

// Every handle value of a tree in walk order, intermediate definitions
// entered. The symbols of intermediate variables are left out: they keep the
// value their definition had when they were made.
class HandleValueCollector : public RecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
    void Visit(SymScalar& handle) override { values.push_back(handle.GetValue()); }
    std::vector<SCReal> values;
};

std::vector<SCReal> HandleValues(const SymScalar& e)
{
    SymScalar walked(e);
    HandleValueCollector collector;
    collector.Apply(walked);
    return collector.values;
}

// All handles, or the root's alone: below a node that samples a variable of
// its own, handles hold values for the last sample of an earlier pass.
void ExpectSameHandleValues(const std::vector<SCReal>& got, const std::vector<SCReal>& expected,
                            double tolerance, bool rootOnly)
{
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = rootOnly ? got.size() - 1 : 0; k < got.size(); ++k)
        EXPECT_TRUE(SameValue(got[k], expected[k], tolerance)) << "handle " << k;
}

// Which handles a step refreshes, in order: the tree, a tree above it that
// shares its root node, and a second handle on the tree's root node.
enum class Refresh { kTreeThenParent, kParentThenTree, kSecondHandleThenTree };

// SymScalar::Reevaluate, which passes over the nodes that none of the changed
// variables reaches, leaves every handle of every tree that holds the nodes
// as a tree built afresh would hold it: after changes in every order, of
// shared nodes, through a second handle on the same node.
TEST(Reevaluation, HandleWalksLeaveNoStaleValue)
{
    const struct
    {
        std::vector<std::pair<int, SCReal>> changes;
        int definition;
        Refresh refresh;
    } steps[] = {
        {{}, 0, Refresh::kTreeThenParent},
        {{{0, SCReal(0.7)}}, 0, Refresh::kTreeThenParent},
        {{{1, SCReal(2.5)}}, 0, Refresh::kParentThenTree},
        {{{0, SCReal(0.3)}}, 0, Refresh::kSecondHandleThenTree}, // back to the first value
        {{}, 0, Refresh::kTreeThenParent},                       // nothing changed
        {{{1, SCReal(2.5)}}, 0, Refresh::kParentThenTree},       // the same value again
        {{{1, kPlusInfinity}}, 0, Refresh::kTreeThenParent},
        {{{1, SCReal(2.5)}}, 0, Refresh::kSecondHandleThenTree}, // back from infinity
        {{{0, SCReal(0.0)}, {2, SCReal(-1.5)}}, 0, Refresh::kParentThenTree},
        {{}, 1, Refresh::kTreeThenParent}, // u gets a new definition
        {{{2, kIndeterminate}}, 1, Refresh::kParentThenTree},
        {{{2, SCReal(0.4)}}, 0, Refresh::kSecondHandleThenTree},
        {{{0, SCReal(0.7)}}, 0, Refresh::kTreeThenParent},
    };
    for (const Formula& formula : Formulas()) {
        SCOPED_TRACE(formula.name);
        const double tolerance = std::max(formula.tolerance, 1e-13);
        // The references first, each over fresh variables: building and
        // releasing trees between the steps would change the shape of the
        // trees and make every walk a full one. They are kept to the end.
        std::vector<SymScalar> references;
        std::vector<std::vector<SCReal>> expectedTree, expectedParent;
        SCReal values[3] = {SCReal(0.3), SCReal(2.0), SCReal(0.4)};
        for (const auto& step : steps) {
            for (const auto& [index, value] : step.changes)
                values[index] = value;
            SymScalar fresh[3] = {Var(L"a"), Var(L"b"), Var(L"c")};
            for (int k = 0; k < 3; ++k)
                fresh[k].SetValue(values[k]);
            const SymScalar freshU(new RVIntermediateVariable(
                SCName(std::wstring(L"u")), Definition(step.definition, fresh[0], fresh[1], fresh[2])));
            SymScalar freshTree = formula.build(fresh[0], fresh[1], fresh[2], freshU);
            SymScalar freshParent = freshTree * fresh[0] + Cos(freshTree);
            freshParent.Reevaluate();
            freshTree.Reevaluate();
            expectedTree.push_back(HandleValues(freshTree));
            expectedParent.push_back(HandleValues(freshParent));
            references.push_back(freshParent);
        }

        SymScalar vars[3] = {Var(L"a", 0.3), Var(L"b", 2.0), Var(L"c", 0.4)};
        SymScalar u(
            new RVIntermediateVariable(SCName(std::wstring(L"u")), Definition(0, vars[0], vars[1], vars[2])));
        SymScalar tree = formula.build(vars[0], vars[1], vars[2], u);
        SymScalar parent = tree * vars[0] + Cos(tree);
        SymScalar second(tree);
        int definition = 0;
        for (size_t i = 0; i < std::size(steps); ++i) {
            SCOPED_TRACE(i);
            const auto& step = steps[i];
            for (const auto& [index, value] : step.changes)
                vars[index].SetValue(value);
            if (step.definition != definition) {
                definition = step.definition;
                static_cast<RVIntermediateVariable*>(u.GetNode())
                    ->SetDefinition(Definition(definition, vars[0], vars[1], vars[2]));
            }
            switch (step.refresh) {
            case Refresh::kTreeThenParent:
                tree.Reevaluate();
                parent.Reevaluate();
                break;
            case Refresh::kParentThenTree:
                parent.Reevaluate();
                tree.Reevaluate();
                break;
            case Refresh::kSecondHandleThenTree:
                second.Reevaluate();
                EXPECT_TRUE(SameValue(second.GetValue(), expectedTree[i].back(), tolerance));
                tree.Reevaluate();
                break;
            }
            ExpectSameHandleValues(HandleValues(tree), expectedTree[i], tolerance, formula.samples);
            if (step.refresh != Refresh::kSecondHandleThenTree)
                ExpectSameHandleValues(HandleValues(parent), expectedParent[i], tolerance, formula.samples);
        }
    }
}

// An operand replaced in place after a walk is walked again, and so is the
// variable it brought in when that variable changes.
TEST(Reevaluation, HandleWalksSeeReplacedOperands)
{
    const SymScalar a = Var(L"a", 0.5);
    const SymScalar b = Var(L"b", 3.0);
    const SymScalar c = Var(L"c", -2.0);
    const SymScalar product = b * SymScalar(2);
    SymScalar e = Sin(a) + product;
    auto rebuilt = [&] {
        SymScalar copy(e);
        copy.Rebuild();
        copy.Reevaluate();
        return copy.GetValue();
    };
    e.Reevaluate();
    EXPECT_TRUE(SameValue(e.GetValue(), SCReal(std::sin(0.5) + 6.0)));
    *product.GetNode()->GetFirstOperandPtr() = c;
    e.Reevaluate();
    EXPECT_TRUE(SameValue(e.GetValue(), rebuilt()));
    EXPECT_FALSE(SameValue(e.GetValue(), SCReal(std::sin(0.5) + 6.0)));
    SymScalar(c).SetValue(SCReal(1.0));
    const SCReal before = e.GetValue();
    e.Reevaluate();
    EXPECT_TRUE(SameValue(e.GetValue(), rebuilt()));
    EXPECT_FALSE(SameValue(e.GetValue(), before));
}

// Trees changed in place (an operand replaced, a variable marked) are not
// answered from values cached before the change.
TEST(Reevaluation, ChangesOfShapeAreSeen)
{
    const SymScalar a = Var(L"a", 0.5);
    const SymScalar b = Var(L"b", 3.0);
    const SymScalar c = Var(L"c", -2.0);
    const SymScalar product = b * SymScalar(2);
    const SymScalar e = Sin(a) + product;
    auto rebuilt = [&] {
        SymScalar copy(e);
        copy.Rebuild();
        return Evaluate(copy);
    };
    EXPECT_TRUE(SameValue(Evaluate(e), SCReal(std::sin(0.5) + 6.0)));
    *product.GetNode()->GetFirstOperandPtr() = c;
    EXPECT_TRUE(SameValue(Evaluate(e), rebuilt()));
    c.GetNode()->SetMark();
    EXPECT_TRUE(SameValue(Evaluate(e), SCReal(std::sin(0.5))));
    c.GetNode()->ClearMark();
    EXPECT_TRUE(SameValue(Evaluate(e), rebuilt()));
    EXPECT_FALSE(SameValue(Evaluate(e), SCReal(std::sin(0.5) + 6.0)));
}

// A thread that evaluates its tree sees a variable that another thread set
// between two of its passes.
TEST(Reevaluation, VariablesSetOnOtherThreadsAreSeen)
{
    const SymScalar a = Var(L"a", 0.5);
    const SymScalar b = Var(L"b", 3.0);
    const SymScalar e = Cos(a) * Pow(b, SymScalar(3)) + b;
    std::promise<void> evaluated;
    std::promise<void> set;
    SCReal before;
    SCReal after[2];
    std::thread worker([&] {
        before = Evaluate(e);
        Evaluate(e); // compiles the program
        evaluated.set_value();
        set.get_future().wait();
        after[0] = Evaluate(e);
        after[1] = Evaluate(e);
    });
    evaluated.get_future().wait();
    SymScalar(b).SetValue(SCReal(2.0));
    set.set_value();
    worker.join();
    EXPECT_TRUE(SameValue(before, Cos(SCReal(0.5)) * SCReal(27.0) + SCReal(3.0)));
    for (const SCReal& value : after)
        EXPECT_TRUE(SameValue(value, Cos(SCReal(0.5)) * SCReal(8.0) + SCReal(2.0)));
}

} // namespace
