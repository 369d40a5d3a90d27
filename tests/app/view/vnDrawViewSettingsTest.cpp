// The settings command: the preferences dialog over the view, what OK brings
// to the drawing and what Cancel leaves alone.

#include <functional>

#include <wx/docview.h>
#include <wx/fontdata.h>

#include "dialogs/vnDisplayPropertiesGrid.h"
#include "dialogs/vnEventData.h"
#include "dialogs/vnPropertyClasses.h"
#include "dialogs/vnSettingsDialog.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnText.h"
#include "doc/vnDoc.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "wxext/vnPrompts.h"

// Registered during static initialisation because GoogleTest needs its environments before
// RUN_ALL_TESTS. GoogleTest owns the object and deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Answers the preferences: lets a test work the grids, then presses OK or
// Cancel.
class ScriptedPreferences : public vnPrompts
{
public:
    // Runs while the dialog is open and before the answer is returned, so changes made to the
    // grids are in place when OK or Cancel takes effect.
    std::function<void(vnSettingsDialog&)> work;
    int answer = wxID_OK;
    int shown = 0;
    int ShowDialog(wxDialog& dialog) override
    {
        // Other dialogs get the same answer but are neither counted nor worked on, so shown speaks
        // of the preferences alone.
        if (auto* settings = dynamic_cast<vnSettingsDialog*>(&dialog)) {
            ++shown;
            if (work)
                work(*settings);
        }
        return answer;
    }
};

// Opens the preferences through the real command and lets the scripted prompts play the user. Each
// test runs the same change twice, first with Cancel and then with OK, so that the cancelled run
// still meets the old values.
class DrawViewSettingsTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        auto prompts = std::make_unique<ScriptedPreferences>();
        // The pointer has to be taken before the move, which leaves prompts empty.
        dialogs = prompts.get();
        previous = vnPrompts::Set(std::move(prompts));
    }
    void TearDown() override
    {
        vnPrompts::Set(std::move(previous));
        // OK changes the static display defaults, which would otherwise carry over into the next
        // test.
        vnDisplayProperties::InitDefaults();
        ViewTestFixture::TearDown();
    }

    // The preferences run with one row changed as the user changes it.
    void RunSettings(vnSettingsDialog::Page page, const wxString& row, const wxVariant& value, int answer)
    {
        dialogs->answer = answer;
        // Captures row and value by reference, which holds because the dialog is shown and
        // answered inside Command below. The function is not to be run after this method returns.
        dialogs->work = [&](vnSettingsDialog& dialog) {
            // A failed ASSERT leaves the lambda but not the test, so the dialog is still answered.
            ASSERT_TRUE(dialog.GetGrid(page)->ChangePropertyValue(row, value)) << row;
        };
        const int shown = dialogs->shown;
        Command("EDIT_SETTINGS");
        // Catches a command that opens no dialog, in which case the change would silently never
        // have been made.
        ASSERT_EQ(dialogs->shown, shown + 1);
    }

    ScriptedPreferences* dialogs = nullptr;
    std::unique_ptr<vnPrompts> previous;
};

TEST_F(DrawViewSettingsTest, ANewPointColourWithOkDrawsTheNextPointInItAndCancelChangesNothing)
{
    EXPECT_TRUE(Update("EDIT_SETTINGS").enabled);
    const wxColour before = vnDisplayProperties().GetPointColour(0);
    const wxColour green(0, 160, 0);
    // Were the default already this green, neither the cancelled nor the accepted run could show
    // anything.
    ASSERT_NE(before, green);
    wxVariant colour;
    colour << green;

    RunSettings(vnSettingsDialog::kGeometryPage, MakeRowName(0, kPointColourId), colour, wxID_CANCEL);
    EXPECT_EQ(vnDisplayProperties().GetPointColour(0), before);

    RunSettings(vnSettingsDialog::kGeometryPage, MakeRowName(0, kPointColourId), colour, wxID_OK);
    EXPECT_EQ(vnDisplayProperties().GetPointColour(0), green);

    StartHistory();
    Command("DRAW_POINT_MODE");
    Paint(); // the first paint places the page
    // Pixel depends on the placement of the page, so it is asked for after the paint.
    const wxPoint at = Pixel(2, 1);
    ToolClick(at);
    ASSERT_EQ(ItemsOf<vnPoint>().size(), 1u);
    // Leaving the point tool and clearing the selection lets the image show the point in its plain
    // colour.
    Command("EDIT_SELECT_MODE");
    Command("EDIT_CLEAR_SELECTION");
    const wxImage image = Paint();
    EXPECT_EQ(At(image, at), green);
}

TEST_F(DrawViewSettingsTest, ANewDefaultTextFontReachesTheTextsOnOkOnly)
{
    auto text = std::make_shared<vnText>(RealRect(0, 0, 2, 1));
    text->SetText("<html>abc</html>");
    Items().Add(text);
    // The reference is the text as the item gives it back, not the HTML passed in, since the two
    // may differ in form.
    const wxString xml = text->GetText();
    ASSERT_FALSE(xml.empty());
    wxFontData data;
    data.SetChosenFont(wxFont(wxFontInfo(31).Family(wxFONTFAMILY_ROMAN)));
    data.SetColour(wxColour(10, 120, 30));
    wxVariant font;
    font << data;

    // A cancelled font change must leave even the stored XML of existing texts untouched.
    RunSettings(vnSettingsDialog::kTextPage, MakeRowName(6, kTextFontId), font, wxID_CANCEL);
    EXPECT_EQ(text->GetText(), xml);
    RunSettings(vnSettingsDialog::kTextPage, MakeRowName(6, kTextFontId), font, wxID_OK);
    EXPECT_EQ(vnDisplayProperties().GetTextFont(6).GetPointSize(), 31);
    // OK reaches further than the default for new texts: a text already in the document now
    // carries the new size as well.
    EXPECT_NE(text->GetText().find("fontpointsize=\"31\""), wxString::npos) << text->GetText();
}

TEST_F(DrawViewSettingsTest, ALargestResultSizeChosenAndCancelledIsPutBack)
{
    // The size row acts on the current document while the dialog is open.
    wxDocManager manager;
    manager.ActivateView(view, true);
    ASSERT_EQ(manager.GetCurrentDocument(), doc);
    const int level = vnDoc::GetMaxDiagramResultWeight();
    // Always differs from the current level: 2 gives 5, and 5 gives 8 % 7 = 1. It is a long
    // because wxVariant holds whole numbers that way.
    const long other = (level + 3) % 7;
    const wxString row = MakeRowName(17, kMaximumSizeOnDiagramId);

    RunSettings(vnSettingsDialog::kMathPage, row, wxVariant(other), wxID_CANCEL);
    // The level is static, so Cancel has to restore it actively; dropping the dialog's values
    // would not undo a change already made.
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), level);
    RunSettings(vnSettingsDialog::kMathPage, row, wxVariant(other), wxID_OK);
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), other);
    // The accepted level would outlast this test, so the old one is set again by hand.
    doc->SetMaxDiagramResultWeight(level);
    // The manager is local and is destroyed before the fixture takes down the view, so the view is
    // deactivated first.
    manager.ActivateView(view, false);
}

} // namespace
