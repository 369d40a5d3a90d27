/*
 * Drives one drag mode in its two variants, moving the geometry on the page (kind 3) and panning
 * the view (kind 30), and checks what each gesture does to the pixels, the page origin and the
 * undo history. Mouse events go through the canvas's event handler, so buttons and modifiers
 * choose the mode as they do in use, while keys are handed straight to the view. The tests read
 * the number of history entries before a gesture and compare it afterwards: a geometry move adds
 * one, a pan none. A left drag needs a mode command first; a right drag with a modifier borrows
 * the mode until the release.
 */
#include "view/modes/DragGridMode.h"
#include "support/WxTestEnvironment.h"
#include "view/modes/RegionModeFixture.h"
#include "view/modes/SelectMode.h"

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the object, so it must not be deleted here.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class DragGridModeTest : public RegionModeFixture
{
protected:
    void SetUp() override
    {
        RegionModeFixture::SetUp();
        StartWithOnePoint();
        // Comes last so that the starting point does not leave the document modified; IsModified()
        // in a test then speaks for the drag alone.
        doc->Modify(false);
    }
    // A mouse event with either button held and the modifiers.
    void Send(wxEventType type, const wxPoint& at, bool left, bool right, int modifiers = wxMOD_NONE)
    {
        // A freshly made event has no button or modifier set, so the state is filled in by hand.
        // The flags tell what is held during the event, which is why the release events below pass
        // false for their own button.
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = left;
        event.m_rightDown = right;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    void Key(wxEventType type, int code, bool ctrl)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.m_controlDown = ctrl;
        // Any type other than key down is treated as a key up.
        type == wxEVT_KEY_DOWN ? view->OnKeyDown(key) : view->OnKeyUp(key);
    }
    // Gives null while another kind of mode is active. Both the moving and the panning command
    // pass this cast, so only GetModeKind() tells them apart.
    std::shared_ptr<vnDrawView::DragGridMode> Mode()
    {
        return std::dynamic_pointer_cast<vnDrawView::DragGridMode>(view->GetMode());
    }
};

TEST_F(DragGridModeTest, MovingTheGeometryIsOneUndoStepAndPanningNone)
{
    const struct
    {
        const char* command;
        int kind;
        size_t entries;
    } cases[] = {{"EDIT_DRAG_GRID_MODE", 3, 1}, {"VIEW_PAN_MODE", 30, 0}};
    const wxPoint start(100, 100);
    for (const auto& t : cases) {
        Command(t.command);
        ASSERT_TRUE(Mode()) << t.command;
        EXPECT_EQ(view->GetModeKind(), t.kind);
        const size_t before = Entries();
        const wxPoint origin = Pixel(0, 0);
        const s_point page = Zoom().GetGeometryOrigin();
        Send(wxEVT_LEFT_DOWN, start, true, false);
        // The first motion only records where the drag starts.
        Send(wxEVT_MOTION, start + wxPoint(5, 5), true, false);
        EXPECT_EQ(Pixel(0, 0), origin) << t.command;
        EXPECT_FALSE(Mode()->HasMoved());
        // The shift counts from the recorded (105, 105), not from the press at (100, 100): ending
        // at (135, 95) gives 30 right and 10 up.
        Send(wxEVT_MOTION, start + wxPoint(35, -5), true, false);
        Send(wxEVT_LEFT_UP, start + wxPoint(35, -5), false, false);
        EXPECT_TRUE(Mode()->HasMoved());
        EXPECT_NEAR(Pixel(0, 0).x, origin.x + 30, 1) << t.command;
        EXPECT_NEAR(Pixel(0, 0).y, origin.y - 10, 1) << t.command;
        EXPECT_EQ(Entries(), before + t.entries) << t.command;
        if (t.entries) {
            // The origin moved on the page: the geometry itself moved.
            const s_vector moved = Zoom().PixelVectorToPage(wxPoint(30, -10));
            // Page coordinates are compared to 1e-9, whereas the pixel checks above allow one
            // pixel for rounding.
            EXPECT_NEAR(Zoom().GetGeometryOrigin().x.x, page.x.x + moved.x.x, 1e-9);
            EXPECT_NEAR(Zoom().GetGeometryOrigin().y.x, page.y.x + moved.y.x, 1e-9);
            EXPECT_EQ(CurrentStepName(), "Move Geometry");
            EXPECT_TRUE(doc->IsModified());
        }
        view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    }
}

