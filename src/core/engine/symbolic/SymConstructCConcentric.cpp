/*
 * Adds exact circles to three numeric constructions that place a circle about the centre of
 * another. Each runs its numeric base first, reads the partner's exact centre, stores the circle
 * in the target and only then sets kExactDone. Where the target is invalid or an exact part is
 * absent, the exact step ends early and that state is not set here. They differ in how the radius
 * is found: a free parameter, a distance formula or the value of a radius edge.
 */
#include "engine/symbolic/SymConstructCConcentric.h"

#include <cmath>

#include "engine/construct/construct_c_d_d_d.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymCircle.h"

void SymConstructCConcentric::construct()
{
    construct_c_concentric::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    const SymBasicGeomObj* partner = SymbolicPartOf(given_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || partner == nullptr || context == nullptr)
        return;
    const SymPoint c = partner->SymbolicPoint();
    // With a given radius only the centre is replaced, so the radius already in scalar 2 stays.
    if (target_->has_display(gobject::kGivenRadius)) {
        part->SetSymbolicCentre(c);
    } else {
        // The parameter starts at the radius the numeric step has just left in the target, so the
        // exact circle agrees with the drawn one.
        const SymScalar rho = context->NewRadiusParameter(target_->as_circle().radius);
        part->SetSymbolicCircle(SymCircle(c, rho));
        if (context->Notifier().Accepts(rho))
            context->Notifier().OnRadius(gobject_ptr(target_.Get()), rho);
    }
    target_->set_state(gobject::kExactDone);
}

bool SymConstructCConcentricD::HasNumericStep() const
{
    return centre_object_ && distance_object_ && is_round(*centre_object_) &&
           SymbolicPartOf(centre_object_.Get()) != nullptr &&
           SymbolicPartOf(distance_object_.Get()) != nullptr;
}

void SymConstructCConcentricD::construct()
{
    construct_c_concentric_d::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || context == nullptr || !distance_object_ || !centre_object_)
        return;
    const SymScalar w = InputTerm(*distance_edge_, *target_, *distance_object_, side_);
    const int k = radius_coefficient(*distance_edge_, *target_, side_);
    const SymBasicGeomObj* partner = SymbolicPartOf(centre_object_.Get());
    const SymBasicGeomObj* third = SymbolicPartOf(distance_object_.Get());
    // The numeric step has already run here, so a refusal has to invalidate the target rather than
    // just return.
    if (!is_round(*centre_object_) || partner == nullptr || third == nullptr) {
        invalidate();
        return;
    }
    const SymPoint c = partner->SymbolicPoint();
    const int code = distance_edge_->type_code();
    SymScalar radius;
    bool known = false;
    if (!is_round(*distance_object_)) {
        SymScalar d;
        if (!context->KnownDistance(centre_object_.Get(), distance_object_.Get(), d))
            d = SignedDistance(c, third->SymbolicLine());
        // The sign of the distance depends on which way the line's normal points. It is removed by
        // the current number, so -3 becomes 3 and the formula itself is negated.
        if (d.GetValue() < SCReal(0))
            d = -d;
        // A circle that touches the line has the distance itself as radius. Otherwise the edge's
        // term is taken off: d = 5, w = 2 and k = 1 give 3.
        radius =
            code == gobject::kCodeIncidence || code == gobject::kCodeTangency ? d : SymScalar(k) * (d - w);
    } else {
        const SymScalar d = context->DistanceBetween(centre_object_.Get(), distance_object_.Get(), known);
        if (code == gobject::kCodeIncidence) {
            const SymPoint q = third->SymbolicPoint();
            context->RecordAngle(centre_object_.Get(), distance_object_.Get(), (q - c).Angle());
            radius = d;
        } else {
            // This is the exact radius stored before this step, used only to choose the formula.
            // With d = 5 and w = 2, a stored 8 exceeds both and gives d + w = 7, while a stored 4
            // gives k * (5 - 2).
            const SymScalar r = part->SymbolicCircle().Radius();
            radius =
                r.GetValue() > d.GetValue() && r.GetValue() > w.GetValue() ? d + w : SymScalar(k) * (d - w);
        }
    }
    part->SetSymbolicCircle(SymCircle(c, radius));
    target_->set_state(gobject::kExactDone);
}

void SymConstructCConcentricRadius::construct()
{
    const auto* given = dynamic_cast<const QuantitativeSymEdge*>(&radius_edge());
    // An edge with an exact value shares its formula with the circle; any other edge contributes
    // just its number.
    const SymScalar rho = given != nullptr ? given->value_ref() : SymScalar(radius_edge().numeric_value());
    if (!rho.GetValue().IsFinite() || !std::isfinite(rho.GetValue().x)) {
        invalidate();
        return;
    }
    // The radius is given for the time of the placement, whatever the
    // circle said before.
    const bool wasGiven = target_->has_display(gobject::kGivenRadius);
    target_->set_display(gobject::kGivenRadius);
    construct_c_concentric_radius::construct();
    // Restored before the validity test below, so a failed placement also leaves the flag as it
    // was found.
    target_->set_display(gobject::kGivenRadius, wasGiven);
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    const SymBasicGeomObj* partner = SymbolicPartOf(given_.Get());
    if (!target_->is_valid() || part == nullptr || partner == nullptr)
        return;
    part->SetSymbolicCircle(SymCircle(partner->SymbolicPoint(), rho));
    target_->set_state(gobject::kExactDone);
}
