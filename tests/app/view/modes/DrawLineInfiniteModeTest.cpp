/*
 * Drives the infinite-line tool with synthetic mouse events and checks what comes out: items in
 * the document, entries in the history and the state the mode reports. The fixture chooses the
 * tool by its command and keeps the mode, so a test sends gestures and then reads state, preview
 * and last line from that one object. Resulting lines are judged by putting known points into
 * their equation, not by comparing coefficients. The last test builds modes by hand, around a view
 * with no document and around no view.
 */
#include <wx/intl.h>

#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "view/modes/DrawLineInfiniteMode.h"
#include "view/modes/DrawModeTestFixture.h"

namespace {

using LineMode = vnDrawView::DrawLineInfiniteMode;

class DrawLineInfiniteModeTest : public DrawModeTestFixture
{
protected:
    void SetUp() override
    {
        DrawModeTestFixture::SetUp();
        mode = Use<LineMode>("DRAW_LINE_INFINITE_MODE");
        // A fatal failure in SetUp makes the framework skip the test body, so tests use mode
        // without checking it.
        ASSERT_TRUE(mode);
    }
    // The reference must still be alive, as the locked pointer is used at once; call this after a
    // gesture that made a line.
    static s_line LineOf(const vnItemRef& line) { return line.lock()->GetSCGObject().GetNumericLine(); }
    // Puts the point into the line's equation: zero means it lies on the line. Other values depend
    // on how the coefficients are scaled, so compare with zero only.
    static double Value(const s_line& line, double x, double y)
    {
        return s_line::Evaluate(s_point(SCReal(x), SCReal(y)), line).x;
    }

    std::shared_ptr<LineMode> mode;
};

TEST_F(DrawLineInfiniteModeTest, TheToolShowsItsKindTextAndCrossHairAndChoosingItAgainSelects)
{
    EXPECT_EQ(view->GetModeKind(), 6);
    EXPECT_EQ(mode->GetStatusText(), "Drawing Infinite Lines");
    EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
    Command("DRAW_LINE_INFINITE_MODE");
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DrawLineInfiniteModeTest, BothEndsOnPointsGiveOneStepWithTheLineAndTwoIncidences)
{
    AddPointStep(-2, -1);
    AddPointStep(2, 1);
    Paint();
    const std::size_t steps = History().GetCount();
    // Both clicks miss the points by a few pixels. The 1e-9 checks below pass only if the line
    // runs through the points themselves and not through the pixels clicked.
    ToolClick(Pixel(-2, -1) + wxPoint(4, -3));
    EXPECT_EQ(mode->GetState(), LineMode::kWaiting);
    ToolClick(Pixel(2, 1) + wxPoint(-5, 2));
    EXPECT_EQ(mode->GetState(), LineMode::kIdle);

    ASSERT_FALSE(mode->GetLastLine().expired());
    EXPECT_EQ(ItemsOf<vnLineInfinite>().size(), 1u);
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), 2u);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 2u);
    ASSERT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Infinite Line");
    const s_line line = LineOf(mode->GetLastLine());
    EXPECT_NEAR(Value(line, -2, -1), 0, 1e-9);
    EXPECT_NEAR(Value(line, 2, 1), 0, 1e-9);

    // One undo removes the line and both incidences, while the two points stay because earlier
    // steps added them.
    ASSERT_TRUE(History().Undo());
    EXPECT_TRUE(ItemsOf<vnLineInfinite>().empty());
    EXPECT_TRUE(ItemsOf<vnIncidence>().empty());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 2u);
}

TEST_F(DrawLineInfiniteModeTest, GesturesOnEmptyCanvasMakeAFreeLineAndNoPoint)
{
    struct Case
    {
        const char* name;
        wxPoint from;
        wxPoint to;
        bool drag;
        double x0, y0, x1, y1; // two points of the expected line
    };
    const wxPoint origin = Pixel(0, 0);
    // Two clicks on one pixel give no direction; the expected line is then the horizontal one,
    // here through (-3, 0) and (3, 0).
    for (const Case& c : {Case{"click, click", Pixel(-2, 1), Pixel(1, 2), false, -2, 1, 1, 2},
                          Case{"drag", Pixel(1, -1), Pixel(2, 1), true, 1, -1, 2, 1},
                          Case{"same place", origin, origin, false, -3, 0, 3, 0}}) {
        // Lines pile up from case to case, so they are counted relative to this, while points and
        // incidences must stay at zero throughout.
        const std::size_t lines = ItemsOf<vnLineInfinite>().size();
        if (c.drag)
            Drag(c.from, c.to);
        else {
            ToolClick(c.from);
            ToolClick(c.to);
        }
        EXPECT_EQ(ItemsOf<vnLineInfinite>().size(), lines + 1) << c.name;
        EXPECT_TRUE(ItemsOf<vnPoint>().empty()) << c.name;
        EXPECT_TRUE(ItemsOf<vnIncidence>().empty()) << c.name;
        const s_line line = LineOf(mode->GetLastLine());
        EXPECT_NEAR(Value(line, c.x0, c.y0), 0, 1 / Scale()) << c.name;
        EXPECT_NEAR(Value(line, c.x1, c.y1), 0, 1 / Scale()) << c.name;
    }
}

