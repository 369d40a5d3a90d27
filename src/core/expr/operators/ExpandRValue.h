#pragma once
// The command expand(x): simplifying it multiplies the operand out. Its value
// is the operand's.

#include "expr/operators/UnaryRValue.h"

class ExpandRValue : public UnaryRValue
{
public:
    ExpandRValue() = default;
    explicit ExpandRValue(SymScalar a0) : UnaryRValue(a0) {}

    int KindOf() const override;
    // expand of the operand's derivative.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The operand expanded (SymScalar::Expand, which also leaves the expanded
    // form in the operand handle). Throws AlgebraException beyond 20000
    // operands.
    SymScalar Simplify() const override;
    RValue* NewFromOperands(SymScalar a0) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
