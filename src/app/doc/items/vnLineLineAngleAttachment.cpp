/*
 * Converts between a mark's position and its polar form inside an angle: a radius from the vertex
 * and an angular offset from the bisector or another base direction. ComputeGeometry rebuilds
 * vertex, arms and base direction from the parent items on each call. ComputePosition turns the
 * stored radius and offset into a point, and StorePosition does the inverse. Both use Clearance
 * and IsForward, so a change in how one applies them must be matched in the other.
 * vnLineAngleAttachment supplies its own geometry, with a horizontal as the second line.
 */
#include "doc/items/vnLineLineAngleAttachment.h"

#include <cmath>
#include <utility>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnLine.h"

namespace {

// Added when placing and subtracted when storing, so it cancels out of a round trip.
constexpr double kLeftOutClearance = 0.0001;

bool IsFinite(const SCReal& value)
{
    // The double is tested as well as SCReal's own state, so that an infinite or NaN x cannot get
    // into the stored placement.
    return value.IsFinite() && std::isfinite(value.x);
}

s_vector Rot(const SCReal& angle)
{
    return s_vector(Cos(angle), Sin(angle));
}

} // namespace

bool ComputeAngleGeometry(const vnItemRef& first, const vnItemRef& second, const vqAngleQuadrant& quadrant,
                          bool arcFlag, AngleGeometry& out)
{
    // The locked pointers keep both items alive while the raw line pointers below are in use.
    const vnItemPtr firstItem = first.lock();
    const vnItemPtr secondItem = second.lock();
    const auto* firstLine = dynamic_cast<const vnLine*>(firstItem.get());
    const auto* secondLine = dynamic_cast<const vnLine*>(secondItem.get());
    if (firstLine == nullptr || secondLine == nullptr)
        return false;
    out.firstLine = firstLine->GetNumericLine();
    out.secondLine = secondLine->GetNumericLine();
    quadrant.GetOrderedSideDirections(out.firstLine, out.secondLine, out.firstArm, out.secondArm);
    const s_vector& a = out.firstArm;
    const s_vector& b = out.secondArm;
    // For an acute or right angle the sum of the arms points along the bisector. For an obtuse one
    // the sum shrinks, down to zero for opposite arms, so b - a turned by -90 degrees is used: a =
    // (1, 0) and b = (-1, 0) give (0, 2), straight up.
    s_vector bisector = s_vector::Dot(b, a) >= SCReal(0) ? a + b : s_vector(b.y - a.y, a.x - b.x);
    // Without the flag the rest of the full turn is marked, whose middle lies opposite. The
    // bisector has to be computed before the swap, because a and b are references to the two arms
    // being swapped.
    if (!arcFlag) {
        std::swap(out.firstArm, out.secondArm);
        bisector = -bisector;
    }
    out.bisectorAngle = NormalizeAngleSigned(s_vector::Angle(bisector));
    // The vertex comes last, so on a false result the other fields may already be filled; callers
    // must go by the return value.
    return firstLine->GetCommonPoint(*secondLine, out.vertex);
}

// The rounded box is cut by a ray from its centre. With half extents (3, 4) and margin 1, a ray at
// 0 degrees leaves through the side at 4, one at 90 degrees through the top at 5, and one through
// the corner (3, 4) at 5 + 1 = 6.
SCReal AngleBoxClearance(const AngleGeometry& geometry, const s_vector& extent, const SCReal& angleOffset,
                         const SCReal& margin)
{
    const s_vector w = extent * SCReal(0.5);
    const SCReal a1 = s_vector::Angle(s_vector(w.x, w.y + margin));
    const SCReal a2 = s_vector::Angle(s_vector(w.x + margin, w.y));
    // The box is symmetric, so the direction is folded into the first quadrant: 150 degrees
    // becomes 30. The offset is added even where IsForward is false; in vnLineAngleAttachment that
    // happens only with a base of 0 or pi, where adding and subtracting give mirrored directions
    // and the same clearance.
    SCReal phi = Fabs(NormalizeAngleSigned(angleOffset + geometry.bisectorAngle));
    if (phi > SCReal(SCReal::kHalfPi))
        phi = SCReal(SCReal::kPi) - phi;
    // Between a2 and a1 the ray leaves through the rounded corner, a circle of radius margin
    // around w. p is the distance of that circle's centre from the ray, and the root adds the half
    // chord up to the far intersection.
    if (IsAngleBetween(phi, a1, a2, 1e-8)) {
        const SCReal delta = Fabs(NormalizeAngleSigned(s_vector::Angle(w) - phi));
        const SCReal length = w.Length();
        const SCReal p = length * Sin(delta);
        const SCReal rest = margin * margin - p * p;
        return rest > SCReal(0) ? length * Cos(delta) + Sqrt(rest) : length * Cos(delta);
    }
    const s_vector h(w.x + margin, w.y + margin);
    if (!(h.x > SCReal(1e-8)) || !(h.y > SCReal(1e-8)))
        return 0;
    const s_vector d = Rot(geometry.bisectorAngle + angleOffset);
    // The ray meets the side edge if it gets there in less than the distance to the outer corner;
    // otherwise it meets the top or bottom edge. Near-zero components are excluded before
    // dividing.
    if (!(Fabs(d.x) < SCReal(1e-8)) && h.x / Fabs(d.x) < h.Length())
        return h.x / Fabs(d.x);
    if (!(Fabs(d.y) < SCReal(1e-8)))
        return h.y / Fabs(d.y);
    return 0;
}

