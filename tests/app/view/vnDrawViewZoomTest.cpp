#include <cmath>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnLabel.h"
#include "draw/RealRect.h"
#include "view/ViewTestFixture.h"

namespace {

class DrawViewZoomTest : public ViewTestFixture
{
protected:
    s_point PageOf(int x, int y) { return Zoom().FromPixelBase(wxPoint(x, y)); }
    RealRect PageRectOf(const wxRect& r)
    {
        const s_point a = PageOf(r.x, r.y);
        const s_point b = PageOf(r.x + r.width - 1, r.y + r.height - 1);
        return RealRect(wxRealPoint(a.x.x, a.y.x), wxRealPoint(b.x.x, b.y.x));
    }
    static constexpr int kCentreX = (kWidth - 1) / 2;
    static constexpr int kCentreY = (kHeight - 1) / 2;
};

TEST_F(DrawViewZoomTest, DraggedRectangleFillsTheWindowAboutItsCentre)
{
    Paint();
    const wxRect dragged(100, 50, 80, 40);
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
    Zoom().SetGeometryScale(1e6);
    EXPECT_FALSE(view->ScaleGeometryToRect(RealRect(10, 10, 0, 10)));
    EXPECT_FALSE(view->ScaleGeometryToRect(RealRect(10, 10, 0.01, 0.01)));
    EXPECT_NEAR(Zoom().GetGeometryScale(), 1e6, 1e-3);
}

TEST_F(DrawViewZoomTest, GeometryScaleMarksTheDocumentOnlyWhenAsked)
{
    Paint();
    doc->Modify(false);
    view->SetGeometryScale(4, false);
    EXPECT_NEAR(Zoom().GetGeometryScale(), 4, 1e-12);
    EXPECT_FALSE(doc->IsModified());
    view->SetGeometryScale(5, true);
    EXPECT_NEAR(Zoom().GetGeometryScale(), 5, 1e-12);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace

namespace {

class DrawViewScaleCommandTest : public ViewTestFixture
{
protected:
    std::shared_ptr<vnLabel> LabelOf(const vnItemPtr& point, const s_vector& offset)
    {
        auto label = std::make_shared<vnLabel>();
        label->SetParentItem(point, 0);
        label->SetBehavior(std::make_shared<vnPointAttachment>(offset));
        Items().Add(label);
        return label;
    }
    // The history's entries, after the first step has stored the base state.
    size_t Entries()
    {
        {
            vnDocUndo base(doc);
        }
        return History().GetCommands().size();
    }
    wxCommandEvent command;
};

TEST_F(DrawViewScaleCommandTest, ScalingUpKeepsTheCentreAndTheLabelsPageSize)
{
    auto a = Point(1, 1);
    auto b = Point(4, 1);
    auto label = LabelOf(a, s_vector(SCReal(2), SCReal(0)));
    auto measure = DistanceMeasure(a, b);
    measure->SetBehavior(std::make_shared<vnPointAttachment>(s_vector(SCReal(0), SCReal(2))));
    Paint();
    const s_point measureBefore = measure->ComputeAttachedPosition(0);
    const wxPoint centre((kWidth - 1) / 2, (kHeight - 1) / 2);
    const s_point model = Zoom().FromPixel(centre);
    const double scale = Zoom().GetGeometryScale();
    const size_t entries = Entries();

    view->OnScaleGeometryUp(command);
    EXPECT_NEAR(Zoom().GetGeometryScale() / scale, std::sqrt(2.0), 1e-9);
    const wxPoint at = Zoom().ToPixel(model);
    EXPECT_NEAR(at.x, centre.x, 1);
    EXPECT_NEAR(at.y, centre.y, 1);
    // The label's offset shrinks in the model as the model grows on the page.
    EXPECT_NEAR(label->ComputeAttachedPosition(0).x.x, 1 + 2 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(measure->ComputeAttachedPosition(0).x.x, measureBefore.x.x, 1e-9);
    EXPECT_NEAR(measure->ComputeAttachedPosition(0).y.x, measureBefore.y.x, 1e-9);
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Scale Geometry Up");
}

TEST_F(DrawViewScaleCommandTest, ScalingStopsAtItsBoundsWithoutAnUndoEntry)
{
    Paint();
    const size_t entries = Entries();
    for (const auto& [scale, up] : {std::pair{6658458.0, true}, std::pair{2e-6, false}}) {
        ASSERT_TRUE(Zoom().SetGeometryScale(scale));
        view->ScaleGeometry(up);
        EXPECT_EQ(Zoom().GetGeometryScale(), scale);
    }
    EXPECT_EQ(Entries(), entries);
    view->OnScaleGeometryFit(command); // an empty figure: nothing to fit
    EXPECT_EQ(Entries(), entries);
}

TEST_F(DrawViewScaleCommandTest, AligningMovesTheSelectedLabelsToTheLargestCoordinate)
{
    auto a = Point(0, 0);
    auto b = Point(0, 5);
    auto first = LabelOf(a, s_vector(SCReal(1), SCReal(0)));
    auto second = LabelOf(b, s_vector(SCReal(3), SCReal(1)));
    Select({first, second, a});
    EXPECT_EQ(view->GetSelectedAttachedItems().size(), 2u);
    view->OnAlignVertically(command);
    EXPECT_NEAR(first->ComputeAttachedPosition(0).x.x, 3, 1e-9);
    EXPECT_NEAR(second->ComputeAttachedPosition(0).x.x, 3, 1e-9);
    EXPECT_NEAR(first->ComputeAttachedPosition(0).y.x, 0, 1e-9);
    EXPECT_EQ(CurrentStepName(), "Align Vertically");
}

TEST_F(DrawViewScaleCommandTest, CoordinateItemsShareTheSectorsTheLabelLeavesFree)
{
    constexpr double kPi = 3.14159265358979323846;
    auto a = Point(1, 1);
    auto b = Point(5, 5);
    const auto coordinate = [&](const vnItemPtr& point, const s_vector& offset, bool measure) {
        std::shared_ptr<vnCoordinate> item;
        if (measure)
            item = std::make_shared<vnCoordinateMeasure>(doc->GetResultManager(),
                                                         doc->GetBackgroundEvaluateHandler(),
                                                         vnResultSettings(), point, 1, nullptr);
        else
            item = std::make_shared<vnCoordinateAnnotation>(point, MUIObjectRef());
        item->SetBehavior(std::make_shared<vnPointAttachment>(offset));
        Items().Add(item);
        return item;
    };
    // Found in this order: the annotation 3 away, the measure on the point.
    auto annotation = coordinate(a, s_vector(SCReal(0), SCReal(-3)), false);
    auto measure = coordinate(a, s_vector(SCReal(0), SCReal(0)), true);
    auto other = coordinate(b, s_vector(SCReal(1), SCReal(0)), true);
    const auto at = [](const vnAttachedItem& item) { return item.ComputeAttachedPosition(0); };

    // Without a label nothing moves.
    EXPECT_FALSE(view->DistributeCoordinateItems(a));
    EXPECT_NEAR(at(*annotation).y.x, -2, 1e-12);
    auto label = LabelOf(a, s_vector(SCReal(0), SCReal(2))); // at 90 degrees, 2 away
    LabelOf(b, s_vector(SCReal(-1), SCReal(0)));
    EXPECT_FALSE(view->DistributeCoordinateItems(label)); // not a point

    ASSERT_TRUE(view->DistributeCoordinateItems(a));
    const struct
    {
        std::shared_ptr<vnCoordinate> item;
        double angle, distance;
    } placed[] = {
        {annotation, kPi / 2 + 2 * kPi / 3, 3}, // keeps its own distance
        {measure, kPi / 2 + 4 * kPi / 3, 2},    // takes the label's
    };
    for (const auto& t : placed) {
        EXPECT_NEAR(at(*t.item).x.x, 1 + t.distance * std::cos(t.angle), 1e-9);
        EXPECT_NEAR(at(*t.item).y.x, 1 + t.distance * std::sin(t.angle), 1e-9);
    }
    EXPECT_NEAR(at(*label).x.x, 1, 1e-12);
    EXPECT_NEAR(at(*label).y.x, 3, 1e-12);
    // Another point's coordinate item stays.
    EXPECT_NEAR(at(*other).x.x, 6, 1e-12);
    EXPECT_NEAR(at(*other).y.x, 5, 1e-12);

    // A label on the point itself gives no direction.
    auto c = Point(-4, 0);
    coordinate(c, s_vector(SCReal(1), SCReal(0)), true);
    LabelOf(c, s_vector(SCReal(0), SCReal(0)));
    EXPECT_FALSE(view->DistributeCoordinateItems(c));
}

TEST_F(DrawViewScaleCommandTest, ZoomingInStopsAtThePaperLimit)
{
    Paint();
    for (int i = 0; i < 40; ++i)
        view->OnZoomIn(command);
    wxRect paper, printable;
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    EXPECT_GE(paper.width, 58000);
    EXPECT_LT(paper.width, 58000 * 1.5);
    for (int i = 0; i < 80; ++i)
        view->OnZoomOut(command);
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    EXPECT_LE(paper.width, 2);
    EXPECT_GT(paper.width, 0);
}

} // namespace

namespace {

// The view on a canvas with scroll bars, as the frame makes it.
class DrawViewScrollTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        scrolled = new vnCanvas(view, frame, wxPoint(0, 0), wxSize(kWidth, kHeight), wxHSCROLL | wxVSCROLL);
        view->SetCanvas(scrolled);
        scrolled->GetZoom()->UpdateRegion();
        wxBitmap bitmap(kWidth, kHeight, 24);
        wxMemoryDC dc(bitmap);
        FixedMetricsDC surface(&dc);
        view->Draw(surface); // the first drawing sets the zoom up
        view->UpdateScrollbars();
    }

    void Scroll(wxEventType type, int position = 0)
    {
        wxScrollWinEvent event(type, position, wxHORIZONTAL);
        view->OnScrollWin(event);
    }
    int Position() { return scrolled->GetScrollPos(wxHORIZONTAL); }
    int Thumb() { return scrolled->GetScrollThumb(wxHORIZONTAL); }
    int Range() { return scrolled->GetScrollRange(wxHORIZONTAL); }

    vnCanvas* scrolled = nullptr;
};

TEST_F(DrawViewScrollTest, ScrollEventsMoveThePanWithinTheRange)
{
    ASSERT_GT(Range(), Thumb());
    ASSERT_GE(Thumb(), 10);
    Scroll(wxEVT_SCROLLWIN_BOTTOM);
    EXPECT_EQ(Position(), Range() - Thumb());

    Scroll(wxEVT_SCROLLWIN_THUMBTRACK, -5);
    EXPECT_EQ(Position(), 0);
    const double pan = scrolled->GetZoom()->GetPan().x.x;
    Scroll(wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(Position(), Thumb() / 10);
    // The figure moves left by as many page millimetres as the bar moved.
    EXPECT_NEAR(scrolled->GetZoom()->GetPan().x.x, pan - Thumb() / 10, 1e-9);
}

} // namespace

namespace {

using DrawViewModelTest = DrawViewScaleCommandTest;

TEST_F(DrawViewModelTest, TransformedModelKeepsItsPlaceOnTheScreen)
{
    auto a = Point(4, -1);
    auto label = LabelOf(a, s_vector(SCReal(2), SCReal(0)));
    Paint();
    const s_point p(SCReal(4), SCReal(-1));
    const wxPoint before = Zoom().ToPixel(p);
    const double scale = Zoom().GetGeometryScale();

    // The engine doubled the figure about (1, 3); the view follows.
    const transform t = transform::DilationAbout(SCReal(2), s_point(SCReal(1), SCReal(3)));
    vnModelTransformedEvent event(t);
    view->OnModelTransformed(event);
    EXPECT_NEAR(Zoom().GetGeometryScale(), scale / 2, 1e-12);
    const wxPoint after = Zoom().ToPixel(transform::ApplyToPoint(t, p));
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
    // The label's offset doubled with the model, so on the screen it stays
    // as far from its point.
    EXPECT_NEAR(label->ComputeAttachedPosition(0).x.x, 4 + 4, 1e-9);

    // A degenerate transform changes nothing.
    vnModelTransformedEvent flat(transform::UniformScaling(SCReal(0)));
    view->OnModelTransformed(flat);
    EXPECT_NEAR(Zoom().GetGeometryScale(), scale / 2, 1e-12);
}

} // namespace

namespace {

TEST_F(DrawViewScaleCommandTest, ScalingToThePageCentresTheFigureOnThePrintableArea)
{
    const size_t entries = Entries();
    view->OnScaleGeometryPage(command); // an empty figure: nothing
    EXPECT_EQ(Entries(), entries);

    auto a = Point(-2, -1);
    Segment(a, Point(3, 2));
    Paint();
    const RealRect extent = view->GetItemsExtent();
    const RealRect page = view->GetPrintableArea();
    ASSERT_GT(page.width, 0);
    const wxRealPoint centre = extent.GetCentre();
    const s_point model = Zoom().PageToModel(s_point(SCReal(centre.x), SCReal(centre.y)));
    const double scale = Zoom().GetGeometryScale();

    view->OnScaleGeometryPage(command);
    EXPECT_NEAR(Zoom().GetGeometryScale() / scale,
                std::min(page.width / extent.width, page.height / extent.height), 1e-9);
    const s_point now = Zoom().ModelToPage(model);
    EXPECT_NEAR(now.x.x, page.x + page.width / 2, 1e-9);
    EXPECT_NEAR(now.y.x, page.y + page.height / 2, 1e-9);
    EXPECT_EQ(CurrentStepName(), "Scale Geometry To Page");
}

} // namespace

namespace {

using DrawViewPageTest = DrawViewZoomTest;

TEST_F(DrawViewPageTest, LandscapeExchangesThePageRectanglesAndZeroMarginsPrintToTheEdge)
{
    Paint();
    wxPageSetupDialogData& setup = doc->GetPageSetupData();
    setup.SetPaperSize(wxSize(200, 100));
    const double perMillimetre = Zoom().PageVectorToPixels(s_vector(SCReal(1000), SCReal(0))).x / 1000.0;
    const struct
    {
        wxPrintOrientation orientation;
        wxPoint nearMargin, farMargin;
        double width, height; // the paper in millimetres as drawn
    } cases[] = {
        {wxPORTRAIT, wxPoint(10, 20), wxPoint(30, 40), 200, 100},
        {wxLANDSCAPE, wxPoint(10, 20), wxPoint(30, 40), 100, 200},
        {wxPORTRAIT, wxPoint(0, 0), wxPoint(0, 0), 200, 100},
    };
    for (const auto& c : cases) {
        setup.GetPrintData().SetOrientation(c.orientation);
        setup.SetMarginTopLeft(c.nearMargin);
        setup.SetMarginBottomRight(c.farMargin);
        wxRect paper, printable;
        ASSERT_TRUE(view->GetPageRects(paper, printable));
        EXPECT_NEAR(paper.width, c.width * perMillimetre + 1, 1.5) << c.orientation;
        EXPECT_NEAR(paper.height, c.height * perMillimetre + 1, 1.5) << c.orientation;
        if (c.nearMargin == wxPoint(0, 0)) {
            EXPECT_EQ(printable, paper);
            continue;
        }
        EXPECT_NEAR(printable.x - paper.x, c.nearMargin.x * perMillimetre, 1.5);
        EXPECT_NEAR(printable.y - paper.y, c.nearMargin.y * perMillimetre, 1.5);
        EXPECT_NEAR(paper.GetRight() - printable.GetRight(), c.farMargin.x * perMillimetre, 1.5);
        EXPECT_NEAR(paper.GetBottom() - printable.GetBottom(), c.farMargin.y * perMillimetre, 1.5);
    }
}

TEST_F(DrawViewPageTest, ZoomControlStopsAtThePaperLimitAndRefusesBadFactors)
{
    Paint();
    const double before = view->GetScale();
    for (double bad : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        view->ZoomBy(bad);
        EXPECT_EQ(view->GetScale(), before) << bad;
    }
    view->ZoomBy(2);
    EXPECT_DOUBLE_EQ(view->GetScale(), before * 2);
    wxRect paper, printable;
    for (int i = 0; i < 40; ++i)
        view->ZoomBy(2);
    ASSERT_TRUE(view->GetPageRects(paper, printable));
    EXPECT_GE(paper.width, 58000);
    EXPECT_LT(paper.width, 58000 * 2);
    const double atLimit = view->GetScale();
    view->ZoomBy(0.5);
    EXPECT_EQ(view->GetScale(), atLimit) << "nothing once the paper is that wide, not even zooming out";
}

TEST_F(DrawViewPageTest, ConflictDisplayRedrawsOnlyWhenItChanges)
{
    Paint();
    const int updates = view->GetUpdateCount();
    view->SetConflictDisplay(false);
    EXPECT_EQ(view->GetUpdateCount(), updates);
    view->SetConflictDisplay(true);
    EXPECT_GT(view->GetUpdateCount(), updates);
}

} // namespace
