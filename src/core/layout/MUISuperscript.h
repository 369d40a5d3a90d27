#pragma once
// Base with a raised script (a power). The script is measured, positioned and
// drawn one level above the base.

#include "layout/MUIBinaryObject.h"

class MUISuperscript : public MUIBinaryObject
{
public:
    MUISuperscript(const MUIObjectRef& base, const MUIObjectRef& script) : MUIBinaryObject(base, script) {}

    const MUIObjectRef& GetBase() const { return m_first; }
    const MUIObjectRef& GetScript() const { return m_second; }

    int GetType() const override { return kMUISuperscript; }
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const override;
    int SecondLevel(int level) const override { return level + 1; }
    // Places the script vertically against the base; the row placement is
    // shared with the subscript.
    virtual void AlignScript(MUIBox& base, MUIBox& script, int overlap);
};
