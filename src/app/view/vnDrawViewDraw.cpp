// The drawing view's paint entry, its full drawing pass and the view
// operations built on the image visitors: drawing and highlighting one item,
// picking, extents and the printed page.

#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/prntbase.h>
#include <wx/utils.h>

#include "view/vnViewFrame.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocPipeline.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/ReaderViewScope.h"
#include "view/images/BasicImages.h"
#include "view/images/ImageVisitors.h"
#include "view/images/vnAngleImage.h"
#include "view/images/vnArcDistanceImage.h"
#include "view/images/vnArcImage.h"
#include "view/images/vnAreaPerimeterImage.h"
#include "view/images/vnBoxImages.h"
#include "view/images/vnCircleRadiusImage.h"
#include "view/images/vnCongruenceImage.h"
#include "view/images/vnConicImage.h"
#include "view/images/vnCoordinateImage.h"
#include "view/images/vnDirectionImage.h"
#include "view/images/vnDistanceImage.h"
#include "view/images/vnEnvelopeImage.h"
#include "view/images/vnExpressionImage.h"
#include "view/images/vnIncidenceImage.h"
#include "view/images/vnLabelImage.h"
#include "view/images/vnLineCacheItemImage.h"
#include "view/images/vnPerpendicularImage.h"
#include "view/images/vnPolygonImage.h"
#include "view/images/vnTextImage.h"
#include "view/images/vnTransformImage.h"
#include "view/images/vnVectorCoefficientImage.h"
#include "view/images/vnVectorImage.h"
#include "view/modes/SelectMode.h"
#include "view/modes/vnDrawViewMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

namespace {

// Compared with GetModeKind() in ItemPass and DrawItem: while that kind of mode is current, the
// draw visitors get ghostHidden.
constexpr int kHideShowModeKind = 22;
// The display kind under which the page outline's visibility and pen are looked up.
constexpr int kPageBoundaryKind = 12;
// The resolution a printout assumes when it names no screen resolution.
constexpr int kDefaultScreenPpi = 96;

// One record for the whole process, built on first use. The views share it, so it holds what the
// last UpdateVisibleRanges call wrote, whichever view made that call.
vnDrawView::VisibleRanges& VisibleRangesStore()
{
    static vnDrawView::VisibleRanges ranges;
    return ranges;
}
// Margin for the point image alone; the other images made with a margin take kImageMargin.
constexpr int kPointImageMargin = 5;
constexpr int kImageMargin = 2;

// The square of the side about the point, its corner `half` pixels up and
// left; a point near the ends of the int range keeps the box inside it.
wxRect PickBox(const wxPoint& at, int half, int side)
{
    // The subtraction runs in 64 bits, so a coordinate near INT_MIN cannot overflow, and the upper
    // bound leaves room for the side so that corner + side still fits an int. With c = 100, half =
    // 4 and side = 8 the corner is 96 and the box covers 96 to 103.
    const auto corner = [half, side](int c) {
        const long long low = static_cast<long long>(INT_MIN);
        const long long high = static_cast<long long>(INT_MAX) - side;
        return static_cast<int>(std::clamp(static_cast<long long>(c) - half, low, high));
    };
    return wxRect(corner(at.x), corner(at.y), side, side);
}

} // namespace

