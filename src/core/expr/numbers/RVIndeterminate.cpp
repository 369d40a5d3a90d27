/*
 * Makes the indeterminate value absorb arithmetic: negation, sums, products and powers ignore the
 * other operand and return Self(), so even a zero factor or a zero exponent leaves it
 * indeterminate.
 */
#include "expr/numbers/RVIndeterminate.h"

int RVIndeterminate::KindOf() const
{
    return kIndeterminate;
}

SCReal RVIndeterminate::NumericValue() const
{
    return SCReal(SCReal::kIndeterminate);
}

std::wstring RVIndeterminate::GetText(int) const
{
    return L"indeterminate";
}

SymScalar RVIndeterminate::Negated() const
{
    return Self();
}

SymScalar RVIndeterminate::Times(const SymScalar&) const
{
    return Self();
}

SymScalar RVIndeterminate::Plus(const SymScalar&) const
{
    return Self();
}

SymScalar RVIndeterminate::Power(const SymScalar&) const
{
    return Self();
}
