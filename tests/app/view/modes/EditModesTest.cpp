// The in-place editor as a person uses it: a double click on a constraint's
// value opens a box over it, keys edit the formula at the next drawing pass,
// Enter, a click outside or another tool commits, Esc and Undo abandon, and
// the clipboard carries formulas between boxes.

#include <deque>

#include <wx/clipbrd.h>

#include "doc/items/vnDistance.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnPolyLineCollection.h"
#include "doc/xml/vnDocIO.h"
#include "draw/RectGeometry.h"
#include "export/vnDataObjectFactory.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIEditor.h"
#include "layout/MUIString.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/images/vnItemImage.h"
#include "view/modes/EditMode.h"
#include "view/modes/EditSymbolicMode.h"
#include "view/modes/SelectMode.h"

// Drives the drawing view with made-up mouse, key and menu events and then reads back the formula,
// the constraint, the solved geometry, the history and the clipboard. The fixture draws two points
// and gives them a distance of 4 through the edit box itself, so a test usually opens that value
// with a double click, types, paints and then ends the edit in the way it studies. Painting comes
// before the text is read, because typed keys take effect in a drawing pass. Message boxes go to a
// script that shares two containers with the fixture. The environment registered here belongs to
// GoogleTest, which sets it up before the first test runs.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Keeps every message box's text and caption and answers from a script
// (OK once the script is empty).
class ScriptedPrompts : public vnPrompts
{
public:
    struct Shown
    {
        wxString message;
        wxString caption;
    };
    // Both containers stay the fixture's property and are reached by pointer, so they must outlive
    // this object. A test can therefore change the answers or clear the record while the prompts
    // are installed.
    ScriptedPrompts(std::vector<Shown>* shown, std::deque<int>* answers) : m_shown(shown), m_answers(answers)
    {
    }
    // Records the box first and then takes the next answer from the front. With answers of
    // {wxCANCEL} the first box gets wxCANCEL and a second one gets wxOK. The style flags are
    // ignored, so an answer is returned even if the real box would have no such button.
    int Message(const wxString& message, const wxString& caption, long, wxWindow*) override
    {
        m_shown->push_back({message, caption});
        // front() on an empty deque is undefined, so an empty script must return before it is
        // reached.
        if (m_answers->empty())
            return wxOK;
        const int answer = m_answers->front();
        m_answers->pop_front();
        return answer;
    }

private:
    std::vector<Shown>* m_shown;
    std::deque<int>* m_answers;
};

class EditModesTest : public GeneratorTestFixture
{
protected:
    // Leaves one committed figure, one distance constraint of 4, select mode's successor state
    // with no box open, and a finished drawing pass. Tests count history entries relative to this
    // state rather than from zero.
    void SetUp() override
    {
        // The base goes first because it provides the document and view used below. The prompts in
        // force after it are kept so that TearDown can put them back.
        GeneratorTestFixture::SetUp();
        generatorPrompts = vnPrompts::Set(std::make_unique<ScriptedPrompts>(&shown, &answers));
        // A rolled-back edit restores the document from its last snapshot:
        // the program's own file form keeps the constraint.
        doc->SetCodec(std::make_shared<vnDocIO>());
        {
            vnDocUndo step(doc, "Figure");
            // The points start sqrt(2*2 + 3*3), about 3.61, apart. Typing 4 below therefore has to
            // move the geometry, and a Distance() of 4 proves that the constraint was solved.
            a = Point(-2, 1);
            c = Point(0, -2);
            step.Commit();
        }
        // The constraint is made as a person makes it: its box opens at once.
        view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
        // The command works on the current selection, so both points must be selected before it is
        // sent.
        doc->SelectItems({a, c}, true, true);
        doc->SelectionChanged();
        Command("CONSTRAIN_DISTANCE");
        Paint();
        Type(L"4");
        Enter();
        // ValueBox reads shapes left by a drawing pass, so the finished constraint is painted once
        // before a test looks for its value.
        Paint();
    }
    // Undoes SetUp in reverse. Set hands back the scripted prompts and the ignored result destroys
    // them here, while the containers they point to still exist.
    void TearDown() override
    {
        vnPrompts::Set(std::move(generatorPrompts));
        GeneratorTestFixture::TearDown();
    }

