/*
 * Turns the exact value of a traced object into a parametric curve in T and fits that curve into
 * the construction graph. Each update_formulas reads the traced part, derives a point whose
 * coordinates depend on T, and passes them to set_traced_formulas. A locus takes the coordinates
 * as they are, while the envelopes differentiate by T and intersect. Images are made by first
 * obtaining the image of the traced object and then tracing that with the same T and range.
 */
#include "engine/symbolic/SymGAbstractLocus.h"

#include "engine/VariableEngine.h"
#include "engine/construct/construction_rule.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructLocus.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "geom/SymCircle.h"

namespace {

// The derivative by T, simplified. The derivative runs through the
// definitions of intermediate variables, so they need not be written out,
// and the variables stay the figure's own nodes.
SymScalar derivative_by(const SymScalar& formula, const SymScalar& T)
{
    const SymScalar d = formula.Derivative(T);
    return d.GetNode()->SimplifiedCopy();
}

} // namespace

// ---- SymGAbstractLocus

SymGAbstractLocus::SymGAbstractLocus(SymConstructionFormulas* formulas, const SymScalar& T,
                                     const SCReal& tmin, const SCReal& tmax)
    : SymGParametricCurve(formulas, T, tmin, tmax), T_(T)
{
}

// Lets go of the traced object first; by member order alone, T_ would be destroyed before traced_.
SymGAbstractLocus::~SymGAbstractLocus()
{
    traced_.Reset();
}

bool SymGAbstractLocus::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // The edge must have this curve as its second end, so an edge that starts here, such as one
    // towards something built on the curve, does not count as its source.
    edge* p = first_unprocessed_edge();
    if (p == nullptr || edge_category(p) != 28 || p->second() != this)
        return false;
    // A count of 4 needs a category 29 edge right after the first one, a count of 2 needs nothing
    // more, and other counts are refused.
    if (counter() == 4) {
        edge* q = next_unprocessed_edge(*p);
        if (edge_category(q) != 29)
            return false;
    } else if (counter() != 2) {
        return false;
    }
    return answer_rule<SymConstructLocus>(out, create, GetFormulas(), this, p);
}

// Returns true only on the call that sets the mark, so a caller repeating the pass until nothing
// changes comes to an end.
bool SymGAbstractLocus::propagate_removal()
{
    if (!traced_ || !traced_->has_state(kRemoveMark) || has_state(kRemoveMark))
        return false;
    set_state(kRemoveMark);
    return true;
}

void SymGAbstractLocus::bind_value_nodes(VariableEngine& engine)
{
    T_.Reevaluate();
    engine.Consolidate(T_);
}

void SymGAbstractLocus::update_from_nodes(VariableEngine& engine)
{
    T_.Reevaluate();
    update_from_node(engine);
}

SymScalar SymGAbstractLocus::Value() const
{
    // Re-evaluates a copy, since the method is const; the cached number in T_ stays as it was.
    SymScalar T = T_;
    T.Reevaluate();
    return T;
}

SCReal SymGAbstractLocus::current_measure_value() const
{
    const RValue* node = T_.GetNode();
    return node != nullptr ? node->NumericValue() : T_.GetValue();
}

bool SymGAbstractLocus::traced_has_exact_value() const
{
    // The state flag alone is not enough: the last test also guarantees that callers may
    // dereference traced_part() after a true result.
    return traced_ && traced_->has_state(kExactDone) && traced_part() != nullptr;
}

const SymBasicGeomObj* SymGAbstractLocus::traced_part() const
{
    return dynamic_cast<const SymBasicGeomObj*>(traced_.Get());
}

void SymGAbstractLocus::set_traced_formulas(const SymScalar& x, const SymScalar& y)
{
    set_curve_formulas(SymParametricCurve(x, y, T_));
}

bool SymGAbstractLocus::add_traced_image(constraint_engine& engine, gobject& image,
                                         gobject& tracedImage) const
{
    image.copy_display_flags(*this);
    // If the engine refuses the image, no dependency edge is made and the caller returns null.
    if (!engine.add_gobject(&image))
        return false;
    const gobject_ptr dependency(new gdependency(&tracedImage, &image));
    engine.init_gobject(dependency.Get());
    return true;
}

gobject* SymGAbstractLocus::existing_trace_of(const gobject& tracedImage, int branch) const
{
    for (edge* e = tracedImage.first_edge(); e != nullptr; e = tracedImage.next_edge(*e)) {
        gobject* other = e->other_end(&tracedImage);
        const auto* trace = dynamic_cast<const SymGAbstractLocus*>(other);
        // T is matched by node, not by value, so two parameters that happen to hold equal numbers
        // stay distinct. The type code keeps a locus from being taken for an envelope, and the
        // range plays no part in the match.
        if (trace != nullptr && e->type_code() == kCodeDependency && other->type_code() == type_code() &&
            trace->traced().Get() == &tracedImage && trace->T_.GetNode() == T_.GetNode()) {
            const auto* circle = dynamic_cast<const SymGCircleEnvelope*>(other);
            // The branch matters for circle envelopes only. When -1 is wanted, a +1 envelope of
            // the same circle is passed over and the walk continues.
            if (circle == nullptr || circle->branch() == branch)
                return other;
        }
    }
    return nullptr;
}

// ---- SymGLocus

SymGLocus::SymGLocus(SymConstructionFormulas* formulas, gobject* point, const SymScalar& T,
                     const SCReal& tmin, const SCReal& tmax)
    : SymGAbstractLocus(formulas, T, tmin, tmax)
{
    set_traced(point);
}

