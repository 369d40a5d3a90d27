/*
 * Checks the point tool: where a click puts a point, when it reuses one, and how points attach to
 * lines, crossings and function graphs. The fixture starts the history and chooses the tool before
 * each test, so that a test can send clicks or motions and read the last point, the preview and
 * the history count. Snapped positions are checked to 1e-9, while free ones are allowed the
 * rounding of a pixel. The closing tests use extreme coordinates and modes that have no document
 * or no view.
 */
#include <climits>
#include <cmath>

#include <wx/intl.h>

#include "doc/items/vnFunction.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "view/ViewTestFixture.h"
#include "view/modes/DrawPointMode.h"

namespace {

class DrawPointModeTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        StartHistory();
        Command("DRAW_POINT_MODE");
        mode = std::dynamic_pointer_cast<vnDrawView::DrawPointMode>(view->GetMode());
    }
    // Takes the item itself, not a weak reference, so callers lock the last point first.
    static s_point At(const vnItemPtr& point) { return GetPointLocation(point->GetSCGObject()); }

    std::shared_ptr<vnDrawView::DrawPointMode> mode;
};

TEST_F(DrawPointModeTest, TheToolShowsItsTextAndCrossHairAndChoosingItAgainSelects)
{
    ASSERT_TRUE(mode);
    EXPECT_EQ(view->GetModeKind(), 4);
    EXPECT_EQ(mode->GetStatusText(), "Drawing Points");
    EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
    EXPECT_TRUE(mode->OverlayFollowsPointer());
    Command("DRAW_POINT_MODE");
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DrawPointModeTest, AClickOnEmptyCanvasAddsOneNamedPointInOneUndoStep)
{
    const std::size_t items = Items().Size();
    const std::size_t steps = History().GetCount();
    ToolClick(Pixel(2, 1));

    const auto points = ItemsOf<vnPoint>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(mode->GetLastPoint().lock(), points[0]);
    EXPECT_NEAR(At(points[0]).x.x, 2, 1 / Scale());
    EXPECT_NEAR(At(points[0]).y.x, 1, 1 / Scale());
    EXPECT_FALSE(points[0]->GetSCGObject().GetNameText().empty());
    // More than one item is added, yet the history grows by a single entry, so one undo has to
    // take the point and its label away together.
    EXPECT_GT(Items().Size(), items + 1) << "the point comes with its label";
    ASSERT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Point");

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(DrawPointModeTest, ANewPointsLabelSitsBesideItAwayFromTheCanvasCentre)
{
    Paint(); // the view's first paint sets the zoom up
    const wxPoint middle(kWidth / 2 - 1, kHeight / 2 - 1);
    for (const wxPoint& offset :
         {wxPoint(120, 80), wxPoint(-120, 80), wxPoint(-100, -90), wxPoint(140, -20)}) {
        const wxPoint at = middle + offset;
        ToolClick(at);
        const auto point = mode->GetLastPoint().lock();
        ASSERT_TRUE(point);
        const vnItemRef label = doc->FindLabelForPoint(point);
        ASSERT_FALSE(label.expired());
        Paint();
        ASSERT_TRUE(Shapes(label)) << offset.x;
        const wxRect box = Shapes(label)->GetBounds();
        ASSERT_FALSE(box.IsEmpty());
        EXPECT_FALSE(box.Contains(at)) << "the label leaves the point free " << offset.x;
        // The box's centre lies beyond the point, seen from the middle.
        const double dx = box.x + box.width / 2.0 - at.x;
        const double dy = box.y + box.height / 2.0 - at.y;
        // The cosine of the angle between two directions, from the middle to the point and from
        // the point to the label's centre. It is 1 when they agree, as for offset (120, 80) and a
        // label centre at (30, 20) from the point; above 0.95 means within about 18 degrees.
        const double cosine =
            (dx * offset.x + dy * offset.y) / (std::hypot(dx, dy) * std::hypot(offset.x, offset.y));
        EXPECT_GT(cosine, 0.95) << offset.x;
        // The limit grows with the label: a box of 40 by 20 has a diagonal of about 45 pixels, so
        // its centre may be up to about 67 away.
        EXPECT_LT(std::hypot(dx, dy), 1.5 * std::hypot(box.width, box.height)) << "close beside it";
    }
}

TEST_F(DrawPointModeTest, AClickWithinThePickSquareOfAPointReusesItWithoutAStep)
{
    const auto p = Point(1, 1);
    Paint();
    const std::size_t items = Items().Size();
    const std::size_t steps = History().GetCount();
    // Six pixels across and five up is near enough to pick the point, so neither an item nor a
    // history entry is added.
    ToolClick(Pixel(1, 1) + wxPoint(6, -5));
    EXPECT_EQ(mode->GetLastPoint().lock(), p);
    EXPECT_EQ(Items().Size(), items);
    EXPECT_EQ(History().GetCount(), steps);
}

TEST_F(DrawPointModeTest, AClickNearALineOrACrossingPutsThePointOnThem)
{
    // The x = -y segment crosses the x = y one at the origin.
    const auto rising = Segment(Point(-3, -3), Point(3, 3));
    Paint();
    ToolClick(Pixel(2, 2) + wxPoint(4, 3));
    auto onLine = mode->GetLastPoint().lock();
    ASSERT_TRUE(onLine);
    // The segment is x = y, so equal coordinates show that the point was moved onto it from the
    // pixel clicked.
    EXPECT_NEAR(At(onLine).x.x, At(onLine).y.x, 1e-9);
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), 1u);

    Segment(Point(-3, 3), Point(3, -3));
    Paint();
    ToolClick(Pixel(0, 0) + wxPoint(3, -4));
    auto crossing = mode->GetLastPoint().lock();
    ASSERT_TRUE(crossing);
    EXPECT_NEAR(At(crossing).x.x, 0, 1e-9);
    EXPECT_NEAR(At(crossing).y.x, 0, 1e-9);
    // The point at the crossing lies on both segments and adds two incidences to the one already
    // there.
    EXPECT_EQ(ItemsOf<vnIncidence>().size(), 3u);
}

