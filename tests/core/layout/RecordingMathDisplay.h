#pragma once
// Display system with fixed metrics that records every draw call as a line of
// text, for checking layouts without a drawing surface.
//
// Text: each character is 8 px wide and 12 px high at level 0, 6 x 9 at
// level 1 and 4 x 6 from level 2 on. Fences: parentheses 4 px wide, bars 3 px,
// both 2 px taller than the content. Radical: content at (7, 2), total size
// content + (9, 3). Every other metric keeps the interface's default.
// Caret and highlight calls are recorded too ("caret", "hidecaret",
// "selection", "hideselection"), so that the editor's erasing and drawing can
// be counted.

#include <algorithm>
#include <string>
#include <vector>

#include "layout/MathDisplaySystem.h"

class RecordingMathDisplay : public MathDisplaySystem
{
public:
    static int CharWidth(int level) { return 8 - 2 * std::clamp(level, 0, 2); }
    static int CharHeight(int level) { return 12 - 3 * std::clamp(level, 0, 2); }

    void GetTextExtent(const std::wstring& text, int level, int& width, int& height) override
    {
        width = CharWidth(level) * static_cast<int>(text.size());
        height = CharHeight(level);
    }
    void GetRadicalExtent(int, int contentWidth, int contentHeight, int& contentX, int& contentY, int& width,
                          int& height) override
    {
        contentX = 7;
        contentY = 2;
        width = contentWidth + 9;
        height = contentHeight + 3;
    }
    void GetParenthesisExtent(int, int, int contentHeight, int& width, int& height) override
    {
        width = 4;
        height = contentHeight + 2;
    }
    void GetAbsBarExtent(int, int, int contentHeight, int& width, int& height) override
    {
        width = 3;
        height = contentHeight + 2;
    }

    void DrawText(const std::wstring& text, int level, int x, int y) override
    {
        Record("text " + Narrow(text) + " L" + std::to_string(level) + At(x, y));
    }
    void DrawFractionBar(int level, int x1, int x2, int y) override
    {
        Record("bar L" + std::to_string(level) + " " + std::to_string(x1) + ".." + std::to_string(x2) + " y" +
               std::to_string(y));
    }
    void DrawLeftParenthesis(int, int x, int y, int w, int h) override
    {
        Record("lparen" + Rect(x, y, w, h));
    }
    void DrawRightParenthesis(int, int x, int y, int w, int h) override
    {
        Record("rparen" + Rect(x, y, w, h));
    }
    void DrawLeftBrace(int, int x, int y, int w, int h) override { Record("lbrace" + Rect(x, y, w, h)); }
    void DrawAbsBar(int, int x, int y, int h) override
    {
        Record("absbar" + At(x, y) + " h" + std::to_string(h));
    }
    void DrawRadical(int, int x, int y, int w, int h) override { Record("radical" + Rect(x, y, w, h)); }
    void DrawPlaceholder(int x, int y, int w, int h) override { Record("placeholder" + Rect(x, y, w, h)); }
    void DrawSumSign(int x, int y, int w) override { Record("sum" + At(x, y) + " w" + std::to_string(w)); }
    void DrawIntegralSign(int x, int y, int w) override
    {
        Record("int" + At(x, y) + " w" + std::to_string(w));
    }

    void DrawCaret(int x, int top, int bottom) override { Record("caret" + Line(x, top, bottom)); }
    void HideCaret(int x, int top, int bottom) override { Record("hidecaret" + Line(x, top, bottom)); }
    void DrawSelection(int left, int top, int right, int bottom) override
    {
        Record("selection" + Box(left, top, right, bottom));
    }
    void HideSelection(int left, int top, int right, int bottom) override
    {
        Record("hideselection" + Box(left, top, right, bottom));
    }

    // How many recorded calls start with prefix followed by a blank.
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call.rfind(prefix + " ", 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;

private:
    void Record(const std::string& call) { calls.push_back(call); }
    static std::string At(int x, int y) { return " (" + std::to_string(x) + "," + std::to_string(y) + ")"; }
    static std::string Rect(int x, int y, int w, int h)
    {
        return At(x, y) + " " + std::to_string(w) + "x" + std::to_string(h);
    }
    static std::string Line(int x, int top, int bottom)
    {
        return " x" + std::to_string(x) + " " + std::to_string(top) + ".." + std::to_string(bottom);
    }
    static std::string Box(int left, int top, int right, int bottom)
    {
        return " " + std::to_string(left) + "," + std::to_string(top) + ".." + std::to_string(right) + "," +
               std::to_string(bottom);
    }
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
};
