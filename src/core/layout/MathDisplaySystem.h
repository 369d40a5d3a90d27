#pragma once
// The interface through which formula layouts (the MUIObject family) measure
// text and draw every glyph and stroke. Layout objects never touch a drawing
// surface themselves; whoever lays out or draws a formula first makes its own
// display system current with SetCurrent.
//
// All sizes and coordinates are device pixels. `level` is the script level:
// 0 for the main formula, one more inside each script or limit. Operations
// whose default does nothing leave their out arguments untouched, so callers
// initialise them.

#include <string>

class MathDisplaySystem
{
public:
    virtual ~MathDisplaySystem() = default;

    // Extent of the first n characters of text (all of it when shorter, none
    // when n <= 0); used for caret positions inside a text run.
    virtual void GetTextPrefixExtent(const std::wstring& text, int n, int level, int& width, int& height);
    virtual void GetTextExtent(const std::wstring& text, int level, int& width, int& height);
    virtual int GetFractionGap(int level);
    virtual int GetFractionSideGap(int level);
    // Side strip of a fraction that hit testing counts as outside it.
    virtual int GetFractionMargin(int level);
    // Overlap of a superscript or subscript with its base.
    virtual int GetScriptShift(int level);
    virtual int GetArrayRowGap(int level);
    virtual int GetArrayColumnGap(int level);
    virtual int GetSumSignHeight(int level);
    virtual int GetIntegralSignHeight(int level);
    // Box of a square root around content of the given size: where the content
    // sits inside it and the total size.
    virtual void GetRadicalExtent(int level, int contentWidth, int contentHeight, int& contentX,
                                  int& contentY, int& width, int& height);
    virtual void GetParenthesisExtent(int level, int contentWidth, int contentHeight, int& width,
                                      int& height);
    virtual void GetBraceExtent(int level, int contentWidth, int contentHeight, int& width, int& height);
    virtual void GetAbsBarExtent(int level, int contentWidth, int contentHeight, int& width, int& height);
    // Size of an empty slot (a text run without characters).
    virtual void GetPlaceholderExtent(int level, int& width, int& height);

    virtual void DrawText(const std::wstring& text, int level, int x, int y);
    virtual void DrawFractionBar(int level, int x1, int x2, int y);
    virtual void DrawLeftParenthesis(int level, int x, int y, int width, int height);
    virtual void DrawRightParenthesis(int level, int x, int y, int width, int height);
    virtual void DrawLeftBrace(int level, int x, int y, int width, int height);
    virtual void DrawRightBrace(int level, int x, int y, int width, int height);
    virtual void DrawAbsBar(int level, int x, int y, int height);
    virtual void DrawRadical(int level, int x, int y, int width, int height);
    virtual void DrawPlaceholder(int x, int y, int width, int height);
    virtual void DrawSumSign(int x, int y, int width);
    virtual void DrawIntegralSign(int x, int y, int width);
    virtual void DrawCaret(int x, int top, int bottom);
    virtual void DrawSelection(int left, int top, int right, int bottom);
    // Hiding draws again: implementations that draw caret and selection
    // inverted remove them that way.
    virtual void HideCaret(int x, int top, int bottom);
    virtual void HideSelection(int left, int top, int right, int bottom);
    virtual void MoveCaret(int oldX, int oldTop, int oldBottom, int newX, int newTop, int newBottom);
    virtual void MoveSelection(int oldLeft, int oldTop, int oldRight, int oldBottom, int newLeft, int newTop,
                               int newRight, int newBottom);

    // The program-wide current display system. It is a plain global used on
    // the GUI thread only; setting it is not undone when a job ends.
    static void SetCurrent(MathDisplaySystem* system);
    // Never null: with nothing set, a display system with only the defaults
    // answers (text measures nothing, nothing is drawn).
    static MathDisplaySystem& GetCurrent();
};
