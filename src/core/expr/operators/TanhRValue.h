/*
 * Declares only what sets tanh apart from other one-operand nodes; UnaryRValue does the storage,
 * copying and text output and calls back into these overrides.
 */
#pragma once
// Node of the hyperbolic tangent.

#include "expr/operators/UnaryRValue.h"

class TanhRValue : public UnaryRValue
{
public:
    // Leaves the operand at integer 0 until Read fills it.
    TanhRValue() = default;
    explicit TanhRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    SymScalar Derivative(const SymScalar& variable) const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