    // The rectangle where the item shows its value, as the last pass drew it.
    wxRect ValueBox(const vnItemPtr& item)
    {
        vnItemImage* image = view->GetItemImage(item);
        const ShapeRecorder* shapes = view->GetPickSet().FindShapes(item);
        // The image is checked before it is asked for its value part. Anything missing gives an
        // empty rectangle, which callers must test before they click at its centre.
        if (!image || !shapes || image->GetValuePart() < 0)
            return wxRect();
        return shapes->GetBounds(image->GetValuePart());
    }
    // Gives null when the view is in some other mode, so tests use it both to reach the box and to
    // check that it has closed.
    std::shared_ptr<vnDrawView::EditMode> Edit()
    {
        return std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode());
    }
    // Opens the constraint's value the way a person does and draws the box.
    std::shared_ptr<vnDrawView::EditMode> DoubleClickValue()
    {
        // Picking uses the shapes of the last pass, so the view is painted before the value's
        // rectangle is read.
        Paint();
        const wxRect box = ValueBox(Constraint());
        // Returning null makes the caller's ASSERT_TRUE stop the test, instead of sending a click
        // to a place where no value is drawn.
        if (box.IsEmpty())
            return nullptr;
        // The double click is followed by its button release, as the toolkit would deliver it, so
        // the view is not left with a button down.
        LeftMouse(wxEVT_LEFT_DCLICK, GetCentre(box), true);
        LeftMouse(wxEVT_LEFT_UP, GetCentre(box), false);
        Paint();
        return Edit();
    }
    // Sends one character event straight to the view. Keys such as WXK_LEFT pass only a code and
    // leave the character at 0, while text passes the character too.
    void Type(int code, wchar_t character = 0, bool shift = false)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = character;
        key.m_shiftDown = shift;
        view->ProcessEvent(key);
    }
    void Type(const std::wstring& text)
    {
        // Each character becomes its own event. Below 128 it doubles as the key code, so '7' is
        // sent as 55 with character '7'; a letter such as α is sent with code 0 and is known by
        // its character alone.
        for (const wchar_t ch : text)
            Type(ch < 128 ? ch : 0, ch);
    }
    void Enter() { Type(WXK_RETURN, 13); }
    // Escape is sent as a key-down event, unlike the other keys here, which arrive as character
    // events.
    void Escape()
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        view->ProcessEvent(key);
    }
    // The figure's distance constraint; a rolled-back edit restores the
    // document, so it is looked up afresh.
    std::shared_ptr<vnDistanceConstraint> Constraint()
    {
        const auto all = ItemsOf<vnDistanceConstraint>();
        // Anything but exactly one constraint gives null, so a lost constraint and a duplicated
        // one both show up in the test.
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Measures between the points' actual locations instead of reading the constraint's value,
    // which lets a test tell a changed formula from solved geometry. Without a constraint it
    // returns -1, which no distance can equal.
    double Distance()
    {
        const auto constraint = Constraint();
        if (!constraint)
            return -1;
        // The ends are reached through the constraint's parents and not through a and c, because
        // those pointers may belong to the document as it was before a rollback.
        const s_point p = GetPointLocation(constraint->GetParentItem(0).lock()->GetSCGObject());
        const s_point q = GetPointLocation(constraint->GetParentItem(1).lock()->GetSCGObject());
        return std::hypot(p.x.x - q.x.x, p.y.x - q.y.x);
    }
    // Opens a box of the request's kind over the item, drawn once.
    std::shared_ptr<vnDrawView::EditMode> Open(std::shared_ptr<vnEditRequest> request, const vnItemPtr& item,
                                               const wxRect& box = wxRect(150, 120, 30, 16))
    {
        // The caller chooses only the type of the request; the item and the rectangle are filled
        // in here. The default rectangle is a fixed spot on the canvas, so the item need not show
        // a value of its own.
        request->item = item;
        request->box = box;
        if (!view->StartEdit(request))
            return nullptr;
        Paint();
        return Edit();
    }

    // Filled by the scripted prompts in the order the boxes appear; a test that loops over cases
    // clears it between them.
    std::vector<ScriptedPrompts::Shown> shown;
    std::deque<int> answers;
    // Holds the displaced prompts during the test and is emptied when TearDown moves them back.
    std::unique_ptr<vnPrompts> generatorPrompts;
    std::shared_ptr<vnPoint> a, c;
};

