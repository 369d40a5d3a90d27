// Giving existing items new values. A constraint's value is never changed
// inside the engine: its engine object is removed and a new one of the same
// kind is added between the same objects, and the item is bound to it.
// Rotations and dilatations take their new parameter in place. Each
// operation runs in its own undo step and resolve batch.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnTransform.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocSolutionCheck.h"
#include "doc/vnDocUndo.h"
#include "doc/vnDocValueText.h"
#include "doc/vnVariableContainer.h"
#include "draw/AngleMode.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gmember_triple.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymFunctionEquation.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "engine/symbolic/SymGTransform.h"
#include "expr/core/RValue.h"
#include "expr/names/SCName.h"

#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnNgon.h"

namespace {

// Type codes as type_code() answers them, for the kinds compared here by a local constant. CodeOf
// answers 0 for no object, so no code here may be 0.
constexpr int kCodeVectorDifference = 69;
constexpr int kCodeProportionalPoint = 87;
constexpr int kCodeRotation = 32;
constexpr int kCodeDilatation = 33;
constexpr int kCodeConicEquation = 83;
constexpr int kCodeFunctionEquation = 85;
constexpr int kCodeParametricEquations = 86;
// Answers of GetItemGeometryKind for an equation's parent curve. SetEquationConstraintValue uses
// them to pick the engine call.
constexpr int kGeometryCircle = 1;
constexpr int kGeometryLine = 2;
constexpr int kGeometryConic = 3;
// The function kind whose value is a pair of formulas; the other kinds hold a single formula.
constexpr int kParametricKind = 2;

// Told nothing: the engine removes a replaced constraint without the
// document hearing of it, so the item stays.
class IgnoreRemovedObjects : public RemovedObjectCollector
{
public:
    void Collect(const gobject_ptr&) override {}
};

std::wstring Text(const SymScalar& value)
{
    // The set operations compare values through this text. Two values that read the same to
    // kValueTextDigits digits count as equal, and then no engine object is replaced.
    return value.GetText(kValueTextDigits);
}

int CodeOf(const SCGObject& object)
{
    // An empty object answers 0, so a caller can compare the code without testing the object
    // first.
    return object ? object->type_code() : 0;
}

// The two ends of an edge, counted so that they outlive its removal.
gobject_ptr FirstEnd(const SCGObject& object)
{
    // An object that is not an edge, or an empty one, gives an empty pointer. Callers check the
    // type code before they rely on the end.
    const auto* e = dynamic_cast<const edge*>(object.Get());
    return e != nullptr ? gobject_ptr(e->first()) : gobject_ptr();
}

gobject_ptr SecondEnd(const SCGObject& object)
{
    const auto* e = dynamic_cast<const edge*>(object.Get());
    return e != nullptr ? gobject_ptr(e->second()) : gobject_ptr();
}

// The scalar the value holds; false for an empty value or one that is not a
// scalar.
bool ScalarOf(const vnValueRef& value, SymScalar& scalar)
{
    // Reads the value in the form asked for with 0, which is the radians form for a value marked
    // as an angle. On false the scalar is left as it was.
    const SymExpression expression = value.GetExpression(0);
    if (!expression.IsScalar())
        return false;
    scalar = expression.ToScalar();
    return true;
}

using EngineAdd = std::function<SCGObject(GeometryEngine&)>;

// Removes the old object (telling nobody), adds the new one and binds the
// item to it, then resolves the figure with it. When the engine refuses the
// new object, or the item does not take it, the old value is added back and
// bound again, so that the item keeps a live constraint; when even that fails
// the step is rolled back. When the figure has no solution with the new value
// (SolutionWith), the step is rolled back, which puts back the figure, its
// results and the order of its objects as the last step left them, and the
// person is told why; nothing is stored. True only when the new object is
// bound and kept.
bool ReplaceEngineObject(vnDoc& doc, const vnItemPtr& item, const SCGObject& old, const EngineAdd& addNew,
                         const EngineAdd& addOld, vnDocUndo& undo)
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (engine == nullptr)
        return false;
    // Taken before anything is removed, because SolutionWith compares the resolved figure with the
    // state it had under the old value.
    const vnFigureState before = FigureStateOf(*engine);
    IgnoreRemovedObjects ignore;
    engine->RemoveObject(old, &ignore, true);
    // The old object has to go before the new one is added, so that the two values never constrain
    // the same objects together. An empty result means that the engine refused the value.
    const SCGObject added = addNew(*engine);
    engine->KeepVariablesThroughPlacement();
    vnSolution solution = vnSolution::kHeld;
    bool impossible = false;
    // Binding comes before resolving. The resolve calls must both have run before SolutionWith,
    // which judges the figure they leave. If the engine refused the object or the item did not
    // take it, nothing is resolved here and impossible stays false.
    if (added && doc.GetItemSet()->ReplaceEngineObject(item, added)) {
        engine->ResolveConstraints(false);
        engine->ResolveWithVariableValues();
        solution = SolutionWith(*engine, added, before);
        if (solution == vnSolution::kHeld) {
            // The only way out with true: the object is bound and the figure has a solution. The
            // symbolic results are marked for an update here, and not on the paths that put the
            // old value back.
            doc.MarkSymbolicUpdatePending();
            return true;
        }
        impossible = true;
    }
    // The refused value must leave the engine before the old one is added again, or both would
    // hold at once. This covers an object the item did not take as well as one without a solution.
    if (added)
        engine->RemoveObject(added, &ignore, true);
    const SCGObject restored = addOld(*engine);
    if (!restored || !doc.GetItemSet()->ReplaceEngineObject(item, restored)) {
        // A restored object that the item does not take would stay in the engine with no item for
        // it, so it is removed before the step is rolled back.
        if (restored)
            engine->RemoveObject(restored, &ignore, true);
        undo.Rollback();
    } else if (impossible && doc.GetCommandProcessor() != nullptr) {
        // The old value is bound again by now, yet the step is still rolled back, because adding
        // the object again does not bring back results and object order. Without a command
        // processor the object added again is the whole restoration.
        undo.Rollback();
    }
    // Only a value without a solution gets a message. A plain refusal by the engine leaves
    // impossible false and returns false quietly.
    if (impossible)
        doc.ShowMessageAfterStep(RefusedValueMessage(solution), _("Set Value"));
    return false;
}

