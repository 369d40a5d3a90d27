/*
 * Turns the engine's reports of free parameters into marks that can be drawn over the figure.
 * Except for animations, a report is wrapped in temporary items, the figure is walked with a
 * visitor that looks for a measure of the same quantity, and a mark is recorded if none is found.
 * Marks and the items they refer to share one map by key, which Draw later reads kind by kind.
 * SetFigure has to come before the reports, and Clear empties the map between rounds.
 */
#include "doc/items/vnSystemVariable.h"

#include "doc/items/vnCircle.h"
#include "doc/items/vnPoint.h"
#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymAnimation.h"

namespace {

vnResult ParameterResult(const SymExpression& value)
{
    // The parameter itself is the value, so the result is marked complete at once and no
    // evaluation has to be waited for.
    return vnResult(vnValueRef(value, 0), kResultComplete);
}

bool IsPointObject(const gobject_ptr& object)
{
    // The null test comes first, so an empty pointer counts as not being a point.
    return object.Get() != nullptr && object->type_code() == gobject::kCodePoint;
}

template <class T> std::shared_ptr<T> Locked(const vnItemRef& ref)
{
    // Null means either an expired reference or an item of another type, so callers need a single
    // test for both.
    return std::dynamic_pointer_cast<T>(ref.lock());
}

} // namespace

// ---- the system variables ----

vnSystemVariableDistance::vnSystemVariableDistance(const vnItemRef& a, const vnItemRef& b,
                                                   const SymScalar& parameter)
    : vnDistance(a, b), parameterValue(parameter)
{
}

vnResult vnSystemVariableDistance::GetCurrentResult() const
{
    return ParameterResult(SymExpression(parameterValue));
}

vnSystemVariableCircleRadius::vnSystemVariableCircleRadius(const vnItemRef& circle,
                                                           const SymScalar& parameter)
    : vnCircleRadius(circle), parameterValue(parameter)
{
}

vnResult vnSystemVariableCircleRadius::GetCurrentResult() const
{
    return ParameterResult(SymExpression(parameterValue));
}

vnSystemVariableDirection::vnSystemVariableDirection(const vnItemRef& line, const SymScalar& parameter)
    : vnDirection(line, kDirection), parameterValue(parameter)
{
    valueType = 0;
}

vnResult vnSystemVariableDirection::GetCurrentResult() const
{
    return ParameterResult(SymExpression(parameterValue));
}

vnSystemVariableCoordinate::vnSystemVariableCoordinate(const vnItemRef& point, const SymVector& coordinates)
    : vnCoordinate(point), coordinates(coordinates)
{
}

vnResult vnSystemVariableCoordinate::GetCurrentResult() const
{
    // Both coordinates travel as one vector expression, so a single result carries the pair.
    return ParameterResult(SymExpression(coordinates));
}

// ---- equivalence ----

void FindEquivalentDistanceMeasureVisitor::VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&)
{
    const auto p0 = Locked<vnPoint>(item.GetParentItem(0));
    const auto p1 = Locked<vnPoint>(item.GetParentItem(1));
    const auto pa = Locked<vnPoint>(a);
    const auto pb = Locked<vnPoint>(b);
    if (!p0 || !p1 || !pa || !pb)
        return;
    const SCGObject oa = pa->GetSCGObject();
    const SCGObject ob = pb->GetSCGObject();
    // The ends are matched as pairs: a measure from B to A answers a report of A and B, but one
    // from A to C does not, since B has no partner.
    if ((p0->IsAtObject(oa) && p1->IsAtObject(ob)) || (p1->IsAtObject(oa) && p0->IsAtObject(ob)))
        found = true;
}

void FindEquivalentDistanceMeasureVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item,
                                                                    const vnItemRef&)
{
    const auto circle = Locked<vnCircle>(item.GetParentItem(0));
    const auto pa = Locked<vnPoint>(a);
    const auto pb = Locked<vnPoint>(b);
    if (!circle || !pa || !pb)
        return;
    // A radius is also the distance between the circle's two defining points, so a measured radius
    // already covers that distance. The comparison is by position, not by object, and accepts
    // either order.
    const s_point p = circle->GetFirstDefiningPoint();
    const s_point q = circle->GetSecondDefiningPoint();
    const s_point at = pa->GetPosition();
    const s_point bt = pb->GetPosition();
    if ((p == at && q == bt) || (p == bt && q == at))
        found = true;
}

void FindEquivalentRadiusMeasureVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item,
                                                                  const vnItemRef&)
{
    // The circle is held by a local pointer while it is compared, so it cannot expire halfway
    // through.
    const vnItemPtr own = circle.lock();
    if (own && item.IsRadiusOf(own->GetSCGObject()))
        found = true;
}

void FindEquivalentCoordinateMeasureVisitor::VisitCoordinateMeasure(vnCoordinateMeasure& item,
                                                                    const vnItemRef&)
{
    const vnPoint* parent = item.GetParentPoint();
    const vnItemPtr own = point.lock();
    if (parent != nullptr && own && parent->IsAtObject(own->GetSCGObject()))
        found = true;
}

void FindEquivalentDirectionMeasureVisitor::VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef&)
{
    const auto parent = Locked<vnLine>(item.GetParentItem(0));
    const auto own = Locked<vnLine>(line);
    if (!parent || !own)
        return;
    // Only the two direction coefficients are compared, not where the lines lie. Two separate
    // lines that both have 0.6 and 0.8 therefore share one direction, and measuring either makes a
    // mark for the other needless.
    const s_line l1 = parent->GetNumericLine();
    const s_line l2 = own->GetNumericLine();
    if (l1.n.x == l2.n.x && l1.n.y == l2.n.y)
        found = true;
}

// ---- vnSystemVariableHandler ----

void vnSystemVariableHandler::Clear()
{
    for (auto& entry : items)
        entry.second.clear();
    items.clear();
    // The inherited variable list goes together with the marks, so neither outlives the other.
    m_variables.DeleteAll();
}

void vnSystemVariableHandler::OnDistance(gobject_ptr a, gobject_ptr b, SymScalar value)
{
    if (figure == nullptr)
        return;
    // These two items serve first as the search's operands and then as the mark's parents. The
    // visitor refers to them weakly, so they must stay alive in this function during the walk.
    const auto pa = std::make_shared<vnPoint>(SCGObject(a));
    const auto pb = std::make_shared<vnPoint>(SCGObject(b));
    FindEquivalentDistanceMeasureVisitor visitor(pa, pb);
    figure->Accept(visitor);
    if (visitor.found)
        return;
    // Recording the parents is what keeps them alive: the mark refers to them through weak
    // references, and they belong to no document that would own them.
    Record(L"parents", pa);
    Record(L"parents", pb);
    Record(L"distance", std::make_shared<vnSystemVariableDistance>(pa, pb, value));
}

void vnSystemVariableHandler::OnRadius(gobject_ptr circle, SymScalar value)
{
    if (figure == nullptr)
        return;
    // The new circle item wraps the engine's object, so the visitor can match a document circle
    // through that object even though the items differ.
    const auto item = std::make_shared<vnCircle>(SCGObject(circle));
    FindEquivalentRadiusMeasureVisitor visitor(item);
    figure->Accept(visitor);
    if (visitor.found)
        return;
    Record(L"parents", item);
    Record(L"radius", std::make_shared<vnSystemVariableCircleRadius>(item, value));
}

void vnSystemVariableHandler::OnCoordinates(gobject_ptr point, SymVector value)
{
    if (figure == nullptr)
        return;
    const auto item = std::make_shared<vnPoint>(SCGObject(point));
    FindEquivalentCoordinateMeasureVisitor visitor(item);
    figure->Accept(visitor);
    if (visitor.found)
        return;
    Record(L"parents", item);
    Record(L"coordinate", std::make_shared<vnSystemVariableCoordinate>(item, value));
}

