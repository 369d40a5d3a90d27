#pragma once
// Sum with limits: a column of upper limit, sign and lower limit, then the
// summand. The limits are measured and drawn one level above the sum.

#include "layout/MUITernaryObject.h"

class MUISummation : public MUITernaryObject
{
public:
    using MUITernaryObject::MUITernaryObject;

    int GetType() const override { return kMUISummation; }
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

    virtual int GetSignHeight(int level);
    // Draws the sign at (x, y), centred in width when it is narrower.
    virtual void DrawSign(int x, int y, int width);

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& upper, const MUIObjectRef& lower,
                           const MUIObjectRef& body) const override;
    // Linear and markup forms differ only in the operator's name and sign.
    virtual const wchar_t* LinearName() const { return L"sum"; }
    virtual const wchar_t* SignMarkup() const;
};
