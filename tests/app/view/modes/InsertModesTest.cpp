// Placing by pointing: the expression tool's click, and the box tools'
// dragged rectangle with what each asks for before the box is added.

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>

#include "dialogs/vnTextEditor.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnPicture.h"
#include "doc/items/vnText.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/modes/EditMode.h"
#include "view/modes/InsertModes.h"

namespace {

// Answers the picture chooser with a set path and keeps what it was asked.
class PicturePrompts : public vnPrompts
{
public:
    // Keeps the text and answers OK at once, so a refusal can be counted without a window blocking
    // the test.
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        messages.push_back(message);
        return wxOK;
    }
    // Stands in for the file dialog: it counts the call, keeps the request for later checks and
    // returns the path set by the test. An empty path plays the part of a cancelled dialog.
    wxString OpenFileFiltered(const wxString& message, const wxString&, const wxString& file,
                              const wxString& wildcard, int filterIndex, wxWindow*) override
    {
        ++asked;
        askedMessage = message;
        askedFile = file;
        askedWildcard = wildcard;
        askedFilter = filterIndex;
        return answer;
    }

    wxString answer;
    int asked = 0;
    wxString askedMessage, askedFile, askedWildcard;
    // Starts at -1 so that an index left over from construction cannot be taken for one that was
    // asked for.
    int askedFilter = -1;
    std::vector<wxString> messages;
};

class InsertModesTest : public GeneratorTestFixture
{
protected:
    void SetUp() override
    {
        GeneratorTestFixture::SetUp();
        auto prompts = std::make_unique<PicturePrompts>();
        // The plain pointer is taken before the move, which empties the unique_ptr. It stays valid
        // until TearDown takes the prompts out again.
        pictures = prompts.get();
        generatorPrompts = vnPrompts::Set(std::move(prompts));
        // The history's base entry exists before the tools are used.
        vnDocUndo step(doc, "Figure");
        // The figure's one point; a later test clicks on it to show that a click on an item opens
        // no box either.
        Point(5, 5);
        step.Commit();
    }
    // The editor's answer captures this fixture, so it is cleared before the fixture goes away.
    // The picture prompts are destroyed when the earlier ones are put back, and the base is torn
    // down last.
    void TearDown() override
    {
        vnTextEditor::SetModalAnswer(nullptr);
        vnPrompts::Set(std::move(generatorPrompts));
        GeneratorTestFixture::TearDown();
    }

    // Sends a press, a move to the halfway point, a move to the end and a release. From (60, 50)
    // to (160, 120) the halfway point is (110, 85), so the tool sees the rectangle grow as in a
    // real drag.
    void Drag(const wxPoint& from, const wxPoint& to, int modifiers = wxMOD_NONE)
    {
        LeftMouse(wxEVT_LEFT_DOWN, from, true, modifiers);
        LeftMouse(wxEVT_MOTION, (from + to) / 2, true, modifiers);
        LeftMouse(wxEVT_MOTION, to, true, modifiers);
        LeftMouse(wxEVT_LEFT_UP, to, false, modifiers);
    }
    void Type(const std::wstring& text)
    {
        for (const wchar_t ch : text) {
            wxKeyEvent key(wxEVT_CHAR);
            // The character doubles as the key code, which serves the plain ASCII typed here,
            // including the carriage return that Enter sends.
            key.m_keyCode = ch;
            key.m_uniChar = ch;
            view->ProcessEvent(key);
        }
    }
    void Enter() { Type(L"\r"); }
    // The text editor answers with the text typed into it and the button.
    int editorRuns = 0;
    // Replaces the modal run of the text editor with a function that fills in the text and returns
    // the button. The text is copied into it because it runs later, during a drag, and it stays in
    // force for further drags until it is replaced or cleared.
    void AnswerEditor(const wxString& text, int button)
    {
        vnTextEditor::SetModalAnswer([this, text, button](vnTextEditor& editor) {
            ++editorRuns;
            editor.GetTextCtrl()->SetValue(text);
            return button;
        });
    }

    // Not owned; the installed prompts belong to vnPrompts between SetUp and TearDown.
    PicturePrompts* pictures = nullptr;
    std::unique_ptr<vnPrompts> generatorPrompts;
};

