// Scaling the view's geometry on the page, aligning attached items and
// spreading a point's coordinate items around it.

#include "view/vnDrawView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/RealRect.h"
#include "draw/vnZoom.h"
#include "view/modes/ZoomSelectMode.h"
#include "view/vnCanvas.h"

namespace {

// The geometry scales the scaling commands keep within.
constexpr double kLargestGeometryScale = 6658458.0;
constexpr double kSmallestGeometryScale = 2e-6;
// Fitting leaves a tenth of room around the figure.
constexpr double kFitMargin = 1.1;
// Two pi, a whole turn in radians, as the trigonometric functions below expect.
constexpr double kFullTurn = 6.283185307179586;

s_point PagePoint(const wxRealPoint& p)
{
    return s_point(SCReal(p.x), SCReal(p.y));
}

} // namespace

// Scales the attachment of every attached item by one ratio, except those
// of distance constraints and measures, which keep theirs.
class vnDrawView::AdjustAttachedItemsForScaleVisitor : public vnItemVisitor
{
public:
    // The caller passes old scale over new scale, so the ratio is below one when the geometry
    // grows.
    explicit AdjustAttachedItemsForScaleVisitor(double ratio) : m_ratio(ratio) {}

    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        // Both distance kinds have to be caught before the general cast below, which would
        // otherwise scale them if they are attached items.
        if (dynamic_cast<vnDistanceConstraint*>(&item) || dynamic_cast<vnDistanceMeasure*>(&item))
            return;
        if (const auto* attached = dynamic_cast<vnAttachedItem*>(&item))
            if (const auto behavior = attached->GetBehavior())
                behavior->Scale(SCReal(m_ratio));
    }

private:
    double m_ratio;
};

// One step up or down about the middle of the window. The order matters: the centre is read in
// page and model coordinates first, then the scale changes, then the attachments are adjusted, and
// last the model is moved back under the centre.
void vnDrawView::ScaleGeometry(bool up)
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    if (!zoom || !doc || !m_canvas)
        return;
    // Read before the step, because the attachments need the ratio between the old and the new
    // scale.
    const double scale = zoom->GetGeometryScale();
    // The comparisons are negated so that a scale that is not a number is refused too. Leaving
    // here comes before the undo step is opened.
    if (up ? !(scale < kLargestGeometryScale) : !(scale > kSmallestGeometryScale))
        return;
    vnDocUndo undo(doc, up ? _("Scale Geometry Up") : _("Scale Geometry Down"));
    const wxRect client = m_canvas->GetClientRect();
    // The middle pixel, counted from zero: a client area 801 wide starting at 0 gives (801 - 1) /
    // 2 = 400.
    const wxPoint centre(client.x + (client.width - 1) / 2, client.y + (client.height - 1) / 2);
    // The same pixel is taken twice, as a place on the page that must not move and as the model
    // point lying there. Both have to be read before the scale changes, since the mapping between
    // them changes with it.
    const s_point pageCentre = zoom->FromPixelBase(centre);
    const s_point modelCentre = zoom->FromPixel(centre);
    if (up)
        zoom->EnlargeGeometry();
    else
        zoom->ShrinkGeometry();
    AdjustAttachedItemsForScale(scale, zoom->GetGeometryScale());
    // The model point under the window's centre stays under it.
    const s_point now = zoom->ModelToPage(modelCentre);
    // The shift is the wanted place minus the present one: if the centre was at 100 on the page
    // and the point now falls at 110, the model moves by -10.
    zoom->MoveModel(s_vector(pageCentre.x - now.x, pageCentre.y - now.y));
    doc->Modify(true);
    UpdateScrollbars();
    m_canvas->Refresh(false);
    undo.Commit();
}

void vnDrawView::OnScaleGeometryUp(wxCommandEvent&)
{
    ScaleGeometry(true);
}

void vnDrawView::OnScaleGeometryDown(wxCommandEvent&)
{
    ScaleGeometry(false);
}

