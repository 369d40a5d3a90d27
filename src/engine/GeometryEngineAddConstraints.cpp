/*
 * Turns requests for distances, angles, radii, incidences and tangencies into constraint objects
 * and offers them to the planner through add_gobject. An open tentative change is closed before
 * the add, and constraints with a value to bind pass through AddValued, which updates the
 * variables first. Overloads with a flag hand back the constraint even when the planner refuses
 * it, so the caller must read the flag; those without one return null in that case. The CanAdd
 * queries only look for an existing edge.
 */
#include "engine/GeometryEngine.h"

#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymIncidence.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"

namespace {

constexpr int kPointType = 6;
constexpr int kDistanceCategory = 25;
constexpr int kAngleCategory = 26;
constexpr int kRadiusCategory = 31;
constexpr int kCurveKindOfIncidence = 98;

// Distances and radii pass tag 1, angles pass tag 3. A value without a node is skipped.
void TagRoot(const SymScalar& value, std::uint32_t tag)
{
    if (value.GetNode() != nullptr)
        value.GetNode()->SetQuantityTag(tag);
}

// A value that is a single variable gets the range; an expression keeps none.
void SetVariableRange(const SymScalar& value, const SCReal& min, const SCReal& max)
{
    RValue* node = value.GetNode();
    if (node != nullptr && node->IsVariable())
        static_cast<RVVariable*>(node)->SetRange(min, max);
}

gobject_ptr AcceptedOrNull(const gobject_ptr& handle, bool ok)
{
    return ok ? handle : gobject_ptr();
}

// Whether a constraint saying that a lies on b is already there: an
// incidence, a point on a curve or a point moving on the object.
bool LiesOn(const gobject* a, const gobject* b)
{
    // An object without an edge list has no constraints yet, so nothing can match.
    if (a->edge_list() == nullptr)
        return false;
    const gob_list& list = *a->edge_list();
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        // The list can still hold removed objects, hence the live test, and the cast is valid only
        // once is_edge has answered yes.
        if (!object->is_live() || !object->is_edge() || !static_cast<edge*>(object)->joins(a, b))
            continue;
        const int code = object->type_code();
        if (code == 39 || code == 70 || code == 74)
            return true;
    }
    return false;
}

bool HasDependencyTo(const gobject* locus, const gobject* traced)
{
    if (locus->edge_list() == nullptr)
        return false;
    const gob_list& list = *locus->edge_list();
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->is_edge() && object->type_code() == 67 &&
            static_cast<edge*>(object)->joins(locus, traced))
            return true;
    }
    return false;
}

// Accepts 2, 17 to 21 and 23 to 27. Type 22 is left out because AddIncidence tests it separately,
// together with its dependency check.
bool IsCurveKind(int code)
{
    return code == 2 || (code >= 17 && code <= 21) || (code >= 23 && code <= 27);
}

void SetOk(bool* ok, bool value)
{
    if (ok != nullptr)
        *ok = value;
}

} // namespace

bool GeometryEngine::AddValued(const gobject_ptr& constraint, bool* ok)
{
    // Binding comes before the update, so that the update already covers the variables the new
    // value brings in.
    constraint->bind_value_nodes(variables_);
    variablesChanged_ = 1;
    UpdateVariables(false);
    // The rollback has to happen before the add, or the new constraint would become part of what
    // is undone.
    CloseTentative();
    const bool accepted = add_gobject(constraint.Get());
    // Raised again whether or not the planner accepted the constraint.
    variablesChanged_ = 1;
    SetOk(ok, accepted);
    return accepted;
}

gobject_ptr GeometryEngine::AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value, bool* ok)
{
    SetOk(ok, false);
    if (!a || !b)
        return gobject_ptr();
    // Values marked dirty are rebound before the new value joins them.
    if (valuesDirty_ != 0)
        RebindValues();
    TagRoot(value, 1);
    auto* distance = new SymDistance(a.Get(), b.Get(), value, true);
    // The handle takes its reference before the add, so a refused constraint stays alive and can
    // still be returned.
    gobject_ptr handle(distance);
    AddValued(handle, ok);
    // The earlier tag went on the caller's value; this one goes on the value held by the
    // constraint, and only for a distance between two points.
    if (a->type_code() == kPointType && b->type_code() == kPointType)
        TagRoot(distance->value_ref(), 1);
    return handle;
}

gobject_ptr GeometryEngine::AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value)
{
    bool ok = false;
    gobject_ptr handle = AddDistance(std::move(a), std::move(b), std::move(value), &ok);
    return AcceptedOrNull(handle, ok);
}

SymScalar GeometryEngine::PrepareAngle(const SymScalar& value, bool inDegrees)
{
    // An angle of 90 in degrees becomes Pi * 90 / 180, which is Pi / 2. A lone variable in radians
    // then gets the range 0 to 2 Pi, while a converted one is a product by now and keeps none.
    SymScalar prepared = inDegrees ? Pi() * value / SymScalar(180) : value;
    SetVariableRange(prepared, SCReal(0), SCReal(2.0 * Pi().GetValue().x));
    return prepared;
}

gobject_ptr GeometryEngine::AddAngleValue(gobject_ptr l1, gobject_ptr l2, const SymScalar& value, bool* ok,
                                          int side1, int side2, bool bindValue)
{
    SetOk(ok, false);
    if (!l1 || !l2)
        return gobject_ptr();
    TagRoot(value, 3);
    // Without a value to bind (perpendicular, parallel) the orientation
    // signs come from the current figure.
    const SymAngleValue angleValue(value, false, false);
    // The side numbers matter only with bindValue; the shorter constructor does not receive them.
    auto* angle = bindValue ? new SymAngle(l1.Get(), l2.Get(), angleValue, side1, side2)
                            : new SymAngle(l1.Get(), l2.Get(), angleValue);
    gobject_ptr handle(angle);
    TagRoot(angle->value_ref(), 3);
    // The values of perpendicular and parallel are constants without a variable to bind, so they
    // skip AddValued. That path must therefore close the tentative change itself.
    if (bindValue) {
        AddValued(handle, ok);
        return handle;
    }
    CloseTentative();
    SetOk(ok, add_gobject(angle));
    return handle;
}

