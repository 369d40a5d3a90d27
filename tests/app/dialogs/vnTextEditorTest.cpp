/*
 * Exercises the rich text editor dialog through real key presses, toolbar and button events, combo
 * box choices and the clipboard, and checks the text, the styles and the XML that result. The
 * fixture loads the layouts once for all tests, then gives each test its own editor and a set of
 * prompts that records messages and answers the colour chooser. Several tests need a second
 * editor, to reload XML or to see what is shared. Focus, typing and some inserted text arrive
 * through the event loop, so those tests wait for a condition before they go on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnTextEditor.h"
#include "support/WxTestEnvironment.h"
#include "view/SymbolTable.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxXmlResourceEx.h"

namespace {

// Records the messages shown and answers the colour chooser by a script.
class EditorPrompts : public vnPrompts
{
public:
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        messages.push_back(message);
        return wxOK;
    }
    bool ChooseColourData(wxColourData& data, wxWindow*) override
    {
        // The copy is taken before the script alters the data, so the list shows what the editor
        // offered and not what was chosen.
        offered.push_back(data);
        // With no script set the chooser counts as cancelled.
        if (!choose)
            return false;
        choose(data);
        return true;
    }

    std::vector<wxString> messages;
    std::vector<wxColourData> offered;
    std::function<void(wxColourData&)> choose;
};

// Runs the toolkit until the condition holds, at most about a second.
template <class Condition> bool SettleUntil(Condition condition)
{
    // Fifty rounds of 20 ms make about one second. The condition is tested before each wait, so
    // one that already holds returns without delay.
    for (int i = 0; i < 50 && !condition(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    return condition();
}

class TextEditorTest : public ::testing::Test
{
protected:
    // Runs once for the whole group. The editors build their toolbars and symbol notebook from
    // this resource file, so a failure here would make the tests fail for want of controls.
    static void SetUpTestSuite()
    {
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        wxXmlResourceEx* resources = wxXmlResourceEx::Get();
        resources->InitAllHandlers();
        const auto path = std::filesystem::path(source) / "res" / "vn_symbols_dialog.xrc";
        ASSERT_TRUE(resources->Load(path.string()));
    }

    void SetUp() override
    {
        prompts = new EditorPrompts;
        kept = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
        editor = MakeEditor();
    }

    void TearDown() override
    {
        // This covers extra editors made inside a test as well as the fixture's own, which is why
        // MakeEditor keeps a list.
        for (vnTextEditor* made : editors)
            made->Destroy();
        // Waiting events run while the recording prompts are still installed, so a late message is
        // recorded and does not open a box.
        wxTheApp->Yield(true);
        vnPrompts::Set(std::move(kept));
    }

    vnTextEditor* MakeEditor()
    {
        auto* made = new vnTextEditor;
        // A function that returns a value cannot use a fatal assertion, so a failed creation is
        // reported here and the editor is still listed for TearDown.
        EXPECT_TRUE(made->Create(nullptr, wxID_ANY, "Edit Text", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_DIALOG_STYLE, "dialogBox", 320, 120));
        editors.push_back(made);
        return made;
    }

    wxRichTextCtrl& Text(vnTextEditor* of = nullptr) const { return *(of ? of : editor)->GetTextCtrl(); }

    // A command of a toolbar or button of the editor, as a click sends it.
    bool Command(int id, wxEventType type = wxEVT_TOOL, vnTextEditor* of = nullptr)
    {
        // The result says whether the editor handled the event, which the tests use to see that
        // unknown commands are passed on.
        vnTextEditor* target = of ? of : editor;
        wxCommandEvent event(type, id);
        event.SetEventObject(target);
        return target->ProcessWindowEvent(event);
    }

    // A choice in one of the toolbar's combo boxes.
    void Choose(wxComboBox* combo, const wxString& choice)
    {
        ASSERT_TRUE(combo);
        // Selecting an entry from code sends no event, so the event a user's choice would cause is
        // built by hand below.
        combo->SetStringSelection(choice);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetString(choice);
        event.SetEventObject(combo);
        combo->ProcessWindowEvent(event);
    }

    wxRichTextAttr StyleAt(long position, vnTextEditor* of = nullptr) const
    {
        wxRichTextAttr style;
        EXPECT_TRUE(Text(of).GetStyle(position, style));
        return style;
    }

    EditorPrompts* prompts = nullptr;
    std::unique_ptr<vnPrompts> kept;
    vnTextEditor* editor = nullptr;
    std::vector<vnTextEditor*> editors;
};

// Uses simulated keys, so the editor has to be on screen and its text control focused. The weight
// is then checked three ways: in the selection, on the toolbar button and after a trip through the
// XML into another editor.
TEST_F(TextEditorTest, TypedTextMadeBoldWithCtrlBKeepsItsWeightThroughTheXml)
{
    editor->Show();
    wxTheApp->Yield(true);
    wxRichTextCtrl& text = Text();
    wxUIActionSimulator keys;
    keys.MouseMove(text.GetScreenRect().GetPosition() + wxPoint(20, 20));
    text.SetFocus();
    // Keys go to whichever window has the focus, and the focus may arrive late, so typing must not
    // start before this holds.
    ASSERT_TRUE(SettleUntil([&] { return wxWindow::FindFocus() == &text; }));
    keys.Text("abc");
    ASSERT_TRUE(SettleUntil([&] { return text.GetValue() == "abc"; })) << text.GetValue();
    text.SelectAll();
    keys.Char('b', wxMOD_CONTROL);
    ASSERT_TRUE(SettleUntil([&] { return text.IsSelectionBold(); }));
    // The button's pressed state is refreshed by update events, so one round is forced here
    // instead of waiting for idle time.
    editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(editor->GetToolBar2()->GetToolState(XRCID("TE_BOLD")));

    const std::wstring xml = editor->GetXml();
    vnTextEditor* next = MakeEditor();
    next->LoadXml(xml, wxRichTextAttr());
    EXPECT_EQ(Text(next).GetValue(), "abc");
    // Looks at the first and the last of the three characters, so that a weight covering part of
    // the text would be noticed.
    for (long position : {0L, 2L})
        EXPECT_EQ(StyleAt(position, next).GetFontWeight(), wxFONTWEIGHT_BOLD) << position;
    EXPECT_TRUE(prompts->messages.empty());

    // The toolbar's button toggles like the key.
    Text(next).SelectAll();
    // The loaded text is already bold, so one press has to take the weight away.
    Command(XRCID("TE_BOLD"), wxEVT_TOOL, next);
    EXPECT_NE(StyleAt(1, next).GetFontWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(TextEditorTest, SymbolButtonsTypeTheirCharacterAtTheCaretAndOtherCommandsPassOn)
{
    // Every symbol of the table has its button in the notebook, labelled
    // with the character it types.
    wxNotebook* notebook = editor->GetSymbolNotebook();
    ASSERT_TRUE(notebook);
    int buttons = 0;
    for (wxWindow* page : notebook->GetChildren())
        for (wxWindow* child : page->GetChildren())
            if (auto* button = wxDynamicCast(child, wxButton)) {
                // A button's id is also the key of its symbol in the table. Comparing the count at
                // the end catches a symbol with no button, which the label check alone would miss.
                ++buttons;
                EXPECT_EQ(button->GetLabel(), wxString(SymbolTable::Get().Lookup(button->GetId())))
                    << button->GetName();
            }
    EXPECT_EQ(buttons, static_cast<int>(SymbolTable::Get().Size()));

    wxRichTextCtrl& text = Text();
    text.SetValue("ab");
    // The caret stands between the two letters, so the character must land in the middle and not
    // at the end.
    text.SetInsertionPoint(1);
    wxWindow* omega = editor->FindWindow(XRCID("SYMBOL_UC_OMEGA"));
    ASSERT_TRUE(omega);
    wxCommandEvent click(wxEVT_BUTTON, omega->GetId());
    click.SetEventObject(omega);
    EXPECT_TRUE(omega->ProcessWindowEvent(click));
    ASSERT_TRUE(SettleUntil([&] { return text.GetValue().length() == 3; }));
    EXPECT_EQ(text.GetValue(), wxString(L"a\u03A9b"));

    // A fresh id belongs to no command. The event must come back unhandled, both as a tool and as
    // a button, and the text must stay as it was.
    EXPECT_FALSE(Command(wxWindow::NewControlId()));
    EXPECT_FALSE(Command(wxWindow::NewControlId(), wxEVT_BUTTON));
    wxTheApp->Yield(true);
    EXPECT_EQ(text.GetValue(), wxString(L"a\u03A9b"));
}

TEST_F(TextEditorTest, FaceAndSizeChoicesApplyToTheSelection)
{
    wxComboBox* sizes = editor->GetSizeCombo();
    ASSERT_TRUE(sizes);
    const wxArrayString offered = sizes->GetStrings();
    EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()),
              (std::vector<wxString>{"6", "8", "9", "10", "12", "14", "18", "24", "36", "48", "72"}));
    wxComboBox* faces = editor->GetFontCombo();
    ASSERT_TRUE(faces);
    ASSERT_GT(faces->GetCount(), 0u);
    // The last face is taken because the list's contents depend on the machine; the first is not
    // used so that a choice has to move through the list.
    const wxString face = faces->GetString(faces->GetCount() - 1);

    struct Case
    {
        const char* size; // the size combo's choice before the face; "" for none
        int points;
    };
    // In the first case the size box holds 14 and the face choice keeps it. In the second the box
    // is empty, and the face is applied with a size of 8 points.
    for (const Case& c : {Case{"14", 14}, Case{"", 8}}) {
        SCOPED_TRACE(c.size);
        wxRichTextCtrl& text = Text();
        text.SetValue("abc");
        text.SelectAll();
        if (*c.size) {
            Choose(sizes, c.size);
        } else {
            // A text of a size not offered leaves the size box empty.
            wxRichTextAttr odd;
            // 11 is not among the sizes offered above, so loading an empty text with this style
            // clears the size box.
            odd.SetFontPointSize(11);
            editor->LoadXml(L"", odd);
            ASSERT_EQ(sizes->GetValue(), "");
            text.SetValue("abc");
            text.SelectAll();
        }
        Choose(faces, face);
        const wxRichTextAttr style = StyleAt(1);
        EXPECT_EQ(style.GetFontFaceName(), face);
        EXPECT_EQ(style.GetFontSize(), c.points);
    }

    // A size alone keeps the face.
    Text().SelectAll();
    // The face set in the last round has to survive a change of size.
    Choose(sizes, "36");
    EXPECT_EQ(StyleAt(1).GetFontSize(), 36);
    EXPECT_EQ(StyleAt(1).GetFontFaceName(), face);
}

TEST_F(TextEditorTest, FaceAndSizeBoxesFollowTheCaretExceptWhileTheyHaveTheFocus)
{
    wxComboBox* faces = editor->GetFontCombo();
    wxComboBox* sizes = editor->GetSizeCombo();
    ASSERT_TRUE(faces && sizes);
    // The two runs of text need different faces, so at least two must be installed.
    ASSERT_GT(faces->GetCount(), 1u);
    const wxString first = faces->GetString(0);
    const wxString last = faces->GetString(faces->GetCount() - 1);
    wxRichTextCtrl& text = Text();
    text.SetValue("abcdef");
    // "abc" in the first face at 12 points, "def" in the last at 24.
    for (const auto& [from, face, points] :
         {std::tuple<long, wxString, int>{0, first, 12}, std::tuple<long, wxString, int>{3, last, 24}}) {
        wxRichTextAttr style;
        style.SetFontFaceName(face);
        style.SetFontPointSize(points);
        // The end of the range is one past the last character: 0 to 3 covers "abc" and 3 to 6
        // covers "def".
        text.SetStyleEx(wxRichTextRange(from, from + 3), style);
    }
    editor->Show();
    // The selection is cleared first so that the boxes follow the caret alone, and the update
    // events that refresh them are sent at once.
    const auto caretAt = [&](long position) {
        text.SelectNone();
        text.SetInsertionPoint(position);
        editor->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    };

    text.SetFocus();
    ASSERT_TRUE(SettleUntil([&] { return wxWindow::FindFocus() == &text; }));
    // Position 2 lies inside "abc" and position 5 inside "def", so each box should show that run's
    // face and size.
    caretAt(2);
    EXPECT_EQ(faces->GetValue(), first);
    EXPECT_EQ(sizes->GetValue(), "12");
    caretAt(5);
    EXPECT_EQ(faces->GetValue(), last);
    EXPECT_EQ(sizes->GetValue(), "24");

    faces->SetFocus();
    ASSERT_TRUE(SettleUntil([&] { return wxWindow::FindFocus() == faces; }));
    // The caret returns to "abc" while the face box has the focus. That box keeps the last face,
    // so a choice in progress is not overwritten, while the size box still moves to 12.
    caretAt(2);
    EXPECT_EQ(faces->GetValue(), last);
    EXPECT_EQ(sizes->GetValue(), "12");
}

TEST_F(TextEditorTest, CustomColoursChosenInOneEditorAreOfferedInTheNext)
{
    const wxColour custom(12, 34, 56);
    // The script fills custom colour slot 3 and picks red, so the slot and the chosen colour can
    // be followed separately.
    prompts->choose = [&](wxColourData& data) {
        data.SetCustomColour(3, custom);
        data.SetColour(*wxRED);
    };
    Text().SetValue("abc");
    Text().SelectAll();
    Command(XRCID("TE_TEXT_COLOR"));
    EXPECT_EQ(StyleAt(1).GetTextColour(), *wxRED);

    // The second editor is made after the choice, and its chooser is cancelled: it must offer the
    // custom colour from the first editor yet leave its own text uncoloured.
    vnTextEditor* next = MakeEditor();
    Text(next).SetValue("xyz");
    Text(next).SelectAll();
    prompts->choose = nullptr; // cancelled
    Command(XRCID("TE_TEXT_COLOR"), wxEVT_TOOL, next);
    // Each press of the command opens the chooser once, so entry 1 is what the second editor
    // offered.
    ASSERT_EQ(prompts->offered.size(), 2u);
    EXPECT_EQ(prompts->offered[1].GetCustomColour(3), custom);
    EXPECT_NE(StyleAt(1, next).GetTextColour(), *wxRED);
    EXPECT_EQ(vnTextEditor::SharedColourData().GetCustomColour(3), custom);
}

TEST_F(TextEditorTest, TextThatCannotBeReadLeavesTheEditorEmptyWithAMessage)
{
    // A file whose contents must never reach the editor.
    TempFolder folder;
    const std::string secret = folder / "secret.txt";
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(secret) << "SECRET";
    std::string deep;
    // Two thousand opening tags with no closing ones, so the last text is both very deep and
    // unfinished.
    for (int i = 0; i < 2000; ++i)
        deep += "<paragraphlayout>";
    const std::vector<std::string> texts = {
        "not xml at all",
        "<richtext version=\"1.0.0.0\" "
        "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><text>ab",
        "<?xml version=\"1.0\"?><!DOCTYPE richtext [<!ENTITY x SYSTEM \"file://" + secret +
            "\">]><richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>"
            "<paragraph><text>&x;</text></paragraph></paragraphlayout></richtext>",
        "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">" + deep,
    };
    for (const std::string& bad : texts) {
        SCOPED_TRACE(bad.substr(0, 60));
        // Text is put in first so that an editor which simply kept its old contents would fail the
        // check for emptiness.
        Text().SetValue("before");
        prompts->messages.clear();
        editor->LoadXml(wxString::FromUTF8(bad).ToStdWstring(), wxRichTextAttr());
        EXPECT_EQ(Text().GetValue(), "");
        EXPECT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(editor->GetXml().find(L"SECRET"), std::wstring::npos);
    }

    // The editor still works, and an empty text is a new one: no message.
    prompts->messages.clear();
    editor->LoadXml(L"", wxRichTextAttr());
    EXPECT_TRUE(prompts->messages.empty());
    Text().WriteText("fresh");
    EXPECT_EQ(Text().GetValue(), "fresh");
}

TEST_F(TextEditorTest, WithoutItsResourcesTheEditorStillEdits)
{
    // An empty resource set is installed for the creation below, so no toolbar or notebook can be
    // found. The program's own set is returned and must be put back.
    wxXmlResourceEx* program = wxXmlResourceEx::Set(new wxXmlResourceEx);
    auto* bare = new vnTextEditor;
    const bool created = bare->Create(nullptr, wxID_ANY, "Edit Text", wxDefaultPosition, wxDefaultSize,
                                      wxDEFAULT_DIALOG_STYLE, "dialogBox", 200, 80);
    // Puts the program's resources back and deletes the empty set. This comes before the first
    // fatal assertion, so a failed creation cannot leave later tests without resources.
    delete wxXmlResourceEx::Set(program);
    // Made without MakeEditor, so it has to be added by hand for TearDown to destroy it.
    editors.push_back(bare);
    ASSERT_TRUE(created);
    EXPECT_FALSE(bare->GetToolBar());
    EXPECT_FALSE(bare->GetSymbolNotebook());
    bare->LoadXml(editor->GetXml(), wxRichTextAttr());
    // Typing and writing out XML must work with no toolbar to update.
    Text(bare).WriteText("kept");
    EXPECT_NE(bare->GetXml().find(L"kept"), std::wstring::npos);
}

} // namespace

TEST_F(TextEditorTest, PastedRichTextIsCheckedBeforeTheToolkitReadsIt)
{
    // Rich text on the clipboard in the control's own format, with a
    // paragraph inside a paragraph and a weight the toolkit asserts on.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><richtext version=\"1.0.0.0\" "
        "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph><paragraph><text>inner</text>"
        "</paragraph><text fontweight=\"701\">pasted</text></paragraph></paragraphlayout></richtext>";
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        // The clipboard takes over the data object once it is set, so it is not deleted here.
        auto* data = new wxCustomDataObject(wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));
        data->SetData(xml.size(), xml.data());
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    }
    // The locker's block has ended by now, so the clipboard is closed and the paste command can
    // open it.
    Text().SetValue("");
    ASSERT_TRUE(Command(XRCID("TE_PASTE")));
    // The pasted paragraph ends with its own line break.
    EXPECT_EQ(Text().GetValue().Trim(), "pasted");
    // The weight 701 has come through as the bold weight, and the text of the inner paragraph has
    // been dropped, since only "pasted" was found.
    EXPECT_EQ(StyleAt(0).GetFontWeight(), wxFONTWEIGHT_BOLD);
    // Lays out the pasted content at once, so a structure the toolkit cannot handle would fail
    // inside this test and not at a later repaint.
    Text().LayoutContent();
    {
        // Empties the clipboard so that later tests do not find this text on it.
        wxClipboardLocker locker;
        wxTheClipboard->Clear();
    }
}
