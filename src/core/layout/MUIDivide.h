#pragma once
// Fraction: numerator over denominator, the narrower one centred, with a bar
// on the axis in the middle of the gap between them.

#include "layout/MUIBinaryObject.h"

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
    // From either side the caret enters the wider part (the denominator when
    // both are equally wide); up and down cross the bar.
    int MoveCursor(MUICursor& cursor, int direction, bool descend) const override;
    // A point within the fraction margin of either side is outside it.
    MUICursor CursorAt(int x, int y) const override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const override;
};
