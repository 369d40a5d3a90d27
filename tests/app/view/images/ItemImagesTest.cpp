/*
 * Checks the basic item images through what they leave behind: pixels in a bitmap, shapes in the
 * view's pick set, and targets made for items. The usual order is to create or change items,
 * paint, and then look at pixels or pick, because picking works on the shapes recorded by drawing.
 * Some tests bypass the view and call an image's drawing directly, and then have to start and end
 * the recording themselves.
 */
#include <wx/dc.h>
#include <wx/dcgraph.h>

#include "doc/vnDocItemLookup.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/images/BasicImages.h"

// One toolkit environment for the whole test program.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class ItemImagesTest : public ViewTestFixture
{
protected:
    // A, B two units apart, the segment AB with an end arrowhead and a red
    // filled circle about A through B; painted once so the zoom is set up.
    void MakeFigure()
    {
        a = Point(0, 0);
        b = Point(2, 0);
        segment = Segment(a, b);
        segment->displayProperties.SetArrowPlacement(1);
        circle = Circle(a, b);
        circle->displayProperties.SetFillColour(wxColour(255, 0, 0));
        circle->displayProperties.SetFillStyle(wxBRUSHSTYLE_SOLID);
        // Opaque, so that the fill's pixels can be tested as nearly pure red.
        circle->displayProperties.SetTransparency(0);
        Paint();
    }

    std::shared_ptr<vnItemTarget> PickAt(const wxPoint& p, int flags = 0)
    {
        return view->PickItemTarget(p, 5, flags);
    }
    // Null stands both for no target and for a target whose item is gone.
    static vnItemPtr ItemOf(const std::shared_ptr<vnItemTarget>& target)
    {
        return target ? target->item.lock() : nullptr;
    }

    std::shared_ptr<vnPoint> a, b;
    std::shared_ptr<vnLineSegment> segment;
    std::shared_ptr<vnCircle> circle;
};

TEST_F(ItemImagesTest, PaintShowsDiscsSegmentAndFilledCircle)
{
    MakeFigure();
    const wxImage image = Paint();
    const wxPoint pa = Pixel(0, 0), pb = Pixel(2, 0), mid = Pixel(1, 0);
    // The points must be over 20 pixels apart, so that the middle pixel is more than 10 from
    // either centre and shows the segment rather than a disc.
    ASSERT_GT(pb.x - pa.x, 20);
    EXPECT_FALSE(IsWhite(At(image, pa)));
    EXPECT_FALSE(IsWhite(At(image, pb)));
    EXPECT_FALSE(IsWhite(At(image, mid)));
    // Inside the circle, away from the segment: the fill.
    const wxColour inside = At(image, Pixel(0, -1));
    EXPECT_GT(inside.Red(), 200);
    EXPECT_LT(inside.Green(), 80);
    EXPECT_TRUE(IsWhite(At(image, wxPoint(2, 2))));
    // Every drawn item has its shapes in the pick set.
    EXPECT_EQ(view->GetPickSet().GetCount(), 4u);
}

TEST_F(ItemImagesTest, SelectionDrawsABandWiderThanTheLine)
{
    a = Point(-3, 0);
    b = Point(3, 0);
    segment = Segment(a, b);
    Paint();
    // Two pixels below the segment, since device y grows downwards: outside the plain line but
    // inside the selection band, which is yellowish (high red and green, lower blue).
    const wxPoint beside = Pixel(1, 0) + wxPoint(0, 2);
    EXPECT_TRUE(IsWhite(At(Paint(), beside)));
    segment->SetSelected(true);
    const wxColour band = At(Paint(), beside);
    EXPECT_GT(band.Red(), 200);
    EXPECT_GT(band.Green(), 200);
    EXPECT_LT(band.Blue(), 200);
    segment->SetSelected(false);
    EXPECT_TRUE(IsWhite(At(Paint(), beside)));

    vnLineSegmentImage image;
    wxColour colour;
    int width = 0;
    // Neither selected nor highlighted, so there is no highlight colour and the outputs are not
    // read.
    EXPECT_FALSE(image.GetColour(segment, 1, &width, &colour));
    // Selection wins over the item's own highlight kind.
    segment->highlightKind = 20;
    segment->SetSelected(true);
    ASSERT_TRUE(image.GetColour(segment, 1, &width, &colour));
    // Both highlight causes are set by now; this blue value identifies the selection's colour.
    EXPECT_EQ(colour.Blue(), 128);
}