// Hands the enlarged extent of the items to ScaleGeometryToRect, which does the scaling, the move
// and the attachments. What remains here is the bookkeeping, done only when that succeeds.
void vnDrawView::OnScaleGeometryFit(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnDocUndo undo(doc, _("Scale Geometry To Fit"));
    // A figure with no width or no height, such as a lone horizontal line, is refused, because
    // both sizes serve as divisors in the fit.
    RealRect extent = GetItemsExtent();
    if (extent.width <= 0 || extent.height <= 0)
        return;
    // Growing about the centre shares the room between opposite sides: an extent 200 wide becomes
    // 220, with 10 on each side.
    extent.ScaleAboutCentre(kFitMargin);
    if (!ScaleGeometryToRect(extent))
        return;
    doc->Modify(true);
    UpdateScrollbars();
    if (m_canvas)
        m_canvas->Refresh(false);
    undo.Commit();
}

// Scales the figure to fill the printable area without the margin of the fit command, centres it
// there and then runs the page zoom. Unlike the fit command it does not depend on the size of the
// window.
void vnDrawView::OnScaleGeometryPage(wxCommandEvent& event)
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    const RealRect extent = GetItemsExtent();
    if (!zoom || !doc || extent.width <= 0 || extent.height <= 0)
        return;
    vnDocUndo undo(doc, _("Scale Geometry To Page"));
    const RealRect page = GetPrintableArea();
    // The smaller ratio lets both directions fit. A page of 600 by 800 and an extent of 300 by 200
    // give min(2, 4) = 2, so the figure becomes 600 by 400.
    const double factor = std::min(page.width / extent.width, page.height / extent.height);
    if (!(factor > 0))
        return;
    // The centre is kept as a model point because its page position changes with the scale; it is
    // mapped back once the new scale is set.
    const s_point centre = zoom->PageToModel(PagePoint(extent.GetCentre()));
    if (!zoom->SetGeometryScale(zoom->GetGeometryScale() * factor))
        return;
    const s_point now = zoom->ModelToPage(centre);
    zoom->MoveModel(
        s_vector(SCReal(page.x + page.width / 2) - now.x, SCReal(page.y + page.height / 2) - now.y));
    OnZoomPage(event);
    // The factor is new scale over old, the reverse of the ratio that the visitor above receives.
    AdjustAttachedItemsForFactor(factor);
    UpdateScrollbars();
    doc->Modify(true);
    undo.Commit();
}

void vnDrawView::OnScaleGeometrySelection(wxCommandEvent&)
{
    PushMode(std::make_shared<ZoomSelectMode>(this, true));
}

// Expects a rectangle in page coordinates and makes it fill the window as far as its proportions
// allow. It neither opens an undo step nor marks the document modified nor repaints; on true, that
// is left to the caller.
bool vnDrawView::ScaleGeometryToRect(const RealRect& page)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !m_canvas || page.width <= 0 || page.height <= 0)
        return false;
    const wxRect client = m_canvas->GetClientRect();
    if (client.width <= 0 || client.height <= 0)
        return false;
    // The visible page area is spanned by the first and last pixel of the window, hence the - 1: a
    // window 800 wide starting at 0 ends at pixel 799.
    const s_point first = zoom->FromPixelBase(client.GetTopLeft());
    const s_point last =
        zoom->FromPixelBase(wxPoint(client.x + client.width - 1, client.y + client.height - 1));
    const RealRect visible(wxRealPoint(first.x.x, first.y.x), wxRealPoint(last.x.x, last.y.x));
    // The tighter direction decides: a visible area of 400 by 300 and a rectangle of 100 by 150
    // give min(300 / 150, 400 / 100) = 2.
    const double factor = std::min(visible.height / page.height, visible.width / page.width);
    if (!(factor > 0))
        return false;
    const s_point centre = zoom->PageToModel(PagePoint(page.GetCentre()));
    const double scale = zoom->GetGeometryScale();
    if (!zoom->SetGeometryScale(scale * factor))
        return false;
    // The limit is tested on the scale the zoom really took. Going back multiplies by the inverse
    // factor, and it happens before the model is moved or any attachment is changed, so nothing
    // else has to be restored.
    if (zoom->GetGeometryScale() > kLargestGeometryScale) {
        zoom->SetGeometryScale(zoom->GetGeometryScale() * (1 / factor));
        return false;
    }
    const s_point target = PagePoint(visible.GetCentre());
    const s_point now = zoom->ModelToPage(centre);
    zoom->MoveModel(s_vector(target.x - now.x, target.y - now.y));
    AdjustAttachedItemsForFactor(factor);
    return true;
}