// ---- vnLineLineAngleAttachment ----

vnLineLineAngleAttachment::vnLineLineAngleAttachment(const vqAngleQuadrant& quadrant_) : quadrant(quadrant_)
{
}

std::shared_ptr<vnAttachedItemBehavior> vnLineLineAngleAttachment::Clone() const
{
    return std::make_shared<vnLineLineAngleAttachment>(*this);
}

// While dragEnded is false, ComputePosition leaves a negative radius alone, so the mark can follow
// the drag past the vertex side of the arc; the first placement after OnDragEnd raises it to 0.
void vnLineLineAngleAttachment::DragBy(const vnAttachedItem& item, const s_vector& delta)
{
    vnAttachedItemBehavior::DragBy(item, delta);
    dragEnded = false;
}

void vnLineLineAngleAttachment::OnDragEnd(const vnAttachedItem&)
{
    dragEnded = true;
}

bool vnLineLineAngleAttachment::ComputeGeometry(const vnAttachedItem& item, AngleGeometry& out) const
{
    return ComputeAngleGeometry(item.GetParentItem(0), item.GetParentItem(1), quadrant, arcFlag, out);
}

bool vnLineLineAngleAttachment::IsForward(const AngleGeometry&) const
{
    return true;
}

SCReal vnLineLineAngleAttachment::Clearance(const vnAttachedItem& item, const AngleGeometry& geometry,
                                            const SCReal& offset, int withoutClearance) const
{
    if (withoutClearance == 0 && item.GetAttachMode() != vnAttachedItem::kConstantDistance)
        return AngleBoxClearance(geometry, item.GetBoxExtent(), offset, margin);
    return kLeftOutClearance;
}

// Without a geometry the position stays a default point. The call can also change the attachment,
// since a negative radius is reset here once no drag is running.
void vnLineLineAngleAttachment::ComputePosition(s_point& position, const vnAttachedItem& item,
                                                int withoutClearance)
{
    position = s_point();
    AngleGeometry g;
    if (!ComputeGeometry(item, g))
        return;
    const SCReal t = Clearance(item, g, angleOffset, withoutClearance);
    if (dragEnded && radius < SCReal(0))
        radius = 0;
    const SCReal direction = IsForward(g) ? g.bisectorAngle + angleOffset : g.bisectorAngle - angleOffset;
    const SCReal length = radius + t + (UsesExtraRadius() ? extraRadius : SCReal(0));
    position = g.vertex + Rot(direction) * length;
}

// Inverse of ComputePosition. The clearance is taken at the new offset, not the stored one,
// because the next placement will use the new one. At distance 12 with clearance 2 the radius
// becomes 10, and placing gives 10 + 2 = 12 again.
void vnLineLineAngleAttachment::StorePosition(const vnAttachedItem& item, const s_point& position,
                                              int withoutClearance)
{
    AngleGeometry g;
    if (!ComputeGeometry(item, g))
        return;
    const s_vector d = position - g.vertex;
    const SCReal length = d.Length();
    const SCReal offset = IsForward(g) ? NormalizeAngleSigned(s_vector::Angle(d) - g.bisectorAngle)
                                       : NormalizeAngleSigned(g.bisectorAngle - s_vector::Angle(d));
    SCReal t = Clearance(item, g, offset, withoutClearance);
    // Closer to the vertex than the fixed clearance, subtracting it would make the radius
    // negative, so the whole distance is kept as radius.
    if ((withoutClearance != 0 || item.GetAttachMode() == vnAttachedItem::kConstantDistance) &&
        length < SCReal(kLeftOutClearance))
        t = 0;
    const SCReal newRadius = length - t;
    // Both values are checked before anything is written, so a failed store leaves the old
    // placement whole.
    if (!IsFinite(newRadius) || !IsFinite(offset))
        return;
    // The measured distance already includes any extra radius; keeping it would count it twice at
    // the next placement.
    if (UsesExtraRadius())
        extraRadius = 0;
    radius = newRadius;
    angleOffset = offset;
}

