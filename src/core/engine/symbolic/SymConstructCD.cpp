#include "engine/symbolic/SymConstructCD.h"

#include <cmath>

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymEdge.h"
#include "engine/symbolic/SymLineEquation.h"
#include "engine/symbolic/SymNullPointConstruction.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"

void SymConstructCCoordinates::construct()
{
    construct_c_coordinates::construct();
    const gobject_ptr point = target();
    SymBasicGeomObj* part = SymbolicPartOf(point.Get());
    const auto* coordinates = dynamic_cast<const SymCoordinates*>(coordinates_edge().Get());
    if (!point->is_valid() || part == nullptr || coordinates == nullptr)
        return;
    part->SetSymbolicCentre(SymPoint(coordinates->exact_coordinates()));
    point->set_state(gobject::kExactDone);
}

namespace {

// The number of the direction (an angle in [0, 2 pi)) nearest the number the
// angle held before: a direction that turns past 0 goes on from where it was
// instead of jumping by a whole turn, so that the formulas over the angle
// keep their values continuous and their choices as built.
SCReal NearestTurn(const SCReal& direction, const SCReal& before)
{
    constexpr double kTurn = 6.283185307179586476925;
    if (!direction.IsFinite() || !std::isfinite(direction.x) || !before.IsFinite() || !std::isfinite(before.x))
        return direction;
    const double turns = std::round((before.x - direction.x) / kTurn);
    return turns == 0 ? direction : SCReal(direction.x + turns * kTurn);
}

bool IsCentredKind(const gobject& o)
{
    const int kind = o.effective_kind();
    return kind == gobject::kCodeCircle || kind == gobject::kCodePoint;
}

// A circle whose radius nothing gives: a new radius parameter valued at the
// drawn radius, told to the notifier when `report` is set.
SymScalar NewFreeRadius(SymbolicConstructionContext& context, const gobject_ptr& target, bool report)
{
    const SymScalar rho = context.NewRadiusParameter(target->as_circle().radius);
    if (report && context.Notifier().Accepts(rho))
        context.Notifier().OnRadius(target, rho);
    return rho;
}

// The exact radius a radius edge gives; false when it does not evaluate
// to a finite number.
bool ExactRadiusOfEdge(const edge_ptr& radius, SymScalar& out)
{
    const auto* exact = dynamic_cast<const SymEdge*>(radius.Get());
    out = exact != nullptr ? exact->Value() : SymScalar(radius ? radius->numeric_value() : SCReal(0));
    return out.GetValue().IsFinite();
}

// The exact step of a point or circle at one distance: the locus is a
// circle about the object's centre (a new angle parameter, given back in
// angle when asked) or a parallel to its line (a new distance parameter).
// The target's numeric position follows the exact one where that is finite.
void PlaceOnLocus(SymConstruction& self, const edge& e, const gobject_ptr& given, int side, gcirc& target,
                  SymScalar* angle = nullptr)
{
    auto* part = dynamic_cast<SymBasicGeomObj*>(static_cast<gobject*>(&target));
    SymbolicConstructionContext* context = self.GetContext();
    SymConstructionFormulas* formulas = self.GetFormulas();
    const auto* object = dynamic_cast<const SymBasicGeomObj*>(given.Get());
    if (part == nullptr || context == nullptr || formulas == nullptr || object == nullptr)
        return;
    const gobject_ptr targetPtr(&target);
    const bool radiusKnown = target.has_display(gobject::kGivenRadius);
    // A free radius is issued before the term, so that the term and the
    // stored circle share it.
    SymScalar rho;
    if (!radiusKnown) {
        rho = NewFreeRadius(*context, targetPtr, true);
        part->SetSymbolicScalar(rho, 1);
    }
    const SymScalar g = self.EdgeDistanceTerm(e, side);
    const s_point pnum = target.as_point();
    SymPoint p;
    if (IsCentredKind(*given)) {
        SymScalar theta;
        p = formulas->PointOnCircleAtFreeAngle(object->SymbolicPoint(), g, pnum, theta);
        const int code = given->effective_kind();
        gobject* z = given.Get();
        if ((code == gobject::kCodeCircle || code == 1) && z->part(0) != nullptr &&
            z->part(0)->type_code() == gobject::kCodePoint)
            z = z->part(0);
        if (angle != nullptr)
            *angle = theta;
        context->RecordAngle(z, &target, theta);
        if (context->Notifier().Accepts(theta))
            context->Notifier().OnDirectionBetweenPoints(gobject_ptr(z), targetPtr, theta);
    } else {
        const SymLine line = object->SymbolicLine();
        p = e.type_code() == gobject::kCodeIncidence
                ? formulas->PointOnLineAtFreeParameter(line, pnum)
                : formulas->PointOnOffsetLineAtFreeParameter(line, g, pnum);
    }
    if (radiusKnown)
        part->SetSymbolicCentre(p);
    else
        part->SetSymbolicCircle(SymCircle(p, rho));
    target.set_state(gobject::kExactDone);
    const SCReal x = p.GetX().GetValue();
    const SCReal y = p.GetY().GetValue();
    if (x.IsFinite() && y.IsFinite())
        target.set_center(s_point(x, y));
}

// A free point, or a free circle: new centre coordinates and, unless its
// radius is given, a new radius.
void PlaceFree(SymConstruction& self, const gobject_ptr& target, bool reportRadius)
{
    SymbolicConstructionContext* context = self.GetContext();
    auto* part = dynamic_cast<SymBasicGeomObj*>(target.Get());
    if (context == nullptr || part == nullptr)
        return;
    if (target->type_code() == gobject::kCodePoint) {
        context->PlaceFreePoint(target);
        target->set_state(gobject::kExactDone);
        return;
    }
    if (target->type_code() != gobject::kCodeCircle)
        return;
    const SymPoint c = context->NewPointParameters(target->as_circle().centre);
    context->Notifier().ReportCoordinates(target, c);
    if (target->has_display(gobject::kGivenRadius))
        part->SetSymbolicCentre(c);
    else
        part->SetSymbolicCircle(SymCircle(c, NewFreeRadius(*context, target, reportRadius)));
    // The free circle's value is complete: mark it current like the others.
    target->set_state(gobject::kExactDone);
}

} // namespace

