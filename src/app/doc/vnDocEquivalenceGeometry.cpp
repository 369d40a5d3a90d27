// The equivalence rules of geometric items (hidden points, conics,
// incidences, constraints between objects, congruence and parallel groups,
// segments and vectors, loci, circles, tangencies, proportional points,
// perpendiculars, traces and axes), the intersection collector and the
// document operations that find segments and axes.

#include <algorithm>

#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"
#include "parse/AlgebraParser.h"

namespace {

// Whether the item is a line segment whose ends are those of the segment
// object.
bool IsSegmentWithEndsOf(const vnItemPtr& item, const SCGObject& segment)
{
    const auto* line = dynamic_cast<const vnLineSegment*>(item.get());
    const gobject* object = segment.AsSegmentOrVector();
    return line != nullptr && object != nullptr &&
           line->vnLineSegment::HasEndObjects(object->part(0), object->part(1));
}

} // namespace

// ---- Hidden points ----

void vnDoc::FindEquivalentHiddenPointVisitor::VisitPoint(vnPoint& item, const vnItemRef& self)
{
    if (IsItemVisible(item))
        return;
    const s_point position = item.GetPosition();
    if (Fabs(position.x - location.x) < tolerance && Fabs(position.y - location.y) < tolerance)
        found = self;
}

// ---- Conics ----

void vnDoc::FindEquivalentConicVisitor::VisitConic(vnConic& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b || item.GetConicType() != kind)
        return;
    if (kind == 2) {
        if (item.IsParabolaDefinedBy(a.Get(), b.Get()))
            found = self;
        return;
    }
    if (c && item.IsDefinedBy(a.Get(), b.Get(), c.Get()))
        found = self;
}

// ---- Incidences ----

void vnDoc::FindEquivalentIncidenceVisitor::VisitIncidence(vnIncidence& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.Connects(a, b))
        found = self;
}

void vnDoc::FindEquivalentIncidenceVisitor::VisitCircle(vnCircle& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    const gobject* circle = item.GetSCGObject().Get();
    const gobject* through = item.GetSecondDefiningObject();
    if (circle == nullptr || through == nullptr || circle->type_code() != gobject::kCodeCircle)
        return;
    if ((a.Get() == circle && b.Get() == through) || (a.Get() == through && b.Get() == circle))
        found = self;
}

// ---- Constraints of three objects ----

void vnDoc::FindEquivalentMidpointConstraintVisitor::VisitMidpointConstraint(vnMidpointConstraint& item,
                                                                             const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.Joins(a, b, c))
        found = self;
}

void vnDoc::FindEquivalentPerpendicularBisectorConstraintVisitor::VisitPerpendicularBisectorConstraint(
    vnPerpendicularBisectorConstraint& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.Joins(a, b, c))
        found = self;
}

void vnDoc::FindEquivalentAngleBisectorConstraintVisitor::VisitAngleBisectorConstraint(
    vnAngleBisectorConstraint& item, const vnItemRef& self)
{
    if (!a || !b)
        return;
    if (collect) {
        if (!item.Joins(a, b, c))
            return;
        found = self;
        const int own = QuadrantNumber(item.GetQuadrant());
        mask |= (1 << own) | (1 << (3 - own));
        return;
    }
    if (HasFound())
        return;
    if (item.IsEquivalent(a, b, quadrant, c))
        found = self;
}

// ---- Congruence and parallel groups ----

namespace {

// Whether a member of the group, looked up as an item, is a segment with the
// ends of the segment object.
bool GroupHoldsSegment(vnDoc* doc, const vnMultiConstraintBase& group, const SCGObject& segment)
{
    if (doc == nullptr)
        return false;
    SCGObjectList members;
    group.GetObjects(members, false);
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    for (const SCGObject& member : members)
        if (IsSegmentWithEndsOf(lookup->FindItem(member).lock(), segment))
            return true;
    return false;
}

} // namespace