TEST_F(InsertModesTest, TheExpressionToolMakesAnExpressionAndOpensItsBox)
{
    for (const bool annotation : {false, true}) {
        view->SetMode(std::make_shared<vnDrawView::ExpressionMode>(view, annotation));
        EXPECT_EQ(view->GetModeKind(), annotation ? 25 : 24);
        // Counted before the click, so making the item and typing its value must together add a
        // single entry.
        const std::size_t entries = Entries();
        Click(wxPoint(120, 90));
        auto edit = std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode());
        ASSERT_TRUE(edit) << annotation;
        EXPECT_EQ(edit->GetKind(), annotation ? 19 : 15);
        Paint();
        Type(L"2");
        Paint();
        // Releases the test's hold on the edit mode before Enter makes the view leave it.
        edit.reset();
        Enter();
        // The typed value belongs to the step that made the expression.
        EXPECT_EQ(Entries(), entries + 1);
        EXPECT_EQ(CurrentStepName(), annotation ? "Add Annotation Expression" : "Add Expression");
        // Back in the tool, ready for the next click.
        EXPECT_EQ(view->GetModeKind(), annotation ? 25 : 24);
    }
    const auto expressions = ItemsOf<vnExpression>();
    // Both tools have made an item by now, but just the plain one counts as a vnExpression.
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions.front()->GetExpression().GetText(15), L"2");
}

// Escape cancels the box of the expression the tool just made: nothing is
// left of it, no step is recorded, and the tool is left, so that the next
// click (on the figure's point, or anywhere) opens no box.
TEST_F(InsertModesTest, EscapeInANewExpressionsBoxTakesTheExpressionBackAndLeavesTheTool)
{
    for (const bool annotation : {false, true}) {
        // Names the variant in any failure below, since both passes run the same checks.
        SCOPED_TRACE(annotation);
        view->SetMode(std::make_shared<vnDrawView::ExpressionMode>(view, annotation));
        const std::size_t entries = Entries();
        const std::size_t items = Items().DrawOrder().size();
        Click(wxPoint(120, 90));
        ASSERT_TRUE(std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode()));
        // This type matches what either tool makes, so one check serves both passes.
        ASSERT_EQ(ItemsOf<vnExpressionAnnotation>().size(), 1u);
        Paint();
        Type(L"2");
        Paint();
        wxKeyEvent escape(wxEVT_KEY_DOWN);
        escape.m_keyCode = WXK_ESCAPE;
        view->ProcessEvent(escape);
        EXPECT_TRUE(ItemsOf<vnExpressionAnnotation>().empty()) << "the expression stayed";
        EXPECT_EQ(Items().DrawOrder().size(), items);
        EXPECT_EQ(Entries(), entries);
        EXPECT_EQ(view->GetModeKind(), 0) << "the tool stayed on";
        // One click falls on the figure's point and the other elsewhere. If the tool were still
        // on, either would open a new box.
        for (const wxPoint& at : {Pixel(5, 5), wxPoint(200, 150)}) {
            Click(at);
            EXPECT_FALSE(std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode()));
        }
        EXPECT_TRUE(ItemsOf<vnExpressionAnnotation>().empty());
    }
}
TEST_F(InsertModesTest, TheTextToolAddsATextOnlyForAConfirmedNonEmptyText)
{
    view->SetMode(std::make_shared<vnDrawView::TextMode>(view));
    const struct
    {
        // Line breaks alone count as empty even with OK, and Cancel discards a text that would
        // otherwise be accepted. Of the four rows just the first adds a text and a history entry.
        const char* text;
        int button;
        bool made;
    } cases[] = {
        {"Hello", wxID_OK, true},
        {"", wxID_OK, false},
        {"\n\n", wxID_OK, false},
        {"Hello", wxID_CANCEL, false},
    };
    for (const auto& row : cases) {
        AnswerEditor(row.text, row.button);
        const std::size_t entries = Entries();
        const std::size_t texts = ItemsOf<vnText>().size();
        Drag(wxPoint(60, 50), wxPoint(160, 120));
        EXPECT_EQ(ItemsOf<vnText>().size(), texts + (row.made ? 1 : 0)) << row.text;
        EXPECT_EQ(Entries(), entries + (row.made ? 1 : 0)) << row.text;
        // The tool stays on after each drag, whether or not a text was made, so the next row can
        // drag at once.
        EXPECT_EQ(view->GetModeKind(), 23);
    }
    ASSERT_EQ(ItemsOf<vnText>().size(), 1u);
    EXPECT_EQ(CurrentStepName(), "Add Text");
    EXPECT_NE(ItemsOf<vnText>().front()->GetText().Find("Hello"), wxNOT_FOUND);
}