TEST_F(EditModesTest, ADoubleClickedValueTakesATypedValueInOneUndoEntry)
{
    // Taken before the box opens, so the final count shows whether the whole edit cost exactly one
    // step.
    const std::size_t entries = Entries();
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetKind(), 18);
    EXPECT_EQ(edit->GetText(), L"4");
    // The whole formula starts selected: the first key replaces it.
    EXPECT_TRUE(edit->IsMarked());
    // A white box framed in black lies over the value.
    const wxImage painted = Paint();
    const wxRect box = edit->GetBoxRect();
    // The sample lies three pixels in from the right edge at mid height, away from the centre
    // where the formula's own ink could be. The next check takes the corner, which belongs to the
    // frame.
    EXPECT_TRUE(IsWhite(At(painted, GetCentre(box) + wxPoint(box.width / 2 - 3, 0))));
    EXPECT_FALSE(IsWhite(At(painted, box.GetTopLeft())));

    Type(L"7");
    Paint();
    EXPECT_EQ(edit->GetText(), L"7");
    // Solving waits while the box is open.
    EXPECT_NEAR(Distance(), 4, 1e-9);
    Enter();
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_TRUE(shown.empty());
    // The stored formula and the solved distance are checked apart: the first shows that the text
    // was accepted, the second that the figure followed it.
    EXPECT_EQ(Constraint()->GetValueText(), L"7");
    EXPECT_NEAR(Distance(), 7, 1e-9);
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Edit Symbolic Value");
    // The open box holds solving back, and the count must return to zero when it closes, or later
    // changes would stay unsolved.
    EXPECT_EQ(doc->GetResolveBatchCount(), 0);
}

TEST_F(EditModesTest, ShiftWithAnArrowExtendsTheSelectionAndAPlainArrowCollapsesIt)
{
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    Type(L"123");
    // The caret stands after the 3, so two steps left with Shift select "23" and leave the 1
    // outside.
    Type(WXK_LEFT, 0, true);
    Type(WXK_LEFT, 0, true);
    Paint();
    MUIEditor* editor = edit->GetEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->IsSelectionShown());
    EXPECT_EQ(editor->GetSelection().Extract()->GetLinearText(), L"23");
    // Typing over the selection replaces just it.
    Type(L"9");
    Paint();
    EXPECT_EQ(edit->GetText(), L"19");
    // Selects the 9 again and then moves right without Shift. The selection must vanish and a
    // caret must take its place, with the text untouched.
    Type(WXK_LEFT, 0, true);
    Type(WXK_RIGHT);
    Paint();
    EXPECT_FALSE(editor->IsSelectionShown());
    EXPECT_TRUE(editor->IsCaretShown());
}

TEST_F(EditModesTest, AFormulaThatDoesNotParseAsksAndOkKeepsTheBox)
{
    const std::size_t entries = Entries();
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    Type(L"3+");
    Paint();
    // OK means going back to correct the input, so the box must survive with its text.
    answers = {wxOK};
    Enter();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "There was a syntax error with your input.");
    EXPECT_EQ(shown[0].caption, "Input Error");
    // Compares the mode object itself, so closing the box and opening a new one with the same text
    // would not pass.
    EXPECT_EQ(view->GetMode(), edit);
    EXPECT_EQ(edit->GetText(), L"3+");

    // Cancel on the second attempt gives up the edit: the value is the old 4 again and neither
    // attempt has left a history entry.
    answers = {wxCANCEL};
    Enter();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Constraint()->GetValueText(), L"4");
    EXPECT_EQ(Entries(), entries);
}