gobject_ptr GeometryEngine::AddAngle(gobject_ptr l1, gobject_ptr l2, SymScalar value, bool* ok, int side1,
                                     int side2, bool inDegrees)
{
    // Checked here as well as in AddAngleValue, so that PrepareAngle does not put a range on a
    // variable for a request that is turned down.
    if (!l1 || !l2) {
        SetOk(ok, false);
        return gobject_ptr();
    }
    return AddAngleValue(std::move(l1), std::move(l2), PrepareAngle(value, inDegrees), ok, side1, side2,
                         true);
}

gobject_ptr GeometryEngine::AddAngle(gobject_ptr l1, gobject_ptr l2, SymScalar value, int side1, int side2,
                                     bool inDegrees)
{
    bool ok = false;
    gobject_ptr handle =
        AddAngle(std::move(l1), std::move(l2), std::move(value), &ok, side1, side2, inDegrees);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddPerpendicularConstraint(gobject_ptr l1, gobject_ptr l2, bool* ok)
{
    // The two zeros only fill the side parameters, which go unused when bindValue is false.
    return AddAngleValue(std::move(l1), std::move(l2), Pi() / SymScalar(2), ok, 0, 0, false);
}

gobject_ptr GeometryEngine::AddParallelConstraint(gobject_ptr l1, gobject_ptr l2, bool* ok)
{
    return AddAngleValue(std::move(l1), std::move(l2), SymScalar(0), ok, 0, 0, false);
}

gobject_ptr GeometryEngine::AddRadius(gobject_ptr circle, SymScalar value, bool* ok)
{
    SetOk(ok, false);
    if (!circle)
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    TagRoot(value, 1);
    gobject_ptr handle(new SymRadius(circle.Get(), value));
    AddValued(handle, ok);
    return handle;
}

gobject_ptr GeometryEngine::AddRadius(gobject_ptr circle, SymScalar value)
{
    bool ok = false;
    gobject_ptr handle = AddRadius(std::move(circle), std::move(value), &ok);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddIncidence(gobject_ptr a, gobject_ptr b, bool* ok)
{
    SetOk(ok, false);
    if (!a || !b)
        return gobject_ptr();
    CloseTentative();
    // A duplicate gives null with the flag still false, the same answer as for a missing operand.
    if (LiesOn(a.Get(), b.Get()))
        return gobject_ptr();
    const int code = b->type_code();
    // Two points cannot be made incident. Otherwise a point given second is swapped to the front:
    // (line, point) becomes (point, line). The nested call cannot swap again, because its second
    // operand is not a point.
    if (code == kPointType) {
        if (a->type_code() == kPointType)
            return gobject_ptr();
        return AddIncidence(b, a, ok);
    }
    // An object of type 22 is refused when a live edge of type 67 already joins it to the other
    // operand.
    if (code == 22 && HasDependencyTo(b.Get(), a.Get()))
        return gobject_ptr();
    gobject_ptr handle;
    // Type 22 and the curve kinds get a curve edge; other objects get a plain incidence.
    if (code == 22 || IsCurveKind(code))
        handle = gobject_ptr(new gon_curve(a.Get(), b.Get(), kCurveKindOfIncidence));
    else
        handle = gobject_ptr(new SymIncidence(a.Get(), b.Get()));
    SetOk(ok, add_gobject(handle.Get()));
    return handle;
}

gobject_ptr GeometryEngine::AddIncidence(gobject_ptr a, gobject_ptr b)
{
    bool ok = false;
    gobject_ptr handle = AddIncidence(std::move(a), std::move(b), &ok);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddTangency(gobject_ptr a, gobject_ptr b, bool* ok)
{
    SetOk(ok, false);
    if (!a || !b)
        return gobject_ptr();
    CloseTentative();
    // The tangency of a line to a conic needs the conic kinds, which the
    // figure does not have yet: only the plain tangency is made.
    gobject_ptr handle(new SymTangency(a.Get(), b.Get()));
    // The planner's answer alone sets the flag; existing tangencies are not looked up here.
    SetOk(ok, add_gobject(handle.Get()));
    return handle;
}

gobject_ptr GeometryEngine::AddTangency(gobject_ptr a, gobject_ptr b)
{
    bool ok = false;
    gobject_ptr handle = AddTangency(std::move(a), std::move(b), &ok);
    return AcceptedOrNull(handle, ok);
}

bool GeometryEngine::CanAddDistance(gobject_ptr a, gobject_ptr b) const
{
    // True means only that no such edge joins the pair yet, not that the planner will accept one.
    // AddDistance does not ask this itself, so the caller has to.
    return find_edge(a.Get(), b.Get(), kDistanceCategory) == nullptr;
}

bool GeometryEngine::CanAddAngle(gobject_ptr a, gobject_ptr b) const
{
    return find_edge(a.Get(), b.Get(), kAngleCategory) == nullptr;
}

bool GeometryEngine::CanAddRadius(gobject_ptr circle) const
{
    // A radius constraint is built on one object, so the second end is null.
    return find_edge(circle.Get(), nullptr, kRadiusCategory) == nullptr;
}