// Fills the table that GetImage reads. There is one image object per kind, not per item, so
// whatever belongs to a single item has to be handed in with each call, as EditItemValue does with
// CreateTarget. A new image kind needs its line here, or its slot stays unfilled.
void vnDrawView::MakeImages()
{
    m_images[kPointImage] = std::make_shared<vnPointImage>(kPointImageMargin);
    m_images[kLineSegmentImage] = std::make_shared<vnLineSegmentImage>(kImageMargin);
    m_images[kLineInfiniteImage] = std::make_shared<vnLineInfiniteImage>(kImageMargin);
    m_images[kCircleImage] = std::make_shared<vnCircleImage>(kImageMargin);
    m_images[kLabelImage] = std::make_shared<vnLabelImage>(kImageMargin);
    m_images[kDistanceImage] = std::make_shared<vnDistanceImage>(kImageMargin);
    m_images[kDistanceAnnotationImage] = std::make_shared<vnDistanceAnnotationImage>(kImageMargin);
    m_images[kDistanceConstraintImage] = std::make_shared<vnDistanceConstraintImage>(kImageMargin);
    m_images[kDistanceMeasureImage] = std::make_shared<vnDistanceMeasureImage>(kImageMargin);
    m_images[kCircleRadiusImage] = std::make_shared<vnCircleRadiusImage>(kImageMargin);
    m_images[kCircleRadiusAnnotationImage] = std::make_shared<vnCircleRadiusAnnotationImage>(kImageMargin);
    m_images[kCircleRadiusConstraintImage] = std::make_shared<vnCircleRadiusConstraintImage>(kImageMargin);
    m_images[kCircleRadiusMeasureImage] = std::make_shared<vnCircleRadiusMeasureImage>(kImageMargin);
    m_images[kArcDistanceAnnotationImage] = std::make_shared<vnArcDistanceAnnotationImage>(kImageMargin);
    m_images[kArcDistanceMeasureImage] = std::make_shared<vnArcDistanceMeasureImage>(kImageMargin);
    // Angles, directions, group marks, right angles, incidences,
    // coordinates, equations, areas and proportional points.
    m_images[kIncidenceImage] = std::make_shared<vnIncidenceImage>(kImageMargin);
    m_images[kAngleAnnotationImage] = std::make_shared<vnAngleAnnotationImage>(kImageMargin);
    m_images[kAngleConstraintImage] = std::make_shared<vnAngleConstraintImage>(kImageMargin);
    m_images[kAngleMeasureImage] = std::make_shared<vnAngleMeasureImage>(kImageMargin);
    m_images[kDirectionAnnotationImage] = std::make_shared<vnDirectionAnnotationImage>(kImageMargin);
    m_images[kDirectionConstraintImage] = std::make_shared<vnDirectionConstraintImage>(kImageMargin);
    m_images[kDirectionMeasureImage] = std::make_shared<vnDirectionMeasureImage>(kImageMargin);
    m_images[kCongruenceAnnotationImage] = std::make_shared<vnCongruenceAnnotationImage>(kImageMargin);
    m_images[kCongruenceConstraintImage] = std::make_shared<vnCongruenceConstraintImage>(kImageMargin);
    m_images[kParallelAnnotationImage] = std::make_shared<vnParallelAnnotationImage>(kImageMargin);
    m_images[kParallelConstraintImage] = std::make_shared<vnParallelConstraintImage>(kImageMargin);
    m_images[kPerpendicularConstraintImage] = std::make_shared<vnPerpendicularImage>(kImageMargin);
    m_images[kPerpendicularAnnotationImage] = std::make_shared<vnPerpendicularAnnotationImage>(kImageMargin);
    m_images[kTangencyImage] = std::make_shared<vnTangencyImage>(kImageMargin);
    m_images[kCoordinateAnnotationImage] = std::make_shared<vnCoordinateAnnotationImage>(kImageMargin);
    m_images[kCoordinateConstraintImage] = std::make_shared<vnCoordinateConstraintImage>(kImageMargin);
    m_images[kCoordinateMeasureImage] = std::make_shared<vnCoordinateMeasureImage>(kImageMargin);
    m_images[kEquationConstraintImage] = std::make_shared<vnEquationConstraintImage>(kImageMargin);
    m_images[kEquationMeasureImage] = std::make_shared<vnEquationMeasureImage>(kImageMargin);
    m_images[kFunctionEquationConstraintImage] =
        std::make_shared<vnFunctionEquationConstraintImage>(kImageMargin);
    m_images[kAreaPerimeterMeasureImage] = std::make_shared<vnAreaPerimeterMeasureImage>(kImageMargin);
    m_images[kPointProportionalImage] = std::make_shared<vnPointProportionalImage>(kImageMargin);
    // Boxes, pictures, plots, tables and texts; expressions, transformations
    // and vector coefficients.
    m_images[kPictureImage] = std::make_shared<vnPictureImage>(kImageMargin);
    m_images[kPlotBoxImage] = std::make_shared<vnPlotBoxImage>(kImageMargin);
    m_images[kTableBoxImage] = std::make_shared<vnTableBoxImage>(kImageMargin);
    m_images[kTextImage] = std::make_shared<vnTextImage>(kImageMargin);
    m_images[kExpressionAnnotationImage] = std::make_shared<vnExpressionAnnotationImage>(kImageMargin);
    m_images[kExpressionImage] = std::make_shared<vnExpressionImage>(kImageMargin);
    m_images[kDilationImage] = std::make_shared<vnDilationImage>(kImageMargin);
    m_images[kRotationImage] = std::make_shared<vnRotationImage>(kImageMargin);
    m_images[kReflectionImage] = std::make_shared<vnReflectionImage>(kImageMargin);
    m_images[kTranslationImage] = std::make_shared<vnTranslationImage>(kImageMargin);
    m_images[kVectorCoefficientAnnotationImage] =
        std::make_shared<vnVectorCoefficientAnnotationImage>(kImageMargin);
    m_images[kVectorCoefficientConstraintImage] =
        std::make_shared<vnVectorCoefficientConstraintImage>(kImageMargin);
    m_images[kVectorCoefficientMeasureImage] =
        std::make_shared<vnVectorCoefficientMeasureImage>(kImageMargin);
    // Curves, conics, vectors, polygons, N-gons, axes and envelopes.
    m_images[kConicImage] = std::make_shared<vnConicImage>(kImageMargin);
    m_images[kArcImage] = std::make_shared<vnArcImage>(kImageMargin);
    m_images[kVectorImage] = std::make_shared<vnVectorImage>(kImageMargin);
    m_images[kFunctionImage] = std::make_shared<vnFunctionImage>(kImageMargin);
    m_images[kParametricCurveImage] = std::make_shared<vnParametricCurveImage>(kImageMargin);
    m_images[kLocusImage] = std::make_shared<vnLocusImage>(kImageMargin);
    // The one image built from the view itself instead of a margin.
    m_images[kLineAxisImage] = std::make_shared<vnLineAxisImage>(this);
    m_images[kPolygonImage] = std::make_shared<vnPolygonImage>(kImageMargin);
    m_images[kNgonImage] = std::make_shared<vnNgonImage>(kImageMargin);
    m_images[kCurveApproximationImage] = std::make_shared<vnCurveApproximationImage>(kImageMargin);
    m_images[kEnvelopeImage] = std::make_shared<vnEnvelopeImage>(kImageMargin);
}