TEST_F(EditModesTest, OnlyTheFirstFailingValidatorSpeaksAndCancelLeavesTheValue)
{
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    // Negative, and an equation too: the positive check comes first.
    Type(L"-2");
    Paint();
    answers = {wxCANCEL};
    Enter();
    // Exactly one message shows that the validators after the first failing one were not allowed
    // to speak.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Input must be a positive value.");
    EXPECT_EQ(shown[0].caption, "Input Error");
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Constraint()->GetValueText(), L"4");
}

TEST_F(EditModesTest, AnNgonCountBelowThreeOrNotWholeIsRefusedAndTheCountStays)
{
    // The document hands out a weak reference; it is locked below before the n-gon is used. The
    // figure is made with 5 sides, the count each refused input must leave in place.
    vnItemRef made;
    {
        vnDocUndo step(doc, "N-gon");
        made = doc->AddNgon(Point(1, 1), Point(3, 1), vnValueRef(SymExpression(SymScalar(5)), 0), true);
        step.Commit();
    }
    const auto ngon = std::dynamic_pointer_cast<vnPolyLineCollection>(made.lock());
    ASSERT_TRUE(ngon);
    // Does for the n-gon what DoubleClickValue does for the constraint, including the null result
    // when no count is drawn.
    const auto openCount = [&]() -> std::shared_ptr<vnDrawView::EditMode> {
        Paint();
        const wxRect box = ValueBox(ngon);
        if (box.IsEmpty())
            return nullptr;
        LeftMouse(wxEVT_LEFT_DCLICK, GetCentre(box), true);
        LeftMouse(wxEVT_LEFT_UP, GetCentre(box), false);
        Paint();
        return Edit();
    };
    // Two sides are too few; four and a half is no count at all.
    for (const std::wstring typed : {L"2", L"4.5", L"-6"}) {
        // Clearing the record lets each row expect exactly one message of its own.
        shown.clear();
        auto edit = openCount();
        ASSERT_TRUE(edit) << typed;
        // The whole count starts selected: typing replaces it.
        Type(typed);
        Paint();
        // Cancel closes the box after the refusal, so the next row can open a fresh one on the
        // unchanged count.
        answers = {wxCANCEL};
        Enter();
        ASSERT_EQ(shown.size(), 1u) << typed;
        EXPECT_EQ(shown[0].message, "Input must be a value greater than or equal to 3") << typed;
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_EQ(ngon->GetCountText(), L"5") << typed;
    }
    shown.clear();
    // After the refusals a valid count must still go through without a message, which shows that
    // they left nothing behind.
    ASSERT_TRUE(openCount());
    Type(L"7");
    Paint();
    Enter();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ngon->GetCountText(), L"7");
}

TEST_F(EditModesTest, EscapeAndUndoAbandonTheEdit)
{
    // Both ways out share one set of expectations: the old value, the old geometry, no history
    // entry and no message.
    for (const bool undo : {false, true}) {
        const std::size_t entries = Entries();
        auto edit = DoubleClickValue();
        ASSERT_TRUE(edit) << undo;
        Type(L"9");
        Paint();
        // The test gives up its own reference so that it does not keep the mode alive once the
        // view lets go of it.
        edit.reset();
        if (undo) {
            // Undo reaches the view as a menu command while the box is open. It must end only the
            // edit: the constraint is still there afterwards, so the earlier step that made it was
            // not undone.
            wxCommandEvent command(wxEVT_MENU, wxID_UNDO);
            view->ProcessEvent(command);
        } else {
            Escape();
        }
        EXPECT_FALSE(Edit()) << undo;
        ASSERT_TRUE(Constraint()) << undo;
        EXPECT_EQ(Constraint()->GetValueText(), L"4") << undo;
        EXPECT_NEAR(Distance(), 4, 1e-9) << undo;
        EXPECT_EQ(Entries(), entries) << undo;
        EXPECT_TRUE(shown.empty()) << undo;
        Paint();
    }
}

