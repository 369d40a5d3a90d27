#pragma once
// An expansion asked for but not yet carried out: expand(x). Its value is the
// operand's.

#include "expr/operators/UnaryRValue.h"

class ExpandRValue : public UnaryRValue
{
public:
    ExpandRValue() = default;
    explicit ExpandRValue(SymScalar a0) : UnaryRValue(a0) {}

    int Kind() const override;
    // "expand(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    RValue* NewFromOperands(SymScalar a0) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