vnItemImage* vnDrawView::GetImage(ImageKind kind) const
{
    // A kind outside the table gives null instead of reading past its end. The table keeps
    // ownership, so callers must not delete the pointer.
    return kind >= 0 && kind < kImageKindCount ? m_images[kind].get() : nullptr;
}

vnDoc* vnDrawView::GetDoc() const
{
    // Null both when the view has no document and when the document is of another class, which is
    // why the callers test the result.
    return dynamic_cast<vnDoc*>(GetDocument());
}

// Every conversion between page and pixels in this view starts from this choice, so switching the
// zoom in use redirects drawing, picking and GetPageRects together. The print zoom wins over the
// view's own, and that over the canvas's; null is possible when there is no canvas.
vnZoom* vnDrawView::GetZoom() const
{
    if (m_printZoom)
        return m_printZoom;
    if (m_ownZoomInUse)
        return m_ownZoom.get();
    return m_canvas ? m_canvas->GetZoom() : nullptr;
}

// Visits nothing without a document. The mode goes to the document unchanged: the drawing passes
// use 1, PickItemTarget uses 2 and GetExtent uses 0.
void vnDrawView::VisitItems(vnItemVisitor& visitor, int mode)
{
    if (vnDoc* doc = GetDoc())
        doc->VisitItems(visitor, mode);
}

// ---- Paint entry and the full pass ----

void vnDrawView::OnDraw(wxDC* dc)
{
    if (!dc)
        return;
    vqDC surface(dc);
    // Set before Draw so that the passes know the visible part. On first use the zoom changes
    // inside Draw, and FirstUseSetUp then sets this rectangle again.
    if (const vnZoom* zoom = GetZoom())
        surface.SetVisibleRect(zoom->ToPixelRect(zoom->GetRegion()));
    Draw(surface);
}