void vnDoc::FindEquivalentCongruenceVisitor::VisitCongruenceAnnotation(vnCongruenceAnnotation& item,
                                                                       const vnItemRef& self)
{
    if (HasFound() || !segment)
        return;
    if (IsSegmentWithEndsOf(item.GetTarget().lock(), segment))
        found = self;
}

void vnDoc::FindEquivalentCongruenceVisitor::VisitCongruenceConstraint(vnCongruenceConstraint& item,
                                                                       const vnItemRef& self)
{
    if (HasFound() || !segment)
        return;
    if (GroupHoldsSegment(doc, item, segment))
        found = self;
}

void vnDoc::FindEquivalentParallelVisitor::VisitParallelAnnotation(vnParallelAnnotation& item,
                                                                   const vnItemRef& self)
{
    if (HasFound() || !segment)
        return;
    if (IsSegmentWithEndsOf(item.GetTarget().lock(), segment))
        found = self;
}

void vnDoc::FindEquivalentParallelVisitor::VisitParallelConstraint(vnParallelConstraint& item,
                                                                   const vnItemRef& self)
{
    if (HasFound() || !segment)
        return;
    if (GroupHoldsSegment(doc, item, segment))
        found = self;
}

// ---- Segments and vectors ----

void vnDoc::FindEquivalentLineSegmentVisitor::VisitLineSegment(vnLineSegment& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b || !a.AsPoint() || !b.AsPoint())
        return;
    if (item.vnLineSegment::HasEndObjects(a.Get(), b.Get()))
        found = self;
}

void vnDoc::FindEquivalentLineSegmentVisitor::VisitVector(vnVector& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b || !a.AsPoint() || !b.AsPoint())
        return;
    if (item.HasEndObjects(a.Get(), b.Get()))
        found = self;
}

// ---- Loci ----

void vnDoc::FindEquivalentLocusVisitor::VisitLocus(vnLocus& item, const vnItemRef& self)
{
    if (HasFound() || !curve)
        return;
    if (item.IsEquivalent(curve, parameter, position)) {
        found = self;
        return;
    }
    if ((position == 0 || position == 1) && item.IsEquivalent(curve, parameter, 1 - position))
        nearMatch = true;
}

// ---- Circles, tangencies, proportional points, perpendiculars ----

void vnDoc::FindEquivalentCircleVisitor::VisitCircle(vnCircle& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.IsDefinedBy(a.Get(), b.Get()))
        found = self;
}

void vnDoc::FindEquivalentTangencyVisitor::VisitTangency(vnTangency& item, const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.Connects(a, b))
        found = self;
}

void vnDoc::FindEquivalentPointProportionalVisitor::VisitPointProportional(vnPointProportional& item,
                                                                           const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.IsOn(a, b))
        found = self;
}

void vnDoc::FindEquivalentPerpendicularVisitor::VisitPerpendicularConstraint(vnPerpendicularConstraint& item,
                                                                             const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.Joins(a, b))
        found = self;
}

void vnDoc::FindEquivalentPerpendicularVisitor::VisitPerpendicularAnnotation(vnPerpendicularAnnotation& item,
                                                                             const vnItemRef& self)
{
    if (HasFound() || !a || !b)
        return;
    if (item.Joins(a, b))
        found = self;
}

// ---- Traces ----

namespace {

// The parameter in the program's own syntax.
std::wstring ParameterText(const SymScalar& parameter)
{
    return parameter.GetText(15);
}

} // namespace

vnDoc::FindEquivalentEnvelopeVisitor::FindEquivalentEnvelopeVisitor(vnDoc* doc_, const SymScalar& parameter,
                                                                    const vnItemRefList& items_)
    : doc(doc_), parameterText(ParameterText(parameter)), items(items_)
{
}

