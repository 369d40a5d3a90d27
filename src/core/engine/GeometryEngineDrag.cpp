// Dragging: the grabbed objects move numerically and are entered again as
// fixed inside a tentative change, so that the next resolve solves the rest
// of the figure around them; the variables bound to moved values follow.

#include "engine/GeometryEngine.h"

#include <cmath>
#include <vector>

#include "engine/CachedDynamicCast.h"
#include "engine/ConstraintCheck.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gsegment.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "expr/nary/SymScalarList.h"
#include "geom/transform.h"

namespace {

// Compared directly with type_code(), so these numbers must stay equal to what the curve classes
// return.
constexpr int kCodeArc = 4;
constexpr int kCodeCurveKind17 = 17;
constexpr int kCodeFunctionGraph = 18;
constexpr int kCodePolarFunction = 19;
constexpr int kCodeDraggableCurve = 26;

// Tests both the number's own finite state and the stored double, so NaN and infinity are refused
// too.
bool IsFiniteNumber(const SCReal& x)
{
    return x.IsFinite() && std::isfinite(x.x);
}

// The group mark counts like a selection, so members pulled in by propagate_group_mark are dragged
// along with what the user picked.
bool Marked(const gobject& object)
{
    return object.is_selected() || object.has_display(gobject::kGroupMark);
}

bool MarkedPart(const gobject* part)
{
    return part != nullptr && Marked(*part);
}

// The draggable-parameter side of a curve of the kinds that have one.
SymDraggableCurve* DraggablePart(gobject* curve)
{
    if (curve == nullptr)
        return nullptr;
    // The kind is tested before the cast, so a curve outside these three yields null whatever its
    // class derives from.
    const int code = curve->type_code();
    if (code != kCodeFunctionGraph && code != kCodePolarFunction && code != kCodeDraggableCurve)
        return nullptr;
    return dynamic_cast<SymDraggableCurve*>(curve);
}

} // namespace

// Records the figure as it stood before the drag. An open tentative change means the drag is
// already under way, so later steps keep the first record; for the same reason this must run
// before begin_tentative.
void GeometryEngine::NoteDragStart()
{
    if (tentative_open())
        return;
    dragStartMembership_ = membership_count();
    dragStart_.clear();
    objects_.for_each_all([this](gobject& o) {
        if (!o.is_live())
            return;
        DragStartPlace place{gobject_ptr(&o), {}, {}, o.is_valid(), o.has_value()};
        // Basic objects are stored by record and ellipse-type conics by conic; anything else is
        // left out and has to be found again by the solver.
        if (const auto* basic = CachedDynamicCast<const gbasic_geomobj>(&o))
            place.record = basic->current();
        else if (const auto* conic = dynamic_cast<const gellipse*>(&o))
            place.conic = conic->conic();
        else
            return;
        dragStart_.push_back(std::move(place));
    });
    // Kept as the baseline for UndoDegenerateDrag, so a figure that was already degenerate isn't
    // blamed on the drag.
    dragStartDegenerate_ = FigureDegenerate();
    dragStartUnmet_ = UnmetConstraints(*this);
}

bool GeometryEngine::FigureDegenerate() const
{
    bool degenerate = false;
    objects_.for_each_all([&degenerate](gobject& o) {
        // The walk has no early exit, so the flag spares the remaining objects the test once one
        // has failed.
        if (!degenerate && o.is_live())
            degenerate = ObjectDegenerate(o);
    });
    return degenerate;
}

bool GeometryEngine::DragBrokeConstraint() const
{
    return LeavesConstraintUnmet(*this, dragStartUnmet_);
}

// Returns true only when the drag was refused and the old places restored. A drag is refused if it
// made a sound figure degenerate or if DragBrokeConstraint says so; with nothing recorded the
// answer is false.
bool GeometryEngine::UndoDegenerateDrag()
{
    // The record is let go at the end either way; the list keeps its room
    // for the next drag.
    const bool degenerate = !dragStartDegenerate_ && FigureDegenerate();
    if (dragStart_.empty() || (!degenerate && !DragBrokeConstraint())) {
        dragStart_.clear();
        dragStartUnmet_.clear();
        return false;
    }
    // Only the constraint baseline is finished with here. The recorded places are needed for a
    // second restore after update().
    dragStartUnmet_.clear();
    PutDragStartPlacesBack();
    // The plan stands; its run builds the numbers and formulas of the
    // places restored.
    UpdateVariables(false);
    update();
    // The run solves again what no record fixes (the point that a numeric
    // search moves along its locus, and all that is built from it) from
    // wherever the search goes: it may find another place, or none, and
    // leave a constraint that held unmet. A refused drag changes nothing:
    // every object stands again where the drag found it.
    if (PutDragStartPlacesBack())
        UpdateVariables(false);
    dragStart_.clear();
    return true;
}