// ReplaceEngineObject with one add that takes the value: next for the new
// object, previous to restore the old one. The add answers the object the
// engine made, or an empty one when the engine refused it.
template <class Value, class Add>
bool ReplaceEngineValue(vnDoc& doc, const vnItemPtr& item, const SCGObject& old, const Add& add,
                        const Value& next, const Value& previous, vnDocUndo& undo)
{
    // The lambdas hold add, next and previous by reference. That is sound because
    // ReplaceEngineObject calls them before it returns and keeps neither. Wrapping the result in
    // SCGObject lets add return either a counted pointer or an SCGObject.
    return ReplaceEngineObject(
        doc, item, old, [&](GeometryEngine& e) { return SCGObject(add(e, next)); },
        [&](GeometryEngine& e) { return SCGObject(add(e, previous)); }, undo);
}

// The scalar the value holds when it is one whose text differs from
// previous's; false otherwise (no change to make).
bool ChangedScalar(const vnValueRef& value, const SymScalar& previous, SymScalar& next)
{
    // next is filled as soon as the value is a scalar, even when the answer is false because the
    // texts agree. Callers should use it only after true.
    return ScalarOf(value, next) && Text(next) != Text(previous);
}

// The two components the edge holds (old) and the value gives (next); false
// when either is missing or both components read as before.
bool ChangedComponents(const SCGObject& edge, const vnValueRef& value, std::pair<SymScalar, SymScalar>& old,
                       std::pair<SymScalar, SymScalar>& next)
{
    if (!QuantityEdgeComponents(edge, old.first, old.second) ||
        !SplitVectorValue(value.GetExpression(0), next.first, next.second))
        return false;
    // One differing component is enough, and next then holds both. Going from (2, 3) to (2, 4)
    // answers true and gives the pair (2, 4), so the unchanged 2 is added again with the new 4.
    return Text(next.first) != Text(old.first) || Text(next.second) != Text(old.second);
}

// The frame of every set operation: the undo step, the item's lookup in the
// document, the views' refresh when asked, then Modify and the commit when
// the body reports a change. The body opens its own resolve batch, so that
// the pipeline has run before the views are refreshed.
template <class Body>
bool RunSetOperation(vnDoc& doc, const vnItemRef& ref, const wxString& label, bool updateViews, Body body)
{
    // Opened before the lookup, so that whatever the body does falls inside this step. The body
    // gets the step as well, because ReplaceEngineObject may have to roll it back.
    vnDocUndo undo(&doc, label);
    bool changed = false;
    const vnItemPtr locked = ref.lock();
    if (locked && doc.GetItemSet() != nullptr) {
        // The item must belong to this document's own set. A reference that has expired, or whose
        // item is not in the set, leaves changed false and the body is never run.
        const vnItemPtr item = doc.GetItemSet()->FindShared(locked.get());
        if (item)
            changed = body(item, undo);
    }
    // The refresh follows the caller's wish and not the outcome: views are refreshed even when the
    // body changed nothing. Compound operations such as SetCurveParameters pass false and refresh
    // once themselves.
    if (updateViews)
        doc.UpdateAllViews();
    if (changed) {
        // Modify and Commit are reached only when the body reports a change. A body must therefore
        // answer true exactly when its change is to be kept.
        doc.Modify(true);
        undo.Commit();
    }
    return changed;
}

// An add operation that reports success through a flag: the object only when
// the engine took it.
SCGObject Accepted(const gobject_ptr& object, bool ok)
{
    // The object is dropped when the flag is false, even if the engine returned one, because
    // ReplaceEngineObject takes an empty object as the sign of refusal.
    return ok ? SCGObject(object) : SCGObject();
}

} // namespace

// ---- The visitor that routes a typed value to its item's operation ----

class vnDoc::SetItemValueVisitor : public vnItemVisitor
{
public:
    // The value is held as a member because Prepare and PrepareCount mark it as an angle or not
    // before it is passed on. A visitor is therefore made for one value and one item.
    SetItemValueVisitor(vnDoc* doc, const vnValueRef& value, bool updateViews)
        : doc(doc), value(value), updateViews(updateViews)
    {
    }