TEST_F(EditModesTest, AnotherToolCommitsSilently)
{
    const struct
    {
        const wchar_t* text;
        // The unfinished "6+" starts from the 6 that the first row committed and must end at 6
        // without a message. In the other order it would start from 4.
        const wchar_t* value;
    } cases[] = {{L"6", L"6"}, {L"6+", L"6"}};
    for (const auto& row : cases) {
        // The previous row ended in the point tool, so select mode is restored before the value is
        // double clicked again.
        view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
        Paint();
        auto edit = DoubleClickValue();
        ASSERT_TRUE(edit) << row.text;
        Type(row.text);
        Paint();
        edit.reset();
        Command("DRAW_POINT_MODE");
        EXPECT_FALSE(Edit());
        EXPECT_TRUE(shown.empty()) << row.text;
        EXPECT_EQ(Constraint()->GetValueText(), row.value) << row.text;
    }
}

TEST_F(EditModesTest, AClickInsideMovesTheCaretAndAClickOutsideCommits)
{
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    Type(L"12");
    Paint();
    const wxRect box = edit->GetBoxRect();
    // Three pixels inside the left edge is in front of the first digit. The 5 typed next therefore
    // lands before "12" and gives "512".
    Click(wxPoint(box.x + 3, box.y + box.height / 2));
    Paint();
    EXPECT_EQ(view->GetMode(), edit);
    Type(L"5");
    Paint();
    EXPECT_EQ(edit->GetText(), L"512");
    // A point near the canvas corner lies outside the box, and the click alone must commit 512,
    // without Enter.
    Click(wxPoint(5, 5));
    EXPECT_FALSE(Edit());
    EXPECT_EQ(Constraint()->GetValueText(), L"512");
}

TEST_F(EditModesTest, ABoxPartlyOutsideTheCanvasMovesTheGeometryUntilTheEditEnds)
{
    // Shift the figure so that the value sits at the canvas's left edge.
    const wxRect value = ValueBox(Constraint());
    ASSERT_FALSE(value.IsEmpty());
    // Moves the value's centre to x = 0. A value at x = 180 and 20 wide has its centre at 190, so
    // the figure moves 190 pixels left and the value then spans -10 to 10, half of it off the
    // canvas.
    Zoom().MoveGeometry(Zoom().PixelVectorToPage(wxPoint(-value.x - value.width / 2, 0)));
    Paint();
    // Read after the test's own shift, so any later difference is the work of the edit.
    const s_point origin = Zoom().GetGeometryOrigin();
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    EXPECT_GT(std::abs(Zoom().GetGeometryOrigin().x.x - origin.x.x), 1e-6);
    const wxRect box = edit->GetBoxRect();
    // The box should now lie about the middle of the canvas; the tolerance of one box width leaves
    // room for how it is laid over the value.
    EXPECT_NEAR(GetCentre(box).x, kWidth / 2, box.width);
    Escape();
    // Ending the edit must bring back both coordinates of the origin, not just the horizontal one
    // that was moved.
    EXPECT_NEAR(Zoom().GetGeometryOrigin().x.x, origin.x.x, 1e-9);
    EXPECT_NEAR(Zoom().GetGeometryOrigin().y.x, origin.y.x, 1e-9);
}

TEST_F(EditModesTest, TheEditedItemGoneDrawsNothingAndCannotBeCommitted)
{
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    Type(L"5");
    // Takes the item straight out of the collection while the box is still open, so the mode is
    // left with nothing to edit.
    Items().Remove(Constraint());
    EXPECT_FALSE(edit->MeasureBox());
    Paint();
    // "5" would parse, yet with its item gone the edit is refused with the syntax message. The
    // scripted Cancel then lets the box close.
    answers = {wxCANCEL};
    Enter();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "There was a syntax error with your input.");
    EXPECT_FALSE(Edit());
}

