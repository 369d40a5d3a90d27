/*
 * Declares a leaf without fields of its own, whose answers are all fixed by its type. Numeric
 * evaluation goes through NumericValue, while text export picks the method for the target syntax.
 * GetPiMultiple gives the exact coefficient, so a caller can work with multiples of pi without
 * going through a rounded double.
 */
#pragma once
// The constant pi: constant and non-negative, but not a number node (it never
// folds into exact arithmetic).

#include "expr/core/RValue.h"

class RVPi : public RValue
{
public:
    int KindOf() const override;
    SCReal NumericValue() const override;
    std::wstring GetText(int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    bool GetPiMultiple(std::int16_t* numerator, std::int16_t* denominator) const override;
    int GetSignClass() const override;
    bool IsConstant() const override;
};
