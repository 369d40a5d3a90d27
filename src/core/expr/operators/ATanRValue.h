/*
 * Declares a one-operand node that supplies the arc tangent's value, derivative, simplification
 * and names, and leaves the rest to its base class.
 */
#pragma once
// Node of the arc tangent.

#include "expr/operators/UnaryRValue.h"

class ATanRValue : public UnaryRValue
{
public:
    ATanRValue() = default;
    explicit ATanRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    // Returns a real for a real operand, an exact angle where one is known, and otherwise an arc
    // tangent.
    SymScalar Simplify() const override;
    // The angle that the node answers converted between radians and degrees.
    SymScalar ToRadianForm() const override;
    SymScalar ToDegreeForm() const override;
    // With u the operand, the result is u' / (1 + u²).
    SymScalar Derivative(const SymScalar& variable) const override;
    std::wstring GetMathematicaName() const override;
    std::wstring GetJavaName() const override;
    std::wstring GetMaximaName() const override;
    std::wstring GetNspireName() const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
