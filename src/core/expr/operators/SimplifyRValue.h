#pragma once
// The command simplify(x): simplifying it simplifies the operand in full.
// Its value is the operand's.

#include "expr/operators/UnaryRValue.h"

class SimplifyRValue : public UnaryRValue
{
public:
    SimplifyRValue() = default;
    explicit SimplifyRValue(SymScalar a0) : UnaryRValue(a0) {}

    int KindOf() const override;
    // simplify of the operand's derivative.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The operand simplified in full, by every simplification level.
    SymScalar Simplify() const override;
    RValue* NewFromOperands(SymScalar a0) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
