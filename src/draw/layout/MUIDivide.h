#pragma once
// Fraction: numerator over denominator, the narrower one centred, with a bar
// on the axis in the middle of the gap between them.

#include "draw/layout/MUIBinaryObject.h"

class MUIDivide : public MUIBinaryObject
{
public:
    MUIDivide(const MUIObjectRef& numerator, const MUIObjectRef& denominator)
        : MUIBinaryObject(numerator, denominator)
    {
    }

    const MUIObjectRef& GetNumerator() const { return m_first; }
    const MUIObjectRef& GetDenominator() const { return m_second; }

    int GetType() const override { return kMUIDivide; }
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;
};
