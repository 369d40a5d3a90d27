#pragma once
// Square root: the radical sign drawn around the radicand.

#include "layout/MUIUnaryObject.h"

class MUISqrt : public MUIUnaryObject
{
public:
    using MUIUnaryObject::MUIUnaryObject;

    int GetType() const override { return kMUISqrt; }
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& child) const override;

private:
    // Where the radicand sits inside the root's box, from the radical geometry.
    int m_contentX = 0;
    int m_contentY = 0;
};
