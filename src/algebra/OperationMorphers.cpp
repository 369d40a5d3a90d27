/*
 * Strategies that carry out one operation node each: an integral, a solve, an implicitization, an
 * unevaluated sum or an equation with zero on the right. Each first checks the node's kind and
 * hands back its input when it does not apply. The work is done on a rebuilt copy, which keeps the
 * caller's tree unchanged. Shared helpers split off assumptions and pull common factors out of
 * sums.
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

namespace {

bool IsKind(const SymScalar& x, int kind)
{
    // An empty handle has no kind and answers false, so the applicability tests built on this can
    // take one.
    return x.GetNode() != nullptr && x.GetNode()->Kind() == kind;
}

// An expression with assumptions gives its expression and adds its
// assumptions to the set; any other expression is kept as it is.
SymScalar SplitAssumptions(const SymScalar& e, OrderedSymScalarSet& set)
{
    if (!IsKind(e, RValue::kExpressionWithAssumptions))
        return e;
    const auto* wrapper = static_cast<const RVExpressionWithAssumptions*>(e.GetNode());
    set.InsertAll(wrapper->GetAssumptions());
    return wrapper->GetFirstOperand();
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
    // This pointer looks into y's node, so y must stay alive until the new integral has been made
    // from the remaining operands.
    const auto* integral = static_cast<const IntegralRValue*>(y.GetNode());
    RecursiveTrigCombineFunctional combine;
    SymScalar f = ApplyStep(integral->GetFirstOperand(), combine);
    f = ExpCombineMorpher().Morph(f);
    // The integral over the combined integrand; it is closed by the node's
    // own evaluation where an antiderivative is known.
    return SymScalar(integral->NewFromOperands(f, integral->GetSecondOperand(), integral->GetThirdOperand(),
                                               integral->GetFourthOperand()));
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
    // The solver has to run before it is asked for a solution; the start value read from the input
    // then picks one when there are several.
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
    // Both coordinates share one set, so the assumptions met while simplifying either of them end
    // up together on the final result.
    OrderedSymScalarSet set;
    px = SplitAssumptions(px, set);
    py = SplitAssumptions(py, set);
    SymScalar result;
    if (!ImplicitizeParametricCurve(px, py, y.GetNode()->GetThirdOperand(), result))
        return x;
    // Without assumptions the bare result is returned, which avoids a wrapper around an empty set.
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
    // Operands are expanded before the node itself, so that the outer sum is expanded over
    // operands already in expanded form.
    y.VisitOperands(expand);
    expand.Visit(y);
    y = SimplifiedCopyOf(y);
    // All or nothing: if any unevaluated sum is left, even a nested one, the partial expansion is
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
    // Constant factors can be dropped from one side alone only because the other side is zero; any
    // other right side leaves the equation as it was.
    if (!y.GetNode()->GetSecondOperand().IsZero())
        return x;
    const SymScalar lhs = FactorOutCommonFactor(y.GetNode()->GetFirstOperand());
    if (!IsKind(lhs, RValue::kProduct))
        return x;
    // Starting from 1, the non-constant factors are multiplied up again. A left side of 2 * (x +
    // y) skips the 2 and gives x + y = 0.
    SymScalar kept(1);
    for (SymScalarListIterator it(static_cast<const NaryRValue*>(lhs.GetNode())->GetOperands());
         SymScalar* f = it.NextScalar();)
        if (!f->GetNode()->IsConstant())
            kept = kept * *f;
    return SymScalar(new EqualRValue(kept, SymScalar(0)));
}

SymScalar FactorOutCommonFactor(const SymScalar& e)
{
    if (!IsKind(e, RValue::kSum))
        return e;
    const SymScalar c = static_cast<const NaryRValue*>(e.GetNode())->CommonFactorOfOperands();
    // Taking out 1 or -1 would not make the terms any simpler, so the sum is kept.
    if (c.IsOne() || c.GetNode()->IsMinusOne())
        return e;
    // The sum is divided by c and multiplied by it again, so its value is unchanged: with c = 3,
    // 3*x + 3*y has the quotient x + y and becomes 3 * (x + y). The quotient is expanded before c
    // is put back, so c itself is not spread over the terms by that expansion.
    SymScalar quotient = SimplifiedCopyOf(e / c);
    quotient.Rebuild();
    return SimplifiedCopyOf(c * quotient.Expand());
}

bool ImplicitizeParametricCurve(const SymScalar&, const SymScalar&, const SymScalar&, SymScalar&)
{
    // No curve elimination is available in this build: the node stays.
    return false;
}