TEST_F(ItemImagesTest, PickingPrefersTopmostDirectAndSelectedAsAsked)
{
    auto lower = Point(0, 0);
    auto upper = Point(0, 0);
    Paint();
    // Both points cover the same pixel, and the one added later wins.
    EXPECT_EQ(ItemOf(PickAt(Pixel(0, 0))), upper);

    // A selected segment hit only on its band loses to a directly hit one.
    auto s1 = Segment(Point(-3, 1), Point(3, 1));
    auto s2 = Segment(Point(-3, 2), Point(3, 2));
    s1->SetSelected(true);
    Paint();
    const wxPoint onBandOnly = Pixel(1, 1) + wxPoint(0, -3);
    EXPECT_EQ(ItemOf(PickAt(Pixel(1, 1) + wxPoint(0, 10))), nullptr); // well below the band
    // Three pixels above the line with a tolerance of 1: only the band is hit, and with no direct
    // hit to beat it the band is enough.
    EXPECT_EQ(ItemOf(view->PickItemTarget(onBandOnly, 1, 0)), s1);
    const int gap = Pixel(1, 2).y - Pixel(1, 1).y; // negative: y grows downwards
    // The other segment is more than 10 pixels higher, so a point 3 pixels above the first one is
    // still over 7 away from it.
    ASSERT_LT(gap, -10);

    // A selected circle beats an unselected point only with the flag.
    auto c = Circle(lower, Point(1, 0));
    c->SetSelected(true);
    // Leaves the circle as the only selected item, so the flag can favour nothing else.
    s1->SetSelected(false);
    Paint();
    const wxPoint onBoth = Pixel(1, 0);
    EXPECT_EQ(ItemOf(PickAt(onBoth, 0))->GetCategory(), 1);
    EXPECT_EQ(ItemOf(PickAt(onBoth, vnDrawView::kPickSelectedFirst)), c);
}

TEST_F(ItemImagesTest, HiddenItemsArePickedOnlyWithTheFlagAndGhostedInHideShowMode)
{
    auto p = Point(0, 0);
    p->displayProperties.SetPointSize(6);
    const int shownDark = DarkPixels(Paint());
    p->displayProperties.SetVisible(false);
    // Copied after hiding and before the ghost is painted, so the comparisons at the end show that
    // ghosting left the item's own properties alone.
    const vnDisplayProperties before = p->displayProperties;
    EXPECT_EQ(DarkPixels(Paint()), 0);
    EXPECT_EQ(PickAt(Pixel(0, 0)), nullptr);

    view->SetMode(std::make_shared<KindMode>(22));
    const wxImage ghost = Paint();
    EXPECT_LT(DarkPixels(ghost), shownDark);
    EXPECT_FALSE(IsWhite(At(ghost, Pixel(0, 0))));
    // Being visible as a ghost does not make the item pickable; that still takes the flag.
    EXPECT_EQ(PickAt(Pixel(0, 0)), nullptr);
    EXPECT_EQ(ItemOf(PickAt(Pixel(0, 0), vnDrawView::kPickHidden)), p);
    EXPECT_FALSE(p->displayProperties.IsVisible(0));
    EXPECT_EQ(p->displayProperties.GetPointColour(0), before.GetPointColour(0));
    EXPECT_EQ(p->displayProperties.GetTransparency(0), before.GetTransparency(0));
    EXPECT_EQ(p->displayProperties.HasAnyProperty(), before.HasAnyProperty());
}

TEST_F(ItemImagesTest, ExtentAndSingleItemRedraw)
{
    Paint();
    EXPECT_TRUE(view->GetExtent(false, false).IsEmpty());

    auto p = Point(4, 0);
    auto c = Circle(Point(0, 0), Point(1, 0));
    Paint();
    const wxRect extent = view->GetExtent(false, false);
    const wxPoint corner = Pixel(-1, 1), point = Pixel(4, 0);
    // The circle of radius 1 about the origin sets the left and top edges, the point at x = 4 the
    // right one. The point counts by its position alone: its disc would push the edge further
    // right.
    EXPECT_EQ(extent.GetLeft(), corner.x);
    EXPECT_EQ(extent.GetTop(), corner.y);
    EXPECT_EQ(extent.GetRight(), point.x);

    // Redrawing one item replaces its pick entry.
    view->GetPickSet().Clear();
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    FixedMetricsDC surface(&dc);
    view->DrawItem(&surface, p);
    EXPECT_EQ(view->GetPickSet().GetCount(), 1u);
    EXPECT_EQ(ItemOf(PickAt(point)), p);
}