TEST_F(DrawPointModeTest, APointerBesideAFunctionGraphSnapsOntoTheDrawnGraph)
{
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    auto graph = std::make_shared<vnCartesianFunction>(
        Engine().AddFunction(x * x * SymScalar(SCReal(0.5)), x), SCReal(0), SCReal(0));
    Items().Add(graph);
    Paint();
    // Snapping to the graph uses the segments cached by painting, so without them the rest of the
    // test would mean nothing.
    ASSERT_FALSE(graph->CachedSegments().empty());
    // Half of 1 squared is 0.5, so this pixel is three above the graph.
    const wxPoint at = Pixel(1, 0.5) + wxPoint(0, -3);
    const s_point pointer = Zoom().FromPixel(at);
    const auto targets = view->PickClosestItemsTargets(at, 10, 0);
    ASSERT_FALSE(targets.empty());
    s_line chord;
    const s_point snapped =
        view->SnapPoint(targets, pointer, Zoom().GetPickRegion(pointer, 10), &chord, true);
    // The snapped point lies on a straight piece of the drawn graph and not on the parabola
    // itself, hence the wider tolerance.
    EXPECT_NEAR(snapped.y.x, snapped.x.x * snapped.x.x / 2, 0.01);
    EXPECT_NEAR(snapped.x.x, 1, 0.1);
    // The cache line it lies on is handed back.
    EXPECT_NEAR(chord.n.x.x * snapped.x.x + chord.n.y.x * snapped.y.x + chord.c.x, 0, 1e-9);
}

TEST_F(DrawPointModeTest, APointerNearASegmentHighlightsItUntilItMovesAway)
{
    const auto segment = Segment(Point(-3, 0), Point(3, 0));
    Paint();
    Mouse(wxEVT_MOTION, Pixel(1, 0) + wxPoint(0, 4));
    EXPECT_TRUE(segment->IsSelected());
    // The preview point sits on the segment.
    EXPECT_NEAR(mode->GetPreviewPoint()->as_point().y.x, 0, 1e-9);
    // Two units above the segment is out of reach, so the highlight has to go.
    Mouse(wxEVT_MOTION, Pixel(1, 2));
    EXPECT_FALSE(segment->IsSelected());
}

TEST_F(DrawPointModeTest, ClicksFarOutsideThePageAddFinitePointsOrNothing)
{
    for (const wxPoint& at :
         {wxPoint(-100000, 50), wxPoint(2000000000, -2000000000), wxPoint(INT_MIN, INT_MAX)}) {
        const std::size_t steps = History().GetCount();
        ToolClick(at);
        const auto point = mode->GetLastPoint().lock();
        // Adding nothing is allowed, provided the history stays untouched too. The last point must
        // then be empty: one left from an earlier case would be taken for a new point, and a new
        // entry expected.
        if (!point) {
            EXPECT_EQ(History().GetCount(), steps) << at.x;
            continue;
        }
        EXPECT_TRUE(std::isfinite(At(point).x.x) && std::isfinite(At(point).y.x)) << at.x;
        EXPECT_EQ(History().GetCount(), steps + 1) << at.x;
    }
}

TEST_F(DrawPointModeTest, AViewWithoutDocumentIgnoresClicksAndAddsNothing)
{
    vnDrawView bare;
    vnDrawView::DrawPointMode lonely(&bare);
    // With no document there is nowhere to put a point, so the answer is an expired reference; the
    // mode without a view must answer the same.
    EXPECT_TRUE(lonely.GetOrAddPoint(wxPoint(5, 5)).expired());
    wxMouseEvent up(wxEVT_LEFT_UP);
    lonely.OnMouseEvent(up);
    EXPECT_TRUE(lonely.GetLastPoint().expired());
    vnDrawView::DrawPointMode orphan(nullptr);
    orphan.OnMouseEvent(up);
    EXPECT_TRUE(orphan.GetOrAddPoint(wxPoint(5, 5)).expired());
}

} // namespace
