/*
 * Exercises the segment, polygon and vector tools, which share one mode base class, by sending
 * clicks and drags and inspecting the items, end points and history that follow. A test normally
 * chooses a tool with Use, paints so that existing items can be picked, clicks at pixels computed
 * from model coordinates, and reads the result from the mode or the document. The later tests are
 * table-driven: they rebuild the fixture for each case and compare the figure drawn with expected
 * counts, outline, area and perimeter.
 */
#include <cmath>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPolygon.h"
#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/modes/DrawLineMode.h"

// One toolkit environment for the whole test program.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class DrawLineModeTest : public ViewTestFixture
{
protected:
    // Starts the history before choosing the tool, so steps counted afterwards belong to the
    // drawing. The cast goes to the common base; tests that need the chain or the last vector cast
    // further down from it.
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
        // The cast is unchecked, so pass only items whose geometric object is a gsegment; the
        // tests do so with segments and with vectors. The positions are read at the time of the
        // call.
        const auto* piece = static_cast<const gsegment*>(segment->GetSCGObject().Get());
        return {piece->first_point()->as_point(), piece->second_point()->as_point()};
    }
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }

    // Use replaces this pointer. The raw pointers that tests cast from it rely on it to keep the
    // mode alive, so they must be fetched again after each Use.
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
        Use(c.tool);
        EXPECT_EQ(mode->GetKind(), c.kind);
        EXPECT_EQ(mode->GetStatusText(), c.text);
        EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
    }
}

TEST_F(DrawLineModeTest, ClickClickAndPressDragReleaseEachMakeOneSegmentInOneStep)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    // Both gestures must give the same result. The first pass draws at y = 1 and the second at y =
    // -1, far enough apart that the second segment gets end points of its own.
    for (const bool drag : {false, true}) {
        const std::size_t steps = History().GetCount();
        const std::size_t segments = ItemsOf<vnLineSegment>().size();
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
        // The ends come from whole pixels, so they may miss -2 and 2 slightly; 1 / Scale() is the
        // room left for that rounding.
        EXPECT_NEAR(Ends(segment).first.x.x, -2, 1 / Scale()) << drag;
        EXPECT_NEAR(Ends(segment).second.x.x, 2, 1 / Scale()) << drag;
    }
    // Undo takes the segment away with both its new end points.
    const std::size_t points = ItemsOf<vnPoint>().size();
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points - 2);
    // Of the two segments drawn, the one from the first pass remains.
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
}

TEST_F(DrawLineModeTest, ASecondClickWithinThePickSquareMakesNothingButEndsThePiece)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    const std::size_t steps = History().GetCount();
    const std::size_t items = Items().Size();
    ToolClick(Pixel(0, 0));
    // The second click lies 7 pixels across and 6 up from the first, which still counts as the
    // same place. No item may remain, so the first click must not leave a lone point behind
    // either.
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
    // The larger pixel offset decides the axis: 80 against 20 gives a horizontal piece, 70 against
    // 15 a vertical one.
    for (const Case& c :
         {Case{Pixel(-3, 2), wxPoint(80, 20), true}, Case{Pixel(2, 0), wxPoint(-15, -70), false}}) {
        Paint();
        ToolClick(c.start);
        // Shift is held for the motion as well as for the click, as it would be in a real gesture.
        Mouse(wxEVT_MOTION, c.start + c.offset, false, true);
        ToolClick(c.start + c.offset, true);
        const auto segment = mode->GetLastSegment().lock();
        ASSERT_TRUE(segment) << c.horizontal;
        const s_point a = Ends(segment).first;
        const s_point b = Ends(segment).second;
        if (c.horizontal)
            EXPECT_DOUBLE_EQ(a.y.x, b.y.x);
        else
            EXPECT_DOUBLE_EQ(a.x.x, b.x.x);
        // Exactly one coordinate may agree. If both did, the segment would have no length; if
        // neither did, it would be slanted.
        EXPECT_NE(a.x.x == b.x.x, a.y.x == b.y.x);
    }
}

