// The formula editor model: caret and selection requests, edits and
// templates, conversion, and what it asks the display system to draw (see
// RecordingMathDisplay.h for the metrics: 8 x 12 pixels a character).
#include "layout/MUIEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutTreeBuilders.h"
#include "RecordingMathDisplay.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SymExpression.h"
#include "layout/MUIDivide.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIString.h"
#include "layout/MUISuperscript.h"

namespace {

// A recording display is made the current display system for the length of each test, so what the
// editor draws ends up as strings in display.calls. Tests set up through Start, then compare the
// formula's linear text, the caret or selection, and those strings.
class MUIEditorTest : public ::testing::Test
{
protected:
    void SetUp() override { MathDisplaySystem::SetCurrent(&display); }
    // Runs before the fixture's members are destroyed, so the display system is no longer current
    // when the recording display goes away.
    void TearDown() override { MathDisplaySystem::SetCurrent(nullptr); }

    // An editor over root, placed at the origin, with the caret at position.
    void Start(const MUIObjectRef& root, int position)
    {
        // A second call within one test replaces the editor, so nothing carries over from the
        // formula before it.
        editor = std::make_unique<MUIEditor>(root);
        editor->Place(0, 0);
        editor->SetCursor(MUICursor(root, position));
        // Clearing comes last, so that a test sees only the calls made by its own steps and none
        // from the setup.
        display.calls.clear();
    }

    // Asks the editor for its root each time, because an edit swaps in a new tree and a root
    // reference taken earlier would still show the old text.
    std::wstring Text() const { return editor->GetRoot()->GetLinearText(); }

    RecordingMathDisplay display;
    std::unique_ptr<MUIEditor> editor;
};

} // namespace

TEST_F(MUIEditorTest, ANewEditorDrawsItsFormulaAlone)
{
    // Built without Start, since that would set a caret. Two characters of 8 pixels give the width
    // of 16.
    MUIEditor model(TextRun(L"ab"));
    EXPECT_FALSE(model.IsCaretShown());
    EXPECT_FALSE(model.IsSelectionShown());
    model.Layout();
    EXPECT_EQ(model.GetWidth(), 16);
    EXPECT_EQ(model.GetHeight(), 12);
    model.Draw(5, 7);
    EXPECT_EQ(display.calls, (std::vector<std::string>{"text ab L0 (5,7)"}));

    // Without a caret, edits and selections do nothing visible.
    model.InsertText(L"x");
    model.Delete(kCursorLeft);
    model.SelectTo(MUICursor(model.GetRoot(), 2));
    EXPECT_EQ(model.GetRoot()->GetLinearText(), L"ab");
    EXPECT_FALSE(model.IsSelectionShown());

    // The braces matter: with parentheses this line would declare a function instead of an editor.
    MUIEditor empty{MUIObjectRef()};
    empty.Layout();
    empty.Draw(0, 0);
    empty.StepCaret(kCursorLeft);
    EXPECT_EQ(empty.GetWidth(), 0);
    // Still the single text call from the first Draw, so neither the edits without a caret nor the
    // editor without a formula drew anything.
    EXPECT_EQ(display.calls.size(), 1u);
}