// The order is what layers the picture: a recording pass with output off, then the grid and the
// page outline, then the items over them, and the mode's overlay on top. The recording pass has to
// come first because it empties and refills the pick set.
void vnDrawView::Draw(vqDC& dc)
{
    ++m_drawCount;
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnZoom* zoom = GetZoom();
    // Needs a real device, since the resolution is read from it. Without one the set-up waits for
    // a later call.
    if (zoom && !zoom->IsResolutionSet() && dc.GetDC())
        FirstUseSetUp(dc, *zoom);
    if (zoom && m_framePage)
        UpdateVisibleRanges(*zoom);
    // A freshly made record, so the grid and the page outline follow its default settings and not
    // those of an item.
    const vnDisplayProperties record;

    if (m_canvas && zoom)
        ItemPass(dc, zoom, true);
    // The last argument tells the grid that it is being drawn for print; here that is known from
    // the print zoom being in place, while DrawPage passes true outright.
    if (zoom && dc.IsDrawing())
        DrawGrid(dc.GetDC(), record, m_printZoom != nullptr);
    if (zoom)
        DrawPageBoundaries(dc, record);
    // Checked first: syncing opens an undo step, which must not come between
    // the steps of a drag.
    if (!AxesItemsInSync())
        SyncAxesItem();
    // ItemPass makes a new lookup on each call, so this pass sees the items as SyncAxesItem left
    // them.
    if (m_canvas && zoom)
        ItemPass(dc, zoom, false);

    const ModePtr mode = GetMode();
    // An overlay that follows the pointer is left out while the pointer is outside, as it would
    // otherwise stay at a stale place. With editing marks hidden no overlay is drawn at all.
    if (mode && zoom && m_editingMarksShown && (!mode->OverlayFollowsPointer() || m_pointerInside))
        mode->DrawOverlay(dc, zoom);
}

// Runs one visitor over the items, either to record their shapes or to draw them. The document is
// used without a test, so the caller must have checked it as Draw does.
void vnDrawView::ItemPass(vqDC& dc, vnZoom* zoom, bool recording)
{
    // The visitor gets only a raw pointer to the lookup, so this shared pointer must outlive the
    // visit.
    const std::shared_ptr<vnDoc::ItemLookup> lookup = GetDoc()->CreateItemLookup();
    DrawVisitor visitor(this, recording ? DrawVisitor::kRecordingPass : DrawVisitor::kDrawPass, &dc, zoom,
                        lookup.get());
    visitor.showHidden = m_conflictDisplay;
    visitor.ghostHidden = GetModeKind() == kHideShowModeKind;
    // Copying a selection sets the export flag, which keeps the unselected items out of the
    // picture. A copy with nothing selected leaves the flag alone and so draws everything.
    visitor.selectedOnly = m_drawingForExport;
    dc.SetEditingMarksShown(m_editingMarksShown);
    if (!recording) {
        VisitItems(visitor, 1);
        return;
    }
    // Only the recording pass empties the set; the draw pass that follows must leave the recorded
    // shapes in place for picking and for EditItemValue.
    m_pickSet.Clear();
    const bool wasDrawing = dc.IsDrawing();
    // Output is switched off for the visit and then put back to its former state, not simply to
    // on, because the caller may have come with drawing off.
    dc.SetDrawing(false);
    VisitItems(visitor, 1);
    dc.SetDrawing(wasDrawing);
}

void vnDrawView::FirstUseSetUp(vqDC& dc, vnZoom& zoom)
{
    // Opening a document and laying it out is not itself undoable.
    GetDoc()->ClearUndoHistory();
    // Comes before the steps below: centring the page converts between pixels and page units,
    // which depends on the resolution.
    zoom.InitResolution(*dc.GetDC());
    if (vnViewFrame* frame = GetViewFrame())
        frame->UpdateZoomSlider();
    const wxSize paper = StoredPaperSize(*GetDoc());
    // The geometry's origin goes to the middle of the sheet: paper of 210 by 297 puts it at (105,
    // 148.5) in page coordinates.
    zoom.SetGeometryOrigin(s_point(SCReal(paper.x * 0.5), SCReal(paper.y * 0.5)));
    CentrePageInWindow();
    // Centring has moved the page, so the visible rectangle set in OnDraw no longer matches the
    // zoom.
    dc.SetVisibleRect(zoom.ToPixelRect(zoom.GetRegion()));
}