void SymConstructCD::construct()
{
    // The trees of the last run are let go as a build replaces them.
    m_replayable = false;
    m_angle = SymScalar(static_cast<RValue*>(nullptr));
    m_stored[0] = m_angle;
    m_stored[1] = m_angle;
    construct_c_d::construct();
    if (!target_->is_valid() || !given_)
        return;
    // About a point, with no radius of its own to draw, the formula is the
    // given point's plus the distance term in a new direction: it holds no
    // choice that the numbers make.
    const bool aboutPoint = target_->type_code() == gobject::kCodePoint &&
                            given_->type_code() == gobject::kCodePoint &&
                            target_->has_display(gobject::kGivenRadius);
    SymScalar angle;
    PlaceOnLocus(*this, *edge_, given_, side_, *target_, aboutPoint ? &angle : nullptr);
    const SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (!aboutPoint || angle.GetNode() == nullptr || part == nullptr ||
        !target_->has_state(gobject::kExactDone))
        return;
    m_angle = angle;
    m_stored[0] = part->scalar(0);
    m_stored[1] = part->scalar(1);
    m_side = side_;
    m_replayable = true;
}

bool SymConstructCD::ReplayNumbers()
{
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    const SymBasicGeomObj* centre = SymbolicPartOf(given_.Get());
    if (!m_replayable || part == nullptr || centre == nullptr || GetContext() == nullptr || side_ != m_side ||
        part->scalar(0).GetNode() != m_stored[0].GetNode() ||
        part->scalar(1).GetNode() != m_stored[1].GetNode())
        return false;
    construct_c_d::construct();
    if (!target_->is_valid())
        return false;
    const s_point c = centre->SymbolicPoint().ToNumericPoint();
    m_angle.SetValue(NearestTurn(s_vector::Angle(target_->as_point() - c), m_angle.GetNode()->NumericValue()));
    GetContext()->Reevaluate(*part);
    target_->set_state(gobject::kExactDone);
    const SCReal x = part->scalar(0).GetValue();
    const SCReal y = part->scalar(1).GetValue();
    if (x.IsFinite() && y.IsFinite())
        target_->set_center(s_point(x, y));
    return true;
}

