/*
 * Marks lines as congruent with tics and as parallel with open arrowheads. GetMarkFrame gives the
 * anchor and direction of a marked line in model coordinates, and DrawTics and DrawArrows step
 * along it by a distance derived from the character width, converting to device points at the end.
 * An annotation marks a single target line, while a constraint walks the members of its group and
 * gives each a recorder part counted from 1. Highlighting and selection turn that part back into a
 * member index with part - 1, so the drawing loops and the member targets must keep the same
 * numbering.
 */
#include "view/images/vnCongruenceImage.h"

#include <algorithm>

#include "doc/items/vnLine.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/images/ImageGeometry.h"
#include "view/images/vnAngleImage.h"

namespace {

constexpr int kSelectionKind = 7;
constexpr double kArrowHalfAngle = 30.0;
constexpr double kAgreementTolerance = 1e-8;

// Limits the count from above only; the callers turn away zero and negative counts first.
int Capped(int count)
{
    return std::min(count, kMaxMarkCount);
}

// Saves the context's pen and brush, selects the item's pen and, when it
// goes, the empty pen and then the saved ones.
class ItemPenScope
{
public:
    // m_kept is built before the body runs, so what it saves is the pen from before this scope.
    ItemPenScope(vqDC* dc, const vnZoom* zoom, const vnItem& item) : m_dc(dc), m_kept(dc)
    {
        dc->SetPen(GetScaledPen(item.displayProperties, item.GetDisplayKind(), zoom));
    }
    ~ItemPenScope() { m_dc->SetPen(*wxTRANSPARENT_PEN); }

private:
    vqDC* m_dc;
    PenBrushScope m_kept;
};

// The default highlight rule for an item that is selected or highlighted.
bool ItemHighlight(const vnItem& item, bool selected, int* extraWidth, wxColour* colour)
{
    // Selection takes precedence over the item's own highlight kind. When neither applies, the
    // outputs are left untouched.
    const int kind = selected ? kSelectionKind : item.highlightKind;
    if (kind == -1)
        return false;
    KindHighlight(kind, extraWidth, colour);
    return true;
}

template <class T> std::shared_ptr<T> Lock(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<T>(item.lock());
}

bool IsDrawn(const vnItem& item, const vnItem::ItemLookup& lookup)
{
    return item.IsShown(lookup, false);
}

bool MemberHighlight(const vnItemRef& item, int part, int* extraWidth, wxColour* colour)
{
    const auto group = Lock<vnMultiConstraintBase>(item);
    // Part 1 is member 0. A member that is not selected still follows the highlight kind of the
    // whole group, so highlighting the group shows on all its members.
    return group && ItemHighlight(*group, group->IsPartSet(part - 1), extraWidth, colour);
}

} // namespace

// The length of the direction is not uniform: a segment or vector gives its full extent from start
// to end, a line gives a unit vector. Callers that need a fixed step have to normalise it.
bool GetMarkFrame(const vnItem& item, s_point& anchor, s_vector& direction)
{
    const auto* line = dynamic_cast<const vnLine*>(&item);
    const SCGObject object = item.GetSCGObject();
    if (!line || !object)
        return false;
    switch (object->type_code()) {
    case gobject::kCodeSegment:
    case gobject::kCodeVector: {
        s_point start, end;
        if (!line->GetStartPoint(start) || !line->GetEndPoint(end))
            return false;
        anchor = Midpoint(start, end);
        direction = end - start;
        return true;
    }
    case gobject::kCodeLine:
    case 12: {
        if (!line->GetPosition(anchor))
            return false;
        // The numeric line's vector is perpendicular to the line, so its unit normal runs along
        // it.
        direction = s_vector::UnitNormal(line->GetNumericLine().GetVector());
        return true;
    }
    default:
        return false;
    }
}

// ---- Congruence ----

void vnCongruenceImage::DrawTics(vqDC* dc, vnZoom* zoom, const vnItem& item, const s_point& anchor,
                                 const s_vector& direction, int count) const
{
    if (count <= 0 || !dc || !zoom)
        return;
    count = Capped(count);
    const int w = ItemCharWidth(dc, zoom, item);
    // One character width in model units: it is both the step between tics and half the length of
    // a tic.
    const double s = DeviceValue(zoom->PixelLengthToModel(w));
    const Vec2 d = ToVec(direction), a = ToVec(anchor);
    const Vec2 u = s * Unit(d);
    const Vec2 n = s * UnitNormal(d);
    if (!IsFinite(a) || !IsFinite(u) || !IsFinite(n))
        return;
    // The division is between integers, so the row moves back by whole steps and one tic stays on
    // the anchor. Three tics stand at steps -1, 0 and 1; two stand at 0 and 1; four stand at -1,
    // 0, 1 and 2.
    Vec2 centre = a - double((count - 1) / 2) * u;
    for (int i = 0; i < count; ++i, centre = centre + u)
        DrawDeviceLine(*dc, ToDevice(*zoom, centre + n), ToDevice(*zoom, centre - n));
}

