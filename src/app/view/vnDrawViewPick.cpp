// What lies under the pointer: classification of picked objects into the
// objects a new point sits on, snapping a point to them, rubber-band
// selection and the extents of the drawn figure.

#include "doc/items/vnFunction.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "draw/vnZoom.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gsegment.h"
#include "geom/s_point.h"
#include "geom/s_region.h"
#include "view/images/ImageVisitors.h"
#include "view/images/vnItemImage.h"
#include "view/images/vnLineCacheItemImage.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

namespace {

// Turns the targets found under the pointer into at most two objects and a code for their kind,
// which selection and snapping then share. Engine type codes are first reduced to the groups
// below, and ClassifyPickedObjects walks the targets in list order with a filter of the kinds
// wanted. SelectPickedObjects selects the resulting items, while SnapPoint passes them to the
// document to place a point. Rectangle selection uses the pick set directly, and the extent
// functions convert between pixels and model coordinates.
enum ObjectGroup {
    kOther,
    kPoint,
    kLine,
    kSegment,
    kVector,
    kCircle,
    kConic,
    kCurve,
    kTranslation,
    kReflection,
    kRotation,
    kDilation
};

// A null object and an unlisted type code both give kOther, which the classification passes over.
// Only objects in kPoint are asked for as_point there, so a code added to that group must support
// it.
ObjectGroup GroupOf(const SCGObject& object)
{
    if (!object)
        return kOther;
    switch (object->type_code()) {
    case 6:
        return kPoint;
    case 7:
        return kLine;
    case 11:
        return kSegment;
    case 14:
        return kVector;
    case 1:
    case 4:
    case 5:
        return kCircle;
    case 2:
    case 3:
    case 27:
        return kConic;
    case 18:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return kCurve;
    case 30:
        return kTranslation;
    case 31:
        return kReflection;
    case 32:
        return kRotation;
    case 33:
        return kDilation;
    default:
        return kOther;
    }
}

bool IsLineLike(ObjectGroup g)
{
    return g == kLine || g == kSegment || g == kVector;
}

// A missing target or an expired item gives a null object, which GroupOf accepts, so callers need
// no check of their own.
SCGObject ObjectOf(const std::shared_ptr<vnItemTarget>& target)
{
    if (!target)
        return SCGObject();
    const vnItemPtr item = target->item.lock();
    return item ? item->GetSCGObject() : SCGObject();
}

} // namespace

// Fills a and b and returns the kind. Without a point, the first match becomes a and a second may
// become b: a circle followed by a segment gives kPickTwo if the filter allows both and their
// intersections.
int vnDrawView::ClassifyPickedObjects(const TargetList& targets, SCGObject& a, SCGObject& b,
                                      const s_region& region, int filter)
{
    a = SCGObject();
    b = SCGObject();
    // A point under the pointer is the object meant, whatever lines and
    // curves pass through it or are drawn before it: of several, the one
    // nearest the middle of the pick region.
    if (filter & kPickPoints) {
        const s_point middle = Midpoint(region.GetMinCorner(), region.GetMaxCorner());
        double nearest = 0;
        for (const auto& target : targets) {
            if (!target || target->item.expired())
                continue;
            const SCGObject object = ObjectOf(target);
            if (GroupOf(object) != kPoint)
                continue;
            const double distance = s_vector::Distance(object->as_point(), middle).x;
            // The first point is taken whatever its distance. The strict comparison keeps the
            // earlier one on a tie: distances 3, 1, 1 choose the second point.
            if (!a || distance < nearest) {
                a = object;
                nearest = distance;
            }
        }
        if (a)
            return kPickPoint;
    }
    // Counts the objects that decide the result; the walk ends at two, so later targets are not
    // looked at.
    int count = 0;
    bool curveSeen = false;
    for (size_t i = 0; i < targets.size() && count < 2; ++i) {
        if (!targets[i] || targets[i]->item.expired())
            continue;
        const SCGObject object = ObjectOf(targets[i]);
        const ObjectGroup group = GroupOf(object);
        switch (group) {
        case kPoint:
            // Points were taken before the walk.
            break;
        case kLine:
        case kSegment:
        case kCircle:
        case kVector: {
            const int bit = group == kLine      ? kPickLines
                            : group == kSegment ? kPickSegments
                            : group == kCircle  ? kPickCircles
                                                : kPickVectors;
            if (!(filter & bit))
                break;
            if (count == 0) {
                a = object;
                count = 1;
            } else if (filter & kPickIntersections) {
                const ObjectGroup first = GroupOf(a);
                // Only lines, segments, vectors and circles pair up here. With a conic or another
                // curve in a, b stays empty and the walk goes on.
                if ((IsLineLike(first) || first == kCircle) && (IsLineLike(group) || group == kCircle)) {
                    b = object;
                    count = 2;
                }
            } else if (group == kSegment) {
                // A click on a segment's midpoint marks it as the second.
                if (const auto* segment = dynamic_cast<const gsegment*>(object.Get()))
                    if (region.Contains(segment->foot()))
                        b = object;
            }
            break;
        }
        case kConic: {
            if (!(filter & kPickCurves))
                break;
            // A conic always ends up in a, with a line-like partner in b: a line followed by a
            // conic is swapped round. A circle found before the conic is dropped, since it cannot
            // be the partner.
            curveSeen = true;
            SCGObject candidate;
            if (count == 0) {
                count = 1;
                a = object;
                // The next target is consumed as the conic's partner.
                if (i + 1 < targets.size())
                    candidate = ObjectOf(targets[++i]);
            } else {
                candidate = a;
                a = object;
            }
            if (IsLineLike(GroupOf(candidate))) {
                b = candidate;
                count = 2;
            }
            break;
        }
        case kCurve:
            // Other curves count only when nothing was found before them, and take no partner. A
            // conic later in the list replaces such a curve.
            if ((filter & kPickCurves) && count == 0) {
                count = 1;
                a = object;
                curveSeen = true;
            }
            break;
        case kRotation:
        case kTranslation:
        case kDilation:
        case kReflection: {
            const int bit = group == kRotation      ? kPickRotations
                            : group == kTranslation ? kPickTranslations
                            : group == kDilation    ? kPickDilations
                                                    : kPickReflections;
            // A transform ends the walk at once and discards a line or circle already collected.
            if (filter & bit) {
                a = object;
                b = SCGObject();
                return kPickTransform;
            }
            break;
        }
        default:
            break;
        }
    }
    if (count == 0)
        return kPickNothing;
    if (count == 1)
        return curveSeen ? kPickCurve : kPickOne;
    // A conic with its line also reports kPickCurve, so callers have to look at b to find the
    // partner.
    return curveSeen ? kPickCurve : kPickTwo;
}