    void VisitAngleConstraint(vnAngleConstraint&, const vnItemRef& self) override
    {
        if (Prepare(true))
            doc->SetAngleConstraintValueInPlace(self, value, updateViews);
    }
    void VisitCircleRadiusConstraint(vnCircleRadiusConstraint&, const vnItemRef& self) override
    {
        if (Prepare(false))
            doc->SetCircleRadiusConstraintValue(self, value, updateViews);
    }
    void VisitCoordinateConstraint(vnCoordinateConstraint&, const vnItemRef& self) override
    {
        // A coordinate needs both components, so the second argument asks for a pair. A single
        // number such as 3 is then left unhandled.
        if (Prepare(false, true))
            doc->SetCoordinateConstraintValue(self, value, updateViews);
    }
    void VisitDilation(vnDilation&, const vnItemRef& self) override
    {
        if (Prepare(false))
            doc->SetTransformValue(self, value, updateViews, true);
    }
    void VisitRotation(vnRotation&, const vnItemRef& self) override
    {
        if (Prepare(true))
            doc->SetTransformValue(self, value, updateViews, false);
    }
    void VisitDirectionConstraint(vnDirectionConstraint& item, const vnItemRef& self) override
    {
        // Only kind 1 has its value marked as an angle. For any other kind the typed number is
        // taken as it is, without a conversion from degrees.
        if (Prepare(item.GetKind() == 1))
            doc->SetDirectionConstraintValue(self, value, updateViews);
    }
    void VisitDistanceConstraint(vnDistanceConstraint&, const vnItemRef& self) override
    {
        if (Prepare(false))
            doc->SetDistanceConstraintValue(self, value, updateViews);
    }
    void VisitExpression(vnExpression& item, const vnItemRef&) override
    {
        // An expression item takes scalars and pairs alike, so Prepare's check of the form is
        // passed over. The item holds the expression itself, and no engine object is replaced
        // here.
        item.SetExpression(value.GetExpression(0));
        handled = true;
    }
    void VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item, const vnItemRef& self) override
    {
        // The form asked for follows the item: a pair of formulas for the parametric kind, a
        // single formula for the others. The kind is passed on so that the operation splits the
        // value the same way.
        if (Prepare(false, item.GetFunctionKind() == kParametricKind))
            doc->SetFunctionEquationConstraintValue(self, value, item.GetFunctionKind(), updateViews);
    }
    void VisitEquationConstraint(vnEquationConstraint&, const vnItemRef& self) override
    {
        if (Prepare(false))
            doc->SetEquationConstraintValue(self, value, updateViews);
    }
    void VisitPointProportional(vnPointProportional&, const vnItemRef& self) override
    {
        if (Prepare(false))
            doc->SetPointProportionalValue(self, value, updateViews);
    }
    void VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint&, const vnItemRef& self) override
    {
        if (Prepare(false, true))
            doc->SetCoefficientValue(self, value, updateViews);
    }
    void VisitNgon(vnNgon& item, const vnItemRef& self) override
    {
        SymScalar count;
        if (!PrepareCount(count))
            return;
        // A bare variable typed as the count first gets the present count as its value, so the
        // polygon keeps its shape. Typing n for a polygon of 6 sides sets n to 6, and the count
        // still counts as changed because its text went from 6 to n.
        if (IsPlainVariable(count))
            count.GetNode()->SetValue(item.GetCountValue());
        // The count is wrapped anew with 0, so that SetNgonValue reads back the very scalar
        // prepared here.
        doc->SetNgonValue(self, vnValueRef(SymExpression(count), 0), updateViews);
    }
    void VisitCurveApproximation(vnCurveApproximation&, const vnItemRef& self) override
    {
        constexpr double kNewVariableSteps = 5;
        SymScalar count;
        if (!PrepareCount(count))
            return;
        // A bare variable starts at 5 steps here, whatever count the chain has now, unlike the
        // N-gon above, which carries its count over.
        if (IsPlainVariable(count))
            count.GetNode()->SetValue(SCReal(kNewVariableSteps));
        doc->SetCurveApproximationValue(self, vnValueRef(SymExpression(count), 0), updateViews);
    }

    // Says that the value had a form the item can take, not that the figure changed. The answers
    // of the set operations are not kept, so an unchanged or refused value still counts as
    // handled.
    bool handled = false;

private:
    // Marks the value an angle or not, so that its radians form is the one
    // the engine takes. False without a document, and for a value of the
    // wrong form (a pair where a number is needed or the other way round),
    // which is then not handled: a bad value is reported, not taken.
    bool Prepare(bool isAngle, bool pair = false)
    {
        if (doc == nullptr)
            return false;
        // The mark must be set before the expression is read, since it decides the form that
        // GetExpression(0) gives. The set operation reads the same marked member later.
        value.SetIsAngle(isAngle);
        const SymExpression radians = value.GetExpression(0);
        // A pair is accepted only where one is asked for, and a scalar only where none is. An
        // empty value is neither and fails both ways.
        if (pair ? !radians.IsVector() : !radians.IsScalar())
            return false;
        handled = true;
        return true;
    }

    // The counts of N-gons and curve approximations: the radians form taken
    // first, then the value marked as no angle; only a scalar is passed on.
    [[maybe_unused]] bool PrepareCount(SymScalar& count)
    {
        if (doc == nullptr)
            return false;
        // The order is the reverse of Prepare's: the expression is read first and marked
        // afterwards, so the mark does not affect the count taken here.
        const SymExpression radians = value.GetExpression(0);
        value.SetIsAngle(false);
        if (!radians.IsScalar())
            return false;
        count = radians.ToScalar();
        handled = true;
        return true;
    }

    vnDoc* doc;
    vnValueRef value;
    bool updateViews;
};

bool vnDoc::SetItemValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    if (!value.HasExpression())
        return false;
    SetItemValueVisitor visitor(this, value, updateViews);
    // Holds the item for the whole call, so that it outlives the visit even if an operation
    // replaces things in the document.
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    const SymExpression radians = value.GetExpression(0);
    // Results are worked out from the figure, so a constraint that used a result's name would make
    // the figure depend on itself. Only items with a constraint kind are held to this.
    if (locked->GetConstraintKind() != 0 && UsesResultName(radians))
        return false;
    // An expression item may use the names of results, but not of measurements that are no scalar.
    // Both checks come before Accept, so a refused value changes nothing.
    if (dynamic_cast<vnExpression*>(locked.get()) != nullptr && UsesNonScalarMeasurementName(radians))
        return false;
    locked->Accept(visitor, item);
    return visitor.handled;
}

// ---- Value constraints ----