// Writes the recorded geometry and flags back to each object that is still live. The result tells
// whether a flag or a basic object's record differed beforehand, which is how UndoDegenerateDrag
// knows that the run in between shifted something.
bool GeometryEngine::PutDragStartPlacesBack()
{
    bool moved = false;
    for (const DragStartPlace& place : dragStart_) {
        gobject* object = place.object.Get();
        if (!object->is_live())
            continue;
        if (object->is_valid() != place.valid || object->has_value() != place.hasValue)
            moved = true;
        if (auto* basic = CachedDynamicCast<gbasic_geomobj>(object)) {
            if (!basic->current().equals(place.record))
                moved = true;
            basic->set_record(place.record);
        } else if (auto* curve = dynamic_cast<gellipse*>(object)) {
            curve->set_conic(place.conic);
        } else {
            continue;
        }
        // Validity and the value flag go back with the geometry, so an object that was invalid
        // when the drag began is invalid again.
        object->set_state(gobject::kValid, place.valid);
        object->set_display(gobject::kHasValue, place.hasValue);
        RefreshObjectValues(object);
    }
    return moved;
}

// Pushes the values of an object into the variables, then those of its edges and of the objects
// across image and dependency links. It goes one step only: for a point that ends a segment, the
// segment is refreshed but not the segment's other end.
void GeometryEngine::RefreshObjectValues(gobject* object)
{
    if (object == nullptr)
        return;
    const auto hooks = [this](gobject& o) {
        o.register_nodes(variables_);
        o.push_to_nodes(variables_);
    };
    hooks(*object);
    for (edge* e = object->first_edge(); e != nullptr; e = object->next_edge(*e)) {
        const int code = e->type_code();
        if (code == gobject::kCodeImage || code == gobject::kCodeDependency) {
            if (gobject* other = e->other_end(object))
                hooks(*other);
        }
        hooks(*e);
    }
    variablesChanged_ = 1;
}

// Works in three stages: move the marked objects, recompute the curves that depend on moved
// points, then enter the grabbed objects in a tentative change. The result is false when nothing
// could move, though the tentative change is opened even then; a non-finite shift is refused
// before anything is touched.
bool GeometryEngine::DragSelection(const SCReal& dx, const SCReal& dy)
{
    if (!IsFiniteNumber(dx) || !IsFiniteNumber(dy))
        return false;
    TouchValues();
    NoteDragStart();
    const s_vector shift(dx, dy);
    const transform T = transform::Translation(shift);

    // Marks from an earlier drag would still count in Marked, so they are cleared on every object
    // before a separate pass spreads the new ones.
    objects_.for_each_all([](gobject& o) { o.set_display(gobject::kGroupMark, false); });
    objects_.for_each_all([](gobject& o) {
        if (o.is_live())
            o.propagate_group_mark();
    });
    std::vector<gobject_ptr> grabbed;
    objects_.for_each_all([&grabbed](gobject& o) {
        if (o.is_live() && Marked(o))
            grabbed.emplace_back(&o);
    });

    bool moved = false;
    for (const gobject_ptr& handle : grabbed) {
        gobject& o = *handle;
        // A pinned object keeps its place but stays in the grabbed list, so it is still entered
        // with the others below.
        if (o.has_placement(gobject::kPinned))
            continue;
        const int code = o.type_code();
        if (code == kCodeArc || code == gobject::kCodeCircle || code == gobject::kCodeLine) {
            o.apply_transform(T);
            moved = true;
        } else if (code == gobject::kCodePoint) {
            // A point whose coordinates a constraint gives stays where it is.
            const auto* v = dynamic_cast<const vertex*>(&o);
            if (v != nullptr && v->has_fixed_coordinates())
                continue;
            o.translate_by(shift);
            moved = true;
        } else if (code == kCodeCurveKind17 || code == kCodeFunctionGraph) {
            // These curves aren't transformed here, yet they count as moved so that their values
            // are refreshed and the drag is reported as done.
            moved = true;
        } else if (!o.is_edge()) {
            o.apply_transform(T);
            moved = true;
        } else {
            // Any other edge follows only if an object earlier in the list has moved, so it can't
            // start a move by itself.
            if (!moved)
                continue;
            o.apply_transform(T);
        }
        o.register_nodes(variables_);
        o.push_to_nodes(variables_);
        if (moved)
            RefreshObjectValues(&o);
    }

    // This pass waits until all grabbed points have moved, since it rebuilds curves from their
    // parts. If one end of a segment shifts by (2, 0) and the other stays, the segment's line is
    // recomputed through the new pair.
    if (moved) {
        std::vector<gobject_ptr> derived;
        objects_.for_each_all([&derived](gobject& o) {
            if (!o.is_live())
                return;
            const int code = o.type_code();
            bool follows = false;
            // A circle is rebuilt only when both of its parts are marked, while one marked part is
            // enough for a segment or a central conic.
            if (code == gobject::kCodeCircle)
                follows = MarkedPart(o.part(0)) && MarkedPart(o.part(1));
            else if (code == gobject::kCodeSegment)
                follows = MarkedPart(o.part(0)) || MarkedPart(o.part(1));
            else if (code == gobject::kCodeCentralConic)
                follows = MarkedPart(o.part(0)) || MarkedPart(o.part(1)) || MarkedPart(o.part(2));
            if (follows)
                derived.emplace_back(&o);
        });
        for (const gobject_ptr& o : derived) {
            if (auto* circle = dynamic_cast<gcircle*>(o.Get()))
                circle->update_from_points();
            else if (auto* segment = dynamic_cast<gsegment*>(o.Get()))
                segment->update_line();
            else if (auto* conic = dynamic_cast<gcentral_conic*>(o.Get()))
                conic->update_from_members();
            o->register_nodes(variables_);
            o->push_to_nodes(variables_);
            RefreshObjectValues(o.Get());
        }
    }

    // Opened only now because NoteDragStart records nothing once a tentative change is open.
    begin_tentative();
    for (const gobject_ptr& o : grabbed)
        add_marked_object(o.Get());
    return moved;
}

