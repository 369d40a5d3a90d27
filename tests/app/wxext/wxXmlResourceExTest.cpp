/*
 * Builds windows from an XRC resource and checks which classes the named handlers make of its
 * objects. The fixture writes the resource text and two pictures to a temporary folder, registers
 * the toolkit's handlers and two named ones, loads the file and opens a frame as parent. Tests
 * then load a panel, toolbar, dialog or notebook into that frame and find the children by their
 * XRC ids. The other cases need no file: a bare resource object, the global one, and a group of
 * radio buttons.
 */
#include "wxext/wxXmlResourceEx.h"

#include "support/WxTestEnvironment.h"
#include "support/ZipFixture.h"
#include "wxext/awxButton.h"
#include "wxext/awxRadioButton.h"
#include "wxext/awxRadioButtonBox.h"
#include "wxext/vnToolPanelButtonXmlHandler.h"
#include "wxext/wxAuiToolbarXmlHandler.h"
#include "wxext/wxBitmapButtonEx.h"
#include "wxext/wxBitmapButtonExXmlHandler.h"
#include "wxext/wxDialogEx.h"
#include "wxext/wxDialogExXmlHandler.h"

#include <fstream>

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>

namespace {

// The classes named here are the toolkit's own; what is really built depends on the handlers in
// force and, for the panel's buttons, on the object name. Picture names are relative to the
// resource file, so the pictures must lie in its folder. The raw string starts directly with the
// XML declaration, as nothing may stand before it.
const char* const kResource = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="BUTTON_PANEL">
    <object class="wxBitmapButton" name="DRAW_POINT_MODE"><bitmap>red.png</bitmap><selected>blue.png</selected></object>
    <object class="wxBitmapButton" name="wxID_PVD_PLAY"><bitmap>red.png</bitmap><selected>blue.png</selected></object>
    <object class="wxBitmapButton" name="OTHER_BUTTON"><bitmap>red.png</bitmap></object>
  </object>
  <object class="wxToolBar" name="MAIN_TOOLBAR">
    <object class="tool" name="TOOL_PLAIN"><bitmap>red.png</bitmap><label>Plain</label><tooltip>Tip</tooltip></object>
    <object class="tool" name="TOOL_BOTH"><bitmap>red.png</bitmap><radio>1</radio><toggle>1</toggle></object>
    <object class="tool" name="TOOL_RADIO"><bitmap>red.png</bitmap><radio>1</radio></object>
    <object class="separator"/>
    <object class="tool" name="TOOL_OFF"><bitmap>red.png</bitmap><disabled>1</disabled></object>
    <object class="wxChoice" name="TOOL_CHOICE"/>
  </object>
  <object class="wxDialog" name="EX_DIALOG">
    <title>Ex</title>
    <size>200,100</size>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <object class="wxBitmapButton" name="DIALOG_BUTTON"><bitmap>red.png</bitmap><selected>blue.png</selected></object>
      </object>
    </object>
  </object>
  <object class="wxPanel" name="NOTEBOOK_HOLDER">
    <object class="wxNotebook" name="INNER_NOTEBOOK"/>
  </object>
</resource>
)";