bool vnDoc::SetDistanceConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    return RunSetOperation(
        *this, item, _("Set Distance Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            const SCGObject old = own->GetSCGObject();
            // The code is checked before the ends are read, since it is what makes them the two
            // measured objects. It also covers an item without an engine object, whose code is 0.
            if (CodeOf(old) != gobject::kCodeDistance)
                return false;
            vnDocResolveConstraints batch(this);
            // The old value comes from the engine edge and serves twice: for the test of a change,
            // and as the value added again if the new one fails.
            const SymScalar previous = QuantityEdgeValue(old).ToScalar();
            SymScalar next;
            if (!ChangedScalar(value, previous, next))
                return false;
            const gobject_ptr a = FirstEnd(old);
            const gobject_ptr b = SecondEnd(old);
            // With a distance of 5 between a and b and a typed 7, the edge is removed and
            // AddDistance(a, b, 7) runs. If that is refused, AddDistance(a, b, 5) puts back an
            // equal constraint and the answer is false.
            return ReplaceEngineValue(
                *this, own, old,
                [&](GeometryEngine& e, const SymScalar& v) { return e.AddDistance(a, b, v); }, next, previous,
                undo);
        });
}

bool vnDoc::SetCircleRadiusConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    return RunSetOperation(
        *this, item, _("Set Circle Radius Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            const SCGObject old = own->GetSCGObject();
            if (CodeOf(old) != gobject::kCodeRadius)
                return false;
            vnDocResolveConstraints batch(this);
            const SymScalar previous = QuantityEdgeValue(old).ToScalar();
            SymScalar next;
            if (!ChangedScalar(value, previous, next))
                return false;
            // Only the first end is needed: it is the circle, and AddRadius takes no second
            // object.
            const gobject_ptr circle = FirstEnd(old);
            return ReplaceEngineValue(
                *this, own, old,
                [&](GeometryEngine& e, const SymScalar& v) { return e.AddRadius(circle, v); }, next, previous,
                undo);
        });
}

bool vnDoc::SetCoordinateConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    return RunSetOperation(
        *this, item, _("Set Coordinate Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            const SCGObject old = own->GetSCGObject();
            if (CodeOf(old) != gobject::kCodeCoordinates)
                return false;
            vnDocResolveConstraints batch(this);
            std::pair<SymScalar, SymScalar> previous, next;
            // Both components are compared and replaced together, because the engine holds them in
            // one edge.
            if (!ChangedComponents(old, value, previous, next))
                return false;
            const gobject_ptr point = FirstEnd(old);
            const bool replaced = ReplaceEngineValue(
                *this, own, old,
                [&](GeometryEngine& e, const auto& v) { return e.AddCoordinates(point, v.first, v.second); },
                next, previous, undo);
            // Only once the new coordinates are kept. A point at (3, 0) may have been tied to the
            // axis, and (3, 2) would contradict that tie. Here the document itself is passed
            // along, so it can hear of the removals, which IgnoreRemovedObjects would swallow.
            if (replaced)
                GetGeometryEngine()->RemoveAxisIncidences(point, this);
            return replaced;
        });
}

bool vnDoc::SetCoefficientValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    return RunSetOperation(*this, item, _("Set Coefficient Value"), updateViews,
                           [&](const vnItemPtr& own, vnDocUndo& undo) {
                               const SCGObject old = own->GetSCGObject();
                               if (CodeOf(old) != kCodeVectorDifference)
                                   return false;
                               vnDocResolveConstraints batch(this);
                               std::pair<SymScalar, SymScalar> previous, next;
                               if (!ChangedComponents(old, value, previous, next))
                                   return false;
                               // The order of the ends must be kept in the add: a difference
                               // between two points changes its sign when they are swapped.
                               const gobject_ptr a = FirstEnd(old);
                               const gobject_ptr b = SecondEnd(old);
                               return ReplaceEngineValue(
                                   *this, own, old,
                                   [&](GeometryEngine& e, const auto& v) {
                                       return e.AddVectorDifference(a, b, v.first, v.second);
                                   },
                                   next, previous, undo);
                           });
}

bool vnDoc::SetDirectionConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    // The expression is read once, in the form the visitor's mark gives it, and wrapped again with
    // 0. The body then compares and adds this very form.
    const vnValueRef copy(value.GetExpression(0), 0);
    return RunSetOperation(
        *this, item, _("Set Direction Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            const SCGObject old = own->GetSCGObject();
            const auto* direction = dynamic_cast<const SymDirection*>(old.Get());
            if (CodeOf(old) != gobject::kCodeDirection || direction == nullptr)
                return false;
            vnDocResolveConstraints batch(this);
            const SymScalar previous = QuantityEdgeValue(old).ToScalar();
            SymScalar next;
            if (!ChangedScalar(copy, previous, next))
                return false;
            const gobject_ptr line = FirstEnd(old);
            // The replacement keeps the form of the old constraint: a slope is replaced by a slope
            // and an angle by an angle. The typed value does not choose the form.
            if (direction->slope_form()) {
                return ReplaceEngineValue(
                    *this, own, old,
                    [&](GeometryEngine& e, const SymScalar& v) {
                        return e.AddDirectionSlope(line, v.GetValue());
                    },
                    next, previous, undo);
            }
            // Applied to the new value only, and only in the angle form. The old value came from
            // the engine and is added back as it was.
            SetAngleDegreeRange(next);
            return ReplaceEngineValue(
                *this, own, old,
                [&](GeometryEngine& e, const SymScalar& v) { return e.AddDirection(line, v, false); }, next,
                previous, undo);
        });
}

