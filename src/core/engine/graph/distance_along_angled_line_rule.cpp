#include "engine/graph/distance_along_angled_line_rule.h"

#include <cmath>

#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymLineEquation.h"

namespace {

// Below this the chord runs along L1 and the distance from L1 says nothing.
constexpr double kParallelTolerance = 1e-9;
// The word an axis's line equation carries.
constexpr int kAxisMark = 1;

// The unit direction (cos phi, sin phi) that a direction constraint on the
// line gives: from its angle phi, or from its slope m as (1, m)/sqrt(1 + m^2).
// The side of the chord's far end is taken from the drawn figure, so the
// direction's sense (phi or phi + pi, the sign of the root) does not matter.
struct exact_heading
{
    bool by_angle = false;
    SymScalar angle; // by_angle only
    SymScalar cosine;
    SymScalar sine;
};

bool exact_direction(const gobject* line, exact_heading& out)
{
    const auto* d =
        dynamic_cast<const SymDirection*>(edge_replacement_rule::live_edge_of(line, gobject::kCodeDirection));
    if (d == nullptr)
        return false;
    if (!d->slope_form()) {
        out.by_angle = true;
        out.angle = d->Value();
        out.cosine = Cos(out.angle);
        out.sine = Sin(out.angle);
        return true;
    }
    // A vertical line has no finite slope: its direction is not this form's.
    const SymScalar m = d->Value();
    const SCReal slope = m.GetValue();
    if (!slope.IsFinite() || !std::isfinite(slope.x))
        return false;
    const SymScalar length = Sqrt(SymScalar(1) + m * m);
    out.by_angle = false;
    out.cosine = SymScalar(1) / length;
    out.sine = m / length;
    return true;
}

} // namespace

distance_along_angled_line_rule::distance_along_angled_line_rule()
{
    p_ = add_pattern(new gpoint());
    q_ = add_pattern(new gpoint());
    l1_ = add_pattern(new gline());
    s_ = add_pattern(new gline());
    add_pattern(new gincidence(p_, l1_));
    add_pattern(new gincidence(p_, s_));
    add_pattern(new gincidence(q_, s_));
    pq_ = add_pattern(new gdistance(p_, q_, SCReal(0)));
    set_pattern_edge(pq_);
    set_joined_pair(q_, l1_);
}

bool distance_along_angled_line_rule::try_replace(constraint_engine& engine, edge& real_edge)
{
    const gobject* p = real_edge.first();
    const gobject* q = real_edge.second();
    if (real_edge.type_code() != gobject::kCodeDistance || p == nullptr || q == nullptr ||
        p->type_code() != gobject::kCodePoint || q->type_code() != gobject::kCodePoint)
        return false;
    bool chord = false;
    for (const edge* e = p->first_edge(); e != nullptr && !chord; e = p->next_edge(*e)) {
        if (!e->is_live() || e->type_code() != gobject::kCodeIncidence)
            continue;
        const gobject* s = e->other_end(p);
        chord = s != nullptr && s->solver_category() == 11 && q->is_incident_to(s) &&
                (live_edge_of(s, gobject::kCodeAngle) != nullptr ||
                 live_edge_of(s, gobject::kCodeDirection) != nullptr);
    }
    return chord && edge_replacement_rule::try_replace(engine, real_edge);
}

bool distance_along_angled_line_rule::exact_sine(const gobject* s, const gobject* l, SymScalar& out)
{
    if (const auto* angle = dynamic_cast<const SymAngle*>(live_edge_of(s, gobject::kCodeAngle, l))) {
        out = Sin(angle->Value());
        return true;
    }
    exact_heading phi;
    if (!exact_direction(s, phi))
        return false;
    exact_heading psi;
    if (exact_direction(l, psi)) {
        out = phi.by_angle && psi.by_angle ? Sin(phi.angle - psi.angle)
                                           : phi.sine * psi.cosine - phi.cosine * psi.sine;
        return true;
    }
    const auto* equation = dynamic_cast<const SymLineEquation*>(live_edge_of(l, gobject::kCodeLineEquation));
    // A typed equation in numbers, or one of the program's own axes, whose
    // exact equations carry the axis mark without counting as typed.
    if (equation == nullptr || !(equation->is_given() || equation->word() == kAxisMark))
        return false;
    // The direction (cos phi, sin phi) against the line's normal (a, b).
    const SymScalar a = equation->exact_line().GetA();
    const SymScalar b = equation->exact_line().GetB();
    if (a.IsZero())
        out = b.GetValue() > SCReal(0) ? phi.sine : -phi.sine;
    else if (b.IsZero())
        out = a.GetValue() > SCReal(0) ? phi.cosine : -phi.cosine;
    else
        out = (a * phi.cosine + b * phi.sine) / Sqrt(a * a + b * b);
    return true;
}

bool distance_along_angled_line_rule::admissible()
{
    SymScalar sine;
    return edge_replacement_rule::admissible() && exact_sine(real(s_), real(l1_), sine);
}

bool distance_along_angled_line_rule::create_replacement_edge()
{
    SymScalar sine;
    if (!exact_sine(real(s_), real(l1_), sine))
        return false;
    SymScalar value = stored_value(real(pq_)) * sine;
    if (!finite(value))
        return false;
    const double number = value.GetValue().x;
    if (std::abs(number) < kParallelTolerance)
        return false;
    // The side of L1 that Q is on is the construction's branch; the
    // distance itself is not signed.
    if (number < 0)
        value = -value;
    set_replacement_edge(new SymDerivedDistance(real(q_), real(l1_), value));
    return true;
}