void SymConstructCDRadius::construct()
{
    SymScalar v;
    auto* part = SymbolicPartOf(target().Get());
    if (!ExactRadiusOfEdge(radius_source_, v)) {
        invalidate();
        return;
    }
    construct_c_d_radius::construct();
    if (part == nullptr || !target_->is_valid() || !given_)
        return;
    part->SetSymbolicScalar(v, 1);
    const bool known = target_->has_display(gobject::kGivenRadius);
    target_->set_display(gobject::kGivenRadius);
    PlaceOnLocus(*this, *edge_, given_, side_, *target_);
    target_->set_display(gobject::kGivenRadius, known);
}

void SymNullPointConstruction::construct()
{
    null_construction::construct();
    PlaceFree(*this, target(), true);
}

bool SymNullPointConstruction::ReplayNumbers()
{
    SymbolicConstructionContext* context = GetContext();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (context == nullptr || part == nullptr || target_->type_code() != gobject::kCodePoint)
        return false;
    null_construction::construct();
    if (!target_->is_valid() || !context->ReplayFreePoint(target_, *part))
        return false;
    target_->set_state(gobject::kExactDone);
    return true;
}

void SymNullPointConstruction::note_run()
{
    m_seenPoint = target_->type_code() == gobject::kCodePoint && target_->is_valid();
    if (m_seenPoint)
        m_seen = target_->as_point();
}

void SymNullPointConstruction::take_run_of(const construction& previous)
{
    construction::take_run_of(previous);
    if (const auto* then = dynamic_cast<const SymNullPointConstruction*>(&previous)) {
        m_seen = then->m_seen;
        m_seenPoint = then->m_seenPoint;
    }
}

bool SymNullPointConstruction::repeats(const construction& previous) const
{
    const auto* then = dynamic_cast<const SymNullPointConstruction*>(&previous);
    if (then == nullptr || !then->m_seenPoint || then->target_ != target_ ||
        target_->type_code() != gobject::kCodePoint || GetContext() == nullptr)
        return false;
    const s_point at = target_->as_point();
    if (!SymExactRecipe::SameNumber(at.x, then->m_seen.x) ||
        !SymExactRecipe::SameNumber(at.y, then->m_seen.y))
        return false;
    const SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (part == nullptr || (part->recipe().GetKind() != SymExactRecipe::kFreePointAtCoordinates &&
                            part->recipe().GetKind() != SymExactRecipe::kFreePointFromOrigin))
        return false;
    return part->recipe().StillHeld(*part) && EdgesConsumedAsBefore(*target_);
}

void SymConstructCRadius::construct()
{
    construct_c_radius::construct();
    if (!target_->is_valid())
        return;
    // The radius parameter is issued, so that later names do not depend on
    // the constraint, but never reported: the constraint gives the radius.
    PlaceFree(*this, target(), false);
    SymScalar v;
    if (!ExactRadiusOfEdge(radius_source_, v)) {
        target_->set_state(gobject::kExactDone, false);
        invalidate();
        return;
    }
    if (auto* part = SymbolicPartOf(target().Get()))
        part->SetSymbolicScalar(v, 1);
    target_->set_radius(v.GetValue());
    target_->set_state(gobject::kExactDone);
}

void SymConstructCEquation::construct()
{
    construct_c_equation::construct();
    const auto* equation = dynamic_cast<const SymCircleEquation*>(edge_.Get());
    auto* part = SymbolicPartOf(target().Get());
    if (equation == nullptr || part == nullptr || !target_->is_valid())
        return;
    part->SetSymbolicCircle(equation->exact_circle());
    target_->set_state(gobject::kExactDone);
}
