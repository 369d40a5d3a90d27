/*
 * Checks how a view zooms to pixel and page rectangles, measures its drawn items, lends its
 * placement to a device zoom, and scales geometry separately from the display zoom. Each test
 * paints first, then records scale, pan or page positions, makes the change and compares. The
 * shared zoom object does the conversions between pixels, page and model, so anything measured in
 * the old state has to be converted before the call that alters it.
 */
#include "view/RealRect.h"
#include "view/ViewTestFixture.h"

namespace {

class DrawViewZoomTest : public ViewTestFixture
{
protected:
    s_point PageOf(int x, int y) { return Zoom().FromPixelBase(wxPoint(x, y)); }
    // Converts the first and last pixels inside the rectangle, hence the minus one: x 100 with
    // width 80 covers pixels 100 to 179, a span of 79 steps. The expected ratios below rely on
    // this same counting.
    RealRect PageRectOf(const wxRect& r)
    {
        const s_point a = PageOf(r.x, r.y);
        const s_point b = PageOf(r.x + r.width - 1, r.y + r.height - 1);
        return RealRect(wxRealPoint(a.x.x, a.y.x), wxRealPoint(b.x.x, b.y.x));
    }
    // Pixel indices run from 0 to kWidth - 1, and the integer division drops a half when kWidth is
    // even, so comparisons with the centre allow one pixel.
    static constexpr int kCentreX = (kWidth - 1) / 2;
    static constexpr int kCentreY = (kHeight - 1) / 2;
};

TEST_F(DrawViewZoomTest, DraggedRectangleFillsTheWindowAboutItsCentre)
{
    Paint();
    const wxRect dragged(100, 50, 80, 40);
    // Taken before zooming, because the same pixels map to other page points afterwards.
    const wxRealPoint centre = PageRectOf(dragged).GetCentre();
    const double before = view->GetScale();
    view->ZoomToPixelRect(dragged.x, dragged.y, dragged.width, dragged.height);
    // The tighter direction (the width here) fills the window.
    EXPECT_NEAR(view->GetScale() / before, (kWidth - 1.0) / (dragged.width - 1), 1e-9);
    const wxPoint at = Zoom().ToPixelBase(s_point(SCReal(centre.x), SCReal(centre.y)));
    EXPECT_NEAR(at.x, kCentreX, 1);
    EXPECT_NEAR(at.y, kCentreY, 1);

    const double scale = view->GetScale();
    view->ZoomToPixelRect(10, 10, 0, 20); // empty: nothing
    EXPECT_EQ(view->GetScale(), scale);
}

TEST_F(DrawViewZoomTest, ZoomPastThePaperLimitIsUndone)
{
    Paint();
    const double scale = view->GetScale();
    const s_vector pan = Zoom().GetPan();
    // So small a rectangle asks for an enormous scale; the refusal must leave both scale and pan
    // as they were.
    EXPECT_FALSE(view->ZoomToRect(RealRect(20, 20, 0.01, 0.01)));
    EXPECT_NEAR(view->GetScale(), scale, 1e-12);
    EXPECT_NEAR(Zoom().GetPan().x.x, pan.x.x, 1e-9);
    EXPECT_NEAR(Zoom().GetPan().y.x, pan.y.x, 1e-9);
    EXPECT_FALSE(view->ZoomToRect(RealRect(20, 20, 0, 5)));
}

TEST_F(DrawViewZoomTest, ItemsExtentSpansTheDrawnItemsOnThePage)
{
    Paint();
    const RealRect none = view->GetItemsExtent();
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);

