#pragma once
// A derivative not yet carried out: diff(expression, variable). Numerically
// undecided until carried out.

#include "expr/operators/BinaryRValue.h"

class DerivativeRValue : public BinaryRValue
{
public:
    DerivativeRValue() = default;
    DerivativeRValue(SymScalar a0, SymScalar a1) : BinaryRValue(a0, a1) {}

    int Kind() const override;
    // "diff(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1) const override;
    std::wstring OperatorName() const override;
};
