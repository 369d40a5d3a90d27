/*
 * Helpers for symbolic calculus: splitting a linear argument, testing whether an operand still
 * needs expanding, applying a rule to each term of a sum, and numerical integration.
 */
#include "expr/calculus/CalculusSupport.h"

#include "algebra/Polynomial.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"

namespace calculus_support {

void Coefficients(const SymScalar& u, const SymScalar& x, SymScalar& p, SymScalar& q)
{
    // For u = 3x + 5 this gives p = 3 and q = 5; terms of higher degree would be dropped silently.
    const Polynomial polynomial(u, x);
    p = polynomial.Coefficient(1);
    q = polynomial.Coefficient(0);
}

bool IsOperandExpanded(const RValue* operand)
{
    switch (operand->Kind()) {
    case RValue::kSum:
        return false;
    case RValue::kProduct:
    case RValue::kPower:
        return !operand->IsExpandable();
    default:
        return true;
    }
}

SymScalar OverTerms(const SymScalar& operand, const SymScalar& empty,
                    const std::function<SymScalar(const SymScalar&)>& term)
{
    // The cast below relies on this check; for any other kind the caller gets its own fallback
    // back.
    if (operand.GetNode()->Kind() != RValue::kSum)
        return empty;
    SymScalar total(0);
    SymScalarListIterator it(static_cast<const NaryRValue*>(operand.GetNode())->GetOperands());
    for (SymScalar* t = it.FirstScalar(); t != nullptr; t = it.NextScalar())
        total += term(*t);
    return total.GetNode()->Simplify();
}

SCReal Simpson(const SymScalar& f, const SymScalar& x, const SCReal& a, const SCReal& b, int intervals)
{
    // The number of intervals must be even and at least 2. With 4, the loop runs once and gives
    // weights 4 and 2 to a+h and a+2h; the lines after it add 4 for a+3h and 1 for b.
    const SCReal h = (b - a) * SCReal(1.0 / intervals);
    SCReal sum = f.ValueAt(x, a);
    SCReal t = a;
    for (int i = 0; i < intervals / 2 - 1; ++i) {
        t += h;
        sum += SCReal(4.0) * f.ValueAt(x, t);
        t += h;
        sum += SCReal(2.0) * f.ValueAt(x, t);
    }
    t += h;
    sum += SCReal(4.0) * f.ValueAt(x, t);
    sum += f.ValueAt(x, b);
    ++EvaluationCounter;
    return sum * h * SCReal(1.0 / 3.0);
}

} // namespace calculus_support