void vnSystemVariableHandler::OnDirectionBetweenPoints(gobject_ptr a, gobject_ptr b, SymScalar value)
{
    // The segment below is built straight from the two raw pointers, so null and non-point objects
    // are turned away before that.
    if (figure == nullptr || !IsPointObject(a) || !IsPointObject(b))
        return;
    const SCGObject segment(gobject_ptr(new gsegment(a.Get(), b.Get())));
    // The line exists just for this mark. It gives the visitor a numeric line to compare and is
    // then recorded as the direction's parent.
    const auto line = std::make_shared<vnSystemVariableLine>(segment);
    FindEquivalentDirectionMeasureVisitor visitor(line);
    figure->Accept(visitor);
    if (visitor.found)
        return;
    Record(L"parents", line);
    Record(L"angle", std::make_shared<vnSystemVariableDirection>(line, value));
}

void vnSystemVariableHandler::OnAnimation(gobject_ptr object, gobject_ptr curve, SymScalar value)
{
    if (figure == nullptr)
        return;
    gobject_ptr point = object;
    // The two objects may come in either order. If the curve is first and the point second, the
    // swap leaves each in its own variable; if neither is a point, nothing is recorded. When both
    // are points, the first is taken as the point.
    if (!IsPointObject(point)) {
        if (!IsPointObject(curve))
            return;
        std::swap(point, curve);
    }
    // Unlike the other reports, this one is recorded without searching the figure for a measure
    // first.
    const SCGObject edge(gobject_ptr(new SymAnimation(point.Get(), curve.Get(), value)));
    const auto item = std::make_shared<vnPoint>(SCGObject(point));
    Record(L"parents", item);
    Record(L"point_proportional",
           std::make_shared<vnSystemVariablePointProportional>(edge, item, SCGObject(point), SCGObject(curve),
                                                               vnValueRef(SymExpression(value), 0)));
}

bool vnSystemVariableHandler::Draw(Painter& painter) const
{
    // The switch is read from newly made settings on each call, so a change takes effect at the
    // next drawing without rebuilding the marks.
    if (!vnResultSettings().system)
        return false;
    bool drawn = false;
    // Items under the parents key are not drawn for their own sake; they are there to be referred
    // to.
    for (const vnItemPtr& item : GetItems(L"coordinate"))
        if (const auto* coordinate = dynamic_cast<const vnCoordinate*>(item.get())) {
            painter.DrawCoordinate(*coordinate);
            drawn = true;
        }
    for (const vnItemPtr& item : GetItems(L"distance"))
        if (const auto* distance = dynamic_cast<const vnDistance*>(item.get())) {
            painter.DrawDistance(*distance);
            drawn = true;
        }
    for (const vnItemPtr& item : GetItems(L"radius"))
        if (const auto* radius = dynamic_cast<const vnCircleRadius*>(item.get())) {
            painter.DrawCircleRadius(*radius);
            drawn = true;
        }
    for (const vnItemPtr& item : GetItems(L"point_proportional"))
        if (const auto* proportional = dynamic_cast<const vnPointProportional*>(item.get())) {
            painter.DrawPointProportional(*proportional);
            drawn = true;
        }
    for (const vnItemPtr& item : GetItems(L"angle")) {
        const auto* direction = dynamic_cast<const vnDirection*>(item.get());
        if (direction == nullptr)
            continue;
        painter.DrawDirection(*direction);
        drawn = true;
        // The segment of a direction mark is in no document, so it has to be drawn here along with
        // its direction. If the parent cannot be locked, the direction is drawn alone.
        if (dynamic_cast<const vnSystemVariableDirection*>(direction) != nullptr)
            if (const auto line = Locked<vnLineSegment>(direction->GetParentItem(0)))
                painter.DrawLineSegment(*line);
    }
    return drawn;
}

const std::vector<vnItemPtr>& vnSystemVariableHandler::GetItems(const std::wstring& key) const
{
    // A missing key yields a shared empty list instead of a new map entry, so asking does not
    // change IsEmpty. A reference to a held list is good only until Clear.
    static const std::vector<vnItemPtr> none;
    const auto it = items.find(key);
    return it != items.end() ? it->second : none;
}
