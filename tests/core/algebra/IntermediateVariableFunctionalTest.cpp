#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AlgebraTestSupport.h"
#include "algebra/EquationSolver.h"
#include "algebra/IntermediateVariableFunctionals.h"
#include "algebra/SimplificationMorphers.h"
#include "algebra/SimplifyWithAssumptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/SCName.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

SymScalar IV(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(SCName(std::wstring(name)), definition));
}

const RVIntermediateVariable& Node(const SymScalar& iv)
{
    return *static_cast<const RVIntermediateVariable*>(iv.GetNode());
}

// Counts the morphs and answers the simplified copy.
class CountingMorpher : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override
    {
        ++calls;
        return e.GetNode()->SimplifiedCopy();
    }
    int calls = 0;
};

} // namespace

TEST(IntermediateVariableFunctionals, SimpleDefinitionsAreSubstitutedByNodeCount)
{
    const SymScalar x = Var(L"x");
    const SymScalar single = IV(L"a", x);
    const SymScalar pair = IV(L"b", -x);
    SymScalar e = single * pair;
    SubstituteSimpleIVFunctional simple(1);
    simple.Apply(e);
    EXPECT_FALSE(e.Contains(single));
    EXPECT_TRUE(e.Contains(x));
    EXPECT_TRUE(e.Contains(pair));
}

TEST(IntermediateVariableFunctionals, SubstitutionHappensWhereTheWalkMeetsTheVariableFirst)
{
    const SymScalar x = Var(L"x");
    const SymScalar u = IV(L"u", x + SymScalar(1));
    SymScalar e = Sin(u) + Cos(u);
    SubstituteIVFunctional substitute;
    substitute.Apply(e);
    EXPECT_TRUE(e.Contains(u));
    EXPECT_TRUE(e.Contains(Sin(x + SymScalar(1))));
    EXPECT_TRUE(e.Contains(Cos(u)));

    const SymScalar w = IV(L"w", x);
    SymScalar listed = Sin(u) * w;
    SymScalarList only;
    only.Append(u);
    SubstituteIVListFunctional substituteListed(only);
    substituteListed.Apply(listed);
    EXPECT_FALSE(listed.Contains(u));
    EXPECT_TRUE(listed.Contains(w));
}

TEST(IntermediateVariableFunctionals, EqualDefinitionsAreSharedAndTheLaterOneSubstituted)
{
    const SymScalar x = Var(L"x");
    const SymScalar first = IV(L"p", x + SymScalar(1));
    const SymScalar later = IV(L"q", x + SymScalar(1));
    const SymScalar input = first * Sin(later);
    const SymScalar result = SubstituteIdenticalIVs(input);
    EXPECT_TRUE(result.Contains(first));
    EXPECT_FALSE(result.Contains(later));
    EXPECT_EQ(Node(first).GetDefinition().GetNode(), Node(later).GetDefinition().GetNode());
    // The input keeps both variables.
    EXPECT_TRUE(input.Contains(later));
    EXPECT_TRUE(SameFunction(result, input, {x}));
}

TEST(IntermediateVariableFunctionals, SharedDefinitionIsSimplifiedOnceForEveryHolder)
{
    const SymScalar x = Var(L"x");
    const SymScalar u = IV(L"u", x + x);
    const SymScalar other = u + SymScalar(1);
    SymScalar e = u * u + Sin(u);
    CountingMorpher counting;
    SimplifyIVFunctional simplify(counting);
    simplify.Apply(e);
    EXPECT_EQ(counting.calls, 1);
    EXPECT_EQ(Text(Node(u).GetDefinition()), "(x*2)");
    EXPECT_TRUE(other.Contains(u));

    SymScalar substituted = u * SymScalar(3);
    QuickSimplifyMorpher quick;
    SimplifyAndSubstituteIVFunctional simplifyAndSubstitute(quick);
    simplifyAndSubstitute.Apply(substituted);
    EXPECT_FALSE(substituted.Contains(u));
    EXPECT_TRUE(SameFunction(substituted, SymScalar(6) * x, {x}));
}

