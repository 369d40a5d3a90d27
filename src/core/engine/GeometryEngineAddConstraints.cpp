#include "engine/GeometryEngine.h"

#include <cmath>
#include <cstdint>

#include "algebra/EquationAnalyser.h"
#include "engine/graph/gconic_focus.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gmember_triple.h"
#include "engine/graph/gsegment.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymAnimation.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymIncidence.h"
#include "engine/symbolic/SymLineEquation.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/SymLine.h"

namespace {

constexpr int kPointType = 6;
constexpr int kEllipseType = 2;
constexpr int kParabolaKind = 2;
constexpr int kDistanceCategory = 25;
constexpr int kAngleCategory = 26;
constexpr int kDirectionCategory = 27;
constexpr int kRadiusCategory = 31;
constexpr int kVectorDifferenceCategory = 33;
constexpr int kCoordinatesCategory = 41;
constexpr int kEquationCategory = 42;
constexpr int kCurveKindOfIncidence = 98;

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
// incidence, a point on a curve or a point moving on the object; or a is
// the parabola b's first defining point (its vertex), which a focus edge of
// index 0 ties to it.
bool LiesOn(const gobject* a, const gobject* b)
{
    if (a->edge_list() == nullptr)
        return false;
    const gob_list& list = *a->edge_list();
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (!object->is_live() || !object->is_edge() || !static_cast<edge*>(object)->joins(a, b))
            continue;
        const int code = object->type_code();
        if (code == 39 || code == 70 || code == 74)
            return true;
        if (code == gobject::kCodeConicFocus &&
            static_cast<const gconic_focus*>(object)->focus_index() == 0 && b->conic_kind() == kParabolaKind)
            return true;
    }
    return false;
}

// Whether two segments (or vectors) join the same two points, or are one: they
// lie on one line, so a parallel between them holds already and any other
// angle never can. The planner finds no way to place either and searches
// without end, so such an angle is not added.
bool OnTheSameTwoPoints(const gobject* a, const gobject* b)
{
    if (a == b)
        return true;
    const auto* s = dynamic_cast<const gsegment*>(a);
    const auto* t = dynamic_cast<const gsegment*>(b);
    if (s == nullptr || t == nullptr)
        return false;
    return (s->first_point() == t->first_point() && s->second_point() == t->second_point()) ||
           (s->first_point() == t->second_point() && s->second_point() == t->first_point());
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

// A relation among objects rather than an object of the figure: an edge of
// the graph, or a relation vertex (midpoint, bisector, ...).
bool IsConstraintObject(const gobject* object)
{
    return object->is_edge() || dynamic_cast<const gmember_triple*>(object) != nullptr;
}

bool IsCurveKind(int code)
{
    return code == 2 || (code >= 17 && code <= 21) || (code >= 23 && code <= 27);
}

void SetOk(bool* ok, bool value)
{
    if (ok != nullptr)
        *ok = value;
}

bool IsFiniteNumber(const SCReal& x)
{
    return x.IsFinite() && std::isfinite(x.x);
}

SCReal TwoPi()
{
    return SCReal(2.0 * Pi().GetValue().x);
}

// Whether a point can move on the object by a parameter: conics, circles,
// lines, segments and the curve kinds, each of which places its point at a
// parameter value.
bool AcceptsMovingPoint(const gobject& object)
{
    const int code = object.type_code();
    return code == 2 || code == 3 || code == gobject::kCodeCircle || code == gobject::kCodeLine ||
           code == gobject::kCodeSegment || (code >= 17 && code <= 27);
}

// The range a single-variable parameter of a point moving on the object
// gets: a full turn on circles, ellipses and hyperbolas, [0, 1] on lines and
// the rest. False for the curves that bring a parameter range of their own
// (polar and parametric curves, loci and envelopes).
bool MovingPointRange(const gobject& object, SCReal& min, SCReal& max)
{
    const int code = object.type_code();
    if (code == 19 || (code >= 22 && code <= 26))
        return false;
    min = SCReal(0);
    const bool turn =
        code == gobject::kCodeCircle ||
        (code == gobject::kCodeCentralConic && (object.conic_kind() == 0 || object.conic_kind() == 1));
    max = turn ? TwoPi() : SCReal(1);
    return true;
}

// The equation with the typed coordinates x and y replaced by the engine's
// X and Y, on a rebuilt copy of its tree (the caller's stays as it is).
SymScalar InEngineCoordinates(const SymScalar& equation)
{
    SymScalar rebuilt(equation);
    rebuilt.Rebuild();
    if (rebuilt.GetNode() == nullptr)
        return rebuilt;
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    const SymScalar y(std::wstring(L"y"), SCReal(0));
    SymScalar substituted = rebuilt.GetNode()->Substitute(x, EquationVariableX(), 0);
    if (substituted.GetNode() == nullptr)
        return substituted;
    return substituted.GetNode()->Substitute(y, EquationVariableY(), 0);
}

} // namespace

