/*
 * Answers geometric questions about a circle by reading its two defining parts from the engine
 * object at each call, so nothing numeric is cached and the answers follow the figure. The
 * position and the axes are both derived from the centre and the circle point, and are refused
 * when either is missing.
 */
#include "doc/items/vnCircle.h"

#include "doc/items/vnItemVisitor.h"

namespace {

constexpr int kCodeCircle = 5;
constexpr int kCodePoint = 6;

bool IsPointObject(const gobject* object)
{
    return object != nullptr && object->type_code() == kCodePoint;
}

} // namespace

vnCircle::vnCircle(const SCGObject& circle_) : circle(circle_) {}

void vnCircle::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCircle(*this, self);
}

wxString vnCircle::GetTypeName() const
{
    return TranslatedTypeName("circle");
}

// The type is checked before part(0) is read, because the wrapped object may be empty or of
// another kind.
gobject* vnCircle::GetFirstDefiningObject() const
{
    return circle.Get() != nullptr && circle->type_code() == kCodeCircle ? circle->part(0) : nullptr;
}

gobject* vnCircle::GetSecondDefiningObject() const
{
    return circle.Get() != nullptr && circle->type_code() == kCodeCircle ? circle->part(1) : nullptr;
}

s_point vnCircle::GetFirstDefiningPoint() const
{
    const gobject* object = GetFirstDefiningObject();
    return object != nullptr ? object->as_point() : s_point();
}

s_point vnCircle::GetSecondDefiningPoint() const
{
    const gobject* object = GetSecondDefiningObject();
    return object != nullptr ? object->as_point() : s_point();
}

// Compares object identity, not location: a different point object lying at the centre does not
// match.
bool vnCircle::IsDefinedBy(const gobject* a, const gobject* b) const
{
    const gobject* centre = GetFirstDefiningObject();
    const gobject* through = GetSecondDefiningObject();
    return centre != nullptr && through != nullptr && IsPointObject(a) && IsPointObject(b) && centre == a &&
           through == b;
}

// Reflects the circle point through the centre: centre (1, 1) and circle point (3, 1) give (-1,
// 1). On false, position is left unchanged.
bool vnCircle::GetPosition(s_point& position) const
{
    if (GetFirstDefiningObject() == nullptr || GetSecondDefiningObject() == nullptr)
        return false;
    const s_point c = GetFirstDefiningPoint();
    const s_point p = GetSecondDefiningPoint();
    position.x = SCReal(2) * c.x - p.x;
    position.y = SCReal(2) * c.y - p.y;
    return true;
}

bool vnCircle::GetAxes(s_point& centre, s_vector& first, s_vector& second) const
{
    // The objects are tested first because the point getters return the origin for a missing part,
    // which looks like a real location.
    if (GetFirstDefiningObject() == nullptr || GetSecondDefiningObject() == nullptr)
        return false;
    centre = GetFirstDefiningPoint();
    const SCReal r = (GetSecondDefiningPoint() - centre).Length();
    // Only the circle point's distance matters: the axes keep their directions when it moves
    // around the circle.
    first = s_vector(r, 0);
    second = s_vector(0, r);
    return true;
}

bool vnCircle::GetPickPoint(s_point& point) const
{
    // A stored pick point takes precedence over the computed position.
    if (hasPickPoint) {
        point = pickPoint;
        return true;
    }
    return GetPosition(point);
}
