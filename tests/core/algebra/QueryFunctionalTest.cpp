/*
 * Tests the queries that read an expression tree: containment, node counts, complexity, searches
 * for a kind of node, trig counters and lists of variables or function names. A case builds a
 * small tree, then either calls a query on SymScalar or hands the tree to a functional and reads
 * back its count, its flag or the list it was given. Two tests ask the same question both ways
 * over the trees of MeasuredTrees, so the direct queries and the functionals' walks have to agree.
 * Several cases turn on intermediate variables, which some queries treat as one node and others
 * look through to the definition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AlgebraTestSupport.h"
#include "algebra/ContainsFunctional.h"
#include "algebra/CountTrigsFunctional.h"
#include "algebra/FunctionNameListFunctional.h"
#include "algebra/NodeCountFunctional.h"
#include "algebra/VarListFunctional.h"
#include "expr/base/CEStringList.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/numbers/RVRational.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "expr/nary/ProductRValue.h"

using algebra_test::Text;
using algebra_test::Var;

namespace {

// Narrows each wide character on its own, which keeps the text intact only for ASCII; the names
// listed in these tests are ASCII.
std::string ListText(const SymScalarList& list)
{
    const std::wstring w = list.GetText(15);
    return std::string(w.begin(), w.end());
}

// u := x + y, used as u·2.
struct IntermediateFixture
{
    // Members are initialised in declaration order, so x and y must stay above u, and u above e.
    SymScalar x = Var(L"x");
    SymScalar y = Var(L"y");
    SymScalar u{new RVIntermediateVariable(SCName(std::wstring(L"u")), x + y)};
    SymScalar e = u * SymScalar(2);
};

} // namespace

TEST(QueryFunctionals, ContainsLooksInsideIntermediatesOnlyWhenRecursive)
{
    IntermediateFixture f;
    // The tree of e holds only u and 2; x is reached only when the search enters the definition x
    // + y.
    EXPECT_FALSE(f.e.Contains(f.x));
    EXPECT_TRUE(f.e.Contains(f.x, true));
    EXPECT_TRUE(f.e.Contains(f.u));
}

TEST(QueryFunctionals, PolynomialSearchesStopAtNonPolynomialNodes)
{
    const SymScalar x = Var(L"x");
    // To a polynomial search sin(x) is an atom: it is found as a whole, but the x in its argument
    // is not.
    EXPECT_FALSE((Sin(x) + SymScalar(1)).PolyContains(x));
    EXPECT_TRUE((Sin(x) + SymScalar(1)).PolyContains(Sin(x)));
    EXPECT_TRUE((Sin(x) + SymScalar(1)).ContainsType(RValue::kVariable));
    EXPECT_FALSE((Sin(x) + SymScalar(1)).PolyContainsType(RValue::kVariable));
    // A power with a positive integer exponent is still polynomial, so the search goes on into the
    // base and meets x.
    EXPECT_TRUE((Pow(x, SymScalar(3)) + SymScalar(1)).PolyContainsType(RValue::kVariable));
}

TEST(QueryFunctionals, NodeCountAndComplexity)
{
    const SymScalar x = Var(L"x");
    EXPECT_EQ((x + SymScalar(1)).NodeCount(), 3);
    // The product is built by hand, so the tree is exactly x times -1. It has three nodes but
    // complexity 2, so the two measures are not interchangeable.
    const SymScalar negation(new ProductRValue(x, SymScalar(-1)));
    EXPECT_EQ(negation.NodeCount(), 3);
    EXPECT_EQ(negation.Complexity(), 2);
    // An intermediate variable counts as one node.
    IntermediateFixture f;
    // The product, u and 2 make three; the x + y behind u adds nothing.
    EXPECT_EQ(f.e.NodeCount(), 3);
}

namespace {

// Trees of the node kinds that complexity and kind searches walk straight
// down, and trees with nodes that the functionals handle in their own way.
std::vector<SymScalar> MeasuredTrees()
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    // The definition contains a sine, a product and y, so entering it or skipping it changes both
    // the count and the kinds found.
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), Sin(x) * y));
    const SymScalar minusX(new ProductRValue(x, SymScalar(-1)));
    const SymScalar half(new RVRational(1, 2));
    SymScalarList assumptions;
    assumptions.Append(Cos(x));
    const SymScalar withAssumptions(new RVExpressionWithAssumptions(Sin(x) * y, assumptions));
    const SymScalar either(new EitherOrRValue(x + y + SymScalar(1), minusX));
    return {
        x,
        half,
        Pi(),
        u,
        minusX,
        SymScalar(new ProductRValue(minusX, SymScalar(-1))),
        Pow(minusX + u, half) * Signum(Sin(x) - Fabs(u)),
        Sqrt(Log(x) + Exp(y)) * ATan(Tan(x)) + ASin(x) * ACos(y) * Sinh(x) * Cosh(y) * Tanh(x),
        withAssumptions,
        withAssumptions + x,
        either,
        Sin(either) * x,
        Pow(x, withAssumptions),
    };
}

} // namespace

TEST(QueryFunctionals, ComplexityCountedDirectlyMatchesTheWalk)
{
    for (const SymScalar& e : MeasuredTrees()) {
        SCOPED_TRACE(Text(e));
        // Apply needs a handle it may modify, and e is const, so the walk gets a copy.
        SymScalar root(e);
        ComputeComplexityFunctional walk;
        walk.Apply(root);
        EXPECT_EQ(e.Complexity(), walk.Count());
    }
}

TEST(QueryFunctionals, KindSearchedDirectlyMatchesTheWalk)
{
    // In these trees kCos occurs only in the assumption cos(x), so that kind shows whether both
    // searches treat assumptions alike.
    const int kinds[] = {RValue::kSin,     RValue::kCos,      RValue::kProduct, RValue::kSum,
                         RValue::kPower,   RValue::kVariable, RValue::kInteger, RValue::kRational,
                         RValue::kEitherOr, RValue::kExpressionWithAssumptions, RValue::kCosh};
    for (const SymScalar& e : MeasuredTrees()) {
        for (const int kind : kinds) {
            SCOPED_TRACE(Text(e) + " kind " + std::to_string(kind));
            SymScalar root(e);
            ContainsTypeFunctional walk(kind);
            walk.Apply(root);
            EXPECT_EQ(e.ContainsType(kind), walk.Found());
        }
    }
}

TEST(QueryFunctionals, TrigCounters)
{
    const SymScalar x = Var(L"x");
    // The sine and cosine of the first term and the two nested sines make four; the exponential is
    // not counted.
    SymScalar e = Sin(x) * Cos(x) * Exp(x) + Sin(Sin(x));
    RecursiveCountTrigsFunctional all;
    all.Apply(e);
    EXPECT_EQ(all.Count(), 4);
    SymScalar product = Sin(x) * Cos(x) * Exp(x);
    CountTrigsFunctional trigs;
    CountExpsFunctional exps;
    // Here the counters run over the three factors of the product: sine and cosine for one, the
    // exponential for the other.
    product.VisitOperands(trigs);
    product.VisitOperands(exps);
    EXPECT_EQ(trigs.Count(), 2);
    EXPECT_EQ(exps.Count(), 1);
}

TEST(QueryFunctionals, PolynomialVariablesAreMaximalAtomsOnceEach)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    // In 3x^2 + x·sin(y) + x + 2 the variable x occurs three times but is listed once, sin(y) is
    // taken whole without listing its y, and the numbers are left out.
    SymScalarList atoms;
    (SymScalar(3) * Pow(x, SymScalar(2)) + x * Sin(y) + x + SymScalar(2)).GetPolynomialVariables(atoms);
    EXPECT_EQ(ListText(atoms), "{x,sin(y)}");
    SymScalarList withPi;
    (SymScalar(2) * Pi() * x).GetPolynomialVariables(withPi);
    // Pi is listed beside x although it is a constant; the factor 2 is not.
    EXPECT_EQ(withPi.GetCount(), 2);
    EXPECT_TRUE(withPi.ContainsKind(RValue::kPi));
    SymScalarList containing;
    (Sin(x) + y * Sqrt(x) + y).GetPolynomialVariablesContaining(containing, x);
    // sin(x) and the square root of x depend on x and are kept; y is dropped both as a factor and
    // as a term of its own.
    EXPECT_EQ(containing.GetCount(), 2);
    EXPECT_FALSE(containing.ContainsEqual(y));
}

TEST(QueryFunctionals, VariableListsAndDeepVariableLists)
{
    IntermediateFixture f;
    SymScalarList shallow;
    f.e.GetVariables(shallow);
    // Asserted because the next check dereferences the first entry. The single entry is u itself,
    // not the x and y it is defined by.
    ASSERT_EQ(shallow.GetCount(), 1);
    EXPECT_EQ(shallow.GetFirst()->GetNode(), f.u.GetNode());

    SymScalarList deep;
    SymScalar root = f.e;
    DeepVarListFunctional collect(deep, false);
    collect.Apply(root);
    // The deep list holds the x and y of u's definition, and u itself is not among the entries.
    EXPECT_EQ(deep.GetCount(), 2);
    EXPECT_TRUE(deep.Contains(f.x));
    EXPECT_TRUE(deep.Contains(f.y));

    SymScalarList except;
    SymScalar sum = f.x + f.y;
    VarListExceptFunctional skip(except, f.y);
    skip.Apply(sum);
    EXPECT_EQ(ListText(except), "{x}");

    // The same intermediate variable used twice is listed once.
    SymScalarList intermediates;
    SymScalar twice = f.u * f.u + f.u;
    IntermediateVarListNoDupsFunctional once(intermediates);
    once.Apply(twice);
    EXPECT_EQ(intermediates.GetCount(), 1);
}

TEST(QueryFunctionals, NamesOfGenericFunctionsOnceEach)
{
    const SymScalar x = Var(L"x");
    const SymScalar t = Var(L"t");
    const SymFunction f(new SymGenericFunction(SCName(std::wstring(L"f")), SymFunction()));
    const SymFunction g(new SymGenericFunction(SCName(std::wstring(L"g")), SymFunction()));
    // This function is given by a body and has no name, so applying it must add nothing to the
    // list.
    const SymFunction defined(new SymFunctionBody(Pow(t, SymScalar(2)), t));
    const auto apply = [](const SymFunction& function, const SymScalar& argument) {
        return SymScalar(new FunctionApplication(function, argument));
    };
    // f is applied twice, the second time inside the argument of g, and must still give one entry.
    SymScalar e = apply(f, x) + apply(g, apply(f, x + SymScalar(1))) + apply(defined, x);
    CEStringList names;
    FunctionNameListFunctional collect(names);
    collect.Apply(e);
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_TRUE(names.Contains(L"f"));
    EXPECT_TRUE(names.Contains(L"g"));
}
