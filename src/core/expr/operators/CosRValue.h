#pragma once
// Node of the cosine (radians).

#include "expr/operators/UnaryRValue.h"

class CosRValue : public UnaryRValue
{
public:
    CosRValue() = default;
    explicit CosRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    // Exact values and symmetries of the sine and cosine.
    SymScalar Simplify() const override;
    // The same function of the argument converted between degrees and radians.
    SymScalar ToRadianForm() const override;
    SymScalar ToDegreeForm() const override;
    SymScalar Derivative(const SymScalar& variable) const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
