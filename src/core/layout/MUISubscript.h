#pragma once
// Base with a lowered script (a subscripted name). The script is measured,
// positioned and drawn one level above the base.

#include "layout/MUISuperscript.h"

class MUISubscript : public MUISuperscript
{
public:
    using MUISuperscript::MUISuperscript;

    int GetType() const override { return kMUISubscript; }
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const override;
    void AlignScript(MUIBox& base, MUIBox& script, int overlap) override;
};