// The returned code is not needed: whichever of a and b is set gets selected, including a segment
// marked by its midpoint.
void vnDrawView::SelectPickedObjects(const TargetList& targets, const s_region& region, int filter)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    SCGObject a, b;
    ClassifyPickedObjects(targets, a, b, region, filter);
    for (const SCGObject& object : {a, b}) {
        if (!object)
            continue;
        const vnItemRef item = doc->FindItem(object);
        if (!item.expired())
            vnItemTarget(item, -1).SetSelected(true);
    }
}

// lineOut must be null or point to an s_line, as it is cast without a check. It is used only for a
// function graph at the front of the list; all other cases are left to the document.
s_point vnDrawView::SnapPoint(const TargetList& targets, const s_point& point, const s_region& region,
                              void* lineOut, bool snapToGraphs)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return point;
    SCGObject a, b;
    const int code = ClassifyPickedObjects(targets, a, b, region, kPickSnapFilter);
    if (code == kPickCurve && snapToGraphs && !targets.empty() && targets.front()) {
        const vnItemRef first = targets.front()->item;
        if (std::dynamic_pointer_cast<vnFunction>(first.lock())) {
            // A function graph has no exact form the document can snap to:
            // the nearest point of its drawn line cache is taken instead.
            s_point nearest;
            if (NearestPointOnItem(first, point, &nearest, static_cast<s_line*>(lineOut)))
                return nearest;
        }
    }
    // An object that was not found becomes an empty reference, and FindItem is not called with a
    // null object.
    const vnItemRef itemA = a ? doc->FindItem(a) : vnItemRef();
    const vnItemRef itemB = b ? doc->FindItem(b) : vnItemRef();
    return doc->SnapPointPosition(point, code, itemA, itemB, region);
}

// The point goes to pixels only for picking; the snapping itself stays in model coordinates.
// Function graphs are excluded, so no line is handed back.
s_point vnDrawView::SnapModelPoint(const s_point& point, const s_region& region)
{
    vnZoom* zoom = GetZoom();
    if (!zoom)
        return point;
    const TargetList targets = PickClosestItemsTargets(zoom->ToPixel(point), 10, 0);
    return SnapPoint(targets, point, region, nullptr, false);
}

void vnDrawView::SelectItemsInRect(int x, int y, int width, int height, bool enclosedOnly)
{
    // The middle of the covered pixels: x 10 and width 5 cover 10 to 14 and give 12. All items hit
    // share this one pick point.
    const wxPoint centre((2 * x + width - 1) / 2, (2 * y + height - 1) / 2);
    const vnZoom* zoom = GetZoom();
    const wxRect rect(x, y, width, height);
    const std::vector<vnPickHit> hits =
        enclosedOnly ? m_pickSet.FindInside(rect) : m_pickSet.FindTouching(rect);
    for (const vnPickHit& hit : hits) {
        const vnItemPtr item = hit.item.lock();
        if (!item)
            continue;
        item->SetSelected(true);
        if (zoom)
            item->SetPickPoint(zoom->FromPixel(centre));
    }
}

wxRect vnDrawView::GetVisibleItemsExtent()
{
    return GetExtent(true, false);
}

wxRect vnDrawView::GetSelectionExtent()
{
    return GetExtent(false, true);
}

s_region vnDrawView::GetModelExtent()
{
    const vnZoom* zoom = GetZoom();
    if (!zoom || !GetDoc())
        return s_region();
    const wxRect r = GetExtent(false, false);
    if (r.width == 0 && r.height == 0)
        return s_region();
    const s_point p = zoom->FromPixel(wxPoint(r.x, r.y));
    // The far corner is the last pixel inside the rectangle: x 10 and width 5 give 14, not 15.
    const s_point q = zoom->FromPixel(wxPoint(r.x + r.width - 1, r.y + r.height - 1));
    return s_region(p, q);
}

void vnDrawView::RepaintNow()
{
    if (!m_canvas)
        return;
    // Refresh only marks the canvas as needing a repaint; Update makes it happen before this
    // returns.
    m_canvas->Refresh(false);
    m_canvas->Update();
}
