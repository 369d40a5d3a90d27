/*
 * Drives the segment, polygon and vector tools with simulated pointer input and checks the items
 * and history steps they produce. A test first calls Use, which starts the history, chooses the
 * tool and stores the resulting mode in the fixture; everything read through that mode depends on
 * this call. Clicks and drags are then given as canvas pixels, and the outcome is read from the
 * mode, the document's item counts and the history. Most counts are compared with ones taken just
 * before the gesture, so they measure what that gesture added.
 */
#include <utility>

#include <wx/intl.h>

#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPolygon.h"
#include "engine/graph/gsegment.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/modes/DrawLineMode.h"

// One toolkit environment for the whole test program.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class DrawLineModeTest : public ViewTestFixture
{
protected:
    // The cast succeeds for the polygon and vector tools too, since their modes are also
    // DrawLineMode objects; tests that need more cast the stored mode further. It returns void
    // because ASSERT_TRUE can only be used in such a function.
    void Use(const char* tool)
    {
        StartHistory();
        Command(tool);
        mode = std::dynamic_pointer_cast<vnDrawView::DrawLineMode>(view->GetMode());
        ASSERT_TRUE(mode);
    }
    static s_point At(const vnItemRef& point) { return GetPointLocation(point.lock()->GetSCGObject()); }
    // The positions of the segment's first and second end points.
    static std::pair<s_point, s_point> Ends(const vnItemPtr& segment)
    {
        // The cast is unchecked, so the item passed in must be one whose graph object is a
        // gsegment, as it is for the segments and vectors used here.
        const auto* piece = static_cast<const gsegment*>(segment->GetSCGObject().Get());
        return {piece->first_point()->as_point(), piece->second_point()->as_point()};
    }
    // Needs a current command: call it only after a step has been stored.
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }

    std::shared_ptr<vnDrawView::DrawLineMode> mode;
};

TEST_F(DrawLineModeTest, TheToolsShowTheirKindsAndTexts)
{
    struct Case
    {
        const char* tool;
        int kind;
        const char* text;
    };
    for (const Case& c : {Case{"DRAW_LINE_SEGMENT_MODE", 5, "Drawing Segments"},
                          Case{"DRAW_POLYGON_MODE", 7, "Drawing Polygons"},
                          Case{"DRAW_LINE_VECTOR_MODE", 8, "Drawing Vectors"}}) {
        // Chooses the next tool while the previous one is still active, so the stored mode must be
        // replaced on each pass.
        Use(c.tool);
        EXPECT_EQ(mode->GetKind(), c.kind);
        EXPECT_EQ(mode->GetStatusText(), c.text);
        EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
    }
}

TEST_F(DrawLineModeTest, ClickClickAndPressDragReleaseEachMakeOneSegmentInOneStep)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    // Both gestures must give the same result, so they share all checks below. The counts are
    // taken anew in each pass because the second starts with the first one's segment in place.
    for (const bool drag : {false, true}) {
        const std::size_t steps = History().GetCount();
        const std::size_t segments = ItemsOf<vnLineSegment>().size();
        // The two passes use different heights; otherwise the drag would begin and end on the
        // points of the first segment and reuse them instead of making new ones.
        const double y = drag ? -1 : 1;
        Paint();
        if (drag) {
            Drag(Pixel(-2, y), Pixel(2, y));
        } else {
            ToolClick(Pixel(-2, y));
            EXPECT_TRUE(mode->HasFirstPoint()) << "a plain click waits for the second";
            ToolClick(Pixel(2, y));
        }
        EXPECT_FALSE(mode->HasFirstPoint()) << drag;
        EXPECT_FALSE(mode->IsDragging()) << drag;
        ASSERT_EQ(ItemsOf<vnLineSegment>().size(), segments + 1) << drag;
        ASSERT_EQ(History().GetCount(), steps + 1) << drag;
        EXPECT_EQ(LastLabel(), "Add Line Segment");
        const auto segment = mode->GetLastSegment().lock();
        ASSERT_TRUE(segment);
        // Pointer positions are whole pixels, so the ends are compared within 1 / Scale() and not
        // exactly.
        EXPECT_NEAR(Ends(segment).first.x.x, -2, 1 / Scale()) << drag;
        EXPECT_NEAR(Ends(segment).second.x.x, 2, 1 / Scale()) << drag;
    }
    // Undo takes the segment away with both its new end points.
    const std::size_t points = ItemsOf<vnPoint>().size();
    // Takes back the dragged segment, the last step; the clicked one remains.
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points - 2);
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
}