TEST_F(DrawLineInfiniteModeTest, HoveringAPointSelectsItAndMovingAwayClearsTheSelection)
{
    const auto p = Point(1, 1);
    Paint();
    Mouse(wxEVT_MOTION, Pixel(1, 1) + wxPoint(6, 6));
    EXPECT_TRUE(p->IsSelected());
    EXPECT_EQ(mode->GetHoveredPoint().lock(), p);
    Mouse(wxEVT_MOTION, Pixel(-1, -1));
    EXPECT_FALSE(p->IsSelected());
    EXPECT_TRUE(mode->GetHoveredPoint().expired());
}

TEST_F(DrawLineInfiniteModeTest, ShiftBendsTheSecondPositionOntoTheNearerAxisDirection)
{
    ToolClick(Pixel(-1, 0));
    // The offset is 90 pixels across and 20 up, so the horizontal is nearer and the line must be y
    // = 0, which holds (3, 0).
    const wxPoint second = Pixel(-1, 0) + wxPoint(90, -20);
    Mouse(wxEVT_MOTION, second, false, true);
    ToolClick(second, true);
    const s_line line = LineOf(mode->GetLastLine());
    EXPECT_NEAR(Value(line, -1, 0), 0, 1e-9);
    EXPECT_NEAR(Value(line, 3, 0), 0, 1e-9) << "the line is horizontal";
}

TEST_F(DrawLineInfiniteModeTest, UndoCancelsOnlyALineWaitingForItsSecondClick)
{
    const std::size_t steps = History().GetCount();
    ToolClick(Pixel(0, 0));
    ASSERT_EQ(mode->GetState(), LineMode::kWaiting);
    // This sends the menu command, which the waiting mode handles itself; the first click had
    // added no history entry, so the count stays the same.
    EXPECT_TRUE(Undo());
    EXPECT_EQ(mode->GetState(), LineMode::kIdle);
    EXPECT_FALSE(mode->GetPreviewLine());
    EXPECT_EQ(History().GetCount(), steps);
    // While the button is down the command goes on to the history.
    Mouse(wxEVT_LEFT_DOWN, Pixel(1, 1), true);
    ASSERT_EQ(mode->GetState(), LineMode::kPressed);
    EXPECT_FALSE(Undo());
    EXPECT_EQ(mode->GetState(), LineMode::kPressed);
}

TEST_F(DrawLineInfiniteModeTest, ThePreviewFollowsThePointerExceptWhileDragging)
{
    const wxPoint from = Pixel(0, 0);
    Cross(true, from);
    // Counted with the pointer already on the canvas, so that the surplus found during the drag
    // comes from the preview line.
    const int empty = DarkPixels(Paint());
    Mouse(wxEVT_LEFT_DOWN, from, true);
    Mouse(wxEVT_MOTION, from + wxPoint(3, 2), true);
    EXPECT_EQ(mode->GetState(), LineMode::kPressed) << "under 6 pixels is no drag";
    EXPECT_TRUE(mode->OverlayFollowsPointer());
    Mouse(wxEVT_MOTION, from + wxPoint(40, 10), true);
    EXPECT_EQ(mode->GetState(), LineMode::kDragging);
    EXPECT_FALSE(mode->OverlayFollowsPointer());
    EXPECT_GT(DarkPixels(Paint()), empty + 200) << "the line crosses the canvas";
    Mouse(wxEVT_LEFT_UP, from + wxPoint(40, 10));
    EXPECT_EQ(mode->GetState(), LineMode::kIdle);
    EXPECT_FALSE(mode->GetPreviewLine());
}

TEST_F(DrawLineInfiniteModeTest, AViewWithoutDocumentMakesNoLine)
{
    vnDrawView bare;
    LineMode lonely(&bare);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    lonely.OnMouseEvent(down);
    EXPECT_FALSE(lonely.AddInfiniteLine(s_point()));
    LineMode orphan(nullptr);
    orphan.OnMouseEvent(down);
    EXPECT_EQ(orphan.GetState(), LineMode::kIdle);
    EXPECT_FALSE(orphan.AddInfiniteLine(s_point()));
}

} // namespace
