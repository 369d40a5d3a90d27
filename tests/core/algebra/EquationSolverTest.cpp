/*
 * Tests solving an equation for one unknown, and the morphers that carry out solve, implicitize,
 * integral and sum nodes. EquationSolver takes the equation and the unknown, Run collects the
 * solutions, and NearestSolution then picks the one nearest to a reference or, when there is none,
 * answers a solve node that starts from that reference. The morpher tests build such a node by
 * hand, pass it to Morph and check whether a closed result or an unfinished node comes back. Where
 * the written form of a result does not matter, they compare values or use SameFunction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "AlgebraTestSupport.h"
#include "algebra/EquationSolver.h"
#include "algebra/ExpressionMorpher.h"
#include "algebra/OperationMorphers.h"
#include "algebra/SimplifyWithAssumptions.h"
#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/calculus/UnevaluatedSumRValue.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/ExpansionBudget.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/operators/SolveRValue.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

// With the right side left out, an expression alone stands for "expression = 0".
SymScalar Equation(const SymScalar& lhs, const SymScalar& rhs = SymScalar(0))
{
    return SymScalar(new EqualRValue(lhs, rhs));
}

// Run has to come before NearestSolution, which only chooses among the solutions already
// collected. The reference plays no part in Run.
SymScalar Solve(const SymScalar& equation, const SymScalar& unknown, double reference)
{
    EquationSolver solver(equation, unknown);
    solver.Run();
    return solver.NearestSolution(SCReal(reference));
}

double ValueOf(const SymScalar& e)
{
    return CurrentValue(e).x;
}

} // namespace

TEST(EquationSolver, NearestOfTheRootsOfAQuadratic)
{
    const SymScalar x = Var(L"x");
    // The roots are 2 and -2: from 1.5 the distances are 0.5 and 3.5, from -3 they are 5 and 1.
    const SymScalar e = Equation(x * x - SymScalar(4));
    EXPECT_EQ(Text(Solve(e, x, 1.5)), "2");
    EXPECT_EQ(Text(Solve(e, x, -3)), "(-2)");
    // Equally near: the first found wins.
    EquationSolver solver(e, x);
    solver.Run();
    ASSERT_EQ(solver.GetSolutions().GetCount(), 2);
    // Compared with the head of the list instead of a fixed number, so the test does not prescribe
    // which of 2 and -2 is found first.
    EXPECT_DOUBLE_EQ(ValueOf(solver.NearestSolution(SCReal(0))), ValueOf(*solver.GetSolutions().GetFirst()));
}

TEST(EquationSolver, FactorsAndKernelsAreSolvedApart)
{
    const SymScalar x = Var(L"x");
    struct Case
    {
        SymScalar equation;
        double reference;
        double expected;
    };
    // For sin(x) = 1/2 the root π - 0.5236 = 2.618 lies nearer to 3, yet 0.5236 is expected: only
    // the principal value of the inverse is among the solutions. In the quotient, x = -1 makes the
    // denominator zero and is no candidate.
    const Case cases[] = {
        {Equation((x - SymScalar(1)) * (x + SymScalar(2))), 0, 1},
        {Equation((x - SymScalar(1)) * (x + SymScalar(2))), -5, -2},
        {Equation(Sin(x), SymScalar(1) / SymScalar(2)), 3, std::asin(0.5)},
        {Equation(x * Sin(x)), 0.1, 0},
        {Equation((x - SymScalar(1)) / (x + SymScalar(1))), 9, 1},
        {Equation(Exp(x), SymScalar(2)), 0, std::log(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.equation));
        EXPECT_NEAR(ValueOf(Solve(c.equation, x, c.reference)), c.expected, 1e-12);
    }
}

TEST(EquationSolver, WithoutSolutionTheSolveNodeStaysOnTheBranchOfItsReference)
{
    // The node left behind searches numerically from the caller's reference and
    // moves its start to the root it finds; with no root at all the start
    // stays where the caller put it.
    const SymScalar x = Var(L"x");
    // In the first case x stands both inside and outside the sine, the second has the root
    // asinh(1) = 0.8814, and 3 = 5 does not contain the unknown at all.
    const struct
    {
        SymScalar equation;
        double root; // NaN: none
    } cases[] = {{Equation(x + Sin(x)), 0},
                 {Equation(Sinh(x), SymScalar(1)), std::asinh(1.0)},
                 {Equation(SymScalar(3), SymScalar(5)), std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.equation));
        const SymScalar result = Solve(c.equation, x, 0.75);
        ASSERT_EQ(result.GetNode()->Kind(), RValue::kSolve);
        // Compares node addresses: the solve node holds the caller's equation itself, not a
        // rewritten one.
        EXPECT_EQ(result.GetNode()->GetFirstOperand().GetNode(), c.equation.GetNode());
        const double start = static_cast<const SolveRValue*>(result.GetNode())->GetStartValue().x;
        // NaN is unequal even to itself, so the rootless case has to be told apart with isnan.
        if (std::isnan(c.root))
            EXPECT_EQ(start, 0.75);
        else
            EXPECT_NEAR(ValueOf(result), c.root, 1e-3);
    }
    // x = 2 sin(x) has the roots 0 and ±1.8955: the node answered for the
    // reference -1.5 is worth the negative one (from 1 it would be the
    // positive one).
    const SymScalar kept = Solve(Equation(x - SymScalar(2) * Sin(x)), x, -1.5);
    ASSERT_EQ(kept.GetNode()->Kind(), RValue::kSolve);
    EXPECT_NEAR(ValueOf(kept), -1.8955, 1e-3);
}

TEST(EquationSolver, NonRealRootsRankAfterFiniteOnes)
{
    // The roots of x² + 1 come first and have no finite value.
    const SymScalar x = Var(L"x");
    // A NaN distance compares false with everything, so a search that merely replaces its first
    // candidate by a nearer one could get stuck on a root without a finite value.
    const SymScalar e = Equation((x * x + SymScalar(1)) * (x - SymScalar(3)));
    EXPECT_DOUBLE_EQ(ValueOf(Solve(e, x, 0)), 3);
}

TEST(EquationSolver, RootsOfTheDenominatorAreNoSolutions)
{
    const SymScalar x = Var(L"x");
    // The numerator is zero at 1 and -1, but 1 also makes the denominator zero, which leaves one
    // solution.
    const SymScalar e = Equation((x * x - SymScalar(1)) / (x - SymScalar(1)));
    EquationSolver solver(e, x);
    solver.Run();
    ASSERT_EQ(solver.GetSolutions().GetCount(), 1);
    // The reference lies exactly on the excluded point, so 1 would win here if it were still in
    // the list.
    EXPECT_DOUBLE_EQ(ValueOf(solver.NearestSolution(SCReal(1))), -1);

    // No common factor to cancel: the only root of the numerator is a pole.
    const SymScalar pole = Equation((x - SymScalar(1)) / (Exp(x) - Exp(SymScalar(1))));
    EXPECT_EQ(Solve(pole, x, 1).GetNode()->Kind(), RValue::kSolve);
}

TEST(EquationSolver, ExpansionsPastTheirBudgetAbandonTheSolve)
{
    // Brought over a common denominator, each numerator is multiplied out.
    const SymScalar x = Var(L"x");
    // Builds 1/(x+a) + 1/(x+b) + 1/(x+c) + 1/(x+d), whose numerators each become a product of
    // three sums over the common denominator.
    SymScalar sum(0);
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
        sum = sum + SymScalar(1) / (x + Var(name));
    const SymScalar e = Equation(sum);
    std::int64_t spent = 0;
    {
        // The budget is not passed to the solver; it applies to expansions made while the object
        // lives. The braces around each part therefore matter: they close one budget before the
        // next part begins. This first run only measures the cost.
        ExpansionBudget whole(std::numeric_limits<std::int64_t>::max());
        EquationSolver solver(e, x);
        solver.Run();
        spent = whole.Spent();
    }
    // Keeps spent - 1 at one or more, so the run that must fail still has a positive budget.
    ASSERT_GT(spent, 1);
    {
        // The limit is inclusive: a budget of exactly the measured cost is enough, and one unit
        // less is not.
        ExpansionBudget enough(spent);
        EquationSolver solver(e, x);
        EXPECT_NO_THROW(solver.Run());
    }
    {
        // With two budgets open, the tighter inner one must stop the solve although the outer one
        // has plenty left.
        ExpansionBudget outer(std::numeric_limits<std::int64_t>::max());
        ExpansionBudget tooSmall(spent - 1);
        EquationSolver solver(e, x);
        EXPECT_THROW(solver.Run(), AlgebraException);
    }
    // Once the budgets are closed, expansions cost nothing again.
    EquationSolver solver(e, x);
    EXPECT_NO_THROW(solver.Run());
    EXPECT_NO_THROW(ExpansionBudget::Charge(std::numeric_limits<std::int64_t>::max()));
}

TEST(OperationMorphers, SolveNodeIsCarriedOut)
{
    const SymScalar x = Var(L"x");
    const SymScalar node(new SolveRValue(Equation(x * x - SymScalar(4)), x, SCReal(1.5)));
    PerformSolveMorpher solve;
    EXPECT_DOUBLE_EQ(ValueOf(solve.Morph(node)), 2);
    const SymScalar open(new SolveRValue(Equation(x - SymScalar(2) * Sin(x)), x, SCReal(-1.5)));
    const SymScalar kept = solve.Morph(open);
    ASSERT_EQ(kept.GetNode()->Kind(), RValue::kSolve);
    EXPECT_NEAR(ValueOf(kept), -1.8955, 1e-3);
    // sin(x) is at least -1 and x² at least 0, so the left side never falls below 1. There is no
    // real root to move to, and the start stays at -1.
    const SymScalar rootless(new SolveRValue(Equation(Sin(x) + x * x + SymScalar(2)), x, SCReal(-1)));
    const SymScalar stays = solve.Morph(rootless);
    ASSERT_EQ(stays.GetNode()->Kind(), RValue::kSolve);
    EXPECT_EQ(static_cast<const SolveRValue*>(stays.GetNode())->GetStartValue().x, -1);
}

TEST(OperationMorphers, EveryStrategyAnswersANodeOfAnotherKindItself)
{
    const SymScalar x = Var(L"x");
    const SymScalar e = Sin(x) + SymScalar(1);
    DoIntegralMorpher integral;
    PerformSolveMorpher solve;
    PerformImplicitizationMorpher implicitize(true);
    EvaluateSumsMorpher sums;
    SimplifyEquationMorpher equation;
    // Called through the base class, as the point is a contract they share: a node of a foreign
    // kind comes back as the same node, not as an equal copy.
    ExpressionMorpher* all[] = {&integral, &solve, &implicitize, &sums, &equation};
    for (ExpressionMorpher* m : all) {
        EXPECT_EQ(m->Morph(e).GetNode(), e.GetNode());
        EXPECT_FALSE(m->IsApplicable(e));
        EXPECT_FALSE(m->IsExpanding());
    }
}

TEST(OperationMorphers, EquationLosesItsConstantFactors)
{
    const SymScalar x = Var(L"x", 0.5);
    const SymScalar y = Var(L"y", 0.25);
    SimplifyEquationMorpher simplify;
    const SymScalar product = (x - SymScalar(1)) * (x + SymScalar(2));
    const SymScalar scaled = simplify.Morph(Equation(SymScalar(3) * product));
    ASSERT_EQ(scaled.GetNode()->Kind(), RValue::kEqual);
    EXPECT_TRUE(scaled.GetNode()->GetSecondOperand().IsZero());
    // Compared as functions, since the product may come back multiplied out or with its factors in
    // another order.
    EXPECT_TRUE(SameFunction(scaled.GetNode()->GetFirstOperand(), product, {x}));

    // π counts as a constant factor as well, so 2πx = 0 is reduced to x = 0.
    const SymScalar circle = simplify.Morph(Equation(SymScalar(2) * Pi() * x));
    EXPECT_EQ(Text(circle.GetNode()->GetFirstOperand()), "x");

    // x + y = 1 has no constant factor to take out, and the very same node is answered.
    const SymScalar general = Equation(x + y, SymScalar(1));
    EXPECT_EQ(simplify.Morph(general).GetNode(), general.GetNode());
    // Here the factor is shared by the terms: 2x + 4y = 0 becomes x + 2y = 0.
    const SymScalar common = simplify.Morph(Equation(SymScalar(2) * x + SymScalar(4) * y, SymScalar(0)));
    EXPECT_TRUE(SameFunction(common.GetNode()->GetFirstOperand(), x + SymScalar(2) * y, {x, y}));
}

TEST(OperationMorphers, SumThatCannotBeClosedIsAnsweredAsGiven)
{
    const SymScalar k = Var(L"k");
    const SymScalar n = Var(L"n", 4);
    const SymScalar sum(new UnevaluatedSumRValue(Sin(k) / k, k, SymScalar(1), n));
    // n is currently worth 4, but the terms are not simply added up to a number: without a closed
    // form the sum node itself is returned.
    EXPECT_EQ(EvaluateSumsMorpher().Morph(sum).GetNode(), sum.GetNode());
}

TEST(OperationMorphers, IntegralIsClosedOverTheCombinedIntegrand)
{
    // exp(t)·exp(t) = exp(2t): the integral from 0 to b is (exp(2b) - 1)/2.
    const SymScalar t = Var(L"t");
    const SymScalar b = Var(L"b", 0.75);
    const SymScalar integral(new IntegralRValue(Exp(t) * Exp(t), t, SymScalar(0), b));
    const SymScalar result = DoIntegralMorpher().Morph(integral);
    EXPECT_FALSE(result.ContainsType(RValue::kIntegral));
    EXPECT_TRUE(SameFunction(result, (Exp(SymScalar(2) * b) - SymScalar(1)) / SymScalar(2), {b}));
}

TEST(OperationMorphers, SumWithAClosedFormIsEvaluated)
{
    const SymScalar k = Var(L"k");
    const SymScalar n = Var(L"n", 4);
    const SymScalar sum(new UnevaluatedSumRValue(k, k, SymScalar(1), n));
    const SymScalar result = EvaluateSumsMorpher().Morph(sum);
    EXPECT_FALSE(result.ContainsType(RValue::kUnevaluatedSum));
    // The closed form n(n+1)/2 is worth 4·5/2 = 10 at the current n.
    EXPECT_DOUBLE_EQ(ValueOf(result), 10);
}

namespace {

// The implicit equation's value at (X, Y) = (a, b).
double EquationValueAt(const SymScalar& equation, double a, double b)
{
    SymScalar e = equation;
    // Accepts both shapes of an implicit equation: "left = right" is turned into left minus right,
    // and a bare expression is taken as equal to zero. Either way a point on the curve gives 0.
    if (e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    const SymScalar X(std::wstring(L"X"), SCReal(0));
    const SymScalar Y(std::wstring(L"Y"), SCReal(0));
    e = e.GetNode()->Substitute(X, SymScalar(SCReal(a)), 0);
    e = e.GetNode()->Substitute(Y, SymScalar(SCReal(b)), 0);
    return ValueOf(e.GetNode()->SimplifiedCopy());
}

} // namespace

TEST(OperationMorphers, ImplicitizeNodeCarriesTheComponentsAssumptions)
{
    // The current value 2 decides which branches are taken below: both t and t - 1 = 1 are
    // positive there.
    const SymScalar t = Var(L"t", 2);
    const SymScalar parabola(new ImplicitizeRValue(t, t * t, t));
    const SymScalar plain = PerformImplicitizationMorpher(true).Morph(parabola);
    ASSERT_NE(plain.GetNode()->Kind(), RValue::kImplicitize);
    EXPECT_NEAR(EquationValueAt(plain, 3, 9), 0, 1e-9);
    // (3, 8) lies off y = x². Without this check an equation that is zero everywhere would pass
    // too.
    EXPECT_GT(std::abs(EquationValueAt(plain, 3, 8)), 1e-3);

    // sign(t)·t and abs(t - 1) resolve under t > 0 and t - 1 > 0.
    const SymScalar withBranches(new ImplicitizeRValue(Signum(t) * t, Fabs(t - SymScalar(1)), t));
    const SymScalar wrapped = PerformImplicitizationMorpher(true).Morph(withBranches);
    ASSERT_EQ(wrapped.GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    // One assumption comes from each component.
    EXPECT_EQ(static_cast<const RVExpressionWithAssumptions*>(wrapped.GetNode())->GetAssumptions().GetCount(),
              2);
    // Under the assumptions the curve is x = t, y = t - 1, and t = 5 gives the point (5, 4). The
    // equation is the first operand of the wrapping node.
    EXPECT_NEAR(EquationValueAt(wrapped.GetNode()->GetFirstOperand(), 5, 4), 0, 1e-9);
}