void vnCongruenceAnnotationImage::DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                                 vnItem::ItemLookup* lookup)
{
    const auto annotation = Lock<vnCongruenceAnnotation>(item);
    if (!annotation || !dc || !zoom || !lookup)
        return;
    ItemPenScope pen(dc, zoom, *annotation);
    const vnItemPtr marked = annotation->GetTarget().lock();
    s_point anchor;
    s_vector direction;
    // A mark goes with its line: when the line is gone, hidden or of a kind without a frame, no
    // tic and no icon is drawn.
    if (!marked || !IsDrawn(*marked, *lookup) || !GetMarkFrame(*marked, anchor, direction))
        return;
    const int count = annotation->displayProperties.GetTicCount(annotation->GetDisplayKind());
    DrawMarkupIcon(dc, item, zoom->ToPixel(anchor));
    DrawTics(dc, zoom, *annotation, anchor, direction, count);
}

bool vnCongruenceAnnotationImage::GetColour(const vnItemRef& item, int, int* extraWidth,
                                            wxColour* colour) const
{
    const auto annotation = Lock<vnCongruenceAnnotation>(item);
    return annotation && ItemHighlight(*annotation, annotation->IsSelected(), extraWidth, colour);
}

std::shared_ptr<vnItemTarget> vnCongruenceAnnotationImage::CreateTarget(const vnItemRef& item, const wxRect&,
                                                                        int part)
{
    if (!Lock<vnCongruenceAnnotation>(item))
        return nullptr;
    return std::make_shared<vnItemTarget>(item, part);
}

void vnCongruenceConstraintImage::DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                                 vnItem::ItemLookup* lookup)
{
    const auto group = Lock<vnCongruenceConstraint>(item);
    if (!group || !dc || !zoom || !lookup)
        return;
    ItemPenScope pen(dc, zoom, *group);
    SCGObjectList members;
    group->GetObjects(members, false);
    int part = 0;
    for (const SCGObject& member : members) {
        // Member k is part k whether it is drawn or not.
        dc->GetRecorder().SetTarget(++part);
        // The group holds engine objects, so each has to be traced back to its item, which may not
        // exist.
        const vnItemPtr marked = lookup->FindItem(member).lock();
        s_point anchor;
        s_vector direction;
        if (!marked || !IsDrawn(*marked, *lookup) || !GetMarkFrame(*marked, anchor, direction))
            continue;
        // The number of tics is the group's order, whereas an annotation takes it from its display
        // properties.
        DrawTics(dc, zoom, *group, anchor, direction, group->order);
        DrawMarkupIcon(dc, item, zoom->ToPixel(anchor));
    }
}

bool vnCongruenceConstraintImage::GetColour(const vnItemRef& item, int part, int* extraWidth,
                                            wxColour* colour) const
{
    return MemberHighlight(item, part, extraWidth, colour);
}

std::shared_ptr<vnItemTarget> vnCongruenceConstraintImage::CreateTarget(const vnItemRef& item, const wxRect&,
                                                                        int part)
{
    // An item that has expired or is of another class gets no target.
    if (!Lock<vnCongruenceConstraint>(item))
        return nullptr;
    return std::make_shared<vnCongruenceConstraintItemTarget>(item, part);
}

// ---- Parallels ----

void vnParallelImage::DrawArrows(vqDC* dc, vnZoom* zoom, const vnItem& owner, const s_point& anchor,
                                 const s_vector& direction, int count) const
{
    if (count <= 0 || !dc || !zoom)
        return;
    count = Capped(count);
    // Two characters serve as both the head's size and the step, so successive heads follow one
    // another closely.
    const int L = 2 * ItemCharWidth(dc, zoom, owner);
    const double step = DeviceValue(zoom->PixelLengthToModel(L));
    const Vec2 d = ToVec(direction);
    const Vec2 u = step * Unit(d);
    // The heads are drawn by a device call, so their direction is converted and made a unit vector
    // in device space.
    const Vec2 head = Unit(ToDeviceVector(*zoom, d));
    Vec2 position = ToVec(anchor);
    // A head without a direction cannot be drawn, so a zero length is refused along with values
    // that are not finite.
    if (!IsFinite(position) || !IsFinite(u) || !IsFinite(head) || Length(head) == 0)
        return;
    // Unlike the tics, the row is not centred: it starts at the anchor and runs forward, so three
    // heads stand at steps 0, 1 and 2.
    for (int i = 0; i < count; ++i, position = position + u)
        dc->DrawArrowHead(ToPoint(ToDevice(*zoom, position)), ToVector(head), kArrowHalfAngle, L,
                          vqDC::kArrowOpen);
}

