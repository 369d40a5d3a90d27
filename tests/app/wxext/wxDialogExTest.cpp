/*
 * Checks what the dialog base class adds: keeping its place and shown state in the configuration,
 * finding the sizer that holds a control, and passing a visitor over its controls by type. The
 * place tests share a fixture with a private configuration and a hidden dialog at a known
 * position. The other tests build their dialogs from sizers, because both the search and the visit
 * follow the sizers down from the top one.
 */
#include "wxext/wxDialogEx.h"

#include "support/WxTestEnvironment.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxDialogExVisitor.h"

#include <memory>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcscreen.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

class wxDialogExPlace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<wxConfigEx>("Corvane", "Tamberlo Software", folder / "user.conf");
        previous = wxConfigEx::Set(config.get());
        // The position (50,60) and the hidden state are the baseline that shows whether a restore
        // changed anything.
        dialog = new wxDialogEx(nullptr, wxID_ANY, "Place", wxPoint(50, 60), wxSize(400, 200));
    }
    void TearDown() override
    {
        dialog->Destroy();
        wxConfigEx::Set(previous);
    }
    void Store(long x, long y, bool show)
    {
        // Moves the current path as a side effect, so later relative names would resolve in this
        // group.
        config->SetPath("/Dialogs/Place");
        config->Write("X", x);
        config->Write("Y", y);
        config->Write("Show", show);
    }

    TempFolder folder;
    std::unique_ptr<wxConfigEx> config;
    wxConfigEx* previous = nullptr;
    wxDialogEx* dialog = nullptr;
};

} // namespace

TEST_F(wxDialogExPlace, RestoresWhenAnyPixelIsOnScreenAndAlwaysAppliesShow)
{
    const int screenWidth = wxScreenDC().GetSize().x;
    struct Case
    {
        long x, y;
        wxPoint expected;
    };
    // 400 wide at -300 still overlaps the screen by 100 pixels; at the screen's
    // width it overlaps nothing and keeps its place.
    const Case cases[] = {{-300, 100, wxPoint(-300, 100)}, {screenWidth, 10, wxPoint(50, 60)}};
    for (const Case& c : cases) {
        // The case before may have moved and shown the dialog, so each one starts again from the
        // baseline.
        dialog->Move(50, 60);
        dialog->Hide();
        Store(c.x, c.y, true);
        // Leaves the group on purpose, to show that RestorePosition goes by the path it is given
        // and not by the current one.
        config->SetPath("/Elsewhere");
        EXPECT_TRUE(dialog->RestorePosition("/Dialogs/Place"));
        EXPECT_EQ(dialog->GetPosition(), c.expected) << c.x;
        EXPECT_TRUE(dialog->IsShown()) << c.x;
    }
}

TEST_F(wxDialogExPlace, MissingCoordinateChangesNothing)
{
    config->SetPath("/Dialogs/Place");
    config->Write("X", 10L);
    config->Write("Show", true);
    // Y is missing. The stored "Show" must not be applied either, so the dialog is left as it was
    // and not half restored.
    EXPECT_FALSE(dialog->RestorePosition("/Dialogs/Place"));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(50, 60));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(wxDialogExPlace, SaveWritesShownStateAndPosition)
{
    dialog->Move(70, 80);
    EXPECT_TRUE(dialog->SavePosition("/Dialogs/Saved"));
    config->SetPath("/");
    EXPECT_EQ(config->ReadLong("/Dialogs/Saved/X", -1), 70);
    EXPECT_EQ(config->ReadLong("/Dialogs/Saved/Y", -1), 80);
    // The dialog was never shown. The default of true makes a missing entry fail here, because
    // only a stored false passes.
    EXPECT_FALSE(config->ReadBool("/Dialogs/Saved/Show", true));
}

namespace {

// Records which typed visit each control received.
struct TypedVisitRecorder : wxDialogExVisitor
{
    void VisitBitmapButton(wxBitmapButton*) override { seen.push_back("bitmap button"); }
    void VisitButton(wxButton*) override { seen.push_back("button"); }
    void VisitChoice(wxChoice*) override { seen.push_back("choice"); }
    void VisitComboBox(wxComboBox*) override { seen.push_back("combo box"); }
    void VisitStaticText(wxStaticText*) override { seen.push_back("static text"); }
    void VisitOtherControl(wxControl*) override { seen.push_back("other"); }
    // Kept in order of arrival, so a test can check both the order and the number of visits.
    std::vector<std::string> seen;
};

// top box sizer > static box sizer > box sizer > the sought text; plus a
// button in the top sizer.
struct NestedDialog
{
    NestedDialog()
    {
        dialog = new wxDialogEx(nullptr, wxID_ANY, "Nested");
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* group = new wxStaticBoxSizer(wxVERTICAL, dialog, "Group");
        inner = new wxBoxSizer(wxHORIZONTAL);
        // The text is a child of the static box and not of the dialog, as the toolkit expects for
        // controls inside a static box sizer.
        inner->Add(new wxStaticText(group->GetStaticBox(), kTextId, "sought"));
        group->Add(inner);
        top->Add(group);
        top->Add(new wxButton(dialog, kButtonId, "OK"));
        // The dialog now owns the top sizer and, through it, the nested ones. The pointers kept in
        // this struct are only for comparison.
        dialog->SetSizer(top);
        topSizer = top;
    }
    ~NestedDialog() { dialog->Destroy(); }

    static constexpr int kTextId = 1001;
    static constexpr int kButtonId = 1002;
    wxDialogEx* dialog;
    wxSizer* inner;
    wxSizer* topSizer;
};

} // namespace

TEST(wxDialogEx, FindSizerParentReturnsTheSizerThatDirectlyHoldsTheControl)
{
    NestedDialog nested;
    // The outer sizers also contain the text, but only indirectly. The innermost one is the
    // answer.
    EXPECT_EQ(nested.dialog->FindSizerParent(NestedDialog::kTextId), nested.inner);
    EXPECT_EQ(nested.dialog->FindSizerParent(NestedDialog::kButtonId), nested.topSizer);
    EXPECT_EQ(nested.dialog->FindSizerParent(4242), nullptr);
}

TEST(wxDialogEx, TypedVisitGoesToTheMostSpecificControlClass)
{
    auto* dialog = new wxDialogEx(nullptr, wxID_ANY, "Typed");
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxBitmap bitmap(16, 16);
    // A wxBitmapButton is also a wxButton, and on some platforms a wxComboBox is also a wxChoice.
    // The more derived class has to be tested first, or these would be recorded as "button" and
    // "choice".
    top->Add(new wxBitmapButton(dialog, wxID_ANY, bitmap));
    top->Add(new wxButton(dialog, wxID_ANY, "B"));
    top->Add(new wxComboBox(dialog, wxID_ANY));
    top->Add(new wxStaticText(dialog, wxID_ANY, "T"));
    dialog->SetSizer(top);
    TypedVisitRecorder recorder;
    dialog->Accept(recorder);
    // Each control is reached once through the sizer; the dialog's children
    // are not walked again because only sizer items are entered from the top.
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"bitmap button", "button", "combo box", "static text"}));
    dialog->Destroy();
}