// Passes old over new to the visitor: going from 100 to 200 gives 0.5. A new scale close to zero
// is refused because it is the divisor.
void vnDrawView::AdjustAttachedItemsForScale(double oldScale, double newScale)
{
    if (!GetDoc() || std::abs(newScale) < 1e-8)
        return;
    AdjustAttachedItemsForScaleVisitor visitor(oldScale / newScale);
    VisitItems(visitor, 1);
}

// Keeps the order of the selection. An expired reference locks to null, fails the cast and drops
// out with the items that are not attached.
std::vector<vnItemRef> vnDrawView::GetSelectedAttachedItems() const
{
    std::vector<vnItemRef> attached;
    vnDoc* doc = GetDoc();
    if (!doc)
        return attached;
    vnItemRefList selection;
    doc->GetSelection(selection);
    for (const vnItemRef& ref : selection)
        if (dynamic_cast<const vnAttachedItem*>(ref.lock().get()))
            attached.push_back(ref);
    return attached;
}

// Works in two passes, because the common coordinate is known only after every item has been
// measured. The largest one wins: items at x = 10, 40 and 25 all go to x = 40 when aligned
// vertically.
void vnDrawView::AlignAttachedItems(bool vertically)
{
    vnDoc* doc = GetDoc();
    const std::vector<vnItemRef> items = GetSelectedAttachedItems();
    if (!doc || items.empty())
        return;
    vnDocUndo undo(doc, vertically ? _("Align Vertically") : _("Align Horizontally"));
    // Vertical alignment makes a column, so the items share x; horizontal alignment makes a row,
    // so they share y.
    const auto coordinate = [vertically](const s_point& p) { return vertically ? p.x.x : p.y.x; };
    double target = 0;
    bool first = true;
    for (const vnItemRef& ref : items) {
        const auto item = std::dynamic_pointer_cast<vnAttachedItem>(ref.lock());
        if (!item)
            continue;
        const double c = coordinate(item->ComputeAttachedPosition(0));
        // The first flag keeps the initial zero from taking part: for -5 and -3 the target is -3,
        // not 0.
        if (first || c > target)
            target = c;
        first = false;
    }
    for (const vnItemRef& ref : items) {
        const auto item = std::dynamic_pointer_cast<vnAttachedItem>(ref.lock());
        if (!item)
            continue;
        // Starting from the item's present position leaves the other coordinate unchanged.
        s_point position = item->ComputeAttachedPosition(0);
        (vertically ? position.x : position.y) = SCReal(target);
        item->SetAttachedPosition(position, 0);
    }
    if (m_canvas)
        m_canvas->Refresh(false);
    undo.Commit();
}

void vnDrawView::OnAlignVertically(wxCommandEvent&)
{
    AlignAttachedItems(true);
}

void vnDrawView::OnAlignHorizontally(wxCommandEvent&)
{
    AlignAttachedItems(false);
}

namespace {

// Collects, over all items, the coordinate items whose first parent is one
// point (in visiting order) and the position of that point's label.
class PointDistributeScanVisitor : public vnItemVisitor
{
public:
    // The point is locked once and held for the whole scan. If it has already gone, IsOfPoint
    // matches nothing.
    explicit PointDistributeScanVisitor(const vnItemRef& point) : m_pointItem(point.lock()) {}