TEST_F(DrawLineModeTest, AnEndOnAPointReusesItAndAnEndOnALineLiesOnIt)
{
    const auto p = Point(-2, 1);
    const auto line = InfiniteLine(1, 0, -2); // x = 2
    Use("DRAW_LINE_SEGMENT_MODE");
    // Picking works on what has been drawn, so the point and the line must be painted before the
    // clicks can find them.
    Paint();
    const std::size_t points = ItemsOf<vnPoint>().size();
    const std::size_t incidences = ItemsOf<vnIncidence>().size();
    ToolClick(Pixel(-2, 1) + wxPoint(4, 4));
    // Five pixels beside x = 2, within reach of the line. Of the two clicks only this one makes a
    // point, and that point gets the one new incidence.
    ToolClick(Pixel(2, -1) + wxPoint(5, 0));
    const auto segment = mode->GetLastSegment().lock();
    ASSERT_TRUE(segment);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 1);
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), incidences + 1);
    // Compares object addresses: a new point at the same coordinates would not do.
    EXPECT_EQ(static_cast<const gsegment*>(segment->GetSCGObject().Get())->first_point(),
              p->GetSCGObject().Get());
    const s_line now = line->GetSCGObject().GetNumericLine();
    // The second end must satisfy the line's equation far more closely than the pixel clicked, so
    // it was moved onto the line.
    EXPECT_NEAR(s_line::Evaluate(Ends(segment).second, now).x, 0, 1e-9);
}

TEST_F(DrawLineModeTest, UndoCancelsAPieceInProgressAndOtherwiseGoesToTheDocument)
{
    Use("DRAW_LINE_SEGMENT_MODE");
    ToolClick(Pixel(0, 0));
    ASSERT_TRUE(mode->HasFirstPoint());
    const std::size_t steps = History().GetCount();
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    // The event goes to the view alone. True means the mode used it up to drop the first point,
    // leaving the history as it was.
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
    // Three pixels each way is still a press, so the overlay goes on following the pointer; the 30
    // pixels sent next turn it into a drag.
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
    // The last vector is kept by the derived mode only, hence the second cast.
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

// A segment between the two points does not stand in for the vector: the
// vector is made from the first point clicked to the second, once.
TEST_F(DrawLineModeTest, AVectorBetweenTwoPointsJoinedByASegmentIsMadeFromTheFirstToTheSecond)
{
    const auto a = Point(-1, -1);
    const auto b = Point(2, 1);
    const auto ab = Segment(a, b);
    Use("DRAW_LINE_VECTOR_MODE");
    Paint();
    auto* vectors = dynamic_cast<vnDrawView::DrawVectorMode*>(mode.get());
    ASSERT_TRUE(vectors);
    const std::size_t points = ItemsOf<vnPoint>().size();
    // Clears the flag, so that finding it set below can only be the work of the two clicks.
    doc->Modify(false);
    ToolClick(Pixel(-1, -1));
    ToolClick(Pixel(2, 1));
    const auto vector = std::dynamic_pointer_cast<vnVector>(vectors->GetLastVector().lock());
    ASSERT_TRUE(vector) << "no vector from A to B beside the segment AB";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(LastLabel(), "Add Vector");
    // The order of the arguments matters: the first point clicked must be the start of the vector.
    EXPECT_TRUE(vector->HasEndObjects(a->GetSCGObject().Get(), b->GetSCGObject().Get()));
    // Exact equality holds because the end is the existing point at x = -1 and not a position
    // worked back from a pixel.
    EXPECT_EQ(Ends(vector).first.x.x, -1);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points);
    EXPECT_EQ(ItemsOf<vnVector>().size(), 1u);
    EXPECT_FALSE(ab->HasLostParent());

    // The same vector again is the one already drawn; the other way round
    // is a vector of its own.
    ToolClick(Pixel(-1, -1));
    ToolClick(Pixel(2, 1));
    // The same item must be answered, not an equal copy; the count of vectors below would also
    // show a double.
    EXPECT_EQ(vectors->GetLastVector().lock(), vector);
    ToolClick(Pixel(2, 1));
    ToolClick(Pixel(-1, -1));
    const auto back = std::dynamic_pointer_cast<vnVector>(vectors->GetLastVector().lock());
    ASSERT_TRUE(back);
    EXPECT_NE(back, vector);
    // The reversed vector starts at B, whose x is 2. It uses the same two points, so only the
    // number of vectors grows.
    EXPECT_EQ(Ends(back).first.x.x, 2);
    EXPECT_EQ(ItemsOf<vnVector>().size(), 2u);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points);
}

