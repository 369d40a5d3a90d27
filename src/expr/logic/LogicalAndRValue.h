#pragma once
// Conjunction and disjunction of two conditions, left first. Numerically 1
// when both (either) operand values are exactly 1, else 0.

#include "expr/operators/BinaryRValue.h"

class LogicalAndRValue : public BinaryRValue
{
public:
    LogicalAndRValue() = default;
    LogicalAndRValue(SymScalar left, SymScalar right) : BinaryRValue(left, right) {}

    int Kind() const override;
    // "(" L ") and (" R ")"
    std::wstring GetText(int digits) const override;
    bool IsCondition() const override;
    RValue* NewFromOperands(SymScalar left, SymScalar right) const override;
    SCReal CombineValues(const SCReal& left, const SCReal& right) const override;
    std::wstring OperatorName() const override;
};

class LogicalOrRValue : public BinaryRValue
{
public:
    LogicalOrRValue() = default;
    LogicalOrRValue(SymScalar left, SymScalar right) : BinaryRValue(left, right) {}

    int Kind() const override;
    // "(" L ") or (" R ")"
    std::wstring GetText(int digits) const override;
    bool IsCondition() const override;
    RValue* NewFromOperands(SymScalar left, SymScalar right) const override;
    SCReal CombineValues(const SCReal& left, const SCReal& right) const override;
    std::wstring OperatorName() const override;
};