void vnLineLineAngleAttachment::Scale(const SCReal& factor)
{
    radius = radius * factor;
    margin = margin * factor;
}

// Null or another kind of behaviour changes nothing. Margin, extraRadius and the drag state are
// not taken over.
void vnLineLineAngleAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    if (const auto* source = dynamic_cast<const vnLineLineAngleAttachment*>(other.get())) {
        angleOffset = source->angleOffset;
        radius = source->radius;
        quadrant = source->quadrant;
    }
}

void vnLineLineAngleAttachment::SetQuadrant(const AngleGeometry& geometry, const vqAngleQuadrant& newQuadrant,
                                            bool turnOffset)
{
    if (turnOffset) {
        // Both base angles must be read before quadrant is replaced. If the base goes from 30 to
        // 120 degrees, an offset of 10 becomes -80, and the direction is still 40.
        const SCReal turn = newQuadrant.GetBaseAngle(geometry.firstLine, geometry.secondLine) -
                            quadrant.GetBaseAngle(geometry.firstLine, geometry.secondLine);
        angleOffset = angleOffset - turn;
    }
    quadrant = newQuadrant;
}

// ---- vnLineAngleAttachment ----

vnLineAngleAttachment::vnLineAngleAttachment(int angleMode_)
    : vnLineLineAngleAttachment(vqAngleQuadrant(true, true)), angleMode(angleMode_)
{
}

std::shared_ptr<vnAttachedItemBehavior> vnLineAngleAttachment::Clone() const
{
    return std::make_shared<vnLineAngleAttachment>(*this);
}

// The vertex lies vertexOffset along the line from the parent's position, or is a default point if
// the parent has none. Only a missing parent makes this fail.
bool vnLineAngleAttachment::ComputeGeometry(const vnAttachedItem& item, AngleGeometry& out) const
{
    const vnItemPtr parent = item.GetParentItem(0).lock();
    if (!parent)
        return false;
    const s_line line = parent->GetSCGObject().GetNumericLine();
    out.firstLine = line;
    out.vertex = s_point();
    s_point p;
    if (parent->GetPosition(p))
        out.vertex = p + LineDirection(line) * vertexOffset;
    out.secondLine = s_line(s_vector(0, 1), out.vertex);
    if (arcFlag) {
        out.firstArm = LineDirection(out.secondLine);
        out.secondArm = LineDirection(out.firstLine);
    } else {
        out.firstArm = LineDirection(out.firstLine);
        out.secondArm = LineDirection(out.secondLine);
    }
    if (angleMode == 0)
        out.bisectorAngle =
            s_vector::Angle(out.firstArm) + AngleBetween(out.firstArm, out.secondArm) * SCReal(0.5);
    else
        out.bisectorAngle = LineDirection(out.firstLine).x >= SCReal(0) ? SCReal(0) : SCReal(SCReal::kPi);
    return true;
}

// In mode 1 a positive offset turns from the horizontal towards the line. Direction (1, -1) has
// base 0 and runs below it, so the offset is subtracted; (-1, -1) has base pi and it is added.
bool vnLineAngleAttachment::IsForward(const AngleGeometry& geometry) const
{
    if (angleMode != 1)
        return true;
    const s_vector d = LineDirection(geometry.firstLine);
    const bool xNegative = d.x < SCReal(0);
    const bool yNegative = d.y < SCReal(0);
    return xNegative == yNegative;
}

void vnLineAngleAttachment::Scale(const SCReal& factor)
{
    vertexOffset = vertexOffset * factor;
    vnLineLineAngleAttachment::Scale(factor);
}

void vnLineAngleAttachment::Assign(const std::shared_ptr<vnAttachedItemBehavior>& other)
{
    vnLineLineAngleAttachment::Assign(other);
    if (const auto* source = dynamic_cast<const vnLineAngleAttachment*>(other.get())) {
        arcFlag = source->arcFlag;
        vertexOffset = source->vertexOffset;
    }
}

void vnLineAngleAttachment::MoveVertex(const vnAttachedItem& item, const s_vector& delta)
{
    const vnItemPtr parent = item.GetParentItem(0).lock();
    if (!parent)
        return;
    const SCReal along = s_vector::Dot(delta, LineDirection(parent->GetSCGObject().GetNumericLine()));
    if (IsFinite(along))
        vertexOffset = vertexOffset + along;
}
