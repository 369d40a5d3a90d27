/*
 * Lays out and draws a formula through MUIEditor on a display that records its calls as text.
 */
#include "draw/layout/MUIEditor.h"

#include <gtest/gtest.h>

#include "RecordingMathDisplay.h"
#include "draw/layout/MUIString.h"

TEST(MUIEditor, LaysOutAndDrawsItsFormulaAloneAtThePoint)
{
    RecordingMathDisplay display;
    // The display is a local object, so it must be taken off as the current one before the test
    // returns.
    MathDisplaySystem::SetCurrent(&display);

    MUIEditor editor(MUIString::CreateFromText(L"ab"));
    EXPECT_FALSE(editor.IsCaretShown());
    EXPECT_FALSE(editor.IsSelectionShown());
    editor.Layout();
    EXPECT_EQ(editor.GetWidth(), 16);
    EXPECT_EQ(editor.GetHeight(), 12);
    editor.Draw(5, 7);
    ASSERT_EQ(display.calls.size(), 1u);
    EXPECT_EQ(display.calls[0], "text ab L0 (5,7)");

    // An empty formula draws nothing, so the call count stays at 1.
    MUIEditor empty{MUIObjectRef()};
    empty.Layout();
    empty.Draw(0, 0);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(display.calls.size(), 1u);
    MathDisplaySystem::SetCurrent(nullptr);
}
