#pragma once
// A sum of a summand over a variable between a lower and an upper limit, kept
// unevaluated: operands summand, variable, lower, upper. Numerically
// undecided until carried out.

#include "expr/operators/QuaternaryRValue.h"

class UnevaluatedSumRValue : public QuaternaryRValue
{
public:
    UnevaluatedSumRValue() = default;
    UnevaluatedSumRValue(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3)
        : QuaternaryRValue(a0, a1, a2, a3)
    {
    }

    int Kind() const override;
    // "sum(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    // Bound variable and limits in their own elements (bvar, lowlimit, uplimit).
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2, SymScalar a3) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1, const SCReal& v2,
                         const SCReal& v3) const override;
    std::wstring OperatorName() const override;
};
