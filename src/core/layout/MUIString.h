#pragma once
// A text run of a formula: a number, a name or an operator sign. A run
// without characters is an empty slot: it measures and draws as the display
// system's placeholder, so that an empty numerator or script stays visible.

#include <string>

#include "layout/MUIObject.h"

class MUIString : public MUIObject
{
public:
    explicit MUIString(std::wstring text = std::wstring());
    // A new text run, held by the returned reference.
    static MUIObjectRef CreateFromText(const std::wstring& text);

    const std::wstring& GetText() const { return m_text; }

    int GetType() const override { return kMUIString; }
    MUIObjectRef Left(int position) const override;
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    MUIObjectRef AppendString(const MUIObjectRef& run) const override;
    MUIObjectRef PrependString(const MUIObjectRef& run) const override;
    MUIObjectRef Parenthesize() const override;
    MUICursor CursorAt(int x, int y) const override;
    void GetCursorPosition(int position, int& x, int& y) const override;
    int GetLength() const override;
    MUIObjectRef Concat(const MUIObjectRef& other) const override;
    MUIObjectRef Right(int position) const override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;
    bool IsEmpty() const override { return m_text.empty(); }

private:
    // Caret x of position p (0 < p < length) from the display system's width
    // of the first p characters, at the level of the last SetPosition.
    int CaretX(int position) const;

    std::wstring m_text;
};

// The text of ref when it holds a text run; null otherwise.
const std::wstring* MUIRunText(const MUIObjectRef& ref);