TEST_F(MUIEditorTest, CaretMovesEraseAndDrawOnceAndAClickOnTheCaretDoesNothing)
{
    Start(TextRun(L"abcd"), 1);
    // From position 1 to 2, that is from x 8 to x 16: one erase at the old place and one draw at
    // the new one.
    editor->StepCaret(kCursorRight);
    EXPECT_EQ(display.calls, (std::vector<std::string>{"hidecaret x8 0..12", "caret x16 0..12"}));
    // x 17 is nearest to the boundary at 16, which is position 2, where the caret already stands.
    editor->ClickAt(17, 6);
    EXPECT_EQ(display.calls.size(), 2u);
    EXPECT_EQ(editor->GetCursor().GetPosition(), 2);
    // x 31 is nearest to 32, the end of the run, so this click does move the caret, to position 4.
    editor->ClickAt(31, 6);
    EXPECT_EQ(display.Count("caret"), 2);
    EXPECT_EQ(display.Count("hidecaret"), 2);
    EXPECT_EQ(editor->GetCursor().GetPosition(), 4);

    // At the formula's end the caret stays and nothing is drawn.
    display.calls.clear();
    editor->StepCaret(kCursorRight);
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(MUIEditorTest, ShiftArrowsMoveTheFreeEndAndKeepTheCaretAsAnchor)
{
    Start(TextRun(L"abcd"), 1);
    // The free end goes 1 to 2, 2 to 3 and back to 2, which leaves the range 1..2 with the caret
    // still at 1.
    editor->ExtendSelection(kCursorRight);
    editor->ExtendSelection(kCursorRight);
    editor->ExtendSelection(kCursorLeft);
    ASSERT_TRUE(editor->IsSelectionShown());
    EXPECT_FALSE(editor->IsCaretShown());
    EXPECT_TRUE(editor->GetSelection() == MUISelection(editor->GetRoot(), 1, 2));
    EXPECT_TRUE(editor->GetCursor() == MUICursor(editor->GetRoot(), 1));
    // The highlight box goes out as (left, top, right, bottom).
    EXPECT_EQ(display.calls.back(), "selection 8,0..16,12");
    // Two and not three, because the first step had no highlight to erase.
    EXPECT_EQ(display.Count("hideselection"), 2);

    // Back onto the anchor: the highlight goes and the caret returns.
    editor->ExtendSelection(kCursorLeft);
    EXPECT_FALSE(editor->IsSelectionShown());
    EXPECT_TRUE(editor->IsCaretShown());
    EXPECT_EQ(display.calls.back(), "caret x8 0..12");
}

TEST_F(MUIEditorTest, TypingAndBackspaceInARun)
{
    Start(TextRun(L"ab"), 1);
    // The caret must end up after the typed text: in axyb it stands at 3, so backspace takes the y
    // and the forward delete then takes the b.
    editor->InsertText(L"xy");
    EXPECT_EQ(Text(), L"axyb");
    editor->Place(0, 0);
    editor->Delete(kCursorLeft);
    EXPECT_EQ(Text(), L"axb");
    editor->Delete(kCursorRight);
    EXPECT_EQ(Text(), L"ax");
    EXPECT_TRUE(editor->IsCaretShown());
}

TEST_F(MUIEditorTest, BackspaceSelectsAFractionFirstAndRemovesItNext)
{
    const MUIObjectRef root = Row({TextRun(L"a"), MUIObjectRef(new MUIDivide(TextRun(L"p"), TextRun(L"q")))});
    Start(root, 2);
    // Position 2 is just after the fraction, which covers 1..2 of the row. The first backspace
    // only selects it and leaves the text as it was.
    editor->Delete(kCursorLeft);
    EXPECT_TRUE(editor->IsSelectionShown());
    EXPECT_TRUE(editor->GetSelection() == MUISelection(root, 1, 2));
    EXPECT_EQ(Text(), L"a(p)/(q)");
    editor->Delete(kCursorLeft);
    EXPECT_EQ(Text(), L"a");
    EXPECT_TRUE(editor->IsCaretShown());
    EXPECT_EQ(editor->GetCursor().GetPosition(), 1);
}

TEST_F(MUIEditorTest, BackspaceAtTheStartOfANumeratorSelectsTheFraction)
{
    const MUIObjectRef numerator = TextRun(L"p");
    const MUIObjectRef root = Row({TextRun(L"a"), MUIObjectRef(new MUIDivide(numerator, TextRun(L"q")))});
    Start(root, 0);
    // Start puts the caret on the root only, so it is moved into the numerator here. Nothing lies
    // to its left there, and backspace turns to the enclosing fraction.
    editor->SetCursor(MUICursor(numerator, 0));
    editor->Delete(kCursorLeft);
    EXPECT_TRUE(editor->GetSelection() == MUISelection(root, 1, 2));
    editor->Delete(kCursorLeft);
    EXPECT_EQ(Text(), L"a");
}

TEST_F(MUIEditorTest, BackspaceAtTheStartChangesNothing)
{
    const MUIObjectRef root = TextRun(L"ab");
    Start(root, 0);
    editor->Delete(kCursorLeft);
    // Compares addresses, not text: the tree must not even be rebuilt as an equal copy.
    EXPECT_EQ(editor->GetRoot().Get(), root.Get());
    EXPECT_TRUE(editor->GetCursor() == MUICursor(root, 0));
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(MUIEditorTest, FractionTemplatePlacesTheCaretInTheEmptyPart)
{
    // x+1 selected becomes the numerator; the caret goes to the denominator.
    Start(TextRun(L"2*x+1"), 2);
    // Positions 2 to 5 of 2*x+1 cover x+1.
    editor->SelectTo(MUICursor(editor->GetRoot(), 5));
    editor->InsertFraction();
    EXPECT_EQ(Text(), L"2*(x+1)/()");
    ASSERT_TRUE(editor->IsCaretShown());
    const MUICursor caret = editor->GetCursor();
    EXPECT_TRUE(caret.GetObject()->IsEmpty());
    EXPECT_EQ(caret.GetPosition(), 0);
    // Typing proves that the caret's object belongs to the new tree, since the text lands in the
    // denominator.
    editor->InsertText(L"2");
    EXPECT_EQ(Text(), L"2*(x+1)/(2)");

    // Without a selection: two empty slots, the caret in the numerator.
    Start(TextRun(L"y"), 1);
    editor->InsertFraction();
    EXPECT_EQ(Text(), L"y()/()");
    editor->InsertText(L"u");
    EXPECT_EQ(Text(), L"y(u)/()");
}

TEST_F(MUIEditorTest, ScriptAndFenceTemplates)
{
    struct Case
    {
        const char* name;
        // Only templates without arguments fit this pointer type; the superscript takes a flag and
        // is tested after the loop.
        void (MUIEditor::*insert)();
        // True selects ab, positions 1 to 3 of kab; false puts the caret between a and b.
        bool select;
        // The text after a z is typed, so the place of the z shows where the template left the
        // caret.
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"root around selection", &MUIEditor::InsertSqrt, true, L"ksqrt(ab)z"},
        {"root with slot", &MUIEditor::InsertSqrt, false, L"kasqrt(z)b"},
        {"abs with slot", &MUIEditor::InsertAbs, false, L"kaabs(z)b"},
        {"parentheses around selection", &MUIEditor::InsertParentheses, true, L"k(ab)z"},
        {"subscript of selection", &MUIEditor::InsertSubscript, true, L"kab[z]"},
        {"subscript with slot", &MUIEditor::InsertSubscript, false, L"kaz[]b"},
    };
    for (const Case& c : cases) {
        Start(TextRun(L"kab"), 1);
        if (c.select)
            editor->SelectTo(MUICursor(editor->GetRoot(), 3));
        else
            editor->SetCursor(MUICursor(editor->GetRoot(), 2));
        (editor.get()->*c.insert)();
        editor->InsertText(L"z");
        EXPECT_EQ(Text(), c.expected) << c.name;
    }

    // Superscripts: the caret goes to the exponent after a selection, to the
    // base slot otherwise; the flag puts the base in parentheses.
    Start(TextRun(L"ab"), 0);
    editor->SelectTo(MUICursor(editor->GetRoot(), 2));
    editor->InsertSuperscript(true);
    editor->InsertText(L"2");
    EXPECT_EQ(Text(), L"(ab)^(2)");
    Start(TextRun(L"ab"), 2);
    // No parentheses and no selection: the e fills the base slot after ab, and the exponent stays
    // empty.
    editor->InsertSuperscript(false);
    editor->InsertText(L"e");
    EXPECT_EQ(Text(), L"abe^()");
}

TEST_F(MUIEditorTest, EditsLeaveTheOldTreeAndStaleSelectionsAlone)
{
    const MUIObjectRef numerator = TextRun(L"xy");
    const MUIObjectRef root = Row({MUIObjectRef(new MUIDivide(numerator, TextRun(L"q"))), TextRun(L"+1")});
    Start(root, 0);
    editor->SetCursor(MUICursor(numerator, 0));
    editor->SelectTo(MUICursor(numerator, 2));
    // This copy keeps naming the old numerator after the edit below has put a new run in its
    // place.
    const MUISelection old = editor->GetSelection();
    editor->InsertText(L"z");
    EXPECT_EQ(Text(), L"(z)/(q)+1");
    EXPECT_EQ(root->GetLinearText(), L"(xy)/(q)+1");

    // The old selection names an object that is no longer in the tree.
    const MUIObjectRef before = editor->GetRoot();
    editor->DeleteSelection(old);
    EXPECT_EQ(editor->GetRoot().Get(), before.Get());
    EXPECT_EQ(old.GetObject()->GetLinearText(), L"xy");
    MUICursor stale(numerator, 1);
    EXPECT_EQ(editor->GetRoot()->MoveCursor(stale, kCursorLeft, true), kCursorNotInside);
}

TEST_F(MUIEditorTest, ConvertsTheFormulaAndItsSelection)
{
    // The trailing plus keeps the formula from parsing, and without a selection both selection
    // conversions fail too.
    Start(TextRun(L"2*x+"), 0);
    SymExpression value;
    EXPECT_FALSE(editor->ToExpression(value, true, true));
    EXPECT_FALSE(editor->SelectionToExpression(value));
    std::wstring text;
    EXPECT_FALSE(editor->SelectionToMathML(text, DisplayOptions()));

    // A part that does not parse goes out as the layout's own markup.
    editor->SetCursor(MUICursor(editor->GetRoot(), 2));
    // Positions 2 to 4 cover x+, which is no complete expression but can still be written as
    // markup.
    editor->SelectTo(MUICursor(editor->GetRoot(), 4));
    EXPECT_FALSE(editor->SelectionToExpression(value));
    ASSERT_TRUE(editor->SelectionToMathML(text, DisplayOptions()));
    EXPECT_EQ(text, L"<math><mrow><mi>x</mi><mo>+</mo></mrow></math>");

    // One that parses goes out with its content form.
    editor->SetCursor(MUICursor(editor->GetRoot(), 0));
    editor->SelectTo(MUICursor(editor->GetRoot(), 3));
    ASSERT_TRUE(editor->SelectionToExpression(value));
    ASSERT_TRUE(editor->SelectionToMathML(text, DisplayOptions()));
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text.rfind(L"<math><semantics>", 0), 0u) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"<annotation-xml encoding='MathML-Content'>"), std::wstring::npos);

    // Moving the caret to the end also drops the selection, so the 1 is appended to give 2*x+1
    // instead of replacing 2*x.
    editor->SetCursor(MUICursor(editor->GetRoot(), 4));
    editor->InsertText(L"1");
    ASSERT_TRUE(editor->ToExpression(value, true, true));
    EXPECT_FALSE(value.IsEmpty());
}
