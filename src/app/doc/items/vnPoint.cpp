/*
 * Answers questions about a point of the figure from the engine object at the time of the call, so
 * the item has no coordinates of its own that could go stale.
 */
#include "doc/items/vnPoint.h"

#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gpoint.h"

s_point GetPointLocation(const SCGObject& object)
{
    return object.Get() != nullptr ? object->as_point() : s_point();
}

vnPoint::vnPoint(const SCGObject& point_) : point(point_) {}

void vnPoint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPoint(*this, self);
}

wxString vnPoint::GetTypeName() const
{
    return TranslatedTypeName("point");
}

bool vnPoint::GetPosition(s_point& position) const
{
    // Fails on an empty handle and leaves the caller's position untouched, where GetPointLocation
    // would give the origin.
    if (point.Get() == nullptr)
        return false;
    const s_point location = GetPointLocation(point);
    position.x = location.x;
    position.y = location.y;
    return true;
}

bool vnPoint::IsEquivalent(const vnItemRef& other) const
{
    const vnItemPtr item = other.lock();
    const auto* otherPoint = dynamic_cast<const vnPoint*>(item.get());
    // An item is not equivalent to itself, so comparing it with a list that holds it does not
    // report it as its own double.
    if (otherPoint == nullptr || otherPoint == this)
        return false;
    return IsAtObject(otherPoint->point);
}

bool vnPoint::IsAtObject(const SCGObject& object) const
{
    return s_vector::Distance(GetPointLocation(object), GetPointLocation(point)) == SCReal(0);
}

void vnPoint::SetPosition(const s_point& position)
{
    if (gobject* object = point.AsPoint())
        if (auto* graphPoint = dynamic_cast<gpoint*>(object))
            graphPoint->set_position(position);
}
