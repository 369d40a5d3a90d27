/*
 * Converts between a placement stored relative to an item's parents and a point in the figure.
 * ComputePosition goes from placement to point and StorePosition goes back, so the two must stay
 * inverses of each other in each kind. A drag runs both: compute, add the movement, store. The
 * two-point kinds share one frame calculation and differ in how GetEndPoint finds the ends.
 * Missing parents give the origin when computing and leave the placement untouched when storing.
 */
#include "doc/items/vnAttachedItemBehavior.h"

#include <cmath>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "geom/numeric_primitives.h"
#include "geom/transform.h"

namespace {

constexpr int kCodeCircle = 5;

bool IsFinite(const SCReal& value)
{
    return value.IsFinite() && std::isfinite(value.x);
}

bool IsFiniteVector(const s_vector& v)
{
    return IsFinite(v.x) && IsFinite(v.y);
}

// v scaled to unit length; left as it is when shorter than 1e-12.
s_vector UnitOrSame(const s_vector& v)
{
    const SCReal length = v.Length();
    if (!(length > SCReal(1e-12)))
        return v;
    return s_vector(v.x / length, v.y / length);
}

// Locks the item's weak reference. The result is empty for a bad index or a gone parent, and
// otherwise keeps the parent alive while the caller holds it.
vnItemPtr Parent(const vnAttachedItem& item, int index)
{
    return item.GetParentItem(index).lock();
}

// The returned pointer does not own the parent; holder does, so it must outlive each use of the
// pointer. A gone parent and a parent of another type both give null.
template <class T> const T* ParentAs(const vnAttachedItem& item, int index, vnItemPtr& holder)
{
    holder = Parent(item, index);
    return dynamic_cast<const T*>(holder.get());
}

// m is the midpoint of the ends, u the direction from end 0 to end 1, and n is u turned by a
// quarter. Ends (0, 0) and (4, 0) give m (2, 0), u (1, 0) and n (0, 1).
struct TwoPointFrame
{
    s_point m;
    s_vector u;
    s_vector n;
};

// GetEndPoint is virtual, so the derived kinds supply their own ends here. On false the frame has
// not been filled in and must not be used.
bool ComputeFrame(const vnTwoPointAttachment& behavior, const vnAttachedItem& item, TwoPointFrame& frame)
{
    s_point a;
    s_point b;
    if (!behavior.GetEndPoint(item, a, 0) || !behavior.GetEndPoint(item, b, 1))
        return false;
    frame.m = (a + b) * SCReal(0.5);
    frame.u = UnitOrSame(b - a);
    frame.n = s_vector(-frame.u.y, frame.u.x);
    return true;
}

// Half the box's extent measured along the frame's normal, (W |n.x| + H |n.y|) / 2;
// 0 for the degenerate frame, whose normal is zero.
SCReal BoxClearance(const TwoPointFrame& frame, const s_vector& extent)
{
    // An extent of (4, 2) gives w (2, 1): with normal (0, 1) the clearance is 1, and with normal
    // (0.6, 0.8) it is 1.2 + 0.8 = 2.
    const s_vector w = extent * SCReal(0.5);
    return Fabs(frame.n.x) * w.x + Fabs(frame.n.y) * w.y;
}

} // namespace

// ---- vnAttachedItemBehavior ----

void vnAttachedItemBehavior::DragBy(const vnAttachedItem& item, const s_vector& delta)
{
    if (!IsFiniteVector(delta))
        return;
    s_point p;
    // Both calls pass 0, so any clearance added here is taken off again by StorePosition and the
    // drag moves the item by delta alone.
    ComputePosition(p, item, 0);
    p += delta;
    StorePosition(item, p, 0);
}

void vnAttachedItemBehavior::OnDragEnd(const vnAttachedItem&) {}

void vnAttachedItemBehavior::FinishPlacement() {}

// The axis-coordinate kinds keep this empty version: their coordinates are multiples of the
// parent's axes, so they follow its size without scaling.
void vnAttachedItemBehavior::Scale(const SCReal&) {}

void vnAttachedItemBehavior::Assign(const std::shared_ptr<vnAttachedItemBehavior>&) {}

// ---- vnTwoPointAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnTwoPointAttachment::Clone() const
{
    return std::make_shared<vnTwoPointAttachment>(*this);
}

void vnTwoPointAttachment::DragBy(const vnAttachedItem& item, const s_vector& delta)
{
    // The flag is cleared after the base drag, so the first step still computes from a distance
    // clamped to zero. Later steps may then carry a negative distance until the drag ends.
    vnAttachedItemBehavior::DragBy(item, delta);
    dragEnded = false;
}

