#pragma once
// A definite integral: operands integrand, variable, lower limit, upper limit.
// Numerically undecided until carried out.

#include "expr/operators/QuaternaryRValue.h"

class IntegralRValue : public QuaternaryRValue
{
public:
    IntegralRValue() = default;
    IntegralRValue(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3) : QuaternaryRValue(a0, a1, a2, a3)
    {
    }

    int Kind() const override;
    // "int(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    // Bound variable and limits in their own elements (bvar, lowlimit, uplimit).
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1, const SCReal& v2,
                         const SCReal& v3) const override;
    std::wstring OperatorName() const override;
};
