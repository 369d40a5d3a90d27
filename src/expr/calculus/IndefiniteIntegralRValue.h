#pragma once
// An indefinite integral not yet carried out: int(integrand, variable).
// Numerically undecided until carried out.

#include "expr/operators/BinaryRValue.h"

class IndefiniteIntegralRValue : public BinaryRValue
{
public:
    IndefiniteIntegralRValue() = default;
    IndefiniteIntegralRValue(SymScalar a0, SymScalar a1) : BinaryRValue(a0, a1) {}

    int Kind() const override;
    // "int(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    // Bound variable and limits in their own elements (bvar, lowlimit, uplimit).
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1) const override;
    std::wstring OperatorName() const override;
};
