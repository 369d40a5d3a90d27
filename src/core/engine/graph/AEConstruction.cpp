/*
 * Gives each direction its exact angle in radians, in symbolic form where the source has one.
 * Where a formula leaves the sense open, refresh settles it from the edge or the figure's current
 * vectors and construct applies the stored answer, so a moved figure needs another refresh first.
 * The isosceles and bisector constructions store no such answer and leave the sense to
 * set_direction. Each construct that reads other directions needs their values set beforehand.
 */
#include "engine/graph/AEConstruction.h"

#include "engine/graph/angle_constraint_engine.h"
#include "engine/graph/gangle.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymAngle.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_vector.h"

void AENullConstruction::construct()
{
    target_->set_value(target_->engine()->new_parameter(s_vector::Angle(target_->as_vector())));
    target_->depends_on_nothing();
    mark_constructed();
}

void AEConstructFromAngle::refresh()
{
    const auto& a = static_cast<const gangle&>(*angle_);
    bool forward = (a.orientation() & gangle::kCounterClockwise) != 0;
    // The angle runs from the edge's first end to its second, so solving for the first end swaps
    // plus and minus: a counterclockwise pi/3 gives second = first + pi/3, but first = second -
    // pi/3.
    if (angle_->first() == target_.Get())
        forward = !forward;
    if (forward != forward_)
        set_changed(true);
    forward_ = forward;
}

void AEConstructFromAngle::construct()
{
    const auto* other = static_cast<const AEVertex*>(angle_->other_end(target_.Get()));
    const auto* exact = dynamic_cast<const SymEdge*>(angle_.Get());
    // A symbolic edge keeps its exact value; any other edge has just a number, wrapped as a
    // constant.
    SymScalar stored = exact != nullptr ? exact->Value() : angle_graph::constant(angle_->edge_value());
    if ((static_cast<const gangle&>(*angle_).orientation() & gangle::kSignsAgree) != 0)
        stored = stored + Pi();
    target_->set_value(forward_ ? other->value() + stored : other->value() - stored);
    target_->depends_on(*other);
    mark_constructed();
}

void AEConstructFromDirection::refresh()
{
    // A dot product of exactly zero counts as -1, so construct then adds the half turn.
    const int sign = angle_graph::sign_of(
        s_vector::Dot(s_vector::UnitNormal(direction_->as_vector()), target_->as_vector()));
    if (sign != sign_)
        set_changed(true);
    sign_ = sign;
}

void AEConstructFromDirection::construct()
{
    const auto* d = dynamic_cast<const SymDirection*>(direction_.Get());
    SymScalar angle = d != nullptr ? d->angle().symbolic_radians()
                                   : angle_graph::constant(s_vector::Angle(direction_->as_vector()));
    SymScalar v = angle + angle_graph::half_pi();
    if (sign_ <= 0)
        v = v + Pi();
    target_->set_value(v);
    target_->depends_on_nothing();
    // Must follow depends_on_nothing, which clears the list of choices.
    target_->add_choice(direction_.Get(), NumericChoices::kStatedDirectionSense, sign_ > 0);
    mark_constructed();
}

void AEConstructFromSameDirection::refresh()
{
    const gobject* source = same_->other_end(target_.Get());
    const s_vector t = target_->as_vector();
    bool flip;
    if (static_cast<const AESameDirection&>(*same_).kind() == 1)
        flip = s_vector::Dot(s_vector::UnitNormal(source->as_vector()), t) < SCReal(0);
    else
        flip = s_vector::Dot(source->as_vector(), t) < SCReal(0);
    if (flip != flip_)
        set_changed(true);
    flip_ = flip;
}

void AEConstructFromSameDirection::construct()
{
    const auto* source = static_cast<const AEVertex*>(same_->other_end(target_.Get()));
    SymScalar v = source->value();
    const int kind = static_cast<const AESameDirection&>(*same_).kind();
    // A source at pi/3 gives 5 pi/6, or -pi/6 when flipped; set_value stores either without
    // bringing it into [0, 2 pi].
    if (kind == 1)
        v = flip_ ? v - angle_graph::half_pi() : v + angle_graph::half_pi();
    else if (flip_)
        v = v + Pi();
    target_->set_value(v);
    // Replaces the target's choices with the source's, so this construction's own choice has to be
    // added afterwards.
    target_->depends_on(*source);
    target_->add_choice(
        source, kind == 1 ? NumericChoices::kPerpendicularSense : NumericChoices::kParallelSense, flip_);
    mark_constructed();
}

void AEConstructIsoscelesBase::construct()
{
    const auto& l1 = static_cast<const AESegment&>(*leg1_);
    const auto& l2 = static_cast<const AESegment&>(*leg2_);
    const gobject* apex = l1.common_point(l2);
    // Read away from the apex, the legs have a mean along the axis, and the base is square to it:
    // legs at pi/3 and 2 pi/3 give pi/2, then pi. The legs must share a point.
    target_->set_direction((l1.direction_from(apex) + l2.direction_from(apex)) / SymScalar(2) +
                           angle_graph::half_pi());
    mark_constructed();
}

void AEConstructIsoscelesSide::construct()
{
    const auto& k = static_cast<const AESegment&>(*known_);
    const auto& b = static_cast<const AESegment&>(*base_);
    const gobject* corner = k.common_point(b);
    // Mirrors the known leg in the base: a base at 0 and a leg at pi/3 give -pi/3, which
    // set_direction stores as 5 pi/3 or 2 pi/3, whichever agrees with the figure.
    target_->set_direction(SymScalar(2) * b.direction_from(corner) - k.direction_from(corner));
    mark_constructed();
}

namespace {

SymScalar turned(const AEVertex& v, int sign)
{
    return sign == -1 ? v.value() + Pi() : v.value();
}

} // namespace

void AEConstructBisectorMidline::construct()
{
    const SymScalar alpha = turned(*relation_->part_at(0), relation_->s_bm());
    const SymScalar beta = turned(*relation_->part_at(1), relation_->s_am());
    // Just the sum counts, so one turned line, whichever it is, moves the mean by pi/2 to the
    // other bisector.
    target_->set_direction((alpha + beta) / SymScalar(2));
    mark_constructed();
}

void AEConstructBisectorEndline::construct()
{
    const SymScalar kappa = turned(*known_, s1_);
    const SymScalar mu = turned(*bisector_, s2_);
    // A bisector at pi/4 and a line at 0 give pi/2. Turning the bisector by pi shifts this by a
    // full turn.
    target_->set_direction(SymScalar(2) * mu - kappa);
    mark_constructed();
}