// Refuses anything but a line, and a target with non-finite numbers or a zero normal, which would
// have no direction. Nothing is recorded or changed in those cases.
bool GeometryEngine::DragLine(gobject_ptr line, const s_line& target)
{
    auto* object =
        line && line->type_code() == gobject::kCodeLine ? dynamic_cast<gbasic_geomobj*>(line.Get()) : nullptr;
    if (object == nullptr)
        return false;
    const s_vector& normal = target.n;
    if (!IsFiniteNumber(normal.x) || !IsFiniteNumber(normal.y) || !IsFiniteNumber(target.c) ||
        (normal.x.x == 0 && normal.y.x == 0))
        return false;
    // A line can be written with either of two opposite normals. The one that agrees with the
    // present normal is taken, so the line doesn't reverse direction: with a normal of (0, 1) and
    // a target normal of (0, -1) the dot product is -1, and the negated target is used.
    const bool against = s_vector::Dot(normal, object->as_line().n) < SCReal(0);
    const s_line chosen = against ? -target : target;
    TouchValues();
    NoteDragStart();
    begin_tentative();
    add_marked_object(object);
    object->set_geometry(chosen);
    add_marked_object(object);
    RefreshObjectValues(object);
    return true;
}

// The pivot is set first so that it is in place when the other overload enters the line. If that
// overload refuses the target, for example for a zero normal, the former reference point is put
// back.
bool GeometryEngine::DragLine(gobject_ptr line, const s_line& target, const s_point& pivot)
{
    auto* straight =
        line && line->type_code() == gobject::kCodeLine ? dynamic_cast<gline*>(line.Get()) : nullptr;
    if (straight == nullptr || !IsFiniteNumber(pivot.x) || !IsFiniteNumber(pivot.y))
        return false;
    const s_point kept = straight->GetReferencePoint();
    straight->SetReferencePoint(pivot);
    if (DragLine(std::move(line), target))
        return true;
    straight->SetReferencePoint(kept);
    return false;
}

// A curve without draggable parameters, or a parameter that isn't one of its own, is ignored
// without notice.
void GeometryEngine::SetCurveParameterByDrag(gobject_ptr curve, const SymScalar& parameter, const SCReal& x0,
                                             const SCReal& y0, const SCReal& x1, const SCReal& y1)
{
    SymDraggableCurve* draggable = DraggablePart(curve.Get());
    if (draggable == nullptr)
        return;
    const int i = draggable->index_of_parameter(parameter);
    if (i < 0)
        return;
    MoveCurveParameter(*curve, *draggable, i, x0, y0, x1, y1);
}

// Lets the curve choose which parameter to move, given t and those already used, and returns it;
// passing it to SetCurveParameterByDrag keeps moving the same one. A zero scalar means nothing
// moved: wrong kind, image side, or no parameter left, as when a curve with 2 parameters has 2
// used.
SymScalar GeometryEngine::DragCurveParameter(gobject_ptr curve, const SCReal& t, const SCReal& x0,
                                             const SCReal& y0, const SCReal& x1, const SCReal& y1,
                                             const SymScalarList& used)
{
    SymDraggableCurve* draggable = DraggablePart(curve.Get());
    if (draggable == nullptr || curve->is_image_side() || draggable->parameter_count() == 0 ||
        used.GetCount() >= draggable->parameter_count())
        return SymScalar(0);
    const int i = draggable->choose_parameter(t, used);
    MoveCurveParameter(*curve, *draggable, i, x0, y0, x1, y1);
    return draggable->parameter_at(i);
}

// Both arguments must be views of the same object, as the value is set through one and refreshed
// through the other, and i must be a valid index. Unlike the drags above, this opens no tentative
// change.
void GeometryEngine::MoveCurveParameter(gobject& curve, SymDraggableCurve& draggable, int i, const SCReal& x0,
                                        const SCReal& y0, const SCReal& x1, const SCReal& y1)
{
    int status = 0;
    const SCReal now = draggable.parameter_value(i);
    const SCReal next = draggable.drag_parameter(i, now, x0, y0, x1, y1, status);
    draggable.set_parameter_value(i, next);
    RefreshObjectValues(&curve);
}