bool GeometryEngine::AddValued(const gobject_ptr& constraint, bool* ok, bool refreshFirst)
{
    // A value without variables binds no node: the variables, their order
    // and the values the objects read from them stand as they were, and the
    // walk over every object that a variable update makes is saved.
    const std::uint32_t before = variables_.membership_count();
    constraint->bind_value_nodes(variables_);
    const bool bound = variables_.membership_count() != before;
    if (bound)
        variablesChanged_ = 1;
    UpdateVariables(false);
    CloseTentative();
    if (refreshFirst)
        constraint->update_from_nodes(variables_);
    const bool accepted = add_gobject(constraint.Get());
    // The new constraint reads its numbers from its value at the next
    // variable update; without variables of its own it reads them now.
    if (bound)
        variablesChanged_ = 1;
    else if (accepted)
        constraint->update_from_nodes(variables_);
    // A refused constraint's value is already bound: rebind from the live
    // objects, as after a removal, so its variables do not outlive it.
    if (!accepted)
        valuesDirty_ = 1;
    SetOk(ok, accepted);
    return accepted;
}

gobject_ptr GeometryEngine::AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value, bool* ok)
{
    SetOk(ok, false);
    if (!a || !b)
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    TagRoot(value, 1);
    auto* distance = new SymDistance(a.Get(), b.Get(), value, true);
    gobject_ptr handle(distance);
    AddValued(handle, ok);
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
    SymScalar prepared = inDegrees ? Pi() * value / SymScalar(180) : value;
    SetVariableRange(prepared, SCReal(0), SCReal(2.0 * Pi().GetValue().x));
    return prepared;
}

gobject_ptr GeometryEngine::AddAngleValue(gobject_ptr l1, gobject_ptr l2, const SymScalar& value, bool* ok,
                                          int side1, int side2, bool bindValue)
{
    SetOk(ok, false);
    if (!l1 || !l2 || OnTheSameTwoPoints(l1.Get(), l2.Get()))
        return gobject_ptr();
    TagRoot(value, 3);
    // Without a value to bind (perpendicular, parallel) the orientation
    // signs come from the current figure.
    const SymAngleValue angleValue(value, false, false);
    auto* angle = bindValue ? new SymAngle(l1.Get(), l2.Get(), angleValue, side1, side2)
                            : new SymAngle(l1.Get(), l2.Get(), angleValue);
    // A parallel between lines that are parallel already holds them as they
    // point: a group's chain joined again, or read back from a file, must not
    // turn a member over.
    if (!bindValue && value.IsZero())
        angle->keep_parallel_sense();
    gobject_ptr handle(angle);
    TagRoot(angle->value_ref(), 3);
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
    if (LiesOn(a.Get(), b.Get()))
        return gobject_ptr();
    const int code = b->type_code();
    if (code == kPointType) {
        if (a->type_code() == kPointType)
            return gobject_ptr();
        return AddIncidence(b, a, ok);
    }
    // A point lies on a line or curve: neither end may be a constraint,
    // whose place is no set of points (such an incidence would not even
    // name its point, and could be neither written nor read back).
    if (a->type_code() != kPointType || IsConstraintObject(b.Get()))
        return gobject_ptr();
    if (code == 22 && HasDependencyTo(b.Get(), a.Get()))
        return gobject_ptr();
    gobject_ptr handle;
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
    // Touching an ellipse or a central conic is a tangency of its own kind:
    // the exact constructions of lines and circles that touch a conic
    // answer to it.
    const int code = b->type_code();
    gobject_ptr handle = code == kEllipseType || code == gobject::kCodeCentralConic
                             ? gobject_ptr(new gellipse_tangency(a.Get(), b.Get()))
                             : gobject_ptr(new SymTangency(a.Get(), b.Get()));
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
    return find_edge(a.Get(), b.Get(), kDistanceCategory) == nullptr;
}