void vnTwoPointAttachment::OnDragEnd(const vnAttachedItem&)
{
    // Only sets the flag; a negative distance is corrected by the next ComputePosition.
    dragEnded = true;
}

bool vnTwoPointAttachment::GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const
{
    vnItemPtr holder;
    const vnPoint* end = ParentAs<vnPoint>(item, index, holder);
    if (end == nullptr)
        return false;
    point = end->GetPosition();
    return true;
}

// With ends (0, 0) and (4, 0), along 1, distance 3 and no clearance, the result is (3, 3), or (3,
// -3) on the other side. The call can also change the stored distance, so it is not a pure read.
void vnTwoPointAttachment::ComputePosition(s_point& position, const vnAttachedItem& item,
                                           int withoutClearance)
{
    position = s_point();
    TwoPointFrame frame;
    if (!ComputeFrame(*this, item, frame))
        return;
    SCReal clearance = 0;
    // Pushes the box's centre out by its half extent plus the margin, so distance counts from the
    // near edge of the box and not from its centre.
    if (withoutClearance == 0 && item.GetAttachMode() != vnAttachedItem::kConstantDistance)
        clearance = BoxClearance(frame, item.GetBoxExtent()) + margin;
    // After a drag, a box left overlapping the line is pushed back until only the clearance
    // separates them. The clamped value is stored, not just used for this result.
    if (dragEnded && distance < SCReal(0))
        distance = 0;
    SCReal side = distance + clearance;
    if (!positiveSide)
        side = -side;
    position = frame.m + frame.n * side + frame.u * along;
}

// For ends (0, 0) and (4, 0) and position (3, -3), d is (1, -3) and h is -3. The side becomes
// negative and h becomes 3; a clearance of 1 leaves distance 2, and along is 1.
void vnTwoPointAttachment::StorePosition(const vnAttachedItem& item, const s_point& position,
                                         int withoutClearance)
{
    TwoPointFrame frame;
    if (!ComputeFrame(*this, item, frame))
        return;
    const s_vector d = position - frame.m;
    SCReal h = s_vector::Dot(d, frame.n);
    // A position exactly on the line counts as the positive side.
    const bool newSide = !(h < SCReal(0));
    if (!newSide)
        h = -h;
    SCReal clearance = 0;
    if (withoutClearance == 0 && item.GetAttachMode() != vnAttachedItem::kConstantDistance)
        clearance = BoxClearance(frame, item.GetBoxExtent()) + margin;
    // Becomes negative when the position is nearer to the line than the clearance. It is kept that
    // way so the item can follow a drag across the line.
    const SCReal newDistance = h - clearance;
    const SCReal newAlong = s_vector::Dot(d, frame.u);
    if (!IsFinite(newDistance) || !IsFinite(newAlong))
        return;
    // The three fields describe one position together, so none is written until both numbers have
    // passed the check.
    positiveSide = newSide;
    distance = newDistance;
    along = newAlong;
}

void vnTwoPointAttachment::Scale(const SCReal& factor)
{
    distance = distance * factor;
    along = along * factor;
    margin = margin * factor;
}

// The cast also accepts the point-line and line-line kinds, so placements pass between them. The
// margin and the drag flag stay this behaviour's own.
void vnTwoPointAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    if (const auto* source = dynamic_cast<const vnTwoPointAttachment*>(other.get())) {
        positiveSide = source->positiveSide;
        distance = source->distance;
        along = source->along;
    }
}

// ---- vnPointLineAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnPointLineAttachment::Clone() const
{
    return std::make_shared<vnPointLineAttachment>(*this);
}

// The parents may come in either order. For a point (1, 3) and the x axis as line, the ends are
// (1, 3) and (1, 0).
bool vnPointLineAttachment::GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const
{
    const vnItemPtr parent = Parent(item, index);
    if (dynamic_cast<const vnPoint*>(parent.get()) != nullptr) {
        point = parent->GetPosition();
        return true;
    }
    const auto* line = dynamic_cast<const vnLine*>(parent.get());
    if (line == nullptr || line->GetSCGObject().Get() == nullptr)
        return false;
    vnItemPtr holder;
    // (index + 1) % 2 turns 0 into 1 and 1 into 0, which picks the other parent.
    const vnPoint* other = ParentAs<vnPoint>(item, (index + 1) % 2, holder);
    if (other == nullptr)
        return false;
    point = foot_of_perpendicular(line->GetNumericLine(), other->GetPosition());
    return true;
}