bool vnDoc::SetPointProportionalValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    return RunSetOperation(*this, item, _("Set Point Proportional Value"), updateViews,
                           [&](const vnItemPtr& own, vnDocUndo& undo) {
                               const SCGObject old = own->GetSCGObject();
                               const int code = CodeOf(old);
                               const auto* quantity = dynamic_cast<const QuantitativeSymEdge*>(old.Get());
                               // Two engine kinds stand behind this item, a point on a curve and a
                               // point between two others. Both keep their proportion as an edge
                               // value, so the comparison is shared and only the add differs.
                               if ((code != gobject::kCodeAnimation && code != kCodeProportionalPoint) ||
                                   quantity == nullptr)
                                   return false;
                               vnDocResolveConstraints batch(this);
                               const SymScalar previous = quantity->value_ref();
                               SymScalar next;
                               if (!ChangedScalar(value, previous, next))
                                   return false;
                               if (code == gobject::kCodeAnimation) {
                                   // In this kind the first end is the point and the second the
                                   // curve it runs on, the order AddPointProportionality expects.
                                   const gobject_ptr point = FirstEnd(old);
                                   const gobject_ptr curve = SecondEnd(old);
                                   return ReplaceEngineValue(
                                       *this, own, old,
                                       [&](GeometryEngine& e, const SymScalar& v) {
                                           return e.AddPointProportionality(point, curve, v);
                                       },
                                       next, previous, undo);
                               }
                               const auto* triple = dynamic_cast<const gmember_triple*>(old.Get());
                               if (triple == nullptr)
                                   return false;
                               // The members are stored as the two outer points and then the
                               // dependent point, while AddProportionalPoint takes the dependent
                               // point first. Mixing up the two orders would move the wrong point.
                               const gobject_ptr a(triple->member(0));
                               const gobject_ptr b(triple->member(1));
                               const gobject_ptr point(triple->member(2));
                               return ReplaceEngineValue(
                                   *this, own, old,
                                   [&](GeometryEngine& e, const SymScalar& v) {
                                       // This add reports refusal through its flag, so the result
                                       // passes through Accepted before ReplaceEngineObject tests
                                       // it.
                                       bool ok = false;
                                       const gobject_ptr added = e.AddProportionalPoint(point, a, b, v, &ok);
                                       return Accepted(added, ok);
                                   },
                                   next, previous, undo);
                           });
}

bool vnDoc::SetTransformValue(const vnItemRef& item, const vnValueRef& value, bool updateViews, bool)
{
    return RunSetOperation(*this, item, _("Set Transform Value"), updateViews,
                           [&](const vnItemPtr& own, vnDocUndo&) {
                               const SCGObject object = own->GetSCGObject();
                               const int code = CodeOf(object);
                               const auto* central = dynamic_cast<const SymGCentralTransform*>(object.Get());
                               // Both kinds derive from the central transform and have one scalar
                               // parameter, so the same path serves them. Anything else is left
                               // alone.
                               if ((code != kCodeRotation && code != kCodeDilatation) || central == nullptr)
                                   return false;
                               vnDocResolveConstraints batch(this);
                               SymScalar next;
                               if (!ChangedScalar(value, central->Parameter(), next))
                                   return false;
                               MarkSymbolicUpdatePending();
                               // The parameter changes in the live object, so the objects built
                               // with the transform stay valid. There is no old object to restore,
                               // and every path that can answer false lies above this point.
                               GetGeometryEngine()->SetTransformValue(object, next);
                               own->SetSCGObject(object);
                               return true;
                           });
}

// ---- Angles ----

bool vnDoc::SetAngleConstraintValue(const vnItemRef& item, const vnValueRef& value, int quadrant,
                                    bool updateViews)
{
    return RunSetOperation(
        *this, item, _("Set Angle Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            auto* angle = dynamic_cast<vnAngleConstraint*>(own.get());
            const SCGObject old = own->GetSCGObject();
            if (angle == nullptr || CodeOf(old) != gobject::kCodeAngle)
                return false;
            vnDocResolveConstraints batch(this);
            const SymScalar previous = QuantityEdgeValue(old).ToScalar();
            const gobject_ptr first = FirstEnd(old);
            const gobject_ptr second = SecondEnd(old);
            const vqAngleQuadrant current = angle->GetQuadrant();
            const vqAngleQuadrant wanted = QuadrantFromNumber(quadrant);
            const bool turned = !(wanted == current);
            // A turn is refused when another angle already covers the wanted quadrant, since two
            // constraints would then hold the same angle. Without a turn the check is skipped, or
            // the item could be refused its own place.
            if (turned && HasEquivalentAngle(item, quadrant))
                return false;
            // An empty value means that the old one is kept, which is how
            // ReapplyAngleConstraintQuadrant asks for a turn alone. A value that is there but no
            // scalar is refused.
            SymScalar next = previous;
            if (value.HasExpression() && !ScalarOf(value, next))
                return false;
            // Either change is enough. An angle of 30 degrees that stays at 30 but moves to
            // another quadrant still needs a new engine object.
            if (Text(next) == Text(previous) && !turned)
                return false;
            SetAngleDegreeRange(next);
            // The quadrant and the value of the angle to add.
            using Sides = std::pair<vqAngleQuadrant, SymScalar>;
            const auto add = [&](GeometryEngine& e, const Sides& sides) {
                int firstFactor = 1;
                int secondFactor = 1;
                // The factors are worked out inside the add, from the lines' numeric positions at
                // that moment. The add may run twice, once for the new angle and once to restore
                // the old, each with its own quadrant.
                sides.first.GetLineSides(SCGObject(first).GetNumericLine(),
                                         SCGObject(second).GetNumericLine(), firstFactor, secondFactor);
                return e.AddAngle(first, second, sides.second, firstFactor, secondFactor, false);
            };
            // Quadrant and value travel as one pair, so the fallback restores the old value
            // together with the old quadrant and never a mix of the two.
            const bool replaced =
                ReplaceEngineValue(*this, own, old, add, Sides(wanted, next), Sides(current, previous), undo);
            // The item learns its new quadrant only after the engine has kept the angle. After a
            // refusal it still names the quadrant that the restored object was built with.
            if (replaced && turned)
                angle->SetQuadrant(wanted);
            return replaced;
        });
}