TEST_F(DrawLineModeTest, AChainOfThreeSegmentsEndingOnItsStartClosesIntoAPolygon)
{
    Use("DRAW_POLYGON_MODE");
    auto* chain = dynamic_cast<vnDrawView::DrawPolyLineMode*>(mode.get());
    ASSERT_TRUE(chain);
    const std::size_t polygons = ItemsOf<vnPolygon>().size();
    // The pixels are taken once: the first paint may move the view.
    const std::vector<wxPoint> corners{Pixel(-2, -1), Pixel(2, -1), Pixel(0, 2)};
    for (const wxPoint& corner : corners) {
        Paint();
        ToolClick(corner);
    }
    // The first click only sets the start, and each later one ends a segment and begins the next:
    // three clicks, two segments.
    EXPECT_EQ(chain->GetChain().size(), 2u);
    EXPECT_TRUE(mode->HasFirstPoint()) << "the chain goes on from the pointer";
    Paint();
    // The fourth click, a few pixels off the first corner, adds the third side and closes the
    // chain in the same gesture.
    ToolClick(corners.front() + wxPoint(3, 2));
    EXPECT_EQ(ItemsOf<vnPolygon>().size(), polygons + 1);
    EXPECT_TRUE(chain->GetChain().empty());
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 3u);
    EXPECT_EQ(LastLabel(), "Add Polygon");
}

