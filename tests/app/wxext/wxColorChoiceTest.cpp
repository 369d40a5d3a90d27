/*
 * Checks the shared list of colours, how it is kept in the configuration, and the dialog that
 * edits it. The list loads from the installed configuration when it is first asked for and is
 * written back when it is deleted, so the tests use Delete to stand for the program's exit. The
 * dialog fixture builds on the list fixture and adds the resource file the dialog is loaded from.
 * The colour chooser is replaced by a fixed answer, so no window waits for a user.
 */
#include "wxext/wxColorChoice.h"

#include "support/WxTestEnvironment.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/xrc/xmlres.h>

namespace {

// Answers the colour chooser with a fixed colour, or cancels.
class ColourAnswer : public vnPrompts
{
public:
    // Without a value the chooser acts as cancelled: it returns false and leaves the caller's
    // colour untouched.
    explicit ColourAnswer(std::optional<wxColour> answer) : m_answer(answer) {}
    bool ChooseColour(wxColour* colour, wxWindow*) override
    {
        ++asked;
        if (!m_answer)
            return false;
        *colour = *m_answer;
        return true;
    }
    // Counts the calls, cancelled ones included.
    int asked = 0;

private:
    std::optional<wxColour> m_answer;
};

class ColourListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<wxConfigEx>("Corvane", "Tamberlo Software", folder / "user.conf");
        previous = wxConfigEx::Set(config.get());
    }
    void TearDown() override
    {
        // Deleting the list writes it to the installed configuration, so this has to come before
        // the previous one is put back.
        wxColorChoiceList::Delete();
        vnPrompts::Set(nullptr);
        wxConfigEx::Set(previous);
    }
    long Stored(const wxString& entry)
    {
        config->SetPath("/Settings/ColorDB");
        // A missing entry gives -1, which no stored colour can equal, since colours take only the
        // three low bytes.
        return config->ReadLong(entry, -1);
    }

    TempFolder folder;
    std::unique_ptr<wxConfigEx> config;
    wxConfigEx* previous = nullptr;
};

TEST_F(ColourListTest, FirstStartHoldsTheDefaultsAndExitStoresThem)
{
    const wxColorChoiceList* list = wxColorChoiceList::Get();
    ASSERT_EQ(list->GetCount(), 14u);
    EXPECT_EQ(list->Item(0), wxColour(0, 0, 0));
    EXPECT_EQ(list->Item(9), wxColour(204, 50, 50));
    EXPECT_EQ(list->Item(13), wxColour(35, 35, 142));
    wxColorChoiceList::Delete();
    EXPECT_EQ(Stored("count"), 14);
    EXPECT_EQ(Stored("color0"), 0);
    // Red is in the highest of the three bytes: 0xA52A2A is (165,42,42).
    EXPECT_EQ(Stored("color2"), 0xA52A2A);
    EXPECT_EQ(Stored("color13"), 0x23238E);
    // Fourteen colours take the indexes 0 to 13, so there must be no entry 14.
    EXPECT_EQ(Stored("color14"), -1);
}

TEST_F(ColourListTest, StoredCountDecidesWhatLoads)
{
    struct Case
    {
        long count;
        size_t expected;
    };
    // color0 and color2 exist, color1 does not; counts out of range, and an
    // empty list, give the defaults.
    const Case cases[] = {{3, 2}, {1, 1}, {0, 14}, {-1, 14}, {10001, 14}};
    for (const Case& c : cases) {
        // Clears what the case before left behind, so that each case starts from exactly the
        // entries written here.
        config->DeleteGroup("/Settings/ColorDB");
        config->SetPath("/Settings/ColorDB");
        config->Write("count", c.count);
        config->Write("color0", 0x102030L);
        config->Write("color2", 0x405060L);
        // Made directly rather than through Get, so each case loads afresh instead of reusing the
        // shared list.
        wxColorChoiceList list;
        // A count of 3 covers color0 to color2. The missing color1 is skipped, so two colours load
        // and color2 becomes item 1. A count of 1 stops before color2 is reached.
        EXPECT_EQ(list.GetCount(), c.expected) << "count " << c.count;
        if (c.count == 3 && list.GetCount() == 2) {
            EXPECT_EQ(list.Item(1), wxColour(0x40, 0x50, 0x60));
        }
    }
}

TEST_F(ColourListTest, RemovingEveryColourBringsTheDefaultsBackNextStart)
{
    wxColorChoiceList* list = wxColorChoiceList::Get();
    list->RemoveAt(99); // out of range: nothing
    EXPECT_EQ(list->GetCount(), 14u);
    while (list->GetCount() > 0)
        list->RemoveAt(0);
    wxColorChoiceList::Delete();
    // The empty list is stored as a count of 0, and loading treats that count like a missing list,
    // which brings back the 14 defaults.
    EXPECT_EQ(Stored("count"), 0);
    EXPECT_EQ(wxColorChoiceList::Get()->GetCount(), 14u);
}

