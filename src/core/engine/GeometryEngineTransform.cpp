// The facade's derived objects (midpoints, ratio points, bisectors) and
// transformations with their images.

#include "engine/GeometryEngine.h"

#include "engine/graph/gimage.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGMidpoint.h"
#include "engine/symbolic/SymGPerpendicularBisector.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymGTransform.h"
#include "expr/core/RValue.h"

namespace {

// Both the type code and the class must fit, so another kind of basic object is not taken for a
// point. An empty handle gives null, which lets callers test for missing and unfit input at once.
gbasic_geomobj* AsPointObject(const gobject_ptr& object)
{
    return object && object->type_code() == gobject::kCodePoint ? dynamic_cast<gbasic_geomobj*>(object.Get())
                                                                : nullptr;
}

gline* AsLineObject(const gobject_ptr& object)
{
    return object ? dynamic_cast<gline*>(object.Get()) : nullptr;
}

// Gives access to the symbolic coordinates from which the exact maps are built; null for an empty
// handle or an object without them.
const SymBasicGeomObj* ExactPart(const gobject_ptr& object)
{
    return object ? dynamic_cast<const SymBasicGeomObj*>(object.Get()) : nullptr;
}

void SetOk(bool* ok, bool value)
{
    if (ok != nullptr)
        *ok = value;
}

} // namespace

// All three points must exist already. Unfit input returns before CloseTentative, so it does not
// end a drag.
gobject_ptr GeometryEngine::AddMidpointConstraint(gobject_ptr a, gobject_ptr b, gobject_ptr midpoint)
{
    gbasic_geomobj* pa = AsPointObject(a);
    gbasic_geomobj* pb = AsPointObject(b);
    gbasic_geomobj* pm = AsPointObject(midpoint);
    if (pa == nullptr || pb == nullptr || pm == nullptr)
        return gobject_ptr();
    gobject_ptr handle(new SymGMidpoint(formulas_.get(), pa, pb, pm));
    CloseTentative();
    add_gobject(handle.Get());
    return handle;
}

gobject_ptr GeometryEngine::AddPerpendicularBisectorConstraint(gobject_ptr a, gobject_ptr b, gobject_ptr line)
{
    gbasic_geomobj* pa = AsPointObject(a);
    gbasic_geomobj* pb = AsPointObject(b);
    gline* l = AsLineObject(line);
    // The line may be left out: an empty handle passes and the constraint gets a null line. A
    // handle that holds something other than a line is refused.
    if (pa == nullptr || pb == nullptr || (line && l == nullptr))
        return gobject_ptr();
    gobject_ptr handle(new SymGPerpendicularBisector(formulas_.get(), pa, pb, l));
    CloseTentative();
    add_gobject(handle.Get());
    return handle;
}

gobject_ptr GeometryEngine::AddAngleBisectorConstraint(gobject_ptr first, gobject_ptr second,
                                                       gobject_ptr line, int firstFlag, int secondFlag)
{
    gline* l1 = AsLineObject(first);
    gline* l2 = AsLineObject(second);
    gline* l = AsLineObject(line);
    // The two sides are required, while the bisector itself may be empty, as with the
    // perpendicular bisector.
    if (l1 == nullptr || l2 == nullptr || (line && l == nullptr))
        return gobject_ptr();
    gobject_ptr handle(new SymGAngleBisector(formulas_.get(), l1, l2, l, firstFlag, secondFlag));
    CloseTentative();
    add_gobject(handle.Get());
    return handle;
}

gobject_ptr GeometryEngine::AddProportionalPoint(gobject_ptr point, gobject_ptr a, gobject_ptr b,
                                                 SymScalar ratio, bool* ok)
{
    // Failure is written first so that the early return below reports it; AddValued gets the same
    // pointer for the final outcome.
    SetOk(ok, false);
    gbasic_geomobj* pp = AsPointObject(point);
    gbasic_geomobj* pa = AsPointObject(a);
    gbasic_geomobj* pb = AsPointObject(b);
    // The dividing point must differ from both ends, since it would otherwise be defined by
    // itself.
    if (pp == nullptr || pa == nullptr || pb == nullptr || pp == pa || pp == pb)
        return gobject_ptr();
    // After a removal the variable set may still name variables of purged objects; it is gathered
    // again before the ratio joins it.
    if (valuesDirty_ != 0)
        RebindValues();
    gobject_ptr handle(new SymGProportionalpoint(formulas_.get(), pa, pb, pp, ratio));
    AddValued(handle, ok);
    return handle;
}

// Ties a transformation to an object it depends on through an edge of the figure. The callers here
// give a single mirror or centre weight 2, and a vector and its two parts weight 1 each.
void GeometryEngine::AddDefinition(gobject* transformation, gobject* defining, int weight)
{
    gobject_ptr e(new gtransform_definition(transformation, defining));
    e->set_weight(weight);
    add_gobject(e.Get());
}

gobject_ptr GeometryEngine::AddReflection(gobject_ptr mirror)
{
    const SymBasicGeomObj* exact = ExactPart(mirror);
    if (AsLineObject(mirror) == nullptr || exact == nullptr)
        return gobject_ptr();
    gobject_ptr handle(new SymGReflection(formulas_.get(), exact->SymbolicLine()));
    CloseTentative();
    // The defining edge is added only once the transformation is in the figure, as it needs both
    // ends there.
    if (add_gobject(handle.Get()))
        AddDefinition(handle.Get(), mirror.Get(), 2);
    return handle;
}