TEST(IntermediateVariableFunctionals, UseCountsAndTheCheapestVariable)
{
    const SymScalar x = Var(L"x");
    const SymScalar t = IV(L"t", x + SymScalar(1));
    const SymScalar u = IV(L"u", Sin(x) * Cos(x) + SymScalar(2));
    SymScalar e = t * Sin(t) + Cos(t) * u;
    IVUseCountFunctional count;
    count.Apply(e);
    EXPECT_EQ(count.UseCount(t), 3);
    EXPECT_EQ(count.UseCount(u), 1);
    IVUseCountFunctional::Best best;
    ASSERT_TRUE(count.FindBest(best));
    EXPECT_EQ(best.b.GetNode(), t.GetNode());
    EXPECT_EQ(best.bSize, 3);
    EXPECT_EQ(best.aProduct, 7); // u: 7 nodes, used once; t: 3 nodes, used three times
    EXPECT_EQ(best.a.GetNode(), u.GetNode());
    IVUseCountFunctional none;
    SymScalar plain = x;
    none.Apply(plain);
    EXPECT_FALSE(none.FindBest(best));
}

TEST(IntermediateVariableFunctionals, SubstitutionByUseFollowsTheThresholds)
{
    const SymScalar x = Var(L"x");
    const SymScalar t = IV(L"t", x + SymScalar(1));
    const SymScalar u = IV(L"u", t * t + Sin(x));
    QuickSimplifyMorpher quick;

    SymScalar untouched = u * SymScalar(2);
    const std::string before = Text(untouched);
    SubstituteIntermediateVariablesByUse(untouched, quick, 0, 0);
    EXPECT_EQ(Text(untouched), before);

    SymScalar all = u * SymScalar(2);
    SubstituteIntermediateVariablesByUse(all, quick, 100, 0);
    EXPECT_FALSE(all.ContainsType(RValue::kIntermediateVariable));
    EXPECT_TRUE(SameFunction(all, (Pow(x + SymScalar(1), SymScalar(2)) + Sin(x)) * SymScalar(2), {x}));
}

TEST(IntermediateVariableFunctionals, SubstituteIntoMorpherOpensSmallDefinitions)
{
    const SymScalar x = Var(L"x");
    const SymScalar t = IV(L"t", x + SymScalar(1));
    const SymScalar u = IV(L"u", t * SymScalar(2) + x);
    QuickSimplifyMorpher quick;

    // A small input is treated like a definition: the variables in it are
    // substituted and the whole simplified.
    const SymScalar small = u * SymScalar(3);
    const SymScalar opened = SubstituteIntoMorpher(quick, 10).Morph(small);
    EXPECT_FALSE(opened.Contains(u));
    EXPECT_TRUE(SameFunction(opened, SymScalar(3) * (SymScalar(3) * x + SymScalar(2)), {x}));
    EXPECT_TRUE(small.Contains(u));

    // A large one is kept, but the small definitions below it are opened.
    const SymScalar large = u * SymScalar(3) + Sin(x) * x * SymScalar(2);
    const SymScalar kept = SubstituteIntoMorpher(quick, 6).Morph(large);
    EXPECT_TRUE(kept.Contains(u));
    EXPECT_FALSE(Node(u).GetDefinition().Contains(t));
    EXPECT_TRUE(SameFunction(Node(u).GetDefinition(), SymScalar(3) * x + SymScalar(2), {x}));
}

TEST(IntermediateVariableFunctionals, NestedDefinitionsAreEnteredOncePerWalk)
{
    // u(k+1) := u(k)·u(k) + x, forty deep: as a tree 2^40 uses of u(0).
    class CountingSimplify : public SimplifyIVFunctional
    {
    public:
        using SimplifyIVFunctional::SimplifyIVFunctional;
        void Visit(SymScalar& handle) override
        {
            ++visits;
            SimplifyIVFunctional::Visit(handle);
        }
        long visits = 0;
    };
    const SymScalar x = Var(L"x", 0.5);
    SymScalar u = IV(L"u0", x + x);
    for (int k = 1; k <= 40; ++k)
        u = IV((L"u" + std::to_wstring(k)).c_str(), u * u + x);
    SymScalar e = u + SymScalar(1);
    CountingMorpher counting;
    CountingSimplify simplify(counting);
    simplify.Apply(e);
    EXPECT_EQ(counting.calls, 41);
    EXPECT_LT(simplify.visits, 1000);

    SymScalarList duplicates;
    FindIdenticalIVsFunctional identical(duplicates);
    identical.Apply(e);
    EXPECT_EQ(duplicates.GetCount(), 0);
}

