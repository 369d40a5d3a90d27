#pragma once
// The angle of the point (x, y): first operand the ordinate y, second the
// abscissa x. Its value is atan2(y, x), always finite.

#include "expr/operators/BinaryRValue.h"

class ATan2RValue : public BinaryRValue
{
public:
    ATan2RValue() = default;
    ATan2RValue(SymScalar y, SymScalar x) : BinaryRValue(y, x) {}

    int Kind() const override;
    // "arctan((y)/(x))" in every text syntax (the others fall back to it).
    std::wstring GetText(int digits) const override;
    // "<apply><arctan/>" y x "</apply>": two operands, so that the quadrant
    // survives a round trip.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // "arctan" and the fraction y over x in parentheses.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    RValue* NewFromOperands(SymScalar y, SymScalar x) const override;
    SCReal CombineValues(const SCReal& y, const SCReal& x) const override;
};