    void VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef& self) override
    {
        Collect(item, self);
    }
    void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self) override
    {
        Collect(item, self);
    }
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override
    {
        Collect(item, self);
    }
    // If several labels belong to the point, the last one visited gives the position.
    void VisitLabel(vnLabel& item, const vnItemRef&) override
    {
        if (!IsOfPoint(item))
            return;
        m_foundLabel = true;
        m_labelPosition = item.ComputeAttachedPosition(0);
    }

    const std::vector<vnItemRef>& GetItems() const { return m_items; }
    bool FoundLabel() const { return m_foundLabel; }
    const s_point& GetLabelPosition() const { return m_labelPosition; }

private:
    bool IsOfPoint(const vnAttachedItem& item) const
    {
        // The null test is needed because an expired parent also locks to null and would otherwise
        // equal a missing point.
        return m_pointItem && item.GetParentItem(0).lock() == m_pointItem;
    }
    void Collect(const vnAttachedItem& item, const vnItemRef& self)
    {
        if (IsOfPoint(item))
            m_items.push_back(self);
    }

    vnItemPtr m_pointItem;
    std::vector<vnItemRef> m_items;
    bool m_foundLabel = false;
    // Meaningful only when m_foundLabel is true.
    s_point m_labelPosition;
};

// Turns a coordinate item about a centre to one angle, keeping its distance
// from the centre; an item on the centre goes out to the given radius.
class PointDistributePlaceVisitor : public vnItemVisitor
{
public:
    PointDistributePlaceVisitor(const s_point& centre, double radius, double angle)
        : m_centre(centre), m_radius(radius), m_angle(angle)
    {
    }

    void VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef&) override { Place(item); }
    void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef&) override { Place(item); }
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&) override { Place(item); }

private:
    // Goes through polar form: the distance is measured, the old direction dropped and the new
    // angle used. About the centre (0, 0), an item at (3, 4) has distance 5 and lands at (5, 0)
    // for angle 0.
    void Place(vnAttachedItem& item) const
    {
        const s_point position = item.ComputeAttachedPosition(0);
        double distance = std::hypot(position.x.x - m_centre.x.x, position.y.x - m_centre.y.x);
        if (std::abs(distance) < 1e-8)
            distance = m_radius;
        item.SetAttachedPosition(s_point(SCReal(m_centre.x.x + distance * std::cos(m_angle)),
                                         SCReal(m_centre.y.x + distance * std::sin(m_angle))),
                                 0);
    }

    s_point m_centre;
    double m_radius;
    double m_angle;
};

} // namespace

// The point's label keeps its place; its coordinate items take the other
// places of equal sectors around the point, in the order they were found.
bool vnDrawView::DistributeCoordinateItems(const vnItemRef& point)
{
    // This pointer keeps the item alive while asPoint refers into it.
    const vnItemPtr pointItem = point.lock();
    const auto* asPoint = dynamic_cast<const vnPoint*>(pointItem.get());
    if (!GetZoom() || !GetDoc() || !asPoint)
        return false;
    const s_point centre = asPoint->GetPosition();
    PointDistributeScanVisitor scan(point);
    VisitItems(scan, 1);
    // The label gives the starting direction and the fallback radius, so nothing can be spread
    // without it.
    if (!scan.FoundLabel() || scan.GetItems().empty())
        return false;
    const double dx = scan.GetLabelPosition().x.x - centre.x.x;
    const double dy = scan.GetLabelPosition().y.x - centre.y.x;
    const double radius = std::hypot(dx, dy);
    // A label lying on the point has no direction to start from.
    if (radius < 1e-8)
        return false;
    // The extra sector belongs to the label. Three items give a quarter turn each: with the label
    // at 0 degrees they go to 90, 180 and 270.
    const double step = kFullTurn / static_cast<double>(scan.GetItems().size() + 1);
    double angle = std::atan2(dy, dx) + step;
    for (const vnItemRef& ref : scan.GetItems()) {
        if (const vnItemPtr item = ref.lock()) {
            PointDistributePlaceVisitor place(centre, radius, angle);
            item->Accept(place, ref);
        }
        // Advances even when the item has expired, so its sector stays empty and the others keep
        // theirs.
        angle += step;
    }
    // The items have moved, but no undo step was opened and nothing repainted; both are up to the
    // caller.
    return true;
}