TEST_F(DragGridModeTest, CtrlInTheMiddleOfAMoveStoresItAndPansTheRest)
{
    Command("EDIT_DRAG_GRID_MODE");
    const size_t before = Entries();
    const wxPoint start(100, 100);
    Send(wxEVT_LEFT_DOWN, start, true, false);
    // A motion on the press point uses up the recording step, so the next one counts in full: 20
    // pixels.
    Send(wxEVT_MOTION, start, true, false);
    Send(wxEVT_MOTION, start + wxPoint(20, 0), true, false);
    // Read after the move and before Ctrl, so that the comparison at the end isolates what the pan
    // did.
    const s_point page = Zoom().GetGeometryOrigin();
    Key(wxEVT_KEY_DOWN, WXK_CONTROL, true);
    EXPECT_EQ(view->GetModeKind(), 30);
    EXPECT_EQ(Entries(), before + 1);
    EXPECT_EQ(CurrentStepName(), "Move Geometry");
    const wxPoint origin = Pixel(0, 0);
    // The panning mode records its own start at (130, 100). Going on to (150, 100) therefore pans
    // by 20, although the pointer travelled 30 since Ctrl was pressed.
    Send(wxEVT_MOTION, start + wxPoint(30, 0), true, false);
    Send(wxEVT_MOTION, start + wxPoint(50, 0), true, false);
    Send(wxEVT_LEFT_UP, start + wxPoint(50, 0), false, false);
    // Panned: the figure followed, the geometry stayed on the page.
    EXPECT_NEAR(Pixel(0, 0).x, origin.x + 20, 1);
    EXPECT_EQ(Zoom().GetGeometryOrigin().x.x, page.x.x);
    // Back to moving, with a step that stores nothing unless it moves.
    Key(wxEVT_KEY_UP, WXK_CONTROL, false);
    EXPECT_EQ(view->GetModeKind(), 3);
    // Leaving the mode closes the step opened by releasing Ctrl. Nothing moved in it, so the count
    // stays at the one entry stored earlier.
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    EXPECT_EQ(Entries(), before + 1);
}

TEST_F(DragGridModeTest, ADragThatMovesNothingStoresNothing)
{
    Command("EDIT_DRAG_GRID_MODE");
    const size_t before = Entries();
    const wxPoint start(100, 100);
    Send(wxEVT_LEFT_DOWN, start, true, false);
    Send(wxEVT_MOTION, start + wxPoint(5, 0), true, false);
    // The same position twice: the first motion records the start, the second gives a shift of
    // zero.
    Send(wxEVT_MOTION, start + wxPoint(5, 0), true, false);
    // Switching to panning and back ends the drag and opens a new step.
    Key(wxEVT_KEY_DOWN, WXK_CONTROL, true);
    Key(wxEVT_KEY_UP, WXK_CONTROL, false);
    Send(wxEVT_LEFT_UP, start + wxPoint(5, 0), false, false);
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    EXPECT_EQ(Entries(), before);
}

TEST_F(DragGridModeTest, ARightDragPansWithCtrlAndMovesTheGeometryWithAlt)
{
    const struct
    {
        int modifiers;
        int kind;
        size_t entries;
    } cases[] = {
        {wxMOD_CONTROL, 30, 0}, {wxMOD_ALT, 3, 1}, {wxMOD_CONTROL | wxMOD_ALT, 3, 1}, // Alt wins
    };
    const wxPoint start(120, 80);
    for (const auto& t : cases) {
        const size_t before = Entries();
        const wxPoint origin = Pixel(0, 0);
        Send(wxEVT_RIGHT_DOWN, start, false, true, t.modifiers);
        // One motion is enough here, because the press already sets the start: from (120, 80) to
        // (145, 95) the figure moves by the full 25 and 15.
        Send(wxEVT_MOTION, start + wxPoint(25, 15), false, true, t.modifiers);
        EXPECT_EQ(view->GetModeKind(), t.kind) << t.modifiers;
        Send(wxEVT_RIGHT_UP, start + wxPoint(25, 15), false, false, t.modifiers);
        // The release hands control back to the selection tool, so each case starts from the same
        // state.
        EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
        EXPECT_NEAR(Pixel(0, 0).x, origin.x + 25, 1) << t.modifiers;
        EXPECT_NEAR(Pixel(0, 0).y, origin.y + 15, 1) << t.modifiers;
        EXPECT_EQ(Entries(), before + t.entries) << t.modifiers;
    }
}

TEST_F(DragGridModeTest, ALostCaptureEndsARightDragWithItsStep)
{
    const size_t before = Entries();
    const wxPoint start(120, 80);
    Send(wxEVT_RIGHT_DOWN, start, false, true, wxMOD_ALT);
    Send(wxEVT_MOTION, start + wxPoint(10, 0), false, true, wxMOD_ALT);
    ASSERT_EQ(view->GetModeKind(), 3);
    // wxWidgets sends this event when a window loses the mouse capture from outside; no button
    // release need follow, so the mode has to finish on this event alone.
    wxMouseCaptureLostEvent lost(canvas->GetId());
    lost.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(view->IsTemporaryPan());
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    // The 10 pixels moved before the loss are kept and stored, not rolled back.
    EXPECT_EQ(Entries(), before + 1);
    // What follows moves nothing.
    const wxPoint origin = Pixel(0, 0);
    Send(wxEVT_MOTION, start + wxPoint(40, 0), false, false);
    EXPECT_EQ(Pixel(0, 0), origin);
}

} // namespace
