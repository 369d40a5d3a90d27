#pragma once
// A text run of a formula: a number, a name or an operator sign. A run
// without characters is an empty slot: it measures and draws as the display
// system's placeholder, so that an empty numerator or script stays visible.

#include <string>

#include "draw/layout/MUIObject.h"

class MUIString : public MUIObject
{
public:
    explicit MUIString(std::wstring text = std::wstring());
    // A new text run, held by the returned reference.
    static MUIObjectRef CreateFromText(const std::wstring& text);

    const std::wstring& GetText() const { return m_text; }

    int GetType() const override { return kMUIString; }
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    MUIObjectRef AppendString(const MUIObjectRef& run) const override;
    MUIObjectRef PrependString(const MUIObjectRef& run) const override;
    MUIObjectRef Parenthesize() const override;
    int GetLength() const override;
    MUIObjectRef Concat(const MUIObjectRef& other) const override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;
    bool IsEmpty() const override { return m_text.empty(); }

private:
    std::wstring m_text;
};

// The text of ref when it holds a text run; null otherwise.
const std::wstring* MUIRunText(const MUIObjectRef& ref);