bool SymGLocus::update_formulas()
{
    if (!traced_has_exact_value())
        return false;
    const SymPoint p = traced_part()->SymbolicPoint();
    set_traced_formulas(p.GetX(), p.GetY());
    return true;
}

gobject* SymGLocus::image_under(constraint_engine& engine, gobject& transformation,
                                image_collector* collector)
{
    // Relies on the link made by link_images below, so a repeated call returns the earlier image.
    // The envelopes make no such link and search the traced image's edges instead.
    if (gobject* found = engine.find_image(transformation, *this))
        return found;
    gobject* tracedImage = engine.add_image(&transformation, traced().Get(), collector);
    if (tracedImage == nullptr)
        return nullptr;
    gobject_ptr image(new SymGLocus(GetFormulas(), tracedImage, driving_parameter(), tmin(), tmax()));
    if (!add_traced_image(engine, *image, *tracedImage))
        return nullptr;
    engine.link_images(transformation, *this, *image, 2);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 1);
    return image.Get();
}

// ---- SymGEnvelope

SymGEnvelope::SymGEnvelope(SymConstructionFormulas* formulas, gobject* line, const SymScalar& T,
                           const SCReal& tmin, const SCReal& tmax)
    : SymGAbstractLocus(formulas, T, tmin, tmax)
{
    set_traced(line);
}

bool SymGEnvelope::update_formulas()
{
    if (!traced_has_exact_value() || GetFormulas() == nullptr)
        return false;
    const SymLine line = traced_part()->SymbolicLine();
    const SymScalar& T = driving_parameter();
    const SymLine derived(derivative_by(line.GetA(), T), derivative_by(line.GetB(), T),
                          derivative_by(line.GetConstant(), T));
    const SymPoint p = GetFormulas()->IntersectLines(derived, line);
    set_traced_formulas(p.GetX(), p.GetY());
    return true;
}

gobject* SymGEnvelope::image_under(constraint_engine& engine, gobject& transformation,
                                   image_collector* collector)
{
    gobject* tracedImage = traced()->image_under(engine, transformation, collector);
    if (tracedImage == nullptr)
        return nullptr;
    // Must come after the traced image is known and before a new curve is made; otherwise a second
    // request would add a duplicate.
    if (gobject* found = existing_trace_of(*tracedImage))
        return found;
    gobject_ptr image(new SymGEnvelope(GetFormulas(), tracedImage, driving_parameter(), tmin(), tmax()));
    if (!add_traced_image(engine, *image, *tracedImage))
        return nullptr;
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 0);
    return image.Get();
}

// ---- SymGCircleEnvelope

SymGCircleEnvelope::SymGCircleEnvelope(SymConstructionFormulas* formulas, gobject* circle, int branch,
                                       const SymScalar& T, const SCReal& tmin, const SCReal& tmax)
    : SymGAbstractLocus(formulas, T, tmin, tmax), branch_(branch < 0 ? -1 : 1)
{
    set_traced(circle);
}

bool SymGCircleEnvelope::update_formulas()
{
    if (!traced_has_exact_value() || GetFormulas() == nullptr)
        return false;
    SymCircle circle = traced_part()->SymbolicCircle();
    // The coefficients are brought up to date on a local copy before GetD, GetE and GetF are read.
    circle.UpdateCoefficients();
    const SymScalar& T = driving_parameter();
    const SymScalar two(2);
    // The conic form's D = d / 2, E = e / 2 and F = f.
    const SymScalar dD = derivative_by(circle.GetD() / two, T);
    const SymScalar dE = derivative_by(circle.GetE() / two, T);
    const SymScalar dF = derivative_by(circle.GetF(), T);
    // This is the derivative by T of x^2 + y^2 + d x + e y + f = 0, where the squares drop out and
    // a line remains. For circles of radius 1 about (T, 0), d = -2T, e = 0 and f = T^2 - 1, so q
    // is -2x + 2T = 0, or x = T, which meets the circle at (T, 1) and (T, -1).
    const SymLine q(two * dD, two * dE, dF);
    const SymScalar R = circle.Radius();
    const SymScalar U = derivative_by(R, T);
    SymScalar V(0);
    // With a constant radius the derivative line passes through the centre, so its distance V is
    // exactly 0 and no formula is built for it. Otherwise V is the centre's signed distance from
    // q, named as an intermediate value if there is a context.
    if (!U.IsZero()) {
        V = SignedDistance(circle.Centre(), q);
        if (SymbolicConstructionContext* context = GetFormulas()->GetContext())
            V = context->AsIntermediate(V, false);
    }
    int flag = 0;
    // branch_ selects which of the two meeting points is followed, so a full envelope takes two
    // objects.
    const SymPoint p = GetFormulas()->IntersectLineCircle(circle.Centre(), R, q, V, branch_, flag);
    set_traced_formulas(p.GetX(), p.GetY());
    return true;
}

gobject* SymGCircleEnvelope::image_under(constraint_engine& engine, gobject& transformation,
                                         image_collector* collector)
{
    gobject* tracedImage = traced()->image_under(engine, transformation, collector);
    if (tracedImage == nullptr)
        return nullptr;
    // Both branches can hang on the same traced circle, so the branch is part of the search;
    // without it, one branch could get the other's image.
    if (gobject* found = existing_trace_of(*tracedImage, branch_))
        return found;
    gobject_ptr image(
        new SymGCircleEnvelope(GetFormulas(), tracedImage, branch_, driving_parameter(), tmin(), tmax()));
    if (!add_traced_image(engine, *image, *tracedImage))
        return nullptr;
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(this), 0);
    return image.Get();
}