bool vnDoc::SetAngleConstraintValueInPlace(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    const auto* angle = dynamic_cast<const vnAngle*>(item.lock().get());
    if (angle == nullptr)
        return false;
    // Passing the item's own quadrant makes turned false in the call, so only the value can bring
    // about a change.
    return SetAngleConstraintValue(item, value, QuadrantNumber(angle->GetQuadrant()), updateViews);
}

bool vnDoc::ReapplyAngleConstraintQuadrant(const vnItemRef& item, int quadrant, bool updateViews)
{
    // The empty value makes the call keep the present angle, so the quadrant alone decides whether
    // there is anything to do.
    return SetAngleConstraintValue(item, vnValueRef(), quadrant, updateViews);
}

// ---- Equations ----

bool vnDoc::SetEquationConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    return RunSetOperation(
        *this, item, _("Set Equation Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            auto* equation = dynamic_cast<vnEquationConstraint*>(own.get());
            const SCGObject old = own->GetSCGObject();
            // Only the implicit form can be edited here; for other forms the typed equation is
            // refused and nothing is touched.
            if (equation == nullptr || equation->GetForm() != vnEquation::kImplicit || !old)
                return false;
            const int kind = GetItemGeometryKind(equation->GetParentItem(0));
            // The typed text is compared with the current result, while the fallback below uses
            // the item's stored value. The two can read differently, so they must not be swapped.
            const SymScalar previous = equation->GetCurrentResult().GetValue().GetExpression(0).ToScalar();
            SymScalar next;
            if (!ChangedScalar(value, previous, next))
                return false;
            GeometryEngine* engine = GetGeometryEngine();
            using Add = gobject_ptr (GeometryEngine::*)(gobject_ptr, SymScalar, bool*);
            // Circle and conic adds share one signature and can go through a member pointer. The
            // line's add takes one more argument, so it is chosen by a flag and the pointer stays
            // null.
            Add add = nullptr;
            // Three things must agree: the parent's kind, the form of the typed equation and the
            // code of the old object. A line's equation typed for a circle fails the second test
            // and is refused before anything is removed.
            if (kind == kGeometryCircle && engine->IsCircleEquation(next) &&
                CodeOf(old) == gobject::kCodeCircleEquation)
                add = &GeometryEngine::AddCircleEquation;
            else if (kind == kGeometryConic && engine->IsConicEquation(next) &&
                     CodeOf(old) == kCodeConicEquation)
                add = &GeometryEngine::AddConicEquation;
            const bool line = kind == kGeometryLine && engine->IsLineEquation(next) &&
                              CodeOf(old) == gobject::kCodeLineEquation;
            if (add == nullptr && !line)
                return false;
            vnDocResolveConstraints batch(this);
            const gobject_ptr curve = FirstEnd(old);
            const SymScalar kept = equation->GetValue().GetExpression(0).ToScalar();
            const auto adder = [&](GeometryEngine& e, const SymScalar& v) {
                bool ok = false;
                const gobject_ptr added =
                    line ? e.AddLineEquation(curve, v, &ok, false) : (e.*add)(curve, v, &ok);
                // Makes the three calls alike for the caller: an equation that the engine did not
                // accept comes back as an empty object and leads to the restoration.
                return Accepted(added, ok);
            };
            return ReplaceEngineValue(*this, own, old, adder, next, kept, undo);
        });
}

bool vnDoc::SetFunctionEquationConstraintValue(const vnItemRef& item, const vnValueRef& value,
                                               int equationKind, bool updateViews)
{
    return RunSetOperation(
        *this, item, _("Set Function Equation Constraint Value"), updateViews,
        [&](const vnItemPtr& own, vnDocUndo& undo) {
            const SCGObject old = own->GetSCGObject();
            const gobject_ptr curve = FirstEnd(old);
            // The caller's kind chooses the branch, but the old object's code and type must fit it
            // too. A kind that does not match the constraint ends in false.
            if (equationKind == kParametricKind) {
                const auto* equations = dynamic_cast<const SymParametricEquations*>(old.Get());
                SymScalar x, y;
                if (CodeOf(old) != kCodeParametricEquations || equations == nullptr ||
                    !SplitVectorValue(value.GetExpression(0), x, y))
                    return false;
                const SymScalar oldX = equations->x_formula();
                const SymScalar oldY = equations->y_formula();
                // Refused only when both formulas read as before; a change in one replaces the
                // pair, and the other is added again unchanged.
                if (Text(x) == Text(oldX) && Text(y) == Text(oldY))
                    return false;
                vnDocResolveConstraints batch(this);
                // The curve variable is taken from the old equations and used for both the new and
                // the restored object, so the curve keeps its parameter.
                const SymScalar t = equations->curve_variable();
                VariableEngine& variables = GetGeometryEngine()->GetVariableEngine();
                // Done after the comparison and before the add, so that the engine is given the
                // consolidated formulas. The old formulas came from the engine and are passed back
                // as they are.
                variables.Consolidate(x);
                variables.Consolidate(y);
                const auto adder = [&](GeometryEngine& e, const std::pair<SymScalar, SymScalar>& f) {
                    bool ok = false;
                    const gobject_ptr added = e.AddParametricEquations(curve, f.first, f.second, t, &ok);
                    return Accepted(added, ok);
                };
                return ReplaceEngineValue(*this, own, old, adder, std::pair(x, y), std::pair(oldX, oldY),
                                          undo);
            }
            const auto* equation = dynamic_cast<const SymFunctionEquation*>(old.Get());
            SymScalar next;
            if (CodeOf(old) != kCodeFunctionEquation || equation == nullptr || !ScalarOf(value, next))
                return false;
            const SymScalar previous = equation->expression();
            if (Text(next) == Text(previous))
                return false;
            vnDocResolveConstraints batch(this);
            const SymScalar variable = equation->curve_variable();
            GetGeometryEngine()->GetVariableEngine().Consolidate(next);
            // The engine's variables are consolidated first and the curve's own variable after
            // that. The same variable then goes into AddFunctionEquation, so the formula and its
            // curve variable refer to one object.
            next = vnFunctionEquationConstraint::ConsolidateVariables(next, {variable});
            const auto adder = [&](GeometryEngine& e, const SymScalar& f) {
                bool ok = false;
                const gobject_ptr added = e.AddFunctionEquation(curve, f, variable, &ok);
                return Accepted(added, ok);
            };
            return ReplaceEngineValue(*this, own, old, adder, next, previous, undo);
        });
}

