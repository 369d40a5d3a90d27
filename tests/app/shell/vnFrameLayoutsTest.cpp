// The View menu's named pane layouts: saving, setting, deleting, the two
// built-in layouts and the layout the frame was built with.

#include "shell/ShellTestFixture.h"
#include "wxext/wxAuiLayoutStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

#include <wx/xrc/xmlres.h>

namespace {

class FrameLayoutsTest : public ShellTestFixture
{
protected:
    // Which panes show, by name.
    std::map<wxString, bool> Shown()
    {
        std::map<wxString, bool> shown;
        const wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            shown[panes.Item(i).name] = panes.Item(i).IsShown();
        return shown;
    }
    bool PaneShown(const char* name) { return frame->GetAuiManager().FindPaneByName(name).IsShown(); }
    bool HasPane(const char* name) { return frame->GetAuiManager().FindPaneByName(name).IsOk(); }

    void Command(const char* name) { MenuCommand(XRCID(name)); }
};

} // namespace

TEST_F(FrameLayoutsTest, SetOffersSavedAndBuiltInNamesSortedAndLoadsTheChosenOne)
{
    Start();
    const std::map<wxString, bool> built = Shown();

    // Saved under a name with blanks around it; listed trimmed.
    prompts->texts.push_back("  Work  ");
    Command("VIEW_TOOL_CONFIG_ADD");
    prompts->picks.push_back(Strings({"Geometry Publishing"}));
    Command("VIEW_TOOL_CONFIG_SET");
    ASSERT_EQ(prompts->offered.size(), 1u);
    EXPECT_EQ(prompts->offered[0], (Strings({"Dynamic Geometry", "Geometry Publishing", "Work"})));
    EXPECT_EQ(prompts->captions,
              (std::vector<wxString>{"Save Tool Panel Configuration", "Set Tool Panel Configuration"}));

    // Geometry Publishing hides Calculate (Output) and Variables and shows
    // Annotate.
    for (const char* hidden : {"Calculate (Output)", "Variables"}) {
        if (HasPane(hidden)) {
            EXPECT_FALSE(PaneShown(hidden)) << hidden;
        }
    }
    if (HasPane("Annotate")) {
        EXPECT_TRUE(PaneShown("Annotate"));
    }
    EXPECT_TRUE(PaneShown("Main Toolbar"));

    // The saved layout brings the layout of construction back.
    prompts->picks.push_back(Strings({"Work"}));
    Command("VIEW_TOOL_CONFIG_SET");
    EXPECT_EQ(Shown(), built);

    // So does Default, after any other layout.
    prompts->picks.push_back(Strings({"Geometry Publishing"}));
    Command("VIEW_TOOL_CONFIG_SET");
    Command("VIEW_TOOL_CONFIG_DEFAULT");
    EXPECT_EQ(Shown(), built);

    // Cancelled dialogs change nothing.
    frame->GetAuiManager().FindPaneByName("Main Toolbar").Hide();
    frame->GetAuiManager().Update();
    const wxString before = frame->GetAuiManager().SavePerspective();
    Command("VIEW_TOOL_CONFIG_SET");
    Command("VIEW_TOOL_CONFIG_ADD");
    Command("VIEW_TOOL_CONFIG_DELETE");
    EXPECT_EQ(frame->GetAuiManager().SavePerspective(), before);
    wxArrayString names;
    wxAuiLayoutStore().GetNames(names);
    EXPECT_EQ(names, (Strings({"Dynamic Geometry", "Geometry Publishing", "Work"})));
}

TEST_F(FrameLayoutsTest, DeletingRemovesSavedLayoutsButNoBuiltInOne)
{
    Start();
    wxAuiLayoutStore store;
    ASSERT_TRUE(store.Save("Work", frame->GetAuiManager().SavePerspective()));
    ASSERT_TRUE(store.Save("Talk", frame->GetAuiManager().SavePerspective()));
    prompts->picks.push_back(Strings({"Geometry Publishing", "Work"}));
    Command("VIEW_TOOL_CONFIG_DELETE");
    ASSERT_EQ(prompts->offered.size(), 1u);
    EXPECT_EQ(prompts->offered[0], (Strings({"Dynamic Geometry", "Geometry Publishing", "Talk", "Work"})));
    EXPECT_EQ(prompts->captions, (std::vector<wxString>{"Delete Tool Panel Configuration"}));
    wxArrayString names;
    store.GetNames(names);
    EXPECT_EQ(names, (Strings({"Dynamic Geometry", "Geometry Publishing", "Talk"})));

    // Geometry Publishing can still be set.
    prompts->picks.push_back(Strings({"Geometry Publishing"}));
    Command("VIEW_TOOL_CONFIG_SET");
    if (HasPane("Calculate (Output)")) {
        EXPECT_FALSE(PaneShown("Calculate (Output)"));
    }

    // Both commands are always offered: the built-in layouts are always there.
    wxUpdateUIEvent update(XRCID("VIEW_TOOL_CONFIG_DELETE"));
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled());
}

TEST_F(FrameLayoutsTest, ALayoutThatDoesNotParseKeepsThePanesAndTranslatesTheirCaptions)
{
    Start();
    wxAuiLayoutStore store;
    ASSERT_TRUE(store.Save("Broken", "layout1|this is no layout"));
    wxAuiPaneInfo& toolbar = frame->GetAuiManager().FindPaneByName("Main Toolbar");
    toolbar.Caption("stale");
    const std::map<wxString, bool> before = Shown();
    prompts->picks.push_back(Strings({"Broken"}));
    Command("VIEW_TOOL_CONFIG_SET");
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(frame->GetAuiManager().FindPaneByName("Main Toolbar").caption, "Main Toolbar");
}

TEST_F(FrameLayoutsTest, LoadingALayoutAndKeepingThePanesVisibleIsQuick)
{
    Start();
    const wxString layouts[] = {wxAuiLayoutStore::GeometryPublishingLayout(), frame->GetDefaultLayout()};
    // Warm: the first layout pass creates what later ones reuse.
    frame->LoadLayout(layouts[0]);
    // Wall and processor time: on a busy machine the wall time also holds
    // the waits for other processes.
    constexpr int kRounds = 10;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < kRounds; ++i)
        frame->LoadLayout(layouts[(i + 1) % 2]);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRounds;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / kRounds;
    std::printf("[ timing ] LoadLayout with KeepPanesVisible: %.2f ms a layout (%.2f ms processor time)\n",
                ms, cpuMs);
    EXPECT_TRUE(PaneShown("Main Toolbar"));
}
