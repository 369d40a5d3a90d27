/*
 * Declares the absolute value as a unary operator that also fixes its sign class, so that code
 * asking for the sign, such as a power with this node as base, sees a non-negative value.
 */
#pragma once
// Node of the absolute value.

#include "expr/operators/UnaryRValue.h"

class FabsRValue : public UnaryRValue
{
public:
    FabsRValue() = default;
    explicit FabsRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar Simplify() const override;
    int GetSignClass() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