TEST_F(EditModesTest, TheClipboardCarriesFormulasBetweenBoxes)
{
    // Stops the test at once where no clipboard can be opened. It is closed again straight away so
    // that the copy below can open it.
    ASSERT_TRUE(wxTheClipboard->Open()) << "no clipboard";
    wxTheClipboard->Close();
    wxCommandEvent command;

    // Copy from a value box, paste into another: the expression arrives.
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    Type(L"2*x+1");
    Paint();
    // Three steps left from the end select "x+1" out of "2*x+1", so the copy holds part of a
    // formula and not the whole.
    Type(WXK_LEFT, 0, true);
    Type(WXK_LEFT, 0, true);
    Type(WXK_LEFT, 0, true);
    Paint();
    EXPECT_TRUE(edit->OnCopy(command));
    {
        // The locker keeps the clipboard open only within this block; it must be released before a
        // later paste opens it.
        wxClipboardLocker lock;
        wxDataFormat format;
        EXPECT_TRUE(wxTheClipboard->IsSupported(vnDataObjectFactory::MakeSymExpressionDataFormat(format)));
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_UNICODETEXT));
        // The selection's picture comes as SVG.
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("image/svg+xml")));
    }
    // The first box is abandoned before the paste, so what arrives in the second can only come
    // from the clipboard.
    Escape();

    edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    // The formula is selected when the box opens, so the paste replaces the 4 instead of joining
    // it.
    EXPECT_TRUE(edit->OnPaste(command));
    Paint();
    // The selection travels as the simplified expression.
    EXPECT_EQ(edit->GetText(), L"1+x");
    Escape();

    // MathML text inserts the formula it holds; other text goes in as typed.
    const struct
    {
        // The first row is content MathML and comes back with its terms reordered, "2+y". The
        // second is presentation MathML and keeps the written order, "z+3". The third holds a "<"
        // but no markup, so it must stay plain text.
        const char* text;
        const wchar_t* formula;
    } cases[] = {
        {"<math><apply><plus/><ci>y</ci><cn>2</cn></apply></math>", L"2+y"},
        {"<math><mrow><mi>z</mi><mo>+</mo><mn>3</mn></mrow></math>", L"z+3"},
        {"a<b", L"a<b"},
    };
    for (const auto& row : cases) {
        {
            wxClipboardLocker lock;
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxTextDataObject(row.text));
        }
        edit = DoubleClickValue();
        ASSERT_TRUE(edit) << row.text;
        EXPECT_TRUE(edit->OnPaste(command));
        Paint();
        EXPECT_EQ(edit->GetText(), row.formula) << row.text;
        Escape();
    }

    // A label box takes the copied expression as its linear text.
    {
        wxClipboardLocker lock;
        // Offers the expression format without a text format beside it, so the "q" in the label
        // must have been made from the expression.
        auto* composite = new wxDataObjectComposite;
        composite->Add(
            vnDataObjectFactory::CreateSymExpressionData(SymExpression(SymScalar(SCName(L"q"), SCReal(0)))));
        wxTheClipboard->SetData(composite);
    }
    edit = Open(std::make_shared<vnEditRequestLabel>(), Constraint());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetKind(), 16);
    EXPECT_TRUE(edit->OnPaste(command));
    Paint();
    EXPECT_EQ(edit->GetText(), L"q");
    Escape();

    // A foreign or broken "SymExpression" payload pastes nothing.
    {
        wxClipboardLocker lock;
        wxDataFormat format;
        auto* junk = new wxCustomDataObject(vnDataObjectFactory::MakeSymExpressionDataFormat(format));
        // The format name is the right one but the five bytes are no expression, so the paste has
        // to fail while reading the content.
        junk->SetData(5, "junk!");
        wxTheClipboard->SetData(junk);
    }
    edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    // Drops the opening selection and leaves a caret after the 4. The paste still reports the
    // command as handled, yet the text must not change.
    Type(WXK_RIGHT);
    EXPECT_TRUE(edit->OnPaste(command));
    Paint();
    EXPECT_EQ(edit->GetText(), L"4");
    Escape();
}

