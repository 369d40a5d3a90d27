#pragma once
// The angle of the point (x, y): first operand the ordinate y, second the
// abscissa x. Its value is atan2(y, x), always finite.

#include "expr/operators/BinaryRValue.h"

class ATan2RValue : public BinaryRValue
{
public:
    ATan2RValue() = default;
    ATan2RValue(SymScalar y, SymScalar x) : BinaryRValue(y, x) {}

    int KindOf() const override;
    // Each syntax's own two-argument form, so that the quadrant is kept:
    // "arctan(y,x)" (read back by the algebra parser), ArcTan[x,y],
    // Math.atan2(y,x), arctan(y,x), arg(x,y), atan(y,x), atan2(y,x) and the
    // TI-Nspire polar-angle function of (x,y).
    std::wstring GetText(int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    // "<apply><arctan/>" y x "</apply>": two operands, so that the quadrant
    // survives a round trip.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The form of GetMathMLText, appended.
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override
    {
        RValue::AppendMathMLText(out, options);
    }
    SymScalar Derivative(const SymScalar& variable) const override;
    // Real operands give a real; operands whose forms tell the quadrant give
    // a one-argument arc tangent corrected by that quadrant; any other node
    // stays a two-argument arc tangent, right in every quadrant.
    SymScalar Simplify() const override;
    SymScalar ToRadianForm() const override;
    SymScalar ToDegreeForm() const override;
    // "arctan" and the fraction y over x in parentheses.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    RValue* NewFromOperands(SymScalar y, SymScalar x) const override;
    SCReal CombineValues(const SCReal& y, const SCReal& x) const override;
};
