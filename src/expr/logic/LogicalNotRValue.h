#pragma once
// Negation of one condition: numerically 1 when the operand's value is exactly
// 0, else 0.

#include "expr/operators/UnaryRValue.h"

class LogicalNotRValue : public UnaryRValue
{
public:
    LogicalNotRValue() = default;
    explicit LogicalNotRValue(SymScalar operand) : UnaryRValue(operand) {}

    int Kind() const override;
    // " not (" X ")"
    std::wstring GetText(int digits) const override;
    bool IsCondition() const override;
    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& operand) const override;
    std::wstring GetMathMLName() const override;
};
