#pragma once
// Node of the sign (the sign of 0 is 1).

#include "expr/operators/UnaryRValue.h"

class SignumRValue : public UnaryRValue
{
public:
    SignumRValue() = default;
    explicit SignumRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    SymScalar Simplify() const override;
    std::wstring GetMathematicaName() const override;
    std::wstring GetMupadName() const override;
    std::wstring GetDeriveName() const override;
    // -1 when the value is below 0 (kind-aware), else 1.
    static SCReal SignOf(const SCReal& value);

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