// Takes the pixel in the middle, (8, 8) for a 16 by 16 picture. That is enough to tell the
// pictures apart, since each has a single colour.
wxColour CentreOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A resource object with the toolkit's handlers and the frame's two named
// ones, loaded with a resource file and its pictures, and a frame to build in.
class wxXmlResourceExLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each stream is a temporary that closes at the end of its statement, so all three files
        // are complete on disk before the resource is loaded.
        std::ofstream(folder / "red.png", std::ios::binary) << SolidPng(16, 16, 255, 0, 0);
        std::ofstream(folder / "blue.png", std::ios::binary) << SolidPng(16, 16, 0, 0, 255);
        std::ofstream(folder / "test.xrc") << kResource;
        resource.InitAllHandlers();
        // While enabled, the named handlers win over the toolkit's for the same XRC classes. The
        // names are the keys by which tests find, enable and disable them.
        resource.AddHandlerEx(new vnToolPanelButtonXmlHandler, "BITMAP_BUTTON_EX_HANDLER");
        resource.AddHandlerEx(new wxAuiToolbarXmlHandler, "AUI_TOOLBAR_HANDLER");
        ASSERT_TRUE(resource.Load(folder / "test.xrc"));
        frame = new wxFrame(nullptr, wxID_ANY, "Resources");
    }
    // A frame is ended with Destroy rather than delete, since events for it may still be pending;
    // its child windows go with it.
    void TearDown() override { frame->Destroy(); }

    // Loads a new panel on each call, so a change to the handlers shows in the next button
    // returned. Gives null when the panel can't be loaded or has no such child.
    wxWindow* LoadedButton(const char* panelName, const char* buttonName)
    {
        wxPanel* panel = resource.LoadPanel(frame, panelName);
        return panel ? panel->FindWindow(XRCID(buttonName)) : nullptr;
    }

    TempFolder folder;
    wxXmlResourceEx resource;
    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(wxXmlResourceExLoad, ToolPanelButtonsAreChosenByTheirId)
{
    wxPanel* panel = resource.LoadPanel(frame, "BUTTON_PANEL");
    ASSERT_TRUE(panel);
    // All three objects have the same XRC class, wxBitmapButton; only their names lead to three
    // different window classes.
    wxWindow* radio = panel->FindWindow(XRCID("DRAW_POINT_MODE"));
    wxWindow* twoState = panel->FindWindow(XRCID("wxID_PVD_PLAY"));
    wxWindow* image = panel->FindWindow(XRCID("OTHER_BUTTON"));
    EXPECT_TRUE(wxDynamicCast(radio, awxRadioButton));
    ASSERT_TRUE(wxDynamicCast(twoState, wxBitmapButtonEx));
    ASSERT_TRUE(wxDynamicCast(image, awxButton));
    EXPECT_EQ(image->GetSize(), wxSize(20, 20)); // 16 by 16 picture, no size given

    auto* button = static_cast<wxBitmapButtonEx*>(twoState);
    EXPECT_EQ(CentreOf(button->m_uncheckedBitmap), *wxRED);
    EXPECT_EQ(CentreOf(button->m_checkedBitmap), *wxBLUE);
    // Setting the flag alone doesn't change the picture; Update then puts the bitmap that matches
    // the flag on the label.
    button->m_checked = true;
    button->Update();
    EXPECT_EQ(CentreOf(button->GetBitmapLabel()), *wxBLUE);
}

TEST_F(wxXmlResourceExLoad, DisabledHandlersLeaveObjectsToTheToolkit)
{
    // The count covers the fixture's two named handlers only. The toolkit's stay in force and
    // build the button below.
    EXPECT_EQ(resource.DisableAllHandlers(), 2u);
    wxWindow* button = LoadedButton("BUTTON_PANEL", "DRAW_POINT_MODE");
    ASSERT_TRUE(button);
    // The class name is compared exactly, because a cast to wxBitmapButton would also accept a
    // class derived from it.
    EXPECT_STREQ(button->GetClassInfo()->GetClassName(), L"wxBitmapButton");

    // An unknown name is reported by false. Enabling one handler leaves the other disabled, and
    // panels loaded from then on get the special button again.
    EXPECT_FALSE(resource.EnableHandler("NO_SUCH_HANDLER"));
    EXPECT_TRUE(resource.EnableHandler("BITMAP_BUTTON_EX_HANDLER"));
    EXPECT_TRUE(resource.FindHandlerEx("BITMAP_BUTTON_EX_HANDLER")->IsEnabled());
    EXPECT_FALSE(resource.FindHandlerEx("AUI_TOOLBAR_HANDLER")->IsEnabled());
    EXPECT_TRUE(wxDynamicCast(LoadedButton("BUTTON_PANEL", "DRAW_POINT_MODE"), awxRadioButton));
}

TEST(wxXmlResourceEx, FreshResourceHasNoNamedHandlers)
{
    wxXmlResourceEx resource;
    EXPECT_EQ(resource.DisableAllHandlers(), 0u);
    EXPECT_EQ(resource.FindHandlerEx("AUI_TOOLBAR_HANDLER"), nullptr);
}

TEST_F(wxXmlResourceExLoad, ToolbarBecomesAuiToolbarWithItsTools)
{
    // The object is asked for under its XRC class, wxToolBar, yet the handler returns a
    // wxAuiToolBar. The cast gives null for any other class, which the next line catches.
    auto* toolbar = wxDynamicCast(resource.LoadObject(frame, "MAIN_TOOLBAR", "wxToolBar"), wxAuiToolBar);
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->GetToolCount(), 6u); // four tools, a separator and the choice
    struct Case
    {
        const char* name;
        int kind;
        bool enabled;
    };
    // The kind follows from the radio and toggle marks, and a tool with neither is a normal one.
    // The disabled mark changes only the enabled state, not the kind.
    const Case cases[] = {{"TOOL_PLAIN", wxITEM_NORMAL, true},
                          {"TOOL_BOTH", wxITEM_CHECK, true}, // toggle wins over radio
                          {"TOOL_RADIO", wxITEM_RADIO, true},
                          {"TOOL_OFF", wxITEM_NORMAL, false}};
    for (const Case& c : cases) {
        wxAuiToolBarItem* tool = toolbar->FindTool(XRCID(c.name));
        ASSERT_TRUE(tool) << c.name;
        EXPECT_EQ(tool->GetKind(), c.kind) << c.name;
        EXPECT_EQ(toolbar->GetToolEnabled(XRCID(c.name)), c.enabled) << c.name;
    }
    EXPECT_EQ(toolbar->FindTool(XRCID("TOOL_PLAIN"))->GetShortHelp(), "Tip");
    // A control in the toolbar becomes an item too, found by the control's own id and holding its
    // window.
    wxAuiToolBarItem* choice = toolbar->FindTool(XRCID("TOOL_CHOICE"));
    ASSERT_TRUE(choice);
    EXPECT_TRUE(wxDynamicCast(choice->GetWindow(), wxChoice));
}