// Adds a dialog and its resources to the list fixture. The resource file is found through
// CORVANE_SOURCE_DIR, which has to be set in the environment.
class ColourDialogTest : public ColourListTest
{
protected:
    void SetUp() override
    {
        ColourListTest::SetUp();
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        resources = new wxXmlResource;
        resources->InitAllHandlers();
        ASSERT_TRUE(resources->Load(wxString(source) + "/res/vn_colorchoice_dialog.xrc"));
        // The dialog gets its layout from the global resource object at the time of Load, so the
        // object must be installed by then.
        previousResources = wxXmlResource::Set(resources);
        dialog = new wxColorChoiceDialog;
    }
    void TearDown() override
    {
        dialog->Destroy();
        // Set returns the object in force, so this frees whichever one is installed, also when a
        // test has replaced the one from SetUp.
        delete wxXmlResource::Set(previousResources);
        ColourListTest::TearDown();
    }

    // Every item is labelled with its colour and shows a swatch of it.
    void ExpectItemsMatchTheList()
    {
        const wxColorChoiceList* list = wxColorChoiceList::Get();
        wxListCtrl* items = dialog->GetList();
        // Stops on a difference in length, because the loop uses one index for both the items and
        // the list.
        ASSERT_EQ(static_cast<size_t>(items->GetItemCount()), list->GetCount());
        wxImageList* images = items->GetImageList(wxIMAGE_LIST_SMALL);
        ASSERT_TRUE(images);
        for (long i = 0; i < items->GetItemCount(); ++i) {
            const wxColour& colour = list->Item(static_cast<size_t>(i));
            EXPECT_EQ(items->GetItemText(i),
                      wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue()));
            wxListItem item;
            item.SetId(i);
            // Asks only for the picture's index. The swatch is looked up through it and not by
            // row, since the two could drift apart once an item is removed.
            item.SetMask(wxLIST_MASK_IMAGE);
            ASSERT_TRUE(items->GetItem(item));
            const wxImage swatch = images->GetBitmap(item.GetImage()).ConvertToImage();
            ASSERT_EQ(swatch.GetSize(), wxSize(32, 16));
            // The middle pixel of the 32 by 16 swatch.
            EXPECT_EQ(wxColour(swatch.GetRed(16, 8), swatch.GetGreen(16, 8), swatch.GetBlue(16, 8)), colour)
                << "item " << i;
        }
    }

    wxXmlResource* resources = nullptr;
    wxXmlResource* previousResources = nullptr;
    wxColorChoiceDialog* dialog = nullptr;
};

TEST_F(ColourDialogTest, RemovingAnItemKeepsEverySwatchWithItsColour)
{
    ASSERT_TRUE(dialog->Load());
    ExpectItemsMatchTheList();
    auto* remove = XRCCTRL(*dialog, "COLOR_CHOICE_REMOVE_COLOR", wxButton);
    EXPECT_FALSE(remove->IsEnabled());

    wxListCtrl* items = dialog->GetList();
    wxUpdateUIEvent update(remove->GetId());
    // The handler is called directly with a made-up event. The command is enabled only while an
    // item is selected.
    dialog->OnUpdateSelectionCommand(update);
    EXPECT_FALSE(update.GetEnabled());
    items->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    dialog->OnUpdateSelectionCommand(update);
    EXPECT_TRUE(update.GetEnabled());

    wxCommandEvent click(wxEVT_BUTTON, remove->GetId());
    dialog->OnRemoveColour(click);
    EXPECT_EQ(wxColorChoiceList::Get()->GetCount(), 13u);
    // The colour that was item 3 has moved up into the place of the removed one.
    EXPECT_EQ(wxColorChoiceList::Get()->Item(2), wxColour(47, 47, 47));
    ExpectItemsMatchTheList();
}

TEST_F(ColourDialogTest, AddAsksThePromptsAndAppendsOnlyNewColours)
{
    ASSERT_TRUE(dialog->Load());
    struct Case
    {
        std::optional<wxColour> answer;
        size_t expected;
    };
    const Case cases[] = {
        {std::nullopt, 14},         // cancelled
        {wxColour(0, 0, 255), 14},  // already listed
        {wxColour(10, 20, 30), 15}, // new: appended at the end
    };
    for (const Case& c : cases) {
        // vnPrompts takes ownership, and the raw pointer is kept only to read the count. It must
        // not be used once the next case installs another answer.
        auto* prompts = new ColourAnswer(c.answer);
        vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
        wxCommandEvent click(wxEVT_BUTTON, XRCID("COLOR_CHOICE_ADD_COLOR"));
        dialog->OnAddColour(click);
        EXPECT_EQ(prompts->asked, 1);
        // The list carries over from case to case. Only the last case adds a colour, so the counts
        // are 14, 14 and 15.
        EXPECT_EQ(wxColorChoiceList::Get()->GetCount(), c.expected);
    }
    EXPECT_EQ(wxColorChoiceList::Get()->Item(14), wxColour(10, 20, 30));
    ExpectItemsMatchTheList();
}

TEST_F(ColourDialogTest, MissingResourceLoadsNothingAndShowsNothing)
{
    // Replaces the loaded resources with an empty object and frees the loaded ones. TearDown later
    // frees the empty one.
    delete wxXmlResource::Set(new wxXmlResource);
    EXPECT_FALSE(dialog->Load());
    // Run has to return without opening a modal dialog, which would leave the test waiting for
    // input.
    EXPECT_FALSE(dialog->Run());
    EXPECT_FALSE(dialog->IsShown());
}

} // namespace
