/*
 * Rewrites a sum raised to a fraction above 1 as an expanded whole power times a fractional root,
 * replacing the handle in place; other nodes stay untouched.
 */
#include "algebra/ExpandFractionalPowersFunctional.h"

#include <cstdint>

#include "expr/core/RValue.h"
#include "expr/numbers/RVRational.h"

void ExpandFractionalPowersFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kPower)
        return;
    const SymScalar s = node->GetFirstOperand();
    const SymScalar r = node->GetSecondOperand();
    if (s.GetNode()->Kind() != RValue::kSum || r.GetNode()->Kind() != RValue::kRational)
        return;
    std::int16_t p = 0;
    std::int16_t q = 0;
    if (!static_cast<const RVRational*>(r.GetNode())->GetSmallFraction(&p, &q) || q >= p)
        return;
    // For (a + b)^(7/3), p = 7 and q = 3 give whole = 2 and rest = 1, so the result is the
    // expanded square times (a + b)^(1/3).
    const std::int16_t whole = static_cast<std::int16_t>(p / q);
    const std::int16_t rest = static_cast<std::int16_t>(p % q);
    const SymScalar wholePower = Pow(s, SymScalar(whole));
    const SymScalar expansion = wholePower.GetNode()->ExpandNode();
    SymScalar root = s;
    root.Rebuild();
    const SymScalar fractional = Pow(root, SymScalar(new RVRational(rest, q)));
    handle = fractional.GetNode()->MultiplyBy(expansion);
}
