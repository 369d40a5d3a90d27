/*
 * Pins down how the traversal bases walk a SymScalar tree: which nodes they report, in what order
 * and how often. Recorder derives from the base under test and logs what reaches Visit and
 * AlreadyVisited, while TextFinder does the same job for the query bases by counting calls to
 * Test. A test builds a small tree, calls Apply and compares the logs, so the expected lists spell
 * out the traversal contract.
 */
#include "algebra/SymScalarFunctional.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/base/AlgebraCancel.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/SCName.h"
#include "expr/numbers/RVRational.h"
#include "expr/operators/PowerRValue.h"

namespace {

SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(1.0));
}

// Records the linear text of every visited node, in visit order, for each of
// the traversal bases.
template <class Base> class Recorder : public Base
{
public:
    // The text is taken at the moment of the visit, so the log shows the node as it was then.
    void Visit(SymScalar& handle) override { visited.push_back(handle.GetText(15)); }
    void AlreadyVisited(SymScalar& handle) override { again.push_back(handle.GetText(15)); }
    std::vector<std::wstring> visited;
    std::vector<std::wstring> again;
};

// Turns on the walk through definitions, which the plain recorders leave off.
class EnteringRecorder : public Recorder<OnceIntoEachIVRecurseFirstSymScalarFunctional>
{
public:
    bool EnterIntermediateVariables() const override { return true; }
};

// Finds a node by its linear text.
template <class Base> class TextFinder : public Base
{
public:
    explicit TextFinder(std::wstring text) : m_text(std::move(text)) {}
    bool Test(const RValue& node) override
    {
        // Counted before the comparison, so the matching node is included in the total.
        ++tested;
        return node.GetText(15) == m_text;
    }
    int tested = 0;

private:
    std::wstring m_text;
};

// Answers yes to every query, so a walk ends at its first cancellation check.
class AlwaysCancel : public AlgebraCancel
{
public:
    bool IsCancelled() const override { return true; }
};

} // namespace

TEST(SymScalarFunctional, LeafRootIsVisitedOnceExceptByNonPoly)
{
    SymScalar leaf = Var(L"x");
    Recorder<RecurseFirstSymScalarFunctional> recurseFirst;
    Recorder<ConservativeRecurseFirstSymScalarFunctional> conservative;
    Recorder<PolyRecurseFirstSymScalarFunctional> poly;
    Recorder<RecurseLastSymScalarFunctional> recurseLast;
    Recorder<NonPolyRecurseFirstSymScalarFunctional> nonPoly;
    recurseFirst.Apply(leaf);
    conservative.Apply(leaf);
    poly.Apply(leaf);
    recurseLast.Apply(leaf);
    nonPoly.Apply(leaf);
    const std::vector<std::wstring> once{L"x"};
    EXPECT_EQ(recurseFirst.visited, once);
    EXPECT_EQ(conservative.visited, once);
    EXPECT_EQ(poly.visited, once);
    EXPECT_EQ(recurseLast.visited, once);
    // This base reports operands of non-polynomial nodes, and a lone leaf has no such parent.
    EXPECT_TRUE(nonPoly.visited.empty());
}

TEST(SymScalarFunctional, OrderOfVisitsFollowsTheBase)
{
    SymScalar tree = Sin(Var(L"a")) + Var(L"b");
    Recorder<RecurseFirstSymScalarFunctional> first;
    first.Apply(tree);
    // Operands come before their parent, left to right; the recurse-last walk below reports the
    // parent first but keeps the left-to-right order.
    EXPECT_EQ(first.visited, (std::vector<std::wstring>{L"a", L"sin(a)", L"b", L"(sin(a)+b)"}));
    Recorder<RecurseLastSymScalarFunctional> last;
    last.Apply(tree);
    EXPECT_EQ(last.visited, (std::vector<std::wstring>{L"(sin(a)+b)", L"sin(a)", L"a", L"b"}));
    // Non-polynomial nodes hand their direct operands one Visit each.
    Recorder<NonPolyRecurseFirstSymScalarFunctional> nonPoly;
    nonPoly.Apply(tree);
    // Only the sine is non-polynomial here. The sum hands on nothing, so b is missing.
    EXPECT_EQ(nonPoly.visited, (std::vector<std::wstring>{L"a"}));
}

TEST(SymScalarFunctional, PolyBaseEntersOnlyPositiveIntegerPowers)
{
    // Entered: a, b, the sum, the exponent and the power; otherwise the power alone.
    const SymScalar sum = Var(L"a") + Var(L"b");
    struct Case
    {
        SymScalar exponent;
        bool entered;
    };
    const Case cases[] = {
        {SymScalar(2), true},
        {SymScalar(-1), false},
        {SymScalar(new RVRational(1, 2)), false},
    };
    for (const Case& c : cases) {
        // Built directly rather than through Pow, so the node under test is a power with exactly
        // this exponent.
        SymScalar power(new PowerRValue(sum, c.exponent));
        Recorder<PolyRecurseFirstSymScalarFunctional> poly;
        poly.Apply(power);
        EXPECT_EQ(poly.visited.size(), c.entered ? 5u : 1u) << power.GetText(15);
    }
}

