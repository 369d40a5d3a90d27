#pragma once
// The greatest common divisor of two expressions, not yet computed: gcd(a, b).
// It has no numeric value of its own until carried out.

#include "expr/operators/BinaryRValue.h"

class GCDRValue : public BinaryRValue
{
public:
    GCDRValue() = default;
    GCDRValue(SymScalar a0, SymScalar a1) : BinaryRValue(a0, a1) {}

    int Kind() const override;
    // "gcd(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1) const override;
    std::wstring OperatorName() const override;
};
