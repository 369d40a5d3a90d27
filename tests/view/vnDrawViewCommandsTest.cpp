/*
 * Sends menu commands to the view by name and checks that a handler takes them, that their update
 * events leave the entries enabled, and that the move-or-pan command follows the static navigation
 * setting.
 */
#include "view/ViewTestFixture.h"

// The toolkit environment is registered by vnDrawViewInteractionTest.cpp.

namespace {

class DrawViewCommandsTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Point(0, 0);
        Point(2, 1);
        Paint();
    }
    // ProcessEvent returns true only when a handler took the event without skipping it, so this
    // shows that a command is wired up, not what it did.
    bool Handled(const char* name)
    {
        wxCommandEvent event(wxEVT_MENU, XRCID(name));
        return view->ProcessEvent(event);
    }
};

TEST_F(DrawViewCommandsTest, ZoomScaleAlignAndViewCommandsReachTheirHandlers)
{
    for (const char* name :
         {"VIEW_ZOOM_FIT", "VIEW_ZOOM_PAGE", "VIEW_ZOOM_SELECTION", "VIEW_BUTTON_ZOOM_FIT",
          "VIEW_BUTTON_ZOOM_PAGE", "VIEW_BUTTON_ZOOM_SELECTION", "GEOMETRY_SCALE_FIT", "GEOMETRY_SCALE_PAGE",
          "GEOMETRY_SCALE_SELECTION", "ALIGN_VERTICALLY", "ALIGN_HORIZONTALLY", "VIEW_AXES", "VIEW_GRID",
          "VIEW_PAGE_BOUNDARIES", "VIEW_TOGGLE_GRID", "MOVE_OR_PAN_MODE"})
        EXPECT_TRUE(Handled(name)) << name;
    EXPECT_FALSE(Handled("NO_SUCH_COMMAND"));
    for (const char* name :
         {"VIEW_BUTTON_ZOOM_IN", "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT", "VIEW_BUTTON_ZOOM_PAGE",
          "VIEW_BUTTON_ZOOM_SELECTION", "VIEW_AXES", "VIEW_GRID", "VIEW_PAGE_BOUNDARIES"})
        EXPECT_TRUE(Update(name).enabled) << name;
}

TEST_F(DrawViewCommandsTest, MoveOrPanFollowsTheNavigationChoice)
{
    // The setting is static and outlives the test, so it is put back at the end.
    const int kept = vnDrawView::s_navigationDefault;
    for (const int navigation : {1, 0}) {
        vnDrawView::s_navigationDefault = navigation;
        // Leaves the mode of the previous pass, so each pass enters move-or-pan afresh.
        Command("EDIT_SELECT_MODE");
        Command("MOVE_OR_PAN_MODE");
        EXPECT_EQ(view->GetModeKind(), navigation ? 3 : 30);
        EXPECT_TRUE(Update("MOVE_OR_PAN_MODE").checked);
    }
    vnDrawView::s_navigationDefault = kept;
}

} // namespace