// ---- vnLineLineAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnLineLineAttachment::Clone() const
{
    return std::make_shared<vnLineLineAttachment>(*this);
}

bool vnLineLineAttachment::GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const
{
    vnItemPtr holder;
    vnItemPtr otherHolder;
    const vnLine* line = ParentAs<vnLine>(item, index, holder);
    const vnLine* other = ParentAs<vnLine>(item, (index + 1) % 2, otherHolder);
    s_point p;
    s_point q;
    if (line == nullptr || other == nullptr || !line->GetPosition(p) || !other->GetPosition(q))
        return false;
    // The midpoint is the same for both indexes, so both feet start from one point. Positions (0,
    // 0) and (2, 4) give (1, 2), whose foot on the x axis is (1, 0).
    const s_point m = Midpoint(p, q);
    // A line without an engine object uses the midpoint itself as its end.
    point = line->GetSCGObject().Get() != nullptr ? foot_of_perpendicular(line->GetNumericLine(), m) : m;
    return true;
}

// ---- vnThreePointAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnThreePointAttachment::Clone() const
{
    return std::make_shared<vnThreePointAttachment>(*this);
}

// With centre (1, 1), radius 2, first 1.5 and second 0, the result is (4, 1). If the radius grows
// to 4 the item moves to (7, 1), keeping its proportion to the circle.
void vnThreePointAttachment::ComputePosition(s_point& position, const vnAttachedItem& item, int)
{
    position = s_point();
    const vnItemPtr parent = Parent(item, 0);
    s_point c;
    s_vector a1;
    s_vector a2;
    if (parent && parent->GetAxes(c, a1, a2))
        position = c + a1 * first + a2 * second;
}

// Projects onto each axis separately, which undoes ComputePosition for perpendicular axes such as
// those of vnCircle.
void vnThreePointAttachment::StorePosition(const vnAttachedItem& item, const s_point& position, int)
{
    const vnItemPtr parent = Parent(item, 0);
    s_point c;
    s_vector a1;
    s_vector a2;
    if (!parent || !parent->GetAxes(c, a1, a2))
        return;
    const s_vector d = position - c;
    const SCReal l1 = s_vector::Dot(a1, a1);
    const SCReal l2 = s_vector::Dot(a2, a2);
    // l1 and l2 are squared lengths, so an axis shorter than 1e-4 gets coordinate 0 instead of a
    // division by almost nothing.
    const SCReal newFirst = l1 < SCReal(1e-8) ? SCReal(0) : s_vector::Dot(d, a1) / l1;
    const SCReal newSecond = l2 < SCReal(1e-8) ? SCReal(0) : s_vector::Dot(d, a2) / l2;
    if (!IsFinite(newFirst) || !IsFinite(newSecond))
        return;
    first = newFirst;
    second = newSecond;
}

void vnThreePointAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    if (const auto* source = dynamic_cast<const vnThreePointAttachment*>(other.get())) {
        first = source->first;
        second = source->second;
    }
}

// ---- vnCircleCenterRadiusAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnCircleCenterRadiusAttachment::Clone() const
{
    return std::make_shared<vnCircleCenterRadiusAttachment>(*this);
}

// Each call halves again, so it belongs once after a placement: coordinates (1, 0), on the circle,
// become (0.5, 0).
void vnCircleCenterRadiusAttachment::FinishPlacement()
{
    first = first * SCReal(0.5);
    second = second * SCReal(0.5);
}

// Both ends come from parent 0, unlike the two-point kinds, where each index names its own parent.
bool vnCircleCenterRadiusAttachment::GetEndPoint(const vnAttachedItem& item, s_point& point, int index) const
{
    vnItemPtr holder;
    const vnCircle* circle = ParentAs<vnCircle>(item, 0, holder);
    if (circle == nullptr || index < 0 || index > 1)
        return false;
    point = index == 0 ? circle->GetFirstDefiningPoint() : circle->GetSecondDefiningPoint();
    return true;
}

// ---- vnCircleAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnCircleAttachment::Clone() const
{
    return std::make_shared<vnCircleAttachment>(*this);
}