TEST_F(InsertModesTest, TheDraggedRectangleFollowsShiftAndEitherDirection)
{
    auto mode = std::make_shared<vnDrawView::TableMode>(view);
    view->SetMode(mode);
    const wxPoint from(100, 100);
    const struct
    {
        // From (100, 100), Shift makes a square with the longer side and keeps each direction:
        // (130, 110) becomes (130, 130), and (90, 40), which is 10 left and 60 up, becomes (40,
        // 40). In the last row the height is zero, so there is no direction to stretch it in and
        // the corner stays.
        wxPoint to;
        int modifiers;
        wxPoint corner;
    } cases[] = {
        {{130, 110}, wxMOD_NONE, {130, 110}},  {{130, 110}, wxMOD_SHIFT, {130, 130}},
        {{70, 110}, wxMOD_SHIFT, {70, 130}},   {{90, 40}, wxMOD_SHIFT, {40, 40}},
        {{140, 100}, wxMOD_SHIFT, {140, 100}},
    };
    for (const auto& row : cases) {
        LeftMouse(wxEVT_LEFT_DOWN, from, true, row.modifiers);
        LeftMouse(wxEVT_MOTION, row.to, true, row.modifiers);
        // The corner is read while the button is still down, because the release resets the
        // rectangle.
        EXPECT_EQ(mode->GetSecondCorner(), row.corner) << row.to.x << "," << row.to.y;
        LeftMouse(wxEVT_LEFT_UP, row.to, false, row.modifiers);
        EXPECT_EQ(mode->GetFirstCorner(), wxPoint(0, 0));
    }

    // Right to left gives the same text box as left to right; a click alone
    // opens nothing.
    view->SetMode(std::make_shared<vnDrawView::TextMode>(view));
    AnswerEditor("Box", wxID_OK);
    // The same two corners are dragged in both orders, and the stored rectangles must agree in
    // position and in size. A negative width or height from the second drag would show here.
    Drag(wxPoint(60, 50), wxPoint(160, 120));
    Drag(wxPoint(160, 120), wxPoint(60, 50));
    Click(wxPoint(80, 80));
    // Two drags and one click have been made; a count of 2 shows that the click did not open the
    // editor.
    EXPECT_EQ(editorRuns, 2);
    const auto texts = ItemsOf<vnText>();
    ASSERT_EQ(texts.size(), 2u);
    const RealRect first = texts[0]->GetRectangle(), second = texts[1]->GetRectangle();
    EXPECT_NEAR(first.x, second.x, 1e-9);
    EXPECT_NEAR(first.y, second.y, 1e-9);
    EXPECT_NEAR(first.width, second.width, 1e-9);
    EXPECT_NEAR(first.height, second.height, 1e-9);

    // A text box as wide as a letter page opens no editor.
    Zoom().SetScaleAndPan(SCReal(0.1), Zoom().GetPan());
    Drag(wxPoint(10, 10), wxPoint(390, 290));
    EXPECT_EQ(editorRuns, 2);
}

TEST_F(InsertModesTest, ThePictureToolAsksForAFileAndRefusesOneThatIsNoPicture)
{
    view->SetMode(std::make_shared<vnDrawView::PictureMode>(view));
    const wxString folder = wxFileName::CreateTempFileName("corvane-picture");
    // CreateTempFileName reserves the name by creating a file, which has to go before a folder can
    // take the same name.
    wxRemoveFile(folder);
    wxMkdir(folder);
    const wxString text = folder + "/notes.png";
    // The temporary file object closes at the end of this statement, so the bytes are on disk
    // before the tool opens the file. The .png ending is deliberate: the refusal has to come from
    // the content, not the name.
    wxFile(text, wxFile::write).Write("not a picture");
    const wxString png = folder + "/dot.png";
    wxImage dot(4, 3);
    dot.SetRGB(wxRect(0, 0, 4, 3), 200, 10, 10);
    ASSERT_TRUE(dot.SaveFile(png, wxBITMAP_TYPE_PNG));

    const std::size_t entries = Entries();
    pictures->answer = text;
    Drag(wxPoint(60, 50), wxPoint(160, 120));
    EXPECT_EQ(pictures->asked, 1);
    EXPECT_EQ(pictures->askedMessage, "Select Image File");
    EXPECT_EQ(pictures->askedFile, "*.*");
    EXPECT_EQ(pictures->askedFilter, 6);
    EXPECT_TRUE(pictures->askedWildcard.EndsWith("|All files (*.*)|*.*"));
    // A refused file leaves no item and no history entry, and the user is told exactly once.
    EXPECT_TRUE(ItemsOf<vnPicture>().empty());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(pictures->messages.size(), 1u);

    pictures->answer = png;
    // The same drag with a real picture succeeds, so the earlier refusal was due to the file and
    // the tool is still usable after it.
    Drag(wxPoint(60, 50), wxPoint(160, 120));
    EXPECT_EQ(ItemsOf<vnPicture>().size(), 1u);
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Add Picture");

    // Cancelled: nothing.
    pictures->answer.clear();
    Drag(wxPoint(60, 50), wxPoint(160, 120));
    EXPECT_EQ(ItemsOf<vnPicture>().size(), 1u);
    EXPECT_EQ(Entries(), entries + 1);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

} // namespace