void vnDrawView::CentrePageInWindow()
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    if (!zoom || !doc)
        return;
    const wxSize paper = StoredPaperSize(*doc);
    const wxRect window = zoom->GetPixelRect();
    // The middle pixel counted from the first to the last: a window 800 pixels wide from x = 0
    // ends at 799 and gives 399.
    const wxPoint windowCentre(window.x + (window.width - 1) / 2, window.y + (window.height - 1) / 2);
    const s_point pageCentre(SCReal(paper.x * 0.5), SCReal(paper.y * 0.5));
    const s_point atCentre = zoom->FromPixelBase(windowCentre);
    // Moves the page by the gap between the point now shown at the window's centre and the page's
    // own centre. If (80, 100) is in the middle and the page centre is (105, 148.5), the shift is
    // (-25, -48.5), which brings the page centre there.
    zoom->Translate(s_vector(atCentre.x - pageCentre.x, atCentre.y - pageCentre.y));
}

// Gives both rectangles in pixels of the zoom GetZoom() returns at the moment, so they are out of
// date once it changes. On false neither rectangle has been written.
bool vnDrawView::GetPageRects(wxRect& paper, wxRect& printable) const
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    if (!zoom || !doc)
        return false;
    const wxPageSetupDialogData& setup = doc->GetPageSetupData();
    wxSize size = StoredPaperSize(*doc);
    // The stored size does not include the orientation, so width and height change places for
    // landscape; DrawPage does the same swap.
    if (setup.GetPrintData().GetOrientation() == wxLANDSCAPE)
        size = wxSize(size.y, size.x);
    const wxPoint margin = setup.GetMarginTopLeft();
    const wxPoint farMargin = setup.GetMarginBottomRight();
    const auto pagePixel = [zoom](double x, double y) {
        return zoom->ToPixelBase(s_point(SCReal(x), SCReal(y)));
    };
    const wxPoint corner = pagePixel(0, 0);
    const wxPoint extent = zoom->PageVectorToPixels(s_vector(SCReal(size.x), SCReal(size.y)));
    // The extent is the distance between the first and last pixel, while a wxRect counts pixels,
    // hence the 1: an extent of 793 gives a width of 794 whose right edge lies at corner.x + 793.
    paper = wxRect(corner.x, corner.y, extent.x + 1, extent.y + 1);
    // A side without a margin prints to the paper's edge.
    const wxPoint near = pagePixel(margin.x, margin.y);
    const wxPoint far = pagePixel(size.x - farMargin.x, size.y - farMargin.y);
    const int left = margin.x != 0 ? near.x : paper.x;
    const int top = margin.y != 0 ? near.y : paper.y;
    const int right = farMargin.x != 0 ? far.x : paper.x + paper.width - 1;
    const int bottom = farMargin.y != 0 ? far.y : paper.y + paper.height - 1;
    // Left, top, right and bottom are all pixels inside the area, so the size needs 1 more than
    // the difference: 38 to 755 is 718 pixels.
    printable = wxRect(left, top, right - left + 1, bottom - top + 1);
    return true;
}

void vnDrawView::UpdateVisibleRanges(vnZoom& zoom)
{
    if (!m_canvas)
        return;
    const wxSize client = m_canvas->GetClientSize();
    VisibleRanges& ranges = VisibleRangesStore();
    ranges.viewCentre = zoom.FromPixel(wxPoint(client.x / 2, client.y / 2));
    const s_region window = zoom.FromPixelRect(wxRect(0, 0, client.x, client.y));
    ranges.windowMinX = window.minX.x;
    ranges.windowMaxX = window.maxX.x;
    wxRect paper, printable;
    // When the page cannot be worked out, the page limits keep their earlier values while the
    // window limits above are already new.
    if (GetPageRects(paper, printable)) {
        const s_region page = zoom.FromPixelRect(paper);
        ranges.pageMinX = page.minX.x;
        ranges.pageMaxX = page.maxX.x;
    }
}

// Hands out a reference to the shared record, so a caller that keeps it will see later draws
// change the values. They are refreshed only by a draw with m_framePage set.
const vnDrawView::VisibleRanges& vnDrawView::GetVisibleRanges()
{
    return VisibleRangesStore();
}