TEST_F(DrawLineModeTest, APolygonClosesOnItsFirstCornerWithOneSidePerPairOfNeighbours)
{
    // Corners as pixel offsets from the middle of the canvas (y down), and a
    // pixel inside the shape; convex and not.
    struct Case
    {
        const char* name;
        std::vector<wxPoint> corners;
        wxPoint inside;
    };
    // The dart and the two notched shapes have a corner that turns inward, so their inside pixel
    // is chosen clear of the notch. For the dart, (0, 0) is itself a corner and (-50, 50) lies in
    // the body.
    const Case cases[] = {
        {"triangle", {{-80, 40}, {80, 40}, {0, -70}}, {0, 10}},
        {"square", {{-70, 70}, {70, 70}, {70, -70}, {-70, -70}}, {0, 0}},
        {"dart", {{-80, 80}, {100, 80}, {0, 0}, {-80, -100}}, {-50, 50}},
        {"pentagon", {{-60, 80}, {60, 80}, {100, -10}, {0, -90}, {-100, -10}}, {0, 0}},
        {"notched pentagon", {{-100, 80}, {100, 80}, {100, -100}, {0, -10}, {-100, -100}}, {0, 40}},
        {"hexagon", {{-60, 80}, {60, 80}, {110, 0}, {60, -80}, {-60, -80}, {-110, 0}}, {0, 0}},
        {"notched hexagon", {{-100, 100}, {100, 100}, {100, -100}, {40, 0}, {-40, 0}, {-100, -100}}, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case an empty document and a fresh view. The framework's own SetUp comes
        // before the loop and its TearDown after it, so the calls stay paired.
        TearDown();
        SetUp();
        Use("DRAW_POLYGON_MODE");
        auto* chain = dynamic_cast<vnDrawView::DrawPolyLineMode*>(mode.get());
        ASSERT_TRUE(chain);
        // Corners are placed in pixels from the canvas middle, so the shapes do not depend on the
        // zoom or on where the view stands.
        const wxPoint middle(kWidth / 2, kHeight / 2);
        for (const wxPoint& corner : c.corners) {
            Paint();
            ToolClick(middle + corner);
        }
        // Every corner clicked once: the chain is still open.
        EXPECT_TRUE(ItemsOf<vnPolygon>().empty());
        // With every corner clicked once, the closing side is still missing: a pentagon has four
        // segments here and gets its fifth from the click below.
        EXPECT_EQ(chain->GetChain().size(), c.corners.size() - 1);
        EXPECT_TRUE(mode->HasFirstPoint());

        // The first corner again closes it.
        Paint();
        ToolClick(middle + c.corners.front() + wxPoint(2, -1));
        const auto polygons = ItemsOf<vnPolygon>();
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_TRUE(chain->GetChain().empty());
        EXPECT_FALSE(mode->HasFirstPoint());
        EXPECT_EQ(ItemsOf<vnLineSegment>().size(), c.corners.size());
        EXPECT_EQ(LastLabel(), "Add Polygon");

        // The outline runs round the corners in their order (from any of
        // them, either way round), and the exact area and perimeter are those
        // of that outline.
        std::vector<s_point> outline;
        polygons.front()->GetOutline(outline, Zoom().GetRegion());
        ASSERT_EQ(outline.size(), c.corners.size());
        const std::size_t n = outline.size();
        // Tells whether an outline vertex falls on a given corner, to within one pixel on each
        // axis, since going from pixels to the model and back may round.
        const auto near = [&](std::size_t i, std::size_t corner) {
            const wxPoint at = Zoom().ToPixel(outline[i]) - middle;
            return std::abs(at.x - c.corners[corner].x) <= 1 && std::abs(at.y - c.corners[corner].y) <= 1;
        };
        // Finds the corner at which the outline begins. If vertex 0 matches none, start ends up
        // equal to n and the assertion below stops the test.
        std::size_t start = 0;
        while (start < n && !near(0, start))
            ++start;
        ASSERT_LT(start, n) << "the outline starts at a corner";
        bool forward = true;
        bool backward = true;
        // Follows the corners both ways round at once. With n = 4, start = 1 and i = 3, forward
        // expects corner 0 and backward corner (1 + 4 - 3) % 4 = 2. Adding n before subtracting
        // keeps the unsigned index from wrapping below zero.
        for (std::size_t i = 0; i < n; ++i) {
            forward = forward && near(i, (start + i) % n);
            backward = backward && near(i, (start + n - i) % n);
        }
        EXPECT_TRUE(forward || backward);
        double twiceArea = 0;
        double perimeter = 0;
        // Sums the cross product of each vertex with the next, the last wrapping to the first,
        // which gives twice the signed area. Taken in pixels, each side of the square adds -9800,
        // so the sum is -39200 and half its size is 19600, or 140 by 140.
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const s_point& p = outline[i];
            const s_point& q = outline[(i + 1) % outline.size()];
            twiceArea += p.x.x * q.y.x - q.x.x * p.y.x;
            perimeter += std::hypot(q.x.x - p.x.x, q.y.x - p.y.x);
        }
        const auto* exact =
            dynamic_cast<const SymGCurvilinearPolygon*>(polygons.front()->GetSCGObject().Get());
        ASSERT_TRUE(exact);
        // The sign of the sum depends on the direction of the outline, so its absolute value is
        // compared.
        EXPECT_NEAR(exact->SymbolicArea().GetValue().x, std::abs(twiceArea) / 2, 1e-9);
        EXPECT_NEAR(exact->SymbolicPerimeter().GetValue().x, perimeter, 1e-9);

        // The filled shape is drawn, so a click inside finds it.
        Paint();
        // A pixel well inside the outline must hit the polygon, which a shape drawn only as its
        // sides would not give, the notched ones included.
        EXPECT_TRUE(Hits(polygons.front(), 1, middle + c.inside));
    }
}

TEST_F(DrawLineModeTest, EscInAPolygonKeepsTheSegmentsDrawnAndTwoThatMeetCloseNothing)
{
    Use("DRAW_POLYGON_MODE");
    for (const wxPoint& corner : {Pixel(-2, -1), Pixel(2, -1)}) {
        Paint();
        ToolClick(corner);
    }
    // Drops the chain in progress but not the segment already finished, which is in the document
    // by then.
    mode->Cancel();
    EXPECT_FALSE(mode->HasFirstPoint());
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
    // Back to the first point: two segments make no polygon.
    Paint();
    ToolClick(Pixel(2, -1));
    Paint();
    ToolClick(Pixel(-2, -1));
    // The new segment joins the same two points as the first, in the other direction, and still
    // counts as a segment of its own.
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 2u);
    EXPECT_TRUE(ItemsOf<vnPolygon>().empty());
}