    auto a = Point(-2, -1);
    auto b = Point(3, 2);
    Segment(a, b);
    Paint();
    const RealRect extent = view->GetItemsExtent();
    // One pixel in page units, the slack for rounding in the extent.
    const double pixel = Zoom().PixelVectorToPage(wxPoint(1, 1)).x.x;
    for (const s_point& model : {s_point(SCReal(-2), SCReal(-1)), s_point(SCReal(3), SCReal(2))}) {
        const s_point page = Zoom().ModelToPage(model);
        EXPECT_GE(page.x.x, extent.x - pixel);
        EXPECT_LE(page.x.x, extent.x + extent.width + pixel);
        EXPECT_GE(page.y.x, extent.y - pixel);
        EXPECT_LE(page.y.x, extent.y + extent.height + pixel);
    }
    // No more than the points' marks around them.
    const s_vector span = Zoom().ModelVectorToPage(s_vector(SCReal(5), SCReal(3)));
    EXPECT_LT(extent.width, std::abs(span.x.x) + 40 * pixel);
}

TEST_F(DrawViewZoomTest, DeviceZoomTakesTheGeometryPlacementForItsSpan)
{
    Paint();
    Zoom().SetGeometryScale(3);
    Zoom().SetGeometryOrigin(s_point(SCReal(50), SCReal(60)));
    view->BeginDeviceZoom(600, 600);
    // Within the span the view answers with its own zoom, so the scale and origin set above must
    // have been carried over to it.
    ASSERT_EQ(view->GetZoom(), view->GetOwnZoom());
    EXPECT_TRUE(view->GetZoom()->IsResolutionSet());
    EXPECT_NEAR(view->GetZoom()->GetGeometryScale(), 3, 1e-12);
    EXPECT_NEAR(view->GetZoom()->GetGeometryOrigin().x.x, 50, 1e-9);
    EXPECT_NEAR(view->GetZoom()->GetGeometryOrigin().y.x, 60, 1e-9);
    view->EndDeviceZoom();
    EXPECT_EQ(view->GetZoom(), &Zoom());
}

// ---- Geometry scale ----

TEST_F(DrawViewZoomTest, ScalingToADraggedRectangleBringsItsCentreToTheWindowCentre)
{
    Paint();
    const wxRect dragged(100, 50, 80, 40);
    const RealRect page = PageRectOf(dragged);
    const wxRealPoint centre = page.GetCentre();
    // Remembers the model point under the rectangle's centre, to find where the new scale puts it
    // on the page.
    const s_point model = Zoom().PageToModel(s_point(SCReal(centre.x), SCReal(centre.y)));
    const RealRect visible = PageRectOf(wxRect(0, 0, kWidth, kHeight));
    const double scale = Zoom().GetGeometryScale();
    const double zoom = view->GetScale();

    view->ScaleGeometryToPixelRect(dragged);
    EXPECT_NEAR(Zoom().GetGeometryScale() / scale, visible.width / page.width, 1e-9);
    EXPECT_NEAR(view->GetScale(), zoom, 1e-12); // the display zoom stays
    const s_point now = Zoom().ModelToPage(model);
    EXPECT_NEAR(now.x.x, visible.GetCentre().x, 1e-9);
    EXPECT_NEAR(now.y.x, visible.GetCentre().y, 1e-9);
}

TEST_F(DrawViewZoomTest, ScalingRefusesEmptyRectanglesAndScalesBeyondTheLargest)
{
    Paint();
    // Starts from a large scale so that the 0.01 rectangle, which would multiply it further, goes
    // beyond the limit.
    Zoom().SetGeometryScale(1e6);
    EXPECT_FALSE(view->ScaleGeometryToRect(RealRect(10, 10, 0, 10)));
    EXPECT_FALSE(view->ScaleGeometryToRect(RealRect(10, 10, 0.01, 0.01)));
    EXPECT_NEAR(Zoom().GetGeometryScale(), 1e6, 1e-3);
}

TEST_F(DrawViewZoomTest, GeometryScaleMarksTheDocumentOnlyWhenAsked)
{
    Paint();
    // Clears the flag so that the checks below reflect only the SetGeometryScale calls.
    doc->Modify(false);
    view->SetGeometryScale(4, false);
    EXPECT_NEAR(Zoom().GetGeometryScale(), 4, 1e-12);
    EXPECT_FALSE(doc->IsModified());
    view->SetGeometryScale(5, true);
    EXPECT_NEAR(Zoom().GetGeometryScale(), 5, 1e-12);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