// ---- Curve parameters ----

bool vnDoc::SetCurveT(const vnItemRef& curve, const wxString& text, bool updateViews)
{
    return RunSetOperation(
        *this, curve, _("Set Curve T"), updateViews, [&](const vnItemPtr& own, vnDocUndo&) {
            const auto* locus = dynamic_cast<const vnLocus*>(own.get());
            const SCGObject object = own->GetSCGObject();
            SymScalar current;
            // Needs a locus item with a live locus object and a parameter that can be read. Only
            // then is there a variable to replace.
            if (locus == nullptr || !object.AsAbstractLocus() || !locus->GetParameter(current))
                return false;
            vnDocResolveConstraints batch(this);
            SymScalar parameter;
            // The text must parse as a variable, so a number is refused. Typing the name the curve
            // already has changes nothing.
            if (!ParseVariableText(text.ToStdWstring(), parameter) || Text(parameter) == Text(current))
                return false;
            // Only the variable changes; the locus keeps its start and end. When the engine
            // refuses, the return comes before the symbolic results are marked for an update.
            if (!GetGeometryEngine()->SetLocusParameter(object, parameter, locus->GetStart(),
                                                        locus->GetEnd()))
                return false;
            MarkSymbolicUpdatePending();
            return true;
        });
}

// Start (end false) or end of a curve's domain from a typed number.
static bool SetCurveBound(vnDoc& doc, const vnItemRef& curve, const wxString& text, bool updateViews,
                          bool end)
{
    return RunSetOperation(doc, curve, end ? _("Set Curve End") : _("Set Curve Start"), updateViews,
                           [&](const vnItemPtr& own, vnDocUndo&) {
                               auto* function = dynamic_cast<vnFunction*>(own.get());
                               if (function == nullptr)
                                   return false;
                               std::wstring typed = text.ToStdWstring();
                               // An empty field stands for 0 with a Cartesian function. For the
                               // other kinds the empty text goes to the parser as it is, which
                               // decides whether it is a number.
                               if (typed.empty() && function->GetFunctionKind() == vnFunction::kCartesian)
                                   typed = L"0";
                               SCReal number;
                               if (!ParseRealValue(typed, number))
                                   return false;
                               const SCReal& stored = end ? function->GetEnd() : function->GetStart();
                               // Bounds are compared as numbers and not as text, so 2 and 2.0 are
                               // the same bound and cause no change.
                               if (number.x == stored.x)
                                   return false;
                               // The item takes both ends at once, so the other one is passed back
                               // unchanged. Nothing orders them here: a start of 5 with an end of
                               // 2 is stored as typed, and SetCurveParameters sorts them for the
                               // engine.
                               if (end)
                                   function->SetDomain(function->GetStart(), number);
                               else
                                   function->SetDomain(number, function->GetEnd());
                               return true;
                           });
}

bool vnDoc::SetCurveStart(const vnItemRef& curve, const wxString& text, bool updateViews)
{
    return SetCurveBound(*this, curve, text, updateViews, false);
}

bool vnDoc::SetCurveEnd(const vnItemRef& curve, const wxString& text, bool updateViews)
{
    return SetCurveBound(*this, curve, text, updateViews, true);
}

bool vnDoc::SetCurveParameters(const vnItemRef& curve, const wxString& parameter, const wxString& start,
                               const wxString& end, bool updateViews)
{
    // One outer step around the three operations, each of which opens a step of its own. They are
    // called with false for the views, so the refresh happens once below.
    vnDocUndo undo(this, _("Set Curve Parameters"));
    // Each result is stored before it is tested. Joined by || in one condition, the first change
    // would keep the remaining fields from being applied.
    const bool parameterChanged = SetCurveT(curve, parameter, false);
    const bool startChanged = SetCurveStart(curve, start, false);
    const bool endChanged = SetCurveEnd(curve, end, false);
    if (!parameterChanged && !startChanged && !endChanged)
        return false;
    const vnItemPtr item = curve.lock();
    const auto* function = dynamic_cast<const vnFunction*>(item.get());
    if (function == nullptr)
        return false;
    // The ends are read back from the item after the calls above, so a field that could not be
    // parsed leaves its old bound in force. A start of 5 and an end of 2 give low 2 and high 5.
    const SCReal low = std::min(function->GetStart().x, function->GetEnd().x);
    const SCReal high = std::max(function->GetStart().x, function->GetEnd().x);
    const SCGObject object = function->GetSCGObject();
    auto* parametric = dynamic_cast<SymGParametricCurve*>(object.Get());
    // The strict comparison leaves out an empty range: with start and end both 3, the engine keeps
    // the range it had.
    if (parametric != nullptr && object.AsParametricCurve() != nullptr && low.x < high.x) {
        // The engine keeps a range that runs upwards; the item keeps the
        // ends as typed.
        parametric->set_range(low, high);
        CurveDomainUpdatedNotificationHandler handler(CreateItemLookup());
        // Follows set_range, because it passes the range on from the curve. The handler gets an
        // item lookup so that the document's items can be told of the new domain.
        GetGeometryEngine()->PropagateCurveRange(parametric, &handler, nullptr);
    }
    vnVariable record;
    if (m_variables && m_variables->Find(parameter.ToStdWstring(), record)) {
        // Find comes first and only then Get, which yields a reference into the container. The
        // limits are written through it, and ApplyToEngine must follow for the engine to see them.
        vnVariable& variable = m_variables->Get(parameter.ToStdWstring());
        variable.minimum = low;
        variable.maximum = high;
        m_variables->ApplyToEngine(parameter.ToStdWstring());
    }
    if (updateViews)
        UpdateAllViews();
    // All items are visited and not just this curve, since the changed range or variable limits
    // can also show in other curves.
    InvalidateCurveCacheVisitor invalidate;
    Accept(invalidate, false);
    Modify(true);
    undo.Commit();
    return true;
}

