/*
 * Replaces each matching function by a rational expression in the tangent of half its own
 * argument, then simplifies it. Functions of other arguments stay untouched.
 */
#include "algebra/SpecificAngleTanHalfAngleSubstitutionFunctional.h"

#include "expr/core/RValue.h"

void SpecificAngleTanHalfAngleSubstitutionFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    const int kind = node->Kind();
    if (kind != RValue::kSin && kind != RValue::kCos && kind != RValue::kSinh && kind != RValue::kCosh)
        return;
    const SymScalar u = node->GetFirstOperand();
    if (!u.Contains(m_angle))
        return;
    // The whole argument is halved, not the angle: sin(3a) is written in tan(3a/2), so sin(a) and
    // sin(3a) get different tangents.
    const SymScalar half = u / SymScalar(2);
    const bool hyperbolic = kind == RValue::kSinh || kind == RValue::kCosh;
    const SymScalar t = hyperbolic ? Tanh(half) : Tan(half);
    const SymScalar t2 = Pow(t, SymScalar(2));
    SymScalar replacement;
    switch (kind) {
    case RValue::kSin:
        replacement = SymScalar(2) * t / (SymScalar(1) + t2);
        break;
    case RValue::kCos:
        replacement = (SymScalar(1) - t2) / (SymScalar(1) + t2);
        break;
    case RValue::kSinh:
        replacement = SymScalar(2) * t / (SymScalar(1) - t2);
        break;
    // Only cosh arrives here, because the test at the top lets just four kinds through.
    default:
        replacement = (SymScalar(1) + t2) / (SymScalar(1) - t2);
        break;
    }
    handle = replacement.GetNode()->SimplifiedCopy();
}