// The second click lies 7 pixels right of and 6 above the first. Both counts stay as they were, so
// the abandoned first click leaves neither a point nor a history step behind.
TEST_F(DrawLineModeTest, ASecondClickWithinThePickSquareMakesNothingButEndsThePiece)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    const std::size_t steps = History().GetCount();
    const std::size_t items = Items().Size();
    ToolClick(Pixel(0, 0));
    ToolClick(Pixel(0, 0) + wxPoint(7, -6));
    EXPECT_FALSE(mode->HasFirstPoint());
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(DrawLineModeTest, ShiftBendsThePieceToTheNearerAxisDirection)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    struct Case
    {
        wxPoint start;
        wxPoint offset;
        bool horizontal;
    };
    // The larger part of the offset decides: 80 across against 20 down gives a horizontal piece,
    // 15 across against 70 up a vertical one. Pixel y grows downwards, so -70 points up.
    for (const Case& c :
         {Case{Pixel(-3, 2), wxPoint(80, 20), true}, Case{Pixel(2, 0), wxPoint(-15, -70), false}}) {
        Paint();
        ToolClick(c.start);
        // Shift is held for the move as well as for the click, as a user would hold it.
        Mouse(wxEVT_MOTION, c.start + c.offset, false, true);
        ToolClick(c.start + c.offset, true);
        const auto segment = mode->GetLastSegment().lock();
        ASSERT_TRUE(segment) << c.horizontal;
        const s_point a = Ends(segment).first;
        const s_point b = Ends(segment).second;
        // No pixel of slack here: the bent end must share the start's coordinate, not merely lie
        // near it.
        if (c.horizontal)
            EXPECT_DOUBLE_EQ(a.y.x, b.y.x);
        else
            EXPECT_DOUBLE_EQ(a.x.x, b.x.x);
        // Exactly one coordinate may agree, which also rules out a piece of zero length.
        EXPECT_NE(a.x.x == b.x.x, a.y.x == b.y.x);
    }
}

TEST_F(DrawLineModeTest, AnEndOnAPointReusesItAndAnEndOnALineLiesOnIt)
{
    const auto p = Point(-2, 1);
    const auto line = InfiniteLine(1, 0, -2); // x = 2
    Use("DRAW_LINE_SEGMENT_MODE");
    Paint();
    const std::size_t points = ItemsOf<vnPoint>().size();
    const std::size_t incidences = ItemsOf<vnIncidence>().size();
    // Four pixels off the point in both directions, still near enough to pick it.
    ToolClick(Pixel(-2, 1) + wxPoint(4, 4));
    ToolClick(Pixel(2, -1) + wxPoint(5, 0));
    const auto segment = mode->GetLastSegment().lock();
    ASSERT_TRUE(segment);
    // One new point for two ends: the first end is the existing point, the second is new and gets
    // the one new incidence, which ties it to the line.
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 1);
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), incidences + 1);
    // Compares the objects themselves, so a second point at the same place would fail.
    EXPECT_EQ(static_cast<const gsegment*>(segment->GetSCGObject().Get())->first_point(),
              p->GetSCGObject().Get());
    // The click was 5 pixels beside the line, yet the end satisfies its equation to 1e-9: the
    // point was put on the line and not left where the pointer was.
    const s_line now = line->GetSCGObject().GetNumericLine();
    EXPECT_NEAR(s_line::Evaluate(Ends(segment).second, now).x, 0, 1e-9);
}

TEST_F(DrawLineModeTest, UndoCancelsAPieceInProgressAndOtherwiseGoesToTheDocument)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    ToolClick(Pixel(0, 0));
    ASSERT_TRUE(mode->HasFirstPoint());
    const std::size_t steps = History().GetCount();
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    // Being handled means the view used the undo to drop the first point; the history keeps its
    // count because the piece had never been stored.
    EXPECT_TRUE(view->ProcessEvent(undo));
    EXPECT_FALSE(mode->HasFirstPoint());
    EXPECT_EQ(History().GetCount(), steps);
    wxCommandEvent again(wxEVT_MENU, wxID_UNDO);
    EXPECT_FALSE(view->ProcessEvent(again)) << "nothing in progress: the history's turn";
}