bool vnDoc::SetFunctionDefinition(const vnItemRef& function, const SymExpression& first,
                                  const SymExpression& second, const wxString& start, const wxString& end,
                                  bool updateViews)
{
    // The bounds are set first, as a step of their own with an empty parameter text; the formula
    // follows as a separate operation.
    const bool result = SetCurveParameters(function, wxString(), start, end, updateViews);
    vnItemRef constraint;
    const auto* item = dynamic_cast<const vnFunction*>(function.lock().get());
    if (item != nullptr && FindConstraintForFunction(function, constraint)) {
        const int kind = item->GetFunctionKind();
        // The parametric kind needs both formulas as one vector, because
        // SetFunctionEquationConstraintValue splits it again. For the other kinds second is not
        // used.
        const SymExpression definition =
            kind == kParametricKind ? SymExpression::MakeVector(first, second) : first;
        SetFunctionEquationConstraintValue(constraint, vnValueRef(definition, 0), kind, updateViews);
    }
    return result;
}

// ---- Texts, formulas and names ----

class vnDoc::SetItemTextVisitor : public vnItemVisitor
{
public:
    SetItemTextVisitor(vnDoc* doc, const wxString& text, bool updateViews)
        : doc(doc), text(text), updateViews(updateViews)
    {
    }
    void VisitLabel(vnLabel& item, const vnItemRef&) override
    {
        if (doc == nullptr)
            return;
        // A label's text is the name of the object it is anchored to, so typing in it renames that
        // object. The name is forced, so one already in use is not refused here.
        done = doc->SetObjectName(item.GetAnchorObject(), text, true);
        if (updateViews)
            doc->UpdateAllViews();
    }
    void VisitItem(vnItem&, const vnItemRef& self) override
    {
        if (doc == nullptr)
            return;
        // Any other item takes the text as a value, read in the current angle mode. SetItemValue
        // then checks its form and routes it to the item's operation.
        done = doc->SetItemValue(self, vnValueRef(text.ToStdWstring(), GetAngleMode()), updateViews);
    }

    bool done = false;

private:
    vnDoc* doc;
    wxString text;
    bool updateViews;
};

bool vnDoc::SetItemText(const vnItemRef& item, const wxString& text, bool updateViews)
{
    SetItemTextVisitor visitor(this, text, updateViews);
    if (const vnItemPtr locked = item.lock())
        locked->Accept(visitor, item);
    return visitor.done;
}

class vnDoc::SetItemAnnotationVisitor : public vnItemVisitor
{
public:
    // Each visit that can take a formula leads to Set. Items of other kinds leave done false,
    // which is how the caller learns that nothing was changed.
    explicit SetItemAnnotationVisitor(const MUIObjectRef& formula) : formula(formula) {}
    void VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef&) override { Set(item); }
    void VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef&) override { Set(item); }
    void VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation& item, const vnItemRef&) override { Set(item); }
    void VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef&) override { Set(item); }
    void VisitDirectionAnnotation(vnDirectionAnnotation& item, const vnItemRef&) override { Set(item); }
    void VisitDistanceAnnotation(vnDistanceAnnotation& item, const vnItemRef&) override { Set(item); }
    void VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation& item, const vnItemRef&) override
    {
        Set(item);
    }
    void VisitExpression(vnExpression& item, const vnItemRef&) override { Set(item); }
    void VisitExpressionAnnotation(vnExpressionAnnotation& item, const vnItemRef&) override { Set(item); }

    bool done = false;

private:
    void Set(vnAnnotation& item)
    {
        item.SetFormula(formula);
        done = true;
    }

    MUIObjectRef formula;
};

bool vnDoc::SetItemAnnotation(const vnItemRef& item, const MUIObjectRef& formula)
{
    // An empty formula is refused before the visit, so this call cannot strip an annotation of its
    // formula.
    if (!formula)
        return false;
    SetItemAnnotationVisitor visitor(formula);
    if (const vnItemPtr locked = item.lock())
        locked->Accept(visitor, item);
    // The document counts as modified only when an item took the formula, so an expired reference
    // or an unsuitable item does not mark it.
    if (visitor.done)
        Modify(true);
    return visitor.done;
}

bool vnDoc::SetObjectName(const SCGObject& object, const wxString& name, bool forced)
{
    // The engine is asked for only once it is known to exist; a document without one has no
    // objects to name.
    if (!HasGeometryEngine() || !object)
        return false;
    GeometryEngine* engine = GetGeometryEngine();
    const std::wstring text = name.ToStdWstring();
    // Without force, a name that any object bears is refused, even when it is the present name of
    // this same object.
    if (!forced && engine->FindObjectByName(text))
        return false;
    // This check holds for forced names too: force lifts only the test for a name in use, not the
    // rules for what a name may look like.
    if (!SCName::IsAcceptedText(text))
        return false;
    return engine->SetObjectName(object, SCName(text));
}
