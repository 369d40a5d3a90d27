#pragma once
// The indeterminate value (0 · infinity, infinity - infinity, ...). Every
// arithmetic with it gives it back.

#include "expr/numbers/RVNumeric.h"

class RVIndeterminate : public RVNumeric
{
public:
    int KindOf() const override;
    SCReal NumericValue() const override;
    std::wstring GetText(int digits) const override;
    SymScalar Negated() const override;

    SymScalar Times(const SymScalar& other) const override;
    SymScalar Plus(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;
};
