/*
 * Supplies the behaviour number leaves share: answering as numeric, splitting off a minus sign,
 * and the checked downcast that lets arithmetic recognise another number.
 */
#include "expr/numbers/RVNumeric.h"

bool RVNumeric::IsNumeric() const
{
    return true;
}

bool RVNumeric::ExtractMinusSign(SymScalar& out) const
{
    if (IsNegative()) {
        out = Negated();
        return true;
    }
    out = Self();
    return false;
}

// The static cast relies on IsNumeric being true for RVNumeric subclasses alone.
const RVNumeric* RVNumeric::AsNumeric(const SymScalar& other)
{
    const RValue* node = other.GetNode();
    return node != nullptr && node->IsNumeric() ? static_cast<const RVNumeric*>(node) : nullptr;
}