TEST_F(ItemImagesTest, SizesAndPrioritiesFollowTheZoom)
{
    MakeFigure();
    // At a fifth of the scale the pen must still be one pixel wide, and the disc below must stay
    // visible at 2 to 6 pixels.
    Zoom().ZoomBy(0.2);
    vnDisplayProperties props;
    EXPECT_EQ(GetScaledPen(props, 1, &Zoom()).GetWidth(), 1);

    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    FixedMetricsDC surface(&dc);
    // The image is called without the view, so the bounds exist only if the drawing is enclosed in
    // a recording.
    surface.BeginRecording(0);
    a->displayProperties.SetPointSize(3);
    vnPointImage().Draw(&surface, &Zoom(), a);
    surface.EndRecording();
    const wxRect disc = surface.GetRecorder().GetBounds(1);
    EXPECT_GE(disc.width, 2);
    EXPECT_LE(disc.width, 6);

    // Within 8 pixels of the device midpoint (10-pixel box): priority 3.
    Zoom().ZoomBy(5.0);
    vnLineSegmentImage image;
    const wxPoint m = Pixel(1, 0);
    // The box is 10 wide and starts at m.x + 2, so its centre is 7 pixels from the midpoint,
    // inside the limit of 8. The next one is centred 9 away and falls back to 6.
    EXPECT_EQ(image.GetPickPriority(segment, &Zoom(), wxRect(m.x - 5 + 7, m.y - 5, 10, 10)), 3);
    EXPECT_EQ(image.GetPickPriority(segment, &Zoom(), wxRect(m.x - 5 + 9, m.y - 5, 10, 10)), 6);
}

TEST_F(ItemImagesTest, TrialValuesDrawUnfilledAndMissingLinesRecordNothing)
{
    MakeFigure();
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    FixedMetricsDC surface(&dc);
    surface.SetVisibleRect(wxRect(0, 0, kWidth, kHeight));
    surface.BeginRecording(0);
    // The circle itself has a solid fill, but the trial drawing records only its outline: part 1
    // has bounds, yet the 3 by 3 box about the centre touches nothing.
    vnCircleImage().DrawWithValue(&surface, &Zoom(), circle, nullptr, SymScalar(SCReal(0)), SCReal(1));
    surface.EndRecording();
    const wxPoint centre = Pixel(0, 0);
    EXPECT_FALSE(surface.GetRecorder().GetBounds(1).IsEmpty());
    EXPECT_FALSE(surface.GetRecorder().Intersects(wxRect(centre.x - 1, centre.y - 1, 3, 3), 1));

    // The coefficients mean 1x + 0y - 1000 = 0, the vertical line x = 1000, far outside the
    // visible rectangle.
    auto far = std::make_shared<vnLineInfinite>(
        Engine().AddLine(SymScalar(SCReal(1)), SymScalar(SCReal(0)), SymScalar(SCReal(-1000)), false));
    // A new recording starts empty; were the circle's shapes kept, the bounds below could not be
    // empty.
    surface.BeginRecording(0);
    vnLineInfiniteImage().Draw(&surface, &Zoom(), far);
    surface.EndRecording();
    EXPECT_TRUE(surface.GetRecorder().GetBounds().IsEmpty());
}

TEST_F(ItemImagesTest, GoneItemsAndMarkupGiveNeutralResults)
{
    auto p = Point(0, 0);
    vnPointImage image;
    auto target = image.CreateTarget(p, wxRect(), 1);
    ASSERT_TRUE(target);
    // The target does not keep its item alive. Both the item list and the local pointer have to
    // let go before the target's item is really gone.
    Items().Remove(p);
    p.reset();
    EXPECT_FALSE(target->IsSelected());
    EXPECT_EQ(target->GetCategory(), kCategoryNone);
    EXPECT_EQ(target->CreateEditRequest(doc), nullptr);
    EXPECT_EQ(image.CreateTarget(target->item, wxRect(), 1), nullptr);
    EXPECT_FALSE(view->EditItemValue(target->item));

    wxRect box(10, 20, 30, 10);
    auto q = Point(1, 1);
    // The box is passed by reference; for this item it must come back unchanged.
    image.DrawMarkupIconInBox(nullptr, q, box);
    EXPECT_EQ(box, wxRect(10, 20, 30, 10));
}

TEST_F(ItemImagesTest, PrintedPageDrawsAndGivesTheCanvasItsZoomBack)
{
    MakeFigure();
    const SCReal scale = Zoom().GetScale();
    wxBitmap bitmap(600, 600, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        // The inner scope destroys the graphics context, and so completes its drawing, before the
        // bitmap is released and read.
        wxGCDC gc(memory);
        view->DrawPage(&gc, 1.0, nullptr);
    }
    // Releases the bitmap from the device context before it is converted to an image.
    memory.SelectObject(wxNullBitmap);
    EXPECT_GT(DarkPixels(bitmap.ConvertToImage()) + 0, 0);
    // The page leaves no pick shapes, not even those of the paint in MakeFigure(), while the view
    // is back on the canvas's own zoom at its old scale.
    EXPECT_EQ(view->GetPickSet().GetCount(), 0u);
    EXPECT_EQ(view->GetZoom(), &Zoom());
    EXPECT_DOUBLE_EQ(Zoom().GetScale().x, scale.x);
    EXPECT_FALSE(view->IsPrinting());
}

} // namespace
