/*
 * Supplies the symbolic constructions for the midpoint and proportional-point relations, whichever
 * of the three members has to be placed. The members are the ends 0 and 1 and the dependent point
 * 2; build passes the two known ones first and the target last. The proportional point holds its
 * ratio both exactly and as the base class's number, and can measure it back from the figure.
 */
#include "engine/symbolic/SymGMidpoint.h"

#include "engine/symbolic/SymConstructMidpoint.h"

namespace {

// Compared with the squared length of AB, so ends closer than 1e-4 count as coincident.
const SCReal kNearlyZero(1e-8);

} // namespace

SymGMidpoint::SymGMidpoint(SymConstructionFormulas* formulas, gbasic_geomobj* a, gbasic_geomobj* b,
                           gbasic_geomobj* m)
    : gmidpoint(a, b, m), SymGeomObj(formulas)
{
}

std::unique_ptr<construction> SymGMidpoint::build(int target)
{
    SymConstructionFormulas* f = GetFormulas();
    switch (target) {
    case 2:
        return std::make_unique<SymConstructMidpoint>(f, point(0), point(1), point(2), true);
    case 1:
        // To place an end, the midpoint comes first and the other end second; the final flag is
        // true only when the midpoint itself is the target.
        return std::make_unique<SymConstructMidpoint>(f, point(2), point(0), point(1), false);
    default:
        return std::make_unique<SymConstructMidpoint>(f, point(2), point(1), point(0), false);
    }
}

grelation* SymGMidpoint::clone_on(gobject* a, gobject* b, gobject* m) const
{
    return new SymGMidpoint(GetFormulas(), dynamic_cast<gbasic_geomobj*>(a), dynamic_cast<gbasic_geomobj*>(b),
                            dynamic_cast<gbasic_geomobj*>(m));
}

// ---- SymGProportionalpoint

SymGProportionalpoint::SymGProportionalpoint(SymConstructionFormulas* formulas, gbasic_geomobj* a,
                                             gbasic_geomobj* b, gbasic_geomobj* p, const SymScalar& ratio)
    : gproportionalpoint(a, b, p, ratio.GetValue()), SymGeomObj(formulas), ratio_(ratio)
{
}

void SymGProportionalpoint::set_number(const SCReal& x)
{
    // Both copies of the ratio are written together, since the base class keeps its own number.
    ratio_.SetValue(x);
    set_ratio(x);
}

SCReal SymGProportionalpoint::current_measure_value() const
{
    const s_point a = member(0)->as_point();
    const s_point b = member(1)->as_point();
    const s_point p = member(2)->as_point();
    const s_vector ab = b - a;
    const SCReal d = s_vector::Dot(p - a, ab);
    const SCReal e = s_vector::Dot(b - p, ab);
    // The sum d + e equals |AB|^2. With A at 0, B at 4 and P at 1 on an axis, d is 4 and e is 12,
    // giving 4 / 16 = 0.25.
    if (Fabs(d + e) < kNearlyZero)
        return SCReal(0);
    return d * (d + e).Reciprocal();
}

std::unique_ptr<construction> SymGProportionalpoint::build(int target)
{
    using C = SymConstructProportionalpoint;
    SymConstructionFormulas* f = GetFormulas();
    switch (target) {
    case 2:
        return std::make_unique<C>(f, point(0), point(1), point(2), this,
                                   construct_proportional_point::kTargetR);
    case 1:
        return std::make_unique<C>(f, point(2), point(0), point(1), this,
                                   construct_proportional_point::kTargetB);
    default:
        return std::make_unique<C>(f, point(2), point(1), point(0), this,
                                   construct_proportional_point::kTargetA);
    }
}

grelation* SymGProportionalpoint::clone_on(gobject* a, gobject* b, gobject* p) const
{
    return new SymGProportionalpoint(GetFormulas(), dynamic_cast<gbasic_geomobj*>(a),
                                     dynamic_cast<gbasic_geomobj*>(b), dynamic_cast<gbasic_geomobj*>(p),
                                     ratio_);
}
