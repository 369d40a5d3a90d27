/*
 * Exercises the circle and N-gon tools, which both take a centre and then a second point and turn
 * the pair into one undo step. Gestures enter as canvas events; results are read from the
 * document's items, the history and the tool itself, and the preview is judged by comparing
 * Covered() counts of painted images. Each fixture selects its tool in SetUp and keeps a typed
 * pointer to it. A test that leaves the tool must choose it again and fetch the new mode before
 * going on.
 */
#include <wx/intl.h>

#include "doc/items/vnCircle.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPoint.h"
#include "engine/graph/gcircle.h"
#include "view/modes/DrawCircleMode.h"
#include "view/modes/DrawModeTestFixture.h"

namespace {

class DrawCircleModeTest : public DrawModeTestFixture
{
protected:
    void SetUp() override
    {
        DrawModeTestFixture::SetUp();
        mode = Use<vnDrawView::DrawCircleMode>("DRAW_CIRCLE_MODE");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // pointer without checking it.
        ASSERT_TRUE(mode);
    }
    // The cast is unchecked, so only circle items may be passed. The result points into the item's
    // engine object and is not owned by the caller.
    static const gcircle* Engine(const vnItemPtr& circle)
    {
        return static_cast<const gcircle*>(circle->GetSCGObject().Get());
    }
    static s_point At(const gobject* point) { return point->as_point(); }

    // Shared ownership keeps the tool alive for queries even after the view has switched to
    // another mode.
    std::shared_ptr<vnDrawView::DrawCircleMode> mode;
};

TEST_F(DrawCircleModeTest, TheToolShowsItsKindTextAndCrossHair)
{
    EXPECT_EQ(view->GetModeKind(), 9);
    EXPECT_EQ(mode->GetStatusText(), "Drawing Circles");
    EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
    EXPECT_TRUE(mode->OverlayFollowsPointer());
}

TEST_F(DrawCircleModeTest, ClickClickAndPressDragReleaseEachMakeOneCircleInOneStep)
{
    struct Case
    {
        bool drag;
        double y;
    };
    // The two rounds use different heights, y = 1 and y = -1, so the second circle finds no point
    // of the first to reuse and again adds two of its own.
    for (const Case& c : {Case{false, 1}, Case{true, -1}}) {
        const std::size_t steps = History().GetCount();
        const std::size_t circles = ItemsOf<vnCircle>().size();
        const std::size_t points = ItemsOf<vnPoint>().size();
        Paint();
        if (c.drag) {
            Drag(Pixel(-2, c.y), Pixel(0, c.y));
            EXPECT_FALSE(mode->IsDragging()) << "the release ends the drag";
        } else {
            ToolClick(Pixel(-2, c.y));
            EXPECT_TRUE(mode->HasCentre()) << "a plain click waits for the second";
            ToolClick(Pixel(0, c.y));
        }
        EXPECT_FALSE(mode->HasCentre()) << c.drag;
        ASSERT_EQ(ItemsOf<vnCircle>().size(), circles + 1) << c.drag;
        EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 2) << c.drag;
        ASSERT_EQ(History().GetCount(), steps + 1) << c.drag;
        EXPECT_EQ(LastLabel(), "Add Circle");
        const auto circle = mode->GetLastCircle().lock();
        ASSERT_TRUE(circle);
        // Clicks fall on whole pixels, so positions are compared within 1 / Scale() and not
        // exactly.
        EXPECT_NEAR(At(Engine(circle)->centre()).x.x, -2, 1 / Scale()) << c.drag;
        EXPECT_NEAR(At(Engine(circle)->through()).x.x, 0, 1 / Scale()) << c.drag;
    }
    // One Undo takes the circle away with its two new points.
    const std::size_t points = ItemsOf<vnPoint>().size();
    // Two circles exist by now. Undo removes the dragged one, leaving one circle and two points
    // fewer.
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(ItemsOf<vnCircle>().size(), 1u);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points - 2);
}

