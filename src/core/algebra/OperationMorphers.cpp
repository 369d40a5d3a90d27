/*
 * Turns operation nodes into their results. Each Morph first checks the node kind, which is what
 * makes its later casts valid, then works on a rebuilt copy, so that the input can still be handed
 * back when the attempt fails. The morphers are independent of each other; the one for implicit
 * forms also carries a flag that it passes on to the simplifier.
 */
#include "algebra/OperationMorphers.h"

#include "algebra/EquationSolver.h"
#include "algebra/ExpandFunctional.h"
#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/OrderedSymScalarList.h"
#include "expr/operators/SolveRValue.h"
#include "geom/SymParametricCurve.h"

namespace {

bool IsKind(const SymScalar& x, int kind)
{
    return x.GetNode() != nullptr && x.GetNode()->Kind() == kind;
}

} // namespace

bool DoIntegralMorpher::IsApplicable(const SymScalar& x)
{
    return IsKind(x, RValue::kIntegral);
}

SymScalar DoIntegralMorpher::Morph(const SymScalar& x)
{
    if (!IsApplicable(x))
        return x;
    const SymScalar y = RebuiltCopy(x);
    // Borrowed from y, which therefore has to stay unchanged until the new integral has been
    // built.
    const auto* integral = static_cast<const IntegralRValue*>(y.GetNode());
    RecursiveTrigCombineFunctional combine;
    // The integrand is brought together before integration, trigonometric terms first and
    // exponentials second; the other three operands go over unchanged.
    SymScalar f = ApplyStep(integral->GetFirstOperand(), combine);
    f = ExpCombineMorpher().Morph(f);
    const SymScalar combined(integral->NewFromOperands(
        f, integral->GetSecondOperand(), integral->GetThirdOperand(), integral->GetFourthOperand()));
    return static_cast<const IntegralRValue*>(combined.GetNode())->Evaluate();
}

bool PerformSolveMorpher::IsApplicable(const SymScalar& x)
{
    return IsKind(x, RValue::kSolve);
}

SymScalar PerformSolveMorpher::Morph(const SymScalar& x)
{
    if (!IsApplicable(x))
        return x;
    // A rebuilt node starts again from 1: the reference comes from the input.
    const SCReal reference = static_cast<const SolveRValue*>(x.GetNode())->GetStartValue();
    const SymScalar y = RebuiltCopy(x);
    EquationSolver solver(y.GetNode()->GetFirstOperand(), y.GetNode()->GetSecondOperand());
    // The solver must run before a solution can be picked; the reference decides which one is
    // returned when there are several.
    solver.Run();
    return solver.NearestSolution(reference);
}

bool PerformImplicitizationMorpher::IsApplicable(const SymScalar& x)
{
    return IsKind(x, RValue::kImplicitize);
}

SymScalar PerformImplicitizationMorpher::Morph(const SymScalar& x)
{
    if (!IsApplicable(x))
        return x;
    const SymScalar y = RebuiltCopy(x);
    SymScalar px = SimplifyAllLevels(y.GetNode()->GetFirstOperand(), m_assumptions);
    SymScalar py = SimplifyAllLevels(y.GetNode()->GetSecondOperand(), m_assumptions);
    SymScalarList carried;
    // Assumptions are taken off both coordinates so that the curve is built from the bare
    // expressions. They are collected in one list and put back around the result below.
    px = px.SplitAssumptions(carried);
    py = py.SplitAssumptions(carried);
    OrderedSymScalarSet set;
    set.InsertAll(carried);
    SymScalar result;
    if (!SymParametricCurve(px, py, y.GetNode()->GetThirdOperand()).Implicitize(result))
        return x;
    // Without assumptions the equation is returned bare instead of being wrapped with an empty
    // set.
    if (set.GetCount() == 0)
        return result;
    return SymScalar(new RVExpressionWithAssumptions(result, set));
}

bool EvaluateSumsMorpher::IsApplicable(const SymScalar& x)
{
    return IsKind(x, RValue::kUnevaluatedSum);
}

SymScalar EvaluateSumsMorpher::Morph(const SymScalar& x)
{
    if (!IsApplicable(x))
        return x;
    SymScalar y = RebuiltCopy(x);
    AlgebraCancel::CheckCancel();
    ExpandFunctional expand;
    // Operands are expanded before the node itself, so inner sums are dealt with before the outer
    // one.
    y.VisitOperands(expand);
    expand.Visit(y);
    y = SimplifiedCopyOf(y);
    // All or nothing: if any unevaluated sum survives, even a nested one, the partial expansion is
    // dropped and the input returned.
    return y.ContainsType(RValue::kUnevaluatedSum) ? x : y;
}

bool SimplifyEquationMorpher::IsApplicable(const SymScalar& x)
{
    return IsKind(x, RValue::kEqual);
}

SymScalar SimplifyEquationMorpher::Morph(const SymScalar& x)
{
    if (!IsApplicable(x))
        return x;
    const SymScalar y = RebuiltCopy(x);
    // A constant factor can be dropped only against a zero right-hand side; 3ab = 6 would change
    // its meaning if the 3 were removed.
    if (!y.GetNode()->GetSecondOperand().IsZero())
        return x;
    const SymScalar lhs = y.GetNode()->GetFirstOperand().CancelCommonFactor();
    if (!IsKind(lhs, RValue::kProduct))
        return x;
    // Starts from the neutral factor and gathers the non-constant ones, so 3ab = 0 becomes ab = 0.
    // A product without constant factors still yields a new equation node.
    SymScalar kept(1);
    for (SymScalarListIterator it(static_cast<const NaryRValue*>(lhs.GetNode())->GetOperands());
         SymScalar* f = it.NextScalar();)
        if (!f->GetNode()->IsConstant())
            kept = kept * *f;
    return SymScalar(new EqualRValue(kept, SymScalar(0)));
}