// Starts at the circle's rightmost point, turns it by angle about the centre and adds the offset,
// which is not turned. Centre (1, 1), radius 2, angle 0 and offset (0.5, 0) give (3.5, 1).
void vnCircleAttachment::ComputePosition(s_point& position, const vnAttachedItem& item, int)
{
    position = s_point();
    vnItemPtr holder;
    const vnCircle* circle = ParentAs<vnCircle>(item, 0, holder);
    if (circle == nullptr)
        return;
    const s_point c = circle->GetFirstDefiningPoint();
    const SCReal r = (circle->GetSecondDefiningPoint() - c).Length();
    const s_point start(c.x + r, c.y);
    position = transform::ApplyToPoint(transform::RotationAbout(angle, c), start) + offset;
}

// Splits the position into the parameter of the nearest circle point, kept as the angle, and the
// remaining vector, kept as the offset.
void vnCircleAttachment::StorePosition(const vnAttachedItem& item, const s_point& position, int)
{
    const SCGObject object = item.GetAttachedObject(0);
    if (object.Get() == nullptr || object->type_code() != kCodeCircle)
        return;
    SCReal parameter = 0;
    const s_point onCircle = object->nearest_point(position, parameter);
    const s_vector newOffset = position - onCircle;
    if (!IsFinite(parameter) || !IsFiniteVector(newOffset))
        return;
    angle = parameter;
    offset = newOffset;
}

// The angle is no length and stays as it is.
void vnCircleAttachment::Scale(const SCReal& factor)
{
    offset *= factor;
}

void vnCircleAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    if (const auto* source = dynamic_cast<const vnCircleAttachment*>(other.get())) {
        offset = source->offset;
        angle = source->angle;
    }
}

// ---- vnPointAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnPointAttachment::Clone() const
{
    return std::make_shared<vnPointAttachment>(*this);
}

void vnPointAttachment::ComputePosition(s_point& position, const vnAttachedItem& item, int)
{
    position = s_point();
    const vnItemPtr parent = Parent(item, 0);
    if (parent)
        position = parent->GetPosition() + offset;
}

void vnPointAttachment::StorePosition(const vnAttachedItem& item, const s_point& position, int)
{
    const vnItemPtr parent = Parent(item, 0);
    if (!parent)
        return;
    const s_vector newOffset = position - parent->GetPosition();
    if (IsFiniteVector(newOffset))
        offset = newOffset;
}

void vnPointAttachment::Scale(const SCReal& factor)
{
    offset *= factor;
}

void vnPointAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    if (const auto* source = dynamic_cast<const vnPointAttachment*>(other.get()))
        offset = source->offset;
}

// ---- vnPointProportionalAttachment ----

std::shared_ptr<vnAttachedItemBehavior> vnPointProportionalAttachment::Clone() const
{
    return std::make_shared<vnPointProportionalAttachment>(*this);
}

// The reference direction runs from points[0] to points[3] of secondFrame. When the angle from it
// to points[1] exceeds pi, the stored angle is applied with the opposite sign.
void vnPointProportionalAttachment::ComputePosition(s_point& position, const vnAttachedItem& item, int)
{
    const s_point* f = secondFrame.points;
    const s_vector u = UnitOrSame(f[3] - f[0]);
    SCReal a = angle;
    if (AngleBetween(u, f[1] - f[0]) > SCReal(SCReal::kPi))
        a = -a;
    const s_point origin = item.GetPosition();
    const s_vector d = transform::ApplyToVector(transform::Rotation(a), u);
    // The default replaces a zero distance one time. The flag is cleared only when that happens,
    // so a distance of zero stored afterwards stays zero.
    if (firstUse && distance == SCReal(0)) {
        distance = defaultDistance;
        firstUse = false;
    }
    position = origin + d * distance;
}

void vnPointProportionalAttachment::StorePosition(const vnAttachedItem& item, const s_point& position, int)
{
    const s_point* f = secondFrame.points;
    const s_vector u = UnitOrSame(f[3] - f[0]);
    const s_vector d = position - item.GetPosition();
    SCReal newAngle = AngleBetween(u, d);
    // Must use the same test as ComputePosition; otherwise a stored position would come back
    // mirrored about the reference direction.
    if (AngleBetween(u, f[1] - f[0]) > SCReal(SCReal::kPi))
        newAngle = -newAngle;
    const SCReal newDistance = d.Length();
    if (!IsFinite(newAngle) || !IsFinite(newDistance))
        return;
    angle = newAngle;
    distance = newDistance;
}

void vnPointProportionalAttachment::Scale(const SCReal& factor)
{
    distance = distance * factor;
}

// Copies the placement only; the frame records and the default distance remain this behaviour's
// own.
void vnPointProportionalAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    if (const auto* source = dynamic_cast<const vnPointProportionalAttachment*>(other.get())) {
        angle = source->angle;
        distance = source->distance;
    }
}