bool GeometryEngine::CanAddAngle(gobject_ptr a, gobject_ptr b) const
{
    return find_edge(a.Get(), b.Get(), kAngleCategory) == nullptr;
}

bool GeometryEngine::CanAddRadius(gobject_ptr circle) const
{
    return find_edge(circle.Get(), nullptr, kRadiusCategory) == nullptr;
}

gobject_ptr GeometryEngine::AddCoordinates(gobject_ptr point, SymScalar x, SymScalar y, bool* ok)
{
    SetOk(ok, false);
    if (!point)
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    gobject_ptr handle(new SymCoordinates(point.Get(), SymVector(x, y)));
    AddValued(handle, ok, true);
    return handle;
}

gobject_ptr GeometryEngine::AddCoordinates(gobject_ptr point, SymScalar x, SymScalar y)
{
    bool ok = false;
    gobject_ptr handle = AddCoordinates(std::move(point), std::move(x), std::move(y), &ok);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddVectorDifference(gobject_ptr a, gobject_ptr b, SymScalar x, SymScalar y,
                                                bool* ok)
{
    SetOk(ok, false);
    if (!a || !b)
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    gobject_ptr handle(new SymVectorDifference(a.Get(), b.Get(), SymVector(x, y)));
    AddValued(handle, ok);
    return handle;
}

gobject_ptr GeometryEngine::AddVectorDifference(gobject_ptr a, gobject_ptr b, SymScalar x, SymScalar y)
{
    bool ok = false;
    gobject_ptr handle = AddVectorDifference(std::move(a), std::move(b), std::move(x), std::move(y), &ok);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddPointProportionality(gobject_ptr point, gobject_ptr object, SymScalar value,
                                                    bool* ok)
{
    SetOk(ok, false);
    // Only a point can be moved; the planner would find no place for
    // anything else and the whole figure would stop resolving.
    if (!point || !object || point->type_code() != kPointType || !AcceptsMovingPoint(*object))
        return gobject_ptr();
    // On a segment the point divides the endpoints in the ratio.
    if (object->type_code() == gobject::kCodeSegment) {
        gobject_ptr handle = AddProportionalPoint(point, gobject_ptr(object->part(0)),
                                                  gobject_ptr(object->part(1)), value, ok);
        if (handle)
            SetVariableRange(value, SCReal(0), SCReal(1));
        return handle;
    }
    if (valuesDirty_ != 0)
        RebindValues();
    SCReal min, max;
    if (MovingPointRange(*object, min, max))
        SetVariableRange(value, min, max);
    gobject_ptr handle(new SymAnimation(point.Get(), object.Get(), value));
    AddValued(handle, ok);
    return handle;
}

gobject_ptr GeometryEngine::AddPointProportionality(gobject_ptr point, gobject_ptr object, SymScalar value)
{
    bool ok = false;
    gobject_ptr handle = AddPointProportionality(std::move(point), std::move(object), std::move(value), &ok);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddDirection(gobject_ptr line, SymScalar angle, bool* ok, bool inDegrees)
{
    SetOk(ok, false);
    if (!line)
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    const SymAngleValue value(PrepareAngle(angle, inDegrees), false, false);
    gobject_ptr handle(new SymDirection(line.Get(), value, false));
    AddValued(handle, ok);
    return handle;
}

gobject_ptr GeometryEngine::AddDirection(gobject_ptr line, SymScalar angle, bool inDegrees)
{
    bool ok = false;
    gobject_ptr handle = AddDirection(std::move(line), std::move(angle), &ok, inDegrees);
    return AcceptedOrNull(handle, ok);
}

gobject_ptr GeometryEngine::AddDirectionSlope(gobject_ptr line, SCReal slope, bool* ok)
{
    SetOk(ok, false);
    if (!line || slope.IsIndeterminate() || std::isnan(slope.x))
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    // An infinite slope (a plain double infinity included) is an upright
    // line, kept as the infinity the edge's own numbers know.
    const bool finite = IsFiniteNumber(slope);
    const SCReal kept = finite ? slope : SCReal(SCReal::kPlusInfinity);
    const s_vector direction =
        finite ? s_vector(SCReal(1), slope).Normalized() : s_vector(SCReal(0), SCReal(1));
    gobject_ptr handle(new SymDirection(line.Get(), SymScalar(kept), direction));
    AddValued(handle, ok);
    return handle;
}

gobject_ptr GeometryEngine::AddDirectionSlope(gobject_ptr line, SCReal slope)
{
    bool ok = false;
    gobject_ptr handle = AddDirectionSlope(std::move(line), slope, &ok);
    return AcceptedOrNull(handle, ok);
}

bool GeometryEngine::IsLineEquation(const SymScalar& equation) const
{
    SymLine line;
    return EquationAnalyser(formulas_.get()).RecogniseLine(InEngineCoordinates(equation), line);
}

bool GeometryEngine::IsCircleEquation(const SymScalar& equation) const
{
    SymCircle circle;
    return EquationAnalyser(formulas_.get()).RecogniseCircle(InEngineCoordinates(equation), circle);
}

bool GeometryEngine::IsConicEquation(const SymScalar& equation) const
{
    SymEllipse conic;
    return EquationAnalyser(formulas_.get()).RecogniseConic(InEngineCoordinates(equation), conic);
}

gobject_ptr GeometryEngine::AddLineEquation(gobject_ptr line, SymScalar equation, bool* ok, bool isAxis)
{
    SetOk(ok, false);
    if (!line)
        return gobject_ptr();
    const SymScalar substituted = InEngineCoordinates(equation);
    SymLine exact;
    if (!EquationAnalyser(formulas_.get()).RecogniseLine(substituted, exact))
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    auto* constraint = new SymLineEquation(line.Get(), exact, substituted, isAxis);
    gobject_ptr handle(constraint);
    // Removing a point's axis incidences looks for this mark.
    constraint->set_word(isAxis ? 1 : 0);
    AddValued(handle, ok, true);
    return handle;
}

gobject_ptr GeometryEngine::AddCircleEquation(gobject_ptr circle, SymScalar equation, bool* ok)
{
    SetOk(ok, false);
    if (!circle)
        return gobject_ptr();
    const SymScalar substituted = InEngineCoordinates(equation);
    SymCircle exact;
    if (!EquationAnalyser(formulas_.get()).RecogniseCircle(substituted, exact))
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    gobject_ptr handle(new SymCircleEquation(circle.Get(), exact, substituted));
    AddValued(handle, ok);
    return handle;
}

gobject_ptr GeometryEngine::AddConicEquation(gobject_ptr conic, SymScalar equation, bool* ok)
{
    SetOk(ok, false);
    if (!conic)
        return gobject_ptr();
    const SymScalar substituted = InEngineCoordinates(equation);
    SymEllipse exact;
    if (!EquationAnalyser(formulas_.get()).RecogniseConic(substituted, exact))
        return gobject_ptr();
    if (valuesDirty_ != 0)
        RebindValues();
    // The recognised conic is read as the kind the conic object has now.
    if (conic->conic_kind() >= 0)
        exact.SetKind(conic->conic_kind());
    gobject_ptr handle(new SymEllipseEquation(conic.Get(), exact, substituted));
    AddValued(handle, ok);
    return handle;
}

bool GeometryEngine::CanAddVectorDifference(gobject_ptr a, gobject_ptr b) const
{
    return find_edge(a.Get(), b.Get(), kVectorDifferenceCategory) == nullptr;
}

bool GeometryEngine::CanAddCoordinates(gobject_ptr point) const
{
    return find_edge(point.Get(), nullptr, kCoordinatesCategory) == nullptr;
}

bool GeometryEngine::CanAddDirection(gobject_ptr line) const
{
    return find_edge(line.Get(), nullptr, kDirectionCategory) == nullptr;
}

bool GeometryEngine::CanAddEquation(gobject_ptr object) const
{
    return find_edge(object.Get(), nullptr, kEquationCategory) == nullptr;
}

bool GeometryEngine::CanAddDistanceEdge(gobject_ptr a, gobject_ptr b) const
{
    if (!a || !b)
        return false;
    // The trial edge is never attached to its ends, so dropping it leaves
    // the graph as it was.
    const gobject_ptr trial(new SymDistance(a.Get(), b.Get(), SymScalar(0), true));
    return can_add(trial.Get());
}

bool GeometryEngine::CanAddPointOnObject(gobject_ptr point, gobject_ptr object) const
{
    if (!point || !object || point->type_code() != kPointType || !AcceptsMovingPoint(*object))
        return false;
    const gobject_ptr trial(new SymAnimation(point.Get(), object.Get(), SymScalar(0)));
    return can_add(trial.Get());
}