TEST_F(DrawLineModeTest, AnEndOnAnExistingPointReusesItWhateverPassesThroughIt)
{
    // Each case draws a figure with the tools, then a last piece whose first
    // click is on an existing point; afterwards the figure holds exactly the
    // points and segments drawn, none doubled and none left over.
    struct Step
    {
        const char* tool;
        std::vector<std::pair<double, double>> clicks;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::size_t points;
        std::size_t segments;
    };
    // These pieces all start at (-3, -2), so each one added to a case makes one more segment meet
    // at that point.
    const Step side1{"DRAW_LINE_SEGMENT_MODE", {{-3, -2}, {3, -2}}};
    const Step side2{"DRAW_LINE_SEGMENT_MODE", {{-3, -2}, {0, 2}}};
    const Step side3{"DRAW_LINE_SEGMENT_MODE", {{-3, -2}, {-3, 2}}};
    const Step fromCorner{"DRAW_LINE_SEGMENT_MODE", {{-3, -2}, {-1, 2.5}}};
    // The expected numbers count distinct places and pieces. For three sides plus the last piece,
    // the shared corner and four far ends make 5 points, and there are 4 segments. The circle case
    // has its centre, the point at (2, 0), D, A and the far end of the last piece. The closed
    // triangle has 3 corners and 3 sides, and the median adds one of each.
    const Case cases[] = {
        {"end of no segment", {{"DRAW_POINT_MODE", {{-3, -2}}}, fromCorner}, 2, 1},
        {"end of one segment", {side1, fromCorner}, 3, 2},
        {"end of two segments", {side1, side2, fromCorner}, 4, 3},
        {"end of three segments", {side1, side2, side3, fromCorner}, 5, 4},
        // D on the circle, then A to D, then a piece from D.
        {"on a circle",
         {{"DRAW_CIRCLE_MODE", {{0, 0}, {2, 0}}},
          {"DRAW_POINT_MODE", {{0, 2}}},
          {"DRAW_LINE_SEGMENT_MODE", {{-3, -1}, {0, 2}}},
          {"DRAW_LINE_SEGMENT_MODE", {{0, 2}, {3, 1}}}},
         5,
         2},
        // The crossing of two segments, then a piece from it.
        {"on an intersection point",
         {{"DRAW_LINE_SEGMENT_MODE", {{-2, -2}, {2, 2}}},
          {"DRAW_LINE_SEGMENT_MODE", {{-2, 2}, {2, -2}}},
          {"DRAW_POINT_MODE", {{0, 0}}},
          {"DRAW_LINE_SEGMENT_MODE", {{0, 0}, {2.5, 0}}}},
         6,
         3},
        // A closed triangle, then a median from its first corner to the
        // middle of the opposite side.
        {"at the first corner of a polygon",
         {{"DRAW_POLYGON_MODE", {{-3, -2}, {3, -2}, {0, 2}, {-3, -2}}},
          {"DRAW_LINE_SEGMENT_MODE", {{-3, -2}, {1.5, 0}}}},
         4,
         4},
        // A chain that starts where two sides meet.
        {"a polygon chain from a shared corner",
         {side1, side2, {"DRAW_POLYGON_MODE", {{-3, -2}, {-2, 2}, {2, 2.5}}}},
         5,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartHistory();
        Paint();
        for (const Step& step : c.steps) {
            // The command is sent directly because Use insists on a line mode, while some steps
            // choose the point or circle tool.
            Command(step.tool);
            for (const auto& [x, y] : step.clicks) {
                Paint();
                // The small offset keeps every click off the exact spot. A click that failed to
                // reuse a point would leave a second one close by, and the count of points would
                // be too high.
                ToolClick(Pixel(x, y) + wxPoint(2, -1));
            }
            // Esc ends the tool's gesture, as a person ends a chain.
            wxKeyEvent escape(wxEVT_KEY_DOWN);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(canvas);
            // Goes through the canvas's event handler, so handlers pushed onto the window see the
            // key as they would a real one.
            canvas->GetEventHandler()->ProcessEvent(escape);
        }
        EXPECT_EQ(ItemsOf<vnPoint>().size(), c.points);
        EXPECT_EQ(ItemsOf<vnLineSegment>().size(), c.segments);
        // No two points stand in one place.
        const auto points = ItemsOf<vnPoint>();
        // Compares each pair once: five points give ten comparisons. This catches coincident
        // points even when the total happens to be right.
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j)
                EXPECT_GT(s_vector::Distance(At(points[i]), At(points[j])).x, 1e-6) << i << " " << j;
    }
}

} // namespace