// Shared path of dilatations and rotations: bind the parameter, add the object, settle the
// starting number, then compute the exact map. The transformation must hold a
// SymGCentralTransform, which both callers have just created.
gobject_ptr GeometryEngine::AddCentralTransform(gobject_ptr centre, gobject_ptr transformation,
                                                const SCReal& start)
{
    auto* central = dynamic_cast<SymGCentralTransform*>(transformation.Get());
    CloseTentative();
    // A variable the figure has already keeps its number, as it does when a
    // constraint names it: the start is for a variable the transformation
    // brings in.
    const RValue* named = central->value_ref().GetNode();
    SymScalar known;
    // The lookup must precede bind_value_nodes, which works on the same variable set; afterwards a
    // newly bound variable could pass for an existing one.
    const bool existing = named != nullptr && named->IsVariable() &&
                          variables_.FindVariableByText(central->value_ref().GetText(15), known);
    transformation->bind_value_nodes(variables_);
    const bool added = add_gobject(transformation.Get());
    if (central->is_bound()) {
        RValue* node = central->value_ref().GetNode();
        const bool variable = node != nullptr && node->IsVariable();
        // With a default dilatation by k, a k that already stands at 3 keeps 3, while a new k
        // starts at 2.
        const SCReal number = variable && existing ? node->NumericValue() : start;
        if (variable)
            node->SetValue(number);
        central->set_number(number);
        central->push_value(); // the value node, which the update solves from, agrees
    }
    // Without this flag UpdateVariables(false) could return early, and the new parameter would be
    // neither ordered nor read back by the objects.
    variablesChanged_ = 1;
    UpdateVariables(false);
    if (added)
        AddDefinition(transformation.Get(), centre.Get(), 2);
    // Comes last, so that the map is built from the parameter after its number has settled.
    central->UpdateExactMap();
    return transformation;
}

gobject_ptr GeometryEngine::AddDilatation(gobject_ptr centre, const SymScalar& factor)
{
    // A new variable factor starts at 2, so the image differs from the original at once; a factor
    // of 1 would put them on top of each other.
    return AddDilatation(centre, factor, SCReal(2));
}

gobject_ptr GeometryEngine::AddDilatation(gobject_ptr centre, const SymScalar& factor, const SCReal& start)
{
    const SymBasicGeomObj* exact = ExactPart(centre);
    if (AsPointObject(centre) == nullptr || exact == nullptr)
        return gobject_ptr();
    return AddCentralTransform(
        centre, gobject_ptr(new SymGDilatation(formulas_.get(), exact->SymbolicPoint(), factor)), start);
}

gobject_ptr GeometryEngine::AddRotation(gobject_ptr centre, const SymScalar& angle)
{
    // A new variable angle starts at a quarter turn.
    return AddRotation(centre, angle, SCReal(SCReal::kHalfPi));
}

gobject_ptr GeometryEngine::AddRotation(gobject_ptr centre, const SymScalar& angle, const SCReal& start)
{
    const SymBasicGeomObj* exact = ExactPart(centre);
    if (AsPointObject(centre) == nullptr || exact == nullptr)
        return gobject_ptr();
    return AddCentralTransform(
        centre, gobject_ptr(new SymGRotation(formulas_.get(), exact->SymbolicPoint(), angle)), start);
}

// The map is built from the vector's exact form, and the edges tie it to the vector and to both of
// its parts.
gobject_ptr GeometryEngine::AddTranslation(gobject_ptr vector)
{
    auto* v = vector ? dynamic_cast<SymGVector*>(vector.Get()) : nullptr;
    if (v == nullptr)
        return gobject_ptr();
    gobject_ptr handle(new SymGTranslation(formulas_.get(), v->ExactVector()));
    CloseTentative();
    if (add_gobject(handle.Get())) {
        AddDefinition(handle.Get(), v, 1);
        AddDefinition(handle.Get(), v->part(0), 1);
        AddDefinition(handle.Get(), v->part(1), 1);
    }
    return handle;
}

bool GeometryEngine::LinkImages(gobject_ptr object, gobject_ptr image, gobject_ptr transformation)
{
    // The order changes here: link_images takes the transformation first, then the object and its
    // image.
    return link_images(transformation.Get(), object.Get(), image.Get(), 2);
}

void GeometryEngine::ApplyTransformToSelection(gobject_ptr transformation, image_collector* collector)
{
    // Anything but a transformation is ignored before CloseTentative, so such a call leaves an
    // open drag alone.
    if (!transformation || !is_transformation(transformation.Get()))
        return;
    CloseTentative();
    map_selected(*transformation, collector);
}

// Swaps the parameter of a rotation or dilatation but carries its number over: if factor k stood
// at 3 and a variable m replaces it, m is set to 3 and the figure does not jump.
void GeometryEngine::SetTransformValue(gobject_ptr transformation, const SymScalar& value)
{
    // Rotations and dilatations are the central transformations with a
    // parameter.
    auto* central = transformation ? dynamic_cast<SymGCentralTransform*>(transformation.Get()) : nullptr;
    if (central == nullptr)
        return;
    // Must be read before the parameter is set to 0 below, or the number to carry over would be
    // lost.
    const SCReal remembered = central->Parameter().GetValue();
    CloseTentative();
    // The old parameter lets go of its variables before the new one binds.
    central->set_value(SymScalar(0));
    central->release_node();
    // The forced update clears the variable set and gathers it from the live objects, so a
    // variable that only the old parameter used drops out.
    UpdateVariables(true);
    central->set_value(value);
    central->UpdateExactMap();
    central->bind_value_node(&variables_);
    if (central->is_bound()) {
        RValue* node = central->value_ref().GetNode();
        if (node != nullptr && node->IsVariable())
            node->SetValue(remembered);
        central->set_number(remembered);
        central->push_value();
    }
    // The forced update above left this flag at 0; raising it again lets the second update order
    // the new variable and refresh the objects before the run.
    variablesChanged_ = 1;
    UpdateVariables(false);
    ResolveConstraints(false);
}
