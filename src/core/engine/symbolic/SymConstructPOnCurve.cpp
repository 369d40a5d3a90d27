/*
 * Places points on curves exactly by evaluating the curve at a symbolic parameter. Both
 * constructions run their numeric base first, then share ExactPointAtParameter, and finish by
 * copying the exact point back into the target's numbers. They differ in where the parameter comes
 * from: a held point asks the context for a new one, a moved point reads its animation edge.
 */
#include "engine/symbolic/SymConstructPOnCurve.h"

#include <cmath>

#include "engine/graph/gbasic_geomobj.h"
#include "engine/symbolic/SymAnimation.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGCurve.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

namespace {

bool IsFiniteNumber(const SCReal& x)
{
    return x.IsFinite() && std::isfinite(x.x);
}

bool IsFinitePoint(const s_point& p)
{
    return IsFiniteNumber(p.x) && IsFiniteNumber(p.y);
}

} // namespace

bool ExactPointAtParameter(const gobject* curve, const SymScalar& t, SymPoint& out)
{
    if (const auto* exact = dynamic_cast<const SymGCurve*>(curve)) {
        out = SymPoint(exact->point_at_parameter(t));
        return true;
    }
    if (const auto* basic = dynamic_cast<const SymBasicGeomObj*>(curve)) {
        out = basic->PointAt(t);
        return true;
    }
    return false;
}

void SymConstructPOnCurve::construct()
{
    construct_p_on_curve::construct();
    gobject* curve = far_end(tie_);
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    SymPoint p;
    // The trial evaluation at 0 shows whether the curve has an exact part before a parameter is
    // created; its point is overwritten below.
    if (curve == nullptr || !curve->is_valid() || part == nullptr || context == nullptr ||
        !ExactPointAtParameter(curve, SymScalar(0), p))
        return;
    // Reads value4 after the numeric step, so the parameter starts from the position that step
    // left.
    const SymScalar t = context->NewCurveParameter(target_->current().value4);
    if (context->Notifier().Accepts(t))
        context->Notifier().OnAnimation(gobject_ptr(target_.Get()), gobject_ptr(curve), t);
    ExactPointAtParameter(curve, t, p);
    part->SetSymbolicPoint(p);
    part->SetCurveParameter(t);
    const s_point at = p.ToNumericPoint();
    // When the exact point or t isn't finite, the target keeps its numeric position, though the
    // exact point stays stored.
    if (IsFinitePoint(at) && IsFiniteNumber(t.GetValue()))
        target_->set_point(at);
    target_->set_state(gobject::kExactDone);
}

void SymConstructPAnimation::construct()
{
    construct_p_animation::construct();
    gobject* curve = far_end(animation_);
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (curve == nullptr || !curve->is_valid() || !target_->is_valid() || part == nullptr ||
        context == nullptr)
        return;
    const auto* animation = dynamic_cast<const SymAnimation*>(animation_.Get());
    if (animation == nullptr)
        return;
    // Comes from the animation edge, so no new parameter is made here.
    const SymScalar t = animation->value_ref();
    SymPoint p;
    if (!ExactPointAtParameter(curve, t, p))
        return;
    part->SetSymbolicPoint(p);
    const s_point at = p.ToNumericPoint();
    if (IsFiniteNumber(t.GetValue()) && IsFinitePoint(at)) {
        // Position and parameter are updated together or not at all, so the two numbers stay in
        // step.
        target_->set_point(at);
        target_->set_parameter(t.GetValue());
    }
    target_->set_state(gobject::kExactDone);
}