TEST_F(EditModesTest, EnterInAnEmptyAnnotationBoxKeepsItOpenWithoutAWord)
{
    const auto p = Point(3, 3), q = Point(4, 2);
    // The annotation starts with the text "d", which the box must show before it is erased.
    const auto annotation = doc->AddDistanceAnnotation(p, q, MUIString::CreateFromText(L"d")).lock();
    ASSERT_TRUE(annotation);
    auto edit = Open(std::make_shared<vnEditRequestAnnotation>(), annotation);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetKind(), 19);
    EXPECT_EQ(edit->GetText(), L"d");
    // Erases the only letter. Enter on the empty text must then leave the same box open, with no
    // message and nothing committed.
    Type(WXK_BACK);
    Paint();
    Enter();
    EXPECT_EQ(view->GetMode(), edit);
    EXPECT_TRUE(shown.empty());
    Type(L"e");
    Paint();
    Enter();
    EXPECT_FALSE(Edit());
    // The cast to a reference throws if the item is not an annotation, so a wrong type fails the
    // test instead of reading a null pointer.
    EXPECT_EQ(dynamic_cast<vnAnnotation&>(*annotation).GetFormulaText(), L"e");
}

TEST_F(EditModesTest, AnOutputNameTakesLettersDigitsAndBracketsOnly)
{
    const struct
    {
        // An empty name is allowed, Greek letters count as letters, and spaces, operators and the
        // underscore are refused.
        const wchar_t* name;
        bool valid;
    } names[] = {
        {L"", true},     {L"d12", true},  {L"α[1]", true}, {L"Ω", true},
        {L"a b", false}, {L"a+1", false}, {L"x_1", false},
    };
    for (const auto& row : names)
        EXPECT_EQ(vnDrawView::EditOutputNameMode::IsValidName(row.name), row.valid) << row.name;

    auto edit = Open(std::make_shared<vnEditRequestOutputName>(), Constraint());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetKind(), 39);
    // The plus sign and the space are dropped one by one as they are typed, while k and 2 stay.
    // The operator command sent next must add nothing either, which leaves "k2".
    Type(L"k+ 2");
    wxCommandEvent plus(wxEVT_MENU, XRCID("OPERATION_DIVIDE"));
    view->ProcessEvent(plus);
    Paint();
    EXPECT_EQ(edit->GetText(), L"k2");
    Escape();
}

TEST_F(EditModesTest, TheEditingKeysActOnTheTextInTheBoxNotOnTheFigure)
{
    // Select All (Ctrl+A) selects the formula; the box stays open, nothing
    // of the figure is selected, and typing replaces the whole formula.
    auto edit = DoubleClickValue();
    ASSERT_TRUE(edit);
    Type(L"123");
    Paint();
    // The command goes to the view as from the menu. The document's selection count must stay 0,
    // or the figure would have taken the command instead of the box.
    Command("EDIT_SELECT_ALL");
    Paint();
    ASSERT_EQ(view->GetMode(), edit);
    EXPECT_EQ(doc->GetSelectionCount(), 0u);
    MUIEditor* editor = edit->GetEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->IsSelectionShown());
    EXPECT_EQ(editor->GetSelection().Extract()->GetLinearText(), L"123");
    Type(L"5");
    Paint();
    EXPECT_EQ(edit->GetText(), L"5");

    // Home and End move the caret to the formula's ends, with Shift they
    // select to there; Delete erases at the caret.
    Type(L"67");
    // Starting from "567", Home and 0 give "0567", then End and 8 give "05678". Each digit shows
    // where the caret really was.
    Type(WXK_HOME);
    Type(L"0");
    Type(WXK_END);
    Type(L"8");
    Paint();
    EXPECT_EQ(edit->GetText(), L"05678");
    Type(WXK_HOME);
    // With the caret in front of the 0, Delete takes the character after it and leaves "5678".
    Command("EDIT_DELETE");
    Paint();
    EXPECT_EQ(edit->GetText(), L"5678");
    // Shift+Home at the start has nothing to select. End and Left then put the caret before the 8,
    // the second Shift+Home selects "567", and the 9 replaces it to give "98".
    Type(WXK_HOME, 0, true);
    Type(WXK_END);
    Type(WXK_LEFT);
    Type(WXK_HOME, 0, true);
    Type(L"9");
    Paint();
    EXPECT_EQ(edit->GetText(), L"98");
    Enter();
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Constraint()->GetValueText(), L"98");
}

} // namespace
