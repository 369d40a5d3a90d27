/*
 * Rewrites powers of one function, chosen by m_kind as sine, cosine, sinh or otherwise cosh,
 * through the identity that links its square to its partner's. Visit splits an exponent n into n /
 * 2 squares and at most one single factor: sin(x)^5 becomes (1 - cos(x)^2)^2 · sin(x).
 */
#include "algebra/SinSquaredRemovalFunctional.h"

#include "expr/core/RValue.h"
#include "expr/numbers/RVInteger.h"

namespace {

// The square of f = fn(x) written in the other function of the pair.
SymScalar SquareReplacement(int kind, const SymScalar& x)
{
    switch (kind) {
    case RValue::kSin:
        return SymScalar(1) - Pow(Cos(x), SymScalar(2));
    case RValue::kCos:
        return SymScalar(1) - Pow(Sin(x), SymScalar(2));
    case RValue::kSinh:
        return SymScalar(-1) + Pow(Cosh(x), SymScalar(2));
    default:
        return SymScalar(1) + Pow(Sinh(x), SymScalar(2));
    }
}

} // namespace

void SinSquaredRemovalFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kPower)
        return;
    const SymScalar f = node->GetFirstOperand();
    const SymScalar e = node->GetSecondOperand();
    if (f.GetNode()->Kind() != m_kind || e.GetNode()->Kind() != RValue::kInteger ||
        !e.GetNode()->IsSmallInteger())
        return;
    // The small-integer test above has to come first, so that the value fits a short.
    const int value = static_cast<const RVInteger*>(e.GetNode())->GetValue().ToShort();
    const int n = value < 0 ? -value : value;
    if (n < 2)
        return;
    SymScalar p = SquareReplacement(m_kind, f.GetNode()->GetFirstOperand());
    if (n / 2 > 1)
        p = Pow(p, SymScalar(n / 2));
    if (n % 2 == 1)
        p = p * f;
    // A negative exponent is worked out by its size and inverted at the end: sin(x)^-2 becomes (1
    // - cos(x)^2)^-1.
    if (value < 0)
        p = Pow(p, SymScalar(-1));
    handle = p.GetNode()->SimplifiedCopy();
}