TEST(SymScalarFunctional, SharedSubtreeIsEnteredOncePerPass)
{
    const SymScalar shared = Sin(Var(L"x"));
    // Both occurrences are handles to one sine node, which is what lets a walk recognise the
    // second.
    SymScalar tree = shared * Var(L"y") + shared;
    Recorder<ConservativeRecurseFirstSymScalarFunctional> conservative;
    conservative.Apply(tree);
    int sines = 0;
    for (const std::wstring& text : conservative.visited)
        sines += text == L"sin(x)" ? 1 : 0;
    EXPECT_EQ(sines, 1);
    // The second occurrence is reported here instead of in visited, and its operand x is not
    // walked again.
    EXPECT_EQ(conservative.again, (std::vector<std::wstring>{L"sin(x)"}));

    // A recursive query skips the second occurrence without a call.
    TextFinder<RecursiveOrSymScalarFunctional> finder(L"none");
    finder.Apply(tree);
    EXPECT_FALSE(finder.Found());
    EXPECT_EQ(finder.tested, 5); // sum, product, sin, x, y; the shared sine once
}

TEST(SymScalarFunctional, ConservativeWalkInvalidatesCachedValues)
{
    const SymScalar x = Var(L"x");
    SymScalar tree = x * x + SymScalar(1);
    // 3 · 3 + 1 = 10 leaves values cached in the nodes. If one survived the walk below, the
    // evaluation at 2 could miss the expected 2 · 2 + 1 = 5.
    EXPECT_EQ(tree.ValueAt(x, SCReal(3.0)), SCReal(10.0));
    Recorder<ConservativeRecurseFirstSymScalarFunctional> walk;
    walk.Apply(tree);
    // The next evaluation bumps the counter and recomputes every node.
    EXPECT_EQ(tree.ValueAt(x, SCReal(2.0)), SCReal(5.0));
}

TEST(SymScalarFunctional, OrQueryStopsAtTheFirstMatch)
{
    SymScalar tree = Var(L"a") + Sin(Var(L"b"));
    TextFinder<OrSymScalarFunctional> finder(L"a");
    finder.Apply(tree);
    EXPECT_TRUE(finder.Found());
    // Without the early stop the count would be 4, adding sin(b) and b.
    EXPECT_EQ(finder.tested, 2); // the sum, then its first operand
}

TEST(SymScalarFunctional, IntermediateVariablesAreEnteredOnceWhenAsked)
{
    const SymScalar definition = Var(L"x") + SymScalar(1);
    const SymScalar u(new RVIntermediateVariable(SCName(L"u"), definition));
    SymScalar tree = u * u;

    Recorder<RecurseFirstSymScalarFunctional> notEntering;
    notEntering.Apply(tree);
    // Without entering, u behaves like a leaf, and this base reports both occurrences.
    EXPECT_EQ(notEntering.visited, (std::vector<std::wstring>{L"u", L"u", L"(u*u)"}));

    EnteringRecorder entering;
    entering.Apply(tree);
    // The definition is walked twice at the first occurrence (operand visit,
    // then the explicit walk of the value), then the symbol; the second
    // occurrence gets AlreadyVisited.
    EXPECT_EQ(entering.visited,
              (std::vector<std::wstring>{L"x", L"1", L"(x+1)", L"x", L"1", L"(x+1)", L"u", L"u", L"(u*u)"}));
    // The second u appears in both logs: AlreadyVisited replaces the walk of its definition, while
    // Visit still reports the symbol as an operand.
    EXPECT_EQ(entering.again, (std::vector<std::wstring>{L"u"}));
}

TEST(SymScalarFunctional, VisitCanReplaceOperandsInPlace)
{
    class DoubleVariables : public RecurseFirstSymScalarFunctional
    {
    public:
        // The handle is the operand slot inside the parent, so assigning to it changes the tree.
        // Operands are walked before Visit, so the x inside the new x*2 is not visited and doubled
        // again.
        void Visit(SymScalar& handle) override
        {
            if (handle.GetNode()->IsVariable())
                handle = handle * SymScalar(2);
        }
    };
    SymScalar tree = Sin(Var(L"x"));
    DoubleVariables rewrite;
    rewrite.Apply(tree);
    EXPECT_EQ(tree.GetText(15), L"sin((x*2))");
}

TEST(SymScalarFunctional, CancellingStopsAWalkOverOperators)
{
    // Stays in force until ClearCurrent, so it must be removed before other walks run. The checks
    // in between are EXPECT macros, which do not leave the test on failure, so the clearing is
    // reached.
    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new AlwaysCancel()));
    SymScalar leaf = Var(L"x");
    SymScalar tree = Sin(leaf);
    Recorder<RecurseFirstSymScalarFunctional> onLeaf;
    // A leaf has no operands to walk and completes even while cancelled.
    EXPECT_NO_THROW(onLeaf.Apply(leaf));
    Recorder<RecurseFirstSymScalarFunctional> onTree;
    EXPECT_THROW(onTree.Apply(tree), AlgebraCancel::Exception);
    AlgebraCancel::ClearCurrent();
    // The exception comes before the first Visit, so not even the operand x was reported.
    EXPECT_TRUE(onTree.visited.empty());
}
