#pragma once

#include <string>

#include <wx/font.h>
#include <wx/string.h>

#include "layout/MathDisplaySystem.h"

class vqDC;
struct vqMath2DStyle;

// The formula display system of the drawing surface: formula layouts measure
// and draw through it on a drawing context, in the style's font scaled for
// each script level. Strokes go through the context's device primitives, so a
// formula drawn while the context records leaves shapes for picking (the
// parentheses excepted). Lives for one job next to the context and the style;
// owns neither. A null context gives metrics of 0 and draws nothing.
class vqMath2D : public MathDisplaySystem
{
public:
    vqMath2D(vqDC* dc, const vqMath2DStyle* style);

    void GetTextExtent(const std::wstring& text, int level, int& width, int& height) override;
    int GetFractionGap(int level) override;
    int GetFractionSideGap(int level) override;
    int GetScriptShift(int level) override;
    int GetSumSignHeight(int level) override;
    int GetIntegralSignHeight(int level) override;
    void GetRadicalExtent(int level, int contentWidth, int contentHeight, int& contentX, int& contentY,
                          int& width, int& height) override;
    void GetParenthesisExtent(int level, int contentWidth, int contentHeight, int& width,
                              int& height) override;
    void GetAbsBarExtent(int level, int contentWidth, int contentHeight, int& width, int& height) override;

    void DrawText(const std::wstring& text, int level, int x, int y) override;
    void DrawFractionBar(int level, int x1, int x2, int y) override;
    void DrawLeftParenthesis(int level, int x, int y, int width, int height) override;
    void DrawRightParenthesis(int level, int x, int y, int width, int height) override;
    void DrawAbsBar(int level, int x, int y, int height) override;
    void DrawRadical(int level, int x, int y, int width, int height) override;
    void DrawPlaceholder(int x, int y, int width, int height) override;
    void DrawSumSign(int x, int y, int width) override;
    void DrawIntegralSign(int x, int y, int width) override;
    void DrawCaret(int x, int top, int bottom) override;
    void DrawSelection(int left, int top, int right, int bottom) override;

    // Selects the style's font scaled for the script level: 0.75 at level 1,
    // 0.55 at level 2, 0.5 from level 3 on, never below 1 point.
    void SetLevelFont(int level);
    // The style's font at twice its size, for the summation and integral signs.
    void SetSignFont();

    vqDC* GetDC() const { return m_dc; }

    bool IsCaretShown() const { return m_caretShown; }
    void SetCaretShown(bool shown) { m_caretShown = shown; }

private:
    void ComputeMetrics();
    int SignHeight(wchar_t sign);
    void DrawSign(wchar_t sign, int x, int y, int width);

    // Layout metrics in pixels, from the character size of the level-0 font.
    int m_fractionGap = 0;
    int m_fractionSideGap = 0;
    int m_fractionBarInset = 0;
    int m_leftParenthesisInset = 0;
    int m_parenthesisWidth = 0;
    int m_parenthesisExtraHeight = 0;
    int m_scriptShift = 0;
    int m_radicalStroke = 0;
    int m_radicalTick = 0;
    int m_radicalLeft = 0;
    int m_radicalRightGap = 0;
    int m_radicalTop = 0;
    int m_radicalTopGap = 0;

    vqDC* m_dc;
    const wxFont* m_font;
    // The level font last selected and the key of its glyph sizes; level -1
    // after the sign font.
    wxFont m_levelFont;
    int m_fontLevel = -1;
    std::wstring m_fontKey;
    bool m_caretShown = true;
};