void vnDrawView::DrawPageBoundaries(vqDC& dc, const vnDisplayProperties& record)
{
    wxRect paper, printable;
    // The test order matters little for the result but saves the page computation when the outline
    // is hidden; past this line both rectangles are filled.
    if (!record.IsVisible(kPageBoundaryKind) || !GetPageRects(paper, printable))
        return;
    wxDC* device = dc.GetDC();
    if (!device || !dc.IsDrawing())
        return;
    wxPen pen = record.GetPen(kPageBoundaryKind);
    // A width of 0 or less is raised to 1 so that the outline has a definite thickness.
    if (pen.GetWidth() < 1)
        pen.SetWidth(1);
    // The item pass goes on drawing with the same device, so its pen and brush are put back at the
    // end.
    const wxPen oldPen = device->GetPen();
    const wxBrush oldBrush = device->GetBrush();
    device->SetPen(pen);
    device->SetBrush(*wxTRANSPARENT_BRUSH);
    device->DrawRectangle(paper);
    // The printable area's sides that differ from the paper's edge.
    const int left = printable.GetLeft(), right = printable.GetRight();
    const int top = printable.GetTop(), bottom = printable.GetBottom();
    // A side that coincides with the paper's edge is already drawn by the rectangle. The 1 added
    // to the end points is there because DrawLine leaves out its last point; without it the corner
    // pixel would be missing.
    if (left != paper.GetLeft())
        device->DrawLine(left, top, left, bottom + 1);
    if (right != paper.GetRight())
        device->DrawLine(right, top, right, bottom + 1);
    if (top != paper.GetTop())
        device->DrawLine(left, top, right + 1, top);
    if (bottom != paper.GetBottom())
        device->DrawLine(left, bottom, right + 1, bottom);
    device->SetPen(oldPen);
    device->SetBrush(oldBrush);
}

// ---- One item ----

vnItemImage* vnDrawView::GetItemImage(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return nullptr;
    // Accept calls the visitor method for the item's own kind, and that leaves the image in
    // result. The image is the shared one from the table, not a copy for this item.
    GetItemImageVisitor visitor(this, item);
    locked->Accept(visitor, item);
    return visitor.result;
}

void vnDrawView::DrawItem(vqDC* dc, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    vnDoc* doc = GetDoc();
    if (!dc || !locked || !doc)
        return;
    // The item's old shapes go before it is recorded again; the rest of the pick set stays valid,
    // which is what lets a single item be redrawn without a full pass.
    m_pickSet.Remove(item);
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    DrawVisitor recording(this, DrawVisitor::kRecordingPass, dc, GetZoom(), lookup.get());
    recording.showHidden = m_conflictDisplay;
    recording.ghostHidden = GetModeKind() == kHideShowModeKind;
    const bool wasDrawing = dc->IsDrawing();
    dc->SetDrawing(false);
    locked->Accept(recording, item);
    dc->SetDrawing(wasDrawing);

    // The highlight is painted before the item, so the item's own lines lie on top of it.
    HighlightVisitor highlight(this, dc, HighlightVisitor::kAll);
    locked->Accept(highlight, item);

    DrawVisitor drawing(this, DrawVisitor::kDrawPass, dc, GetZoom(), lookup.get());
    drawing.showHidden = m_conflictDisplay;
    drawing.ghostHidden = recording.ghostHidden;
    // The highlight is drawn already.
    drawing.selectedOnly = false;
    locked->Accept(drawing, item);
}

void vnDrawView::HighlightItem(vqDC* dc, const vnItemRef& item, vnItemImage* image)
{
    // The image only has to be present; the highlighting itself goes through the visitors. Nothing
    // is drawn while the recorder is running, so marks do not end up among an item's shapes.
    if (!dc || !image || !m_editingMarksShown || dc->GetRecorder().IsRecording())
        return;
    const vnItemPtr locked = item.lock();
    if (!locked)
        return;
    // Unselected parts first, then the selected ones, so that the selected marks end up on top
    // where the two overlap.
    HighlightVisitor unselected(this, dc, HighlightVisitor::kUnselectedOnly);
    locked->Accept(unselected, item);
    HighlightVisitor selected(this, dc, HighlightVisitor::kSelectedOnly);
    locked->Accept(selected, item);
}