void vnDoc::FindEquivalentEnvelopeVisitor::VisitEnvelope(vnEnvelope& item, const vnItemRef& self)
{
    if (HasFound())
        return;
    SymScalar variable;
    SCReal start, end, steps;
    item.GetParameters(variable, start, end, steps);
    if (ParameterText(variable) != parameterText || item.GetTracedItems().size() != items.size())
        return;
    if (std::all_of(items.begin(), items.end(),
                    [&item](const vnItemRef& wanted) { return item.TracesItem(wanted); }))
        found = self;
}

// ---- Axes ----

void vnDoc::FindEquivalentAxisVisitor::VisitLineAxis(vnLineAxis& item, const vnItemRef& self)
{
    if (item.GetAxisKind() == kind)
        found = self;
}

void GetAxesVisitor::VisitLineAxis(vnLineAxis& item, const vnItemRef& self)
{
    (item.GetAxisKind() == 0 ? horizontal : vertical) = self;
}

// ---- Intersections ----

vnDoc::FindEquivalentIntersectionVisitor::FindEquivalentIntersectionVisitor(const SCGObject& a_,
                                                                            const SCGObject& b_)
{
    if (a_.Get() != b_.Get()) {
        a = a_;
        b = b_;
    }
}

void vnDoc::FindEquivalentIntersectionVisitor::OnIncidence(const SCGObject& point, const SCGObject& curve)
{
    if (!point || !curve || !a || !b)
        return;
    if (curve == a) {
        if (seenOnB.count(point.Get()) != 0)
            points.push_back(point);
        else
            seenOnA.insert(point.Get());
    }
    if (curve == b) {
        if (seenOnA.count(point.Get()) != 0)
            points.push_back(point);
        else
            seenOnB.insert(point.Get());
    }
}

// ---- Points at one place ----

vnDoc::GetEquivalentPointCountVisitor::GetEquivalentPointCountVisitor(vnDoc* doc_, const SCGObject& point_)
    : doc(doc_), point(point_), location(GetPointLocation(point_))
{
}

void vnDoc::GetEquivalentPointCountVisitor::VisitPoint(vnPoint& item, const vnItemRef&)
{
    if (!point)
        return;
    if (s_vector::Distance(GetPointLocation(item.GetSCGObject()), location) == SCReal(0))
        ++count;
}

// ---- Document operations ----

vnItemRef vnDoc::FindEquivalentLineSegment(const SCGObject& a, const SCGObject& b)
{
    FindEquivalentLineSegmentVisitor visitor(this, a, b);
    Accept(visitor, false);
    return visitor.GetFoundItem();
}

vnItemRef vnDoc::GetAxis(int axisKind, const s_line& line)
{
    const bool modified = IsModified();
    FindEquivalentAxisVisitor visitor(axisKind);
    Accept(visitor, false);
    vnItemRef result = visitor.GetFoundItem();
    if (result.expired()) {
        result.reset();
        GeometryEngine* engine = GetGeometryEngine();
        const SCGObject object = engine ? SCGObject(engine->AddLine(SymScalar(line.n.x), SymScalar(line.n.y),
                                                                    SymScalar(line.c), false))
                                        : SCGObject();
        if (object) {
            auto axis = std::make_shared<vnLineAxis>(object, axisKind);
            m_items->Add(axis);
            result = axis;
            AlgebraParser parser;
            const SymExpression equation = parser.Parse(axisKind == 1 ? L"X=0" : L"Y=0");
            if (parser.GetLastErrorCode() == 0 && !equation.IsEmpty()) {
                bool ok = false;
                engine->AddLineEquation(object, equation.ToScalar(), &ok, true);
            }
        }
    }
    Modify(modified);
    return result;
}

void vnDoc::GetAxes(vnItemRef& horizontal, vnItemRef& vertical)
{
    GetAxesVisitor visitor;
    Accept(visitor, false);
    horizontal = visitor.horizontal;
    vertical = visitor.vertical;
}