// An equation whose unknown sits only inside intermediate variables (as a
// figure's points hold it) is solved through its inlined copy: brought over
// one denominator, its root is found as a formula, and a zero of a
// denominator is no root. The definitions it shares stay as they were.
TEST(IntermediateVariableFunctionals, AnInlinedCopyIsSolvedForAnUnknownInsideDefinitions)
{
    const SymScalar t = Var(L"t", 2.0);
    const SymScalar s = Var(L"s", 0.5);
    // A coordinate over a sine, and a quotient with a pole at t = 1.
    const SymScalar p = IV(L"p", t / s);
    const SymScalar q = IV(L"q", IV(L"r", t * t - SymScalar(1)) / (t - SymScalar(1)));
    struct Case
    {
        const char* name;
        SymScalar equation;
        double reference;
        // NaN: no root.
        double root;
    };
    const Case cases[] = {
        {"(t/s)^2 = 16", p * p - SymScalar(16), 1.5, 2.0},
        {"(t/s)^2 = 16, other branch", p * p - SymScalar(16), -1.5, -2.0},
        {"(t^2-1)/(t-1) = 3", q - SymScalar(3), 1.5, 2.0},
        {"(t^2-1)/(t-1) = 2: only the pole", q - SymScalar(2), 1.5, std::nan("")},
        {"t/s + (t^2-1)/(t-1) = 7", p + q - SymScalar(7), 1.5, 2.0},
    };
    const std::string before = Text(Node(q).GetDefinition());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EquationSolver held(c.equation, t);
        held.Run();
        EXPECT_EQ(held.GetSolutions().GetCount(), 0) << "the unknown is out of the solver's sight";
        const SymScalar inlined = InlinedCopy(c.equation);
        EXPECT_FALSE(inlined.ContainsType(RValue::kIntermediateVariable));
        EquationSolver solver(inlined, t);
        solver.Run();
        if (std::isnan(c.root)) {
            EXPECT_EQ(solver.GetSolutions().GetCount(), 0);
            continue;
        }
        ASSERT_GT(solver.GetSolutions().GetCount(), 0);
        const SymScalar root = solver.NearestSolution(SCReal(c.reference));
        EXPECT_NEAR(CurrentValue(root).x, c.root, 1e-12) << Text(root);
    }
    // The roots of (t/s)² = 16 are formulas in s.
    EquationSolver solver(InlinedCopy(p * p - SymScalar(16)), t);
    solver.Run();
    ASSERT_EQ(solver.GetSolutions().GetCount(), 2);
    EXPECT_TRUE(solver.NearestSolution(SCReal(1)).Contains(s));
    EXPECT_EQ(Text(Node(q).GetDefinition()), before) << "a shared definition changed";
}

// A row of points translated again and again along one vector, as a
// lattice holds it: the vector's variable is used once by every point and
// each point's by the next. The copy holds none of them, has the value of
// the row's far end, and leaves the shared definitions as they were.
TEST(IntermediateVariableFunctionals, AnInlinedCopyOpensAVariableUsedAlongALongChain)
{
    const SymScalar a = Var(L"a", 1.5);
    const SymScalar t = Var(L"t", 0.75);
    const SymScalar step = IV(L"v", a * Cos(t));
    constexpr int kPoints = 100;
    SymScalar point = IV(L"p0", a);
    for (int i = 1; i < kPoints; ++i)
        point = IV((L"p" + std::to_wstring(i)).c_str(), point + step);
    const std::string stepBefore = Text(Node(step).GetDefinition());

    const SymScalar inlined = InlinedCopy(point);
    EXPECT_FALSE(inlined.ContainsType(RValue::kIntermediateVariable));
    SymScalar value(inlined);
    value.Reevaluate();
    EXPECT_NEAR(value.GetValue().x, 1.5 + (kPoints - 1) * 1.5 * std::cos(0.75), 1e-12);
    EXPECT_EQ(Text(Node(step).GetDefinition()), stepBefore);
    EXPECT_TRUE(point.ContainsType(RValue::kIntermediateVariable));
}
