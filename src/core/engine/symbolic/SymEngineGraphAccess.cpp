/*
 * Answers questions about exact values by casting a graph object or edge at run time to its
 * symbolic side and copying out what that side holds. The readers share one contract: true means
 * the out argument was assigned, and false means it was left untouched, because the symbolic side
 * is absent or holds another kind of value. The edge makers allocate a new edge on each call and
 * return it as a raw pointer. Finding a curve parameter combines both sides, looking at the curve
 * itself first and then at the edges around the point.
 */
#include "engine/symbolic/SymEngineGraphAccess.h"

#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymAnimation.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymLineEquation.h"

namespace {

// Null when the object has no symbolic part, so callers test the result before using it.
const SymBasicGeomObj* PartOf(const gobject& object)
{
    return dynamic_cast<const SymBasicGeomObj*>(&object);
}

} // namespace

bool SymEngineGraphAccess::SymbolicPoint(const gobject& object, SymPoint& out) const
{
    const SymBasicGeomObj* part = PartOf(object);
    if (part == nullptr)
        return false;
    const int kind = part->stored_kind();
    // A circle is accepted here and in SymbolicRadius, so its exact data is read with two calls; a
    // line is refused.
    if (kind != SymBasicGeomObj::kPoint && kind != SymBasicGeomObj::kCircle)
        return false;
    out = part->SymbolicPoint();
    return true;
}

bool SymEngineGraphAccess::SymbolicLine(const gobject& object, SymLine& out) const
{
    const SymBasicGeomObj* part = PartOf(object);
    if (part == nullptr || part->stored_kind() != SymBasicGeomObj::kLine)
        return false;
    out = part->SymbolicLine();
    return true;
}

bool SymEngineGraphAccess::SymbolicRadius(const gobject& object, SymScalar& out) const
{
    const SymBasicGeomObj* part = PartOf(object);
    if (part == nullptr || part->stored_kind() != SymBasicGeomObj::kCircle)
        return false;
    out = part->SymbolicScalar();
    return true;
}

bool SymEngineGraphAccess::SymbolicConic(const gobject& object, SymEllipse& out) const
{
    const SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(&object);
    // The type alone is not enough: a conic object can exist before its exact conic is stored, and
    // then out keeps its old value.
    if (part == nullptr || !part->HasExactConic())
        return false;
    out = part->GetSymEllipse();
    return true;
}

bool SymEngineGraphAccess::SetSymbolicPosition(gobject& object, const SymPoint& position)
{
    auto* part = dynamic_cast<SymBasicGeomObj*>(&object);
    if (part == nullptr)
        return false;
    // The stored kind is not consulted, so true tells the caller only that the object has a
    // symbolic part.
    part->SetSymbolicCentre(position);
    return true;
}

edge* SymEngineGraphAccess::NewDistance(gobject* a, gobject* b, const SymScalar& value)
{
    return new SymDistance(a, b, value, false);
}

edge* SymEngineGraphAccess::NewRadius(gobject* circle, const SymScalar& value)
{
    return new SymRadius(circle, value);
}

edge* SymEngineGraphAccess::NewCoordinates(gobject* point, const SymVector& value)
{
    return new SymCoordinates(point, value);
}

edge* SymEngineGraphAccess::NewAnimation(gobject* object, gobject* curve, const SymScalar& parameter)
{
    return new SymAnimation(object, curve, parameter);
}

edge* SymEngineGraphAccess::NewLineEquation(gobject* line, const SymLine& exactLine, const SymScalar& value)
{
    return new SymLineEquation(line, exactLine, value, false);
}

edge* SymEngineGraphAccess::NewAngle(gobject* a, gobject* b, const SymScalar& value)
{
    return new SymAngle(a, b, SymAngleValue(value, false, false));
}

bool SymEngineGraphAccess::EdgeScalar(const edge& e, SymScalar& out) const
{
    // Tested before the general case because the answer here is the typed equation, not Value();
    // an edge matching both casts must take this branch.
    if (const auto* equation = dynamic_cast<const SymLineEquation*>(&e)) {
        out = equation->typed_equation();
        return true;
    }
    if (const auto* quantity = dynamic_cast<const QuantitativeSymEdge*>(&e)) {
        out = quantity->Value();
        return true;
    }
    return false;
}

bool SymEngineGraphAccess::EdgeVector(const edge& e, SymVector& out) const
{
    if (const auto* coordinates = dynamic_cast<const SymCoordinates*>(&e)) {
        out = coordinates->exact_coordinates();
        return true;
    }
    if (const auto* difference = dynamic_cast<const SymVectorDifference*>(&e)) {
        out = difference->exact_difference();
        return true;
    }
    return false;
}

// All three conditions must agree: a line equation whose word is 0 gives false.
bool SymEngineGraphAccess::IsAxisLineEquation(const edge& e) const
{
    // The engine marks the equations it adds for the coordinate axes in
    // their word (AddLineEquation); removing a point's axis incidences reads
    // the same mark.
    return e.type_code() == gobject::kCodeLineEquation && e.word() != 0 &&
           dynamic_cast<const SymLineEquation*>(&e) != nullptr;
}

bool SymEngineGraphAccess::ParameterOfPointOnCurve(const gobject& point, const gobject& curve,
                                                   SymScalar& out) const
{
    // A locus's own traced point sits on it at the driving parameter.
    if (const auto* locus = dynamic_cast<const SymGAbstractLocus*>(&curve)) {
        // Compared by identity, so any other point on the same locus falls through to the edge
        // search.
        if (locus->traced().Get() == &point) {
            out = locus->driving_parameter();
            return true;
        }
    }
    for (edge* e = point.first_edge(); e != nullptr; e = point.next_edge(*e)) {
        // Several edges may join the same pair. If an edge of another kind comes first and a
        // SymAnimation second, the loop passes over the first and answers with the second's value;
        // the first animation found wins.
        if (e->other_end(&point) != &curve)
            continue;
        if (const auto* animation = dynamic_cast<const SymAnimation*>(e)) {
            out = animation->Value();
            return true;
        }
    }
    return false;
}