TEST_F(DrawLineModeTest, ThePreviewFollowsThePointerOnlyWhileNotDragging)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    const wxPoint from = Pixel(0, 0);
    Mouse(wxEVT_MOTION, from);
    Mouse(wxEVT_LEFT_DOWN, from, true);
    // Button down alone is not a drag yet: 3 pixels each way stay under the limit, the 30 that
    // follow pass it, and the release ends the drag so that the preview follows again.
    Mouse(wxEVT_MOTION, from + wxPoint(3, 3), true);
    EXPECT_TRUE(mode->OverlayFollowsPointer()) << "under 6 pixels is no drag";
    Mouse(wxEVT_MOTION, from + wxPoint(30, 0), true);
    EXPECT_FALSE(mode->OverlayFollowsPointer());
    Mouse(wxEVT_LEFT_UP, from + wxPoint(30, 0));
    EXPECT_TRUE(mode->OverlayFollowsPointer());
}

TEST_F(DrawLineModeTest, VectorsAreMadeByTheSameGestureInTheirOwnStep)
{
    Use("DRAW_LINE_VECTOR_MODE");
    // Gives access to GetLastVector, which the mode type stored in the fixture is not used for
    // here.
    auto* vectors = dynamic_cast<vnDrawView::DrawVectorMode*>(mode.get());
    ASSERT_TRUE(vectors);
    ToolClick(Pixel(-1, -1));
    ToolClick(Pixel(2, 1));
    const auto vector = std::dynamic_pointer_cast<vnVector>(vectors->GetLastVector().lock());
    ASSERT_TRUE(vector);
    EXPECT_EQ(LastLabel(), "Add Vector");
    EXPECT_NEAR(Ends(vector).first.x.x, -1, 1 / Scale());
    EXPECT_NEAR(Ends(vector).second.x.x, 2, 1 / Scale());
}

TEST_F(DrawLineModeTest, AChainOfThreeSegmentsEndingOnItsStartClosesIntoAPolygon)
{
    Use("DRAW_POLYGON_MODE");
    auto* chain = dynamic_cast<vnDrawView::DrawPolyLineMode*>(mode.get());
    ASSERT_TRUE(chain);
    const std::size_t polygons = ItemsOf<vnPolygon>().size();
    // The first corner only starts the chain, so three corners give two segments; the third comes
    // with the closing click.
    for (const wxPoint& corner : {Pixel(-2, -1), Pixel(2, -1), Pixel(0, 2)}) {
        Paint();
        ToolClick(corner);
    }
    EXPECT_EQ(chain->GetChain().size(), 2u);
    EXPECT_TRUE(mode->HasFirstPoint()) << "the chain goes on from the pointer";
    Paint();
    // Slightly off the first corner, to show that closing needs a pick of the start point and not
    // its exact pixel. This one click adds the last segment and the polygon and empties the chain.
    ToolClick(Pixel(-2, -1) + wxPoint(3, 2));
    EXPECT_EQ(ItemsOf<vnPolygon>().size(), polygons + 1);
    EXPECT_TRUE(chain->GetChain().empty());
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 3u);
    EXPECT_EQ(LastLabel(), "Add Polygon");
}

TEST_F(DrawLineModeTest, EscInAPolygonKeepsTheSegmentsDrawnAndTwoThatMeetCloseNothing)
{
    Use("DRAW_POLYGON_MODE");
    for (const wxPoint& corner : {Pixel(-2, -1), Pixel(2, -1)}) {
        Paint();
        ToolClick(corner);
    }
    // Drops the piece in progress; the segment between the two corners is already stored and
    // stays.
    mode->Cancel();
    EXPECT_FALSE(mode->HasFirstPoint());
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
    // Back to the first point: two segments make no polygon.
    Paint();
    // Starts a new chain on the second corner and goes back to the first, so two segments join the
    // same two points.
    ToolClick(Pixel(2, -1));
    Paint();
    ToolClick(Pixel(-2, -1));
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 2u);
    EXPECT_TRUE(ItemsOf<vnPolygon>().empty());
}

} // namespace
