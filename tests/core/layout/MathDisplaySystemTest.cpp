/*
 * Checks how the display interface behaves when a drawing surface overrides little or nothing:
 * metrics are constants, measurements write nothing, and several calls are passed on to a related
 * one. ForwardingProbe overrides the methods at the receiving end and notes what arrives, so a
 * test calls one method and reads the trace left by another. The last test covers the current
 * display, a shared static setting that has to be cleared before the probe it points to is
 * destroyed.
 */
#include "layout/MathDisplaySystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the calls that the defaults forward to.
class ForwardingProbe : public MathDisplaySystem
{
public:
    // The width is ten per character plus the level, so one number shows both how much text
    // arrived and at which level. For one character at level 1 it is 11.
    void GetTextExtent(const std::wstring& text, int level, int& width, int& height) override
    {
        measured.push_back(text);
        width = static_cast<int>(text.size()) * 10 + level;
        height = 7;
    }
    // Width and height grow by different amounts, so swapped outputs would be noticed.
    void GetParenthesisExtent(int, int contentWidth, int contentHeight, int& width, int& height) override
    {
        width = contentWidth + 1;
        height = contentHeight + 2;
    }
    // Logging x is enough to tell the calls apart, since the test passes a different x each time.
    void DrawLeftParenthesis(int, int x, int, int, int) override
    {
        log.push_back("lparen " + std::to_string(x));
    }
    void DrawRightParenthesis(int, int x, int, int, int) override
    {
        log.push_back("rparen " + std::to_string(x));
    }
    void DrawCaret(int x, int, int) override { log.push_back("caret " + std::to_string(x)); }
    void DrawSelection(int left, int, int, int) override
    {
        log.push_back("selection " + std::to_string(left));
    }

    std::vector<std::wstring> measured;
    std::vector<std::string> log;
};

} // namespace

TEST(MathDisplaySystem, DefaultMetricsAreFixed)
{
    MathDisplaySystem display;
    // Two levels show that the default metrics do not shrink for scripts.
    for (int level : {0, 3}) {
        EXPECT_EQ(display.GetFractionGap(level), 3);
        EXPECT_EQ(display.GetFractionSideGap(level), 3);
        EXPECT_EQ(display.GetFractionMargin(level), 2);
        EXPECT_EQ(display.GetScriptShift(level), 5);
        EXPECT_EQ(display.GetArrayRowGap(level), 10);
        EXPECT_EQ(display.GetArrayColumnGap(level), 10);
        EXPECT_EQ(display.GetSumSignHeight(level), 15);
        EXPECT_EQ(display.GetIntegralSignHeight(level), 15);
    }
}

TEST(MathDisplaySystem, DefaultMeasurementsLeaveOutputsUntouched)
{
    MathDisplaySystem display;
    // Four different negative values, so that any write or mix-up would be seen. Callers have to
    // initialise their outputs, because a display without overrides leaves them as they were.
    int w = -1, h = -2, x = -3, y = -4;
    display.GetTextExtent(L"abc", 0, w, h);
    display.GetRadicalExtent(0, 10, 10, x, y, w, h);
    display.GetParenthesisExtent(0, 10, 10, w, h);
    display.GetBraceExtent(0, 10, 10, w, h);
    display.GetAbsBarExtent(0, 10, 10, w, h);
    display.GetPlaceholderExtent(0, w, h);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -2);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, -4);
}

TEST(MathDisplaySystem, PrefixExtentMeasuresTheFirstCharacters)
{
    struct Case
    {
        int n;
        const wchar_t* measured;
    };
    // The count is limited to the length of the text: -1 measures the empty text and 9 measures
    // the whole of abc.
    const Case cases[] = {{-1, L""}, {0, L""}, {2, L"ab"}, {3, L"abc"}, {9, L"abc"}};
    for (const Case& c : cases) {
        ForwardingProbe display;
        int w = 0, h = 0;
        display.GetTextPrefixExtent(L"abc", c.n, 2, w, h);
        // Even an empty prefix is measured once, so the height is still delivered.
        ASSERT_EQ(display.measured.size(), 1u);
        EXPECT_EQ(display.measured[0], c.measured) << "n = " << c.n;
        EXPECT_EQ(w, static_cast<int>(std::wstring(c.measured).size()) * 10 + 2);
    }
}

TEST(MathDisplaySystem, DefaultsForwardToTheirCounterparts)
{
    ForwardingProbe display;
    int w = 0, h = 0;
    // A placeholder takes the size of the letter a at the same level.
    display.GetPlaceholderExtent(1, w, h);
    EXPECT_EQ(display.measured, std::vector<std::wstring>{L"a"});
    EXPECT_EQ(w, 11);

    display.GetBraceExtent(0, 20, 30, w, h);
    EXPECT_EQ(w, 21);
    EXPECT_EQ(h, 32);

    display.DrawLeftBrace(0, 1, 0, 0, 0);
    display.DrawRightBrace(0, 2, 0, 0, 0);
    display.HideCaret(3, 0, 0);
    // A move becomes two calls, first at the old position 4 and then at the new position 5. With
    // the selection doing the same, six calls leave eight entries in the log.
    display.MoveCaret(4, 0, 0, 5, 0, 0);
    display.HideSelection(6, 0, 0, 0);
    display.MoveSelection(7, 0, 0, 0, 8, 0, 0, 0);
    const std::vector<std::string> expected = {"lparen 1", "rparen 2",    "caret 3",     "caret 4",
                                               "caret 5",  "selection 6", "selection 7", "selection 8"};
    EXPECT_EQ(display.log, expected);
}

TEST(MathDisplaySystem, CurrentFallsBackToDefaultsWhenNoneIsSet)
{
    ForwardingProbe probe;
    MathDisplaySystem::SetCurrent(&probe);
    EXPECT_EQ(&MathDisplaySystem::GetCurrent(), &probe);

    // The probe is a local object, so the shared pointer must not keep its address past this test.
    // Null also brings back the default display.
    MathDisplaySystem::SetCurrent(nullptr);
    MathDisplaySystem& fallback = MathDisplaySystem::GetCurrent();
    EXPECT_NE(&fallback, &probe);
    EXPECT_EQ(fallback.GetArrayRowGap(0), 10);
}