// ---- Picking ----

std::shared_ptr<vnItemTarget> vnDrawView::PickItemTarget(const wxPoint& at, int radius, int flags)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return nullptr;
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    // A square reaching radius pixels to each side: radius 4 at (100, 50) gives a box from (96,
    // 46) with a side of 8.
    PickItemTargetVisitor visitor(this, flags, PickBox(at, radius, 2 * radius), lookup.get());
    VisitItems(visitor, 2);
    return visitor.bestTarget;
}

std::vector<std::shared_ptr<vnItemTarget>> vnDrawView::PickClosestItemsTargets(const wxPoint& at, int size,
                                                                               int flags)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return {};
    // Picking this way drops the current selection, but only once a document is known to exist.
    ClearSelection();
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    // Here the caller gives the full side, not a radius. The halving rounds down, so a size of 5
    // starts 2 pixels before the point and covers two pixels on either side of it.
    PickClosestItemsTargetVisitor visitor(this, flags, PickBox(at, size / 2, size), lookup.get());
    VisitItems(visitor, 1);
    // The targets are moved out because a member of a local object would otherwise be copied on
    // return.
    return std::move(visitor.targets);
}

wxRect vnDrawView::GetExtent(bool insideWindowOnly, bool selectedOnly)
{
    vnDoc* doc = GetDoc();
    if (!doc || !GetZoom())
        return wxRect(0, 0, 0, 0);
    const wxSize canvas = m_canvas ? m_canvas->GetClientSize() : wxSize(0, 0);
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    ExtentVisitor visitor(this, lookup.get(), insideWindowOnly, selectedOnly, wxRect(wxPoint(0, 0), canvas));
    VisitItems(visitor, 0);
    // The extent takes two visits with the same visitor, which carries its findings from the first
    // into the second. This call must stand between them, and the result is read only after both.
    visitor.NextPass();
    VisitItems(visitor, 0);
    return visitor.GetResult();
}

// ---- Value editor ----

bool vnDrawView::EditItemValue(const vnItemRef& item, std::shared_ptr<vnDocUndo> undoStep,
                               std::shared_ptr<vnDocResolveConstraints> batch, bool commitAlways)
{
    // Update makes the repaint happen now instead of at the next paint event. That draw records
    // the shapes afresh, so the lookup in m_pickSet below finds the item where it currently is,
    // even if it was only just created.
    if (m_canvas) {
        m_canvas->Refresh(false);
        m_canvas->Update();
    }
    const vnItemPtr locked = item.lock();
    const vnZoom* zoom = GetZoom();
    if (!locked || !zoom)
        return false;
    vnItemImage* image = GetItemImage(item);
    if (!image)
        return false;
    const int part = image->GetValuePart();
    // -1 means that this image has no value part to edit.
    if (part == -1)
        return false;
    const ShapeRecorder* shapes = m_pickSet.FindShapes(item);
    // Without recorded shapes there are no bounds to place the editor at, so the edit does not
    // start.
    if (!shapes)
        return false;
    const std::shared_ptr<vnItemTarget> target = image->CreateTarget(item, shapes->GetBounds(part), part);
    if (!target)
        return false;
    // The request is made with a temporary copy of the zoom, so this call cannot alter the view's
    // own.
    const std::shared_ptr<vnEditRequest> request = target->CreateEditRequestAt(GetDoc(), vnZoom(*zoom));
    if (!request)
        return false;
    request->item = item;
    EditStart start;
    start.request = request;
    start.item = item;
    start.target = target;
    // The references to the undo step and the batch pass on to the edit. Each earlier return
    // merely drops the ones held by these parameters.
    start.undoStep = std::move(undoStep);
    start.batch = std::move(batch);
    start.flag = commitAlways;
    return StartEdit(start);
}

// ---- Printed page ----