void vnParallelImage::DrawLineArrows(vqDC* dc, vnZoom* zoom, const vnItem& owner, const vnItemRef& marked,
                                     int count, s_vector& reference, vnItem::ItemLookup* lookup) const
{
    const vnItemPtr line = marked.lock();
    // Returning here leaves the reference as it was, so a hidden line has no say in which way the
    // others point.
    if (!line || !lookup || !IsDrawn(*line, *lookup))
        return;
    s_point anchor;
    s_vector direction;
    if (!GetMarkFrame(*line, anchor, direction))
        return;
    const double agreement = DeviceValue(s_vector::Dot(direction, reference));
    // Turns the line round when it runs against the reference. The first line meets a zero
    // reference, so (4, 0) is kept and becomes the reference; a second of (-3, 0) gives a dot
    // product of -12 and is drawn as (3, 0). Products within the tolerance of zero leave the
    // direction alone.
    if (!(std::fabs(agreement) < kAgreementTolerance) && agreement < 0)
        direction = -direction;
    // A line of almost no length does not replace the reference, so the next one is still compared
    // with a usable direction.
    if (!(DeviceValue(direction.Length()) < kAgreementTolerance))
        reference = direction;
    DrawArrows(dc, zoom, owner, anchor, direction, count);
}

void vnParallelAnnotationImage::DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                               vnItem::ItemLookup* lookup)
{
    const auto annotation = Lock<vnParallelAnnotation>(item);
    if (!annotation || !dc || !zoom)
        return;
    ItemPenScope pen(dc, zoom, *annotation);
    // With a zero reference the single line is never reversed, and its arrows follow its own
    // direction.
    s_vector reference(0, 0);
    const int count = annotation->displayProperties.GetTicCount(annotation->GetDisplayKind());
    DrawLineArrows(dc, zoom, *annotation, annotation->GetTarget(), count, reference, lookup);
}

bool vnParallelAnnotationImage::GetColour(const vnItemRef& item, int, int* extraWidth, wxColour* colour) const
{
    const auto annotation = Lock<vnParallelAnnotation>(item);
    return annotation && ItemHighlight(*annotation, annotation->IsSelected(), extraWidth, colour);
}

std::shared_ptr<vnItemTarget> vnParallelAnnotationImage::CreateTarget(const vnItemRef& item, const wxRect&,
                                                                      int part)
{
    if (!Lock<vnParallelAnnotation>(item))
        return nullptr;
    return std::make_shared<vnItemTarget>(item, part);
}

void vnParallelConstraintImage::DrawWithLookup(vqDC* dc, vnZoom* zoom, const vnItemRef& item,
                                               vnItem::ItemLookup* lookup)
{
    const auto group = Lock<vnParallelConstraint>(item);
    if (!group || !dc || !zoom || !lookup)
        return;
    ItemPenScope pen(dc, zoom, *group);
    SCGObjectList members;
    group->GetObjects(members, false);
    // Lives outside the loop so that it carries from one member to the next; reset for each
    // member, the arrows would point whichever way each line happens to run.
    s_vector reference(0, 0);
    int part = 0;
    for (const SCGObject& member : members) {
        // The part advances before the member is looked up, so members that are not drawn keep
        // their number and part - 1 stays a valid index into the group.
        dc->GetRecorder().SetTarget(++part);
        DrawLineArrows(dc, zoom, *group, lookup->FindItem(member), group->order, reference, lookup);
    }
}

bool vnParallelConstraintImage::GetColour(const vnItemRef& item, int part, int* extraWidth,
                                          wxColour* colour) const
{
    return MemberHighlight(item, part, extraWidth, colour);
}

std::shared_ptr<vnItemTarget> vnParallelConstraintImage::CreateTarget(const vnItemRef& item, const wxRect&,
                                                                      int part)
{
    if (!Lock<vnParallelConstraint>(item))
        return nullptr;
    return std::make_shared<vnParallelConstraintItemTarget>(item, part);
}

// ---- Member targets ----

bool vnGroupMemberTarget::IsSelected() const
{
    const auto group = Lock<vnMultiConstraintBase>(item);
    // Reads the state from the group and keeps none here, so targets made for the same member
    // agree. When the group is gone the answer is false.
    return group && group->IsPartSet(part - 1);
}

void vnGroupMemberTarget::SetSelected(bool selected)
{
    // Changes the one member this target stands for and leaves the rest of the group's selection
    // as it is; with the group gone it does nothing.
    if (const auto group = Lock<vnMultiConstraintBase>(item))
        group->SetPartSet(part - 1, selected);
}
