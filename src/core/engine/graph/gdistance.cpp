/*
 * Holds a given distance between two objects and compares it with the distance measured from their
 * current positions. The endpoints' kinds decide how it is measured, how many degrees of freedom
 * it takes and whether a negative value is valid.
 */
#include "engine/graph/gdistance.h"

namespace {

constexpr double kScaleThreshold = 1e-8;

bool is_line_like(int kind)
{
    return kind == 7 || kind == 11;
}

bool is_line_code(int code)
{
    return code == 7 || code == 11 || code == 14;
}

// Two objects joined to one point by incidence edges.
bool share_incident_point(const gobject& a, const gobject& b)
{
    // Goes through the points on a and asks each whether it also lies on b; b itself is left out,
    // so a direct incidence between the two does not count.
    for (const edge* e = a.first_edge(); e != nullptr; e = a.next_edge(*e)) {
        if (e->type_code() != gobject::kCodeIncidence)
            continue;
        const gobject* p = e->other_end(&a);
        if (p != nullptr && p != &b && p->is_incident_to(&b))
            return true;
    }
    return false;
}

} // namespace

gdistance::gdistance(gobject* first, gobject* second, const SCReal& value) : edge(first, second)
{
    set_weight(category_of(first) == 11 && category_of(second) == 11 ? 2 : 1);
    set_value(value);
}

bool gdistance::has_value() const
{
    return first()->has_value() && (second() == nullptr || second()->has_value());
}

void gdistance::set_value(const SCReal& x)
{
    value_ = x;
    // Validity is set afresh on each call, so a usable value after a negative one makes the edge
    // valid again.
    set_state(kValid);
    if (x < SCReal(0) && first()->derived_category() == 12 && second() != nullptr &&
        second()->derived_category() == 12)
        set_state(kValid, false);
}

bool gdistance::check() const
{
    if (second() == nullptr || !is_line_code(first()->type_code()) || !is_line_code(second()->type_code()))
        return true;
    // Lines through a common point meet there, which leaves no distance between them to prescribe.
    return !share_incident_point(*first(), *second());
}

bool gdistance::fixes_scale() const
{
    // A zero distance holds at any drawing size, so it cannot set the scale.
    return !(Fabs(value_) < SCReal(kScaleThreshold));
}

bool gdistance::is_satisfied(const SCReal& tolerance) const
{
    return Fabs(current_measure() - value_) < tolerance;
}

SCReal gdistance::current_measure() const
{
    if (second() == nullptr)
        return SCReal(0);
    const gobject& a = *first();
    const gobject& b = *second();
    const int ka = a.effective_kind();
    const int kb = b.effective_kind();
    if (ka == 6 && kb == 6)
        return s_vector::Distance(a.as_point(), b.as_point());
    if (ka == 6 && is_line_like(kb))
        return Fabs(s_line::Evaluate(a.as_point(), b.as_line()));
    if (is_line_like(ka) && kb == 6)
        return Fabs(s_line::Evaluate(b.as_point(), a.as_line()));
    if (is_line_like(ka) && is_line_like(kb)) {
        // Lines that are not quite parallel give a different distance from each side, so the mean
        // is used: 2.0 and 2.2 give 2.1, whichever line comes first.
        const SCReal d1 = Fabs(s_line::Evaluate(a.reference_point(), b.as_line()));
        const SCReal d2 = Fabs(s_line::Evaluate(b.reference_point(), a.as_line()));
        return (d1 + d2) * SCReal(0.5);
    }
    return SCReal(0);
}