void vnDrawView::DrawPage(wxGCDC* gc, double scale, wxPrintout* printout)
{
    vnZoom* screen = m_canvas ? m_canvas->GetZoom() : nullptr;
    vnDoc* doc = GetDoc();
    // Written as !(scale > 0) so that NaN is refused along with zero and negative values; infinity
    // needs the separate test.
    if (!gc || !screen || !doc || !m_ownZoom || !(scale > 0) || !std::isfinite(scale))
        return;
    wxBusyCursor busy;
    int dpiX = 0, dpiY = 0;
    if (printout)
        printout->GetPPIScreen(&dpiX, &dpiY);
    // One unusable value replaces both, so the two directions always come from the same source.
    if (dpiX <= 0 || dpiY <= 0)
        dpiX = dpiY = kDefaultScreenPpi;
    // Set only after the checks above. No return may be added between here and the end without
    // also ending the device zoom and clearing this flag.
    m_printing = true;
    // The figure keeps its place and size on the page: the view's own zoom
    // at the screen's resolution with the screen's geometry placement, but
    // neither its zoom nor its pan. Logical units are screen pixels; the
    // device's user scale turns them into the device's.
    // The pan goes first: a new resolution rebuilds the page transform but
    // keeps the pan it had.
    m_ownZoom->ResetPan();
    BeginDeviceZoom(dpiX, dpiY);
    vnZoom& zoom = *m_ownZoom;
    zoom.SetScaleAndPan(SCReal(1), s_vector(SCReal(0), SCReal(0)));
    // With a scale of 6.25, one logical pixel covers 6.25 device units in each direction, so the
    // drawing code can keep working in screen pixels.
    gc->SetUserScale(scale, scale);
    // Curves kept from the screen were sampled for its zoom; dropping them makes this page sample
    // its own.
    vnDoc::InvalidateCurveCacheVisitor invalidate;
    VisitItems(invalidate, 1);
    // Page coordinates count from the paper's corner, the device's from the
    // printable area's: half the difference, in whole millimetres.
    wxSize paper = StoredPaperSize(*doc);
    if (doc->GetPageSetupData().GetPrintData().GetOrientation() == wxLANDSCAPE)
        paper = wxSize(paper.y, paper.x);
    int printableX = 0, printableY = 0;
    if (printout)
        printout->GetPageSizeMM(&printableX, &printableY);
    // With paper 210 wide and 200 printable the pan is -5; with 297 and 284 the halving rounds
    // down and gives -6. If the printout names no printable size, the pan stays at zero.
    if (printableX > 0 && printableY > 0)
        zoom.SetPan(s_vector(SCReal(-((paper.x - printableX) / 2)), SCReal(-((paper.y - printableY) / 2))));
    m_backgroundStale = true;
    // The passes below do not go through ItemPass, which would clear the set itself, so shapes in
    // screen coordinates have to be removed here.
    m_pickSet.Clear();
    const ReaderViewScope reader(*this);
    vqDC surface(gc);
    surface.SetEditingMarksShown(false);
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    const vnDisplayProperties record;
    // The same order as on screen: shapes are recorded with output off, then everything is drawn.
    for (const bool recording : {true, false}) {
        wxRect page, printable;
        if (GetPageRects(page, printable)) {
            // A new clipping region is intersected with the current one, so the old one has to go
            // first or the second turn could only narrow it.
            gc->DestroyClippingRegion();
            gc->SetClippingRegion(page);
            zoom.SetRegionFromPixelRect(page);
            surface.SetVisibleRect(page);
        }
        surface.SetDrawing(!recording);
        if (!recording) {
            // The grid goes down before the items so that they cover it. The system variables
            // follow only when the current mode is a SelectMode, and also lie beneath the items.
            DrawGrid(gc, record, true);
            if (auto select = std::dynamic_pointer_cast<SelectMode>(GetMode()))
                select->DrawSystemVariables(surface, &zoom);
        }
        DrawVisitor visitor(this, recording ? DrawVisitor::kRecordingPass : DrawVisitor::kDrawPass, &surface,
                            &zoom, lookup.get());
        VisitItems(visitor, 1);
    }
    // Removes the page's clip so that it does not limit what the caller draws on this device
    // afterwards.
    gc->DestroyClippingRegion();
    // The screen samples its curves and records its shapes afresh.
    VisitItems(invalidate, 1);
    // The shapes recorded for the page are in its coordinates and must not be picked on screen.
    // Until the next draw records again, the set is empty.
    m_pickSet.Clear();
    m_backgroundStale = true;
    EndDeviceZoom();
    m_printing = false;
}