TEST_F(DrawCircleModeTest, AnExistingCentreIsReusedAndAPointNearALineLiesOnIt)
{
    const auto centre = Point(-1, 0);
    const auto line = InfiniteLine(1, 0, -2); // x = 2
    Paint();
    const std::size_t points = ItemsOf<vnPoint>().size();
    // The click is 5 and 4 pixels off the point and still picks it. The comparison of engine
    // pointers below proves that the very same point is used, not a new one at the same place.
    ToolClick(Pixel(-1, 0) + wxPoint(5, -4));
    ToolClick(Pixel(2, 1) + wxPoint(4, 0));
    const auto circle = mode->GetLastCircle().lock();
    ASSERT_TRUE(circle);
    EXPECT_EQ(Engine(circle)->centre(), centre->GetSCGObject().Get());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 1) << "only the point on the circle is new";
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), 1u);
    // The click was 4 pixels beside the line, yet the point satisfies x - 2 = 0 to 1e-9: it was
    // put onto the line, and the incidence item records that.
    EXPECT_NEAR(s_line::Evaluate(At(Engine(circle)->through()), line->GetSCGObject().GetNumericLine()).x, 0,
                1e-9);
}

TEST_F(DrawCircleModeTest, ASecondClickWithinThePickSquareMakesNothingButEndsTheCircle)
{
    const std::size_t steps = History().GetCount();
    const std::size_t items = Items().Size();
    ToolClick(Pixel(0, 0));
    // An offset of 8 and 9 pixels still counts as the same place. The item count shows that no
    // centre point is left behind either.
    ToolClick(Pixel(0, 0) + wxPoint(-8, 9));
    EXPECT_FALSE(mode->HasCentre());
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(DrawCircleModeTest, ShiftBendsTheRadiusToTheNearerAxisDirection)
{
    struct Case
    {
        wxPoint start;
        wxPoint offset;
        bool horizontal;
    };
    // The larger part of the offset decides. (40, 15) is mostly horizontal, so the second point
    // takes the centre's y; (-15, -45) is mostly vertical, so it takes the centre's x.
    for (const Case& c :
         {Case{Pixel(-3, 2), wxPoint(40, 15), true}, Case{Pixel(2, -1), wxPoint(-15, -45), false}}) {
        Paint();
        ToolClick(c.start);
        // The motion carries Shift as well, so the tool sees the same state before the click as
        // during it.
        Mouse(wxEVT_MOTION, c.start + c.offset, false, true);
        ToolClick(c.start + c.offset, true);
        const auto circle = mode->GetLastCircle().lock();
        ASSERT_TRUE(circle) << c.horizontal;
        const s_point centre = At(Engine(circle)->centre());
        const s_point through = At(Engine(circle)->through());
        EXPECT_NEAR(centre.x.x, Zoom().FromPixel(c.start).x.x, 1e-9) << "a new centre";
        if (c.horizontal)
            EXPECT_DOUBLE_EQ(centre.y.x, through.y.x);
        else
            EXPECT_DOUBLE_EQ(centre.x.x, through.x.x);
    }
}

TEST_F(DrawCircleModeTest, EscOrUndoAfterTheFirstClickLeaveNoPreviewAndNoEntry)
{
    const wxPoint centre = Pixel(0, 0);
    Cross(true, centre);
    // The count with the pointer inside and no construction started is the baseline for both
    // rounds.
    const int empty = Covered(Paint());
    for (const bool escape : {false, true}) {
        // Choosing the active tool again would switch to selection, so the command is sent only
        // when the tool is no longer active.
        if (view->GetModeKind() != vnDrawView::DrawCircleMode::kKind)
            Command("DRAW_CIRCLE_MODE");
        mode = std::dynamic_pointer_cast<vnDrawView::DrawCircleMode>(view->GetMode());
        ASSERT_TRUE(mode);
        const std::size_t steps = History().GetCount();
        ToolClick(centre);
        Mouse(wxEVT_MOTION, centre + wxPoint(60, 0));
        // The radius is 60 pixels, which makes an outline of about 377 pixels, well above the
        // margin of 200.
        EXPECT_GT(Covered(Paint()), empty + 200) << "the circle through the pointer shows";
        if (escape)
            Escape();
        else
            EXPECT_TRUE(Undo());
        EXPECT_FALSE(mode->HasCentre()) << escape;
        EXPECT_EQ(History().GetCount(), steps) << escape;
        // Moving on after the cancel shows that the old centre no longer feeds a preview.
        Mouse(wxEVT_MOTION, centre + wxPoint(0, -80));
        EXPECT_LE(Covered(Paint()), empty) << escape;
    }
}

TEST_F(DrawCircleModeTest, ThePreviewShowsOnlyWhileThePointerIsInsideTheCanvas)
{
    const wxPoint centre = Pixel(0, 0);
    Cross(true, centre);
    const int empty = Covered(Paint());
    ToolClick(centre);
    Mouse(wxEVT_MOTION, centre + wxPoint(50, 30));
    const int inside = Covered(Paint());
    EXPECT_GT(inside, empty + 200);
    // Leaving the canvas hides the preview but keeps the chosen centre.
    Cross(false, wxPoint(-20, -20));
    EXPECT_LE(Covered(Paint()), empty);
    // Entering at the earlier position is enough to bring back the same picture, with no motion
    // event or new click.
    Cross(true, centre + wxPoint(50, 30));
    EXPECT_EQ(Covered(Paint()), inside);
}

// Follows the circle fixture's pattern: the tool is chosen once per test and checked, so the
// bodies can use it directly.
class DrawNgonModeTest : public DrawModeTestFixture
{
protected:
    void SetUp() override
    {
        DrawModeTestFixture::SetUp();
        UseFileFormatSnapshots();
        mode = Use<vnDrawView::DrawNgonMode>("DRAW_NGON_MODE");
        ASSERT_TRUE(mode);
    }
    std::shared_ptr<vnDrawView::DrawNgonMode> mode;
};

TEST_F(DrawNgonModeTest, TwoClicksMakeAPentagonInOneStepThatOneUndoTakesAwayWithItsPoints)
{
    EXPECT_EQ(view->GetModeKind(), 40);
    EXPECT_EQ(mode->GetStatusText(), "Drawing N-gons");
    EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
    const std::size_t steps = History().GetCount();
    const std::size_t points = ItemsOf<vnPoint>().size();
    ToolClick(Pixel(-1, 0));
    EXPECT_TRUE(mode->HasCentre());
    ToolClick(Pixel(1, 0));
    EXPECT_FALSE(mode->HasCentre());
    const auto ngons = ItemsOf<vnNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_EQ(ngons.front(), mode->GetLastNgon().lock());
    // The count is held as the expression "n", not as a plain number; the five vertices are what
    // it yields here.
    EXPECT_EQ(ngons.front()->GetCount().GetText(15), L"n");
    EXPECT_EQ(ngons.front()->GetVertices().size(), 5u);
    // The press made the centre, the second click the first vertex.
    const auto centre = std::dynamic_pointer_cast<vnPoint>(ngons.front()->GetCentre().lock());
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->GetSCGObject()->as_point().x.x, -1, 1 / Scale());
    ASSERT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add N-gon");

    ASSERT_TRUE(History().Undo());
    EXPECT_TRUE(ItemsOf<vnNgon>().empty());
    // Back to the starting number: the centre, the clicked vertex and the vertices made by the
    // tool all go with the one step.
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points);
}

TEST_F(DrawNgonModeTest, RefusedOrTooShortGesturesStoreNothing)
{
    // A second click within the pick square ends the construction.
    const std::size_t steps = History().GetCount();
    const std::size_t items = Items().Size();
    ToolClick(Pixel(0, 0));
    ToolClick(Pixel(0, 0) + wxPoint(6, -7));
    EXPECT_FALSE(mode->HasCentre());
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_EQ(Items().Size(), items);

    // On two existing points the N-gon alone is new.
    Point(2, 2);
    Point(3, 2);
    Paint();
    // Taken after the two points are placed, so they are not counted as new. They serve as the
    // centre and the first vertex, and a pentagon then needs four more.
    const std::size_t points = ItemsOf<vnPoint>().size();
    ToolClick(Pixel(2, 2));
    ToolClick(Pixel(3, 2));
    EXPECT_EQ(ItemsOf<vnNgon>().size(), 1u);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 4) << "the four other vertices";
    // The count from the start of the test is still the reference, so neither the abandoned
    // gesture nor the calls to Point() may add an entry.
    EXPECT_EQ(History().GetCount(), steps + 1);
}

} // namespace