TEST_F(wxXmlResourceExLoad, DialogAndBitmapButtonHandlersMakeTheProgramsClasses)
{
    // Handlers are consulted when an object is built, not when the file is loaded, so these two
    // still take effect after the fixture's Load.
    resource.AddHandlerEx(new wxDialogExXmlHandler, "DIALOG");
    resource.AddHandlerEx(new wxBitmapButtonExXmlHandler, "BITMAP_BUTTON");
    wxDialog* dialog = resource.LoadDialog(frame, "EX_DIALOG");
    ASSERT_TRUE(wxDynamicCast(dialog, wxDialogEx));
    EXPECT_EQ(dialog->GetTitle(), "Ex");
    auto* button = wxDynamicCast(dialog->FindWindow(XRCID("DIALOG_BUTTON")), wxBitmapButtonEx);
    ASSERT_TRUE(button);
    // The picture given as selected in the resource is the one for the checked state.
    EXPECT_EQ(CentreOf(button->m_checkedBitmap), *wxBLUE);
    // The search yields the sizer that directly holds the button. The dialog has just one, so it
    // must be the dialog's own.
    EXPECT_EQ(static_cast<wxDialogEx*>(dialog)->FindSizerParent(XRCID("DIALOG_BUTTON")), dialog->GetSizer());
    dialog->Destroy();
}

TEST_F(wxXmlResourceExLoad, LoadNotebookFindsNestedNotebooks)
{
    // The notebook is not at the top level of the resource but inside a panel, so the search has
    // to go down into other objects.
    wxNotebook* notebook = resource.LoadNotebook(frame, "INNER_NOTEBOOK");
    ASSERT_TRUE(notebook);
    EXPECT_EQ(notebook->GetId(), XRCID("INNER_NOTEBOOK"));
}

TEST(wxXmlResourceEx, GetInstallsOneResourceForProgramAndToolkit)
{
    // The first call creates the object and installs it for the toolkit as well; later calls
    // return the same one.
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    ASSERT_TRUE(resource);
    EXPECT_EQ(wxXmlResourceEx::Get(), resource);
    EXPECT_EQ(wxXmlResource::Get(), resource);
    EXPECT_EQ(resource->GetFlags(), wxXRC_USE_LOCALE);
    // Taking the object out hands it back to the caller, who then has to delete it. Doing this
    // first leaves no global pointer to a deleted resource.
    EXPECT_EQ(wxXmlResourceEx::Set(nullptr), resource);
    delete resource;
}

TEST(awxRadioButtonBox, PressesOneButtonAndIgnoresUnknownIds)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Group");
    auto* group = new awxRadioButtonBox(frame);
    // The buttons are children of the frame, not of the group; Add is what ties them to it.
    auto* first =
        new awxRadioButton(frame, 11, wxDefaultPosition, wxDefaultSize, nullptr, nullptr, nullptr, nullptr);
    auto* second =
        new awxRadioButton(frame, 12, wxDefaultPosition, wxDefaultSize, nullptr, nullptr, nullptr, nullptr);
    group->Add(first);
    group->Add(second);
    EXPECT_EQ(first->GetGroup(), group);
    EXPECT_TRUE(group->PressById(12));
    EXPECT_TRUE(second->GetValue());
    // An unknown id returns false and leaves the pressed button as it was, whereas pressing 11
    // below releases 12.
    EXPECT_FALSE(group->PressById(99));
    EXPECT_TRUE(second->GetValue());
    EXPECT_TRUE(group->PressById(11));
    EXPECT_TRUE(first->GetValue());
    EXPECT_FALSE(second->GetValue());
    // Unlike a press, this leaves no button of the group down.
    group->ReleaseAll();
    EXPECT_FALSE(first->GetValue());
    EXPECT_FALSE(group->IsShown());
    frame->Destroy();
}
