/*
 * Files the decisions an exact step takes from numbers, then checks whether they would still come
 * out the same. Append keeps each one with its objects, formula and outcome; Hold brings the
 * formulas up to date, and HoldsNow recomputes the outcome to compare it with the one kept. Once
 * the full flag is set, Hold fails until Clear.
 */
#include "engine/symbolic/NumericChoices.h"

#include <cmath>

#include "algebra/SymScalarFunctional.h"
#include "geom/s_line.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The side of the line b the point a lies on, against the value's sign:
// whether the two disagree.
int SidesDisagree(const gobject& a, const gobject& b, const SCReal& value, double below)
{
    const SCReal s = s_line::Evaluate(a.as_point(), b.as_line());
    // Opposite signs make the product negative: a side of 2 and a value of -3 give -6, below
    // either bound, hence 1. Numbers that are not finite count as agreeing.
    return s.IsFinite() && value.IsFinite() && s.x * value.x < below ? 1 : 0;
}

} // namespace

int NumericChoices::Outcome(Kind kind, const gobject& a, const gobject& b, const SCReal& value)
{
    switch (kind) {
    case kKnownDistanceSign:
        return SidesDisagree(a, b, value, -1e-12);
    case kDistanceToLineSign:
        return SidesDisagree(a, b, value, 0.0);
    case kFarEndSign: {
        const SCReal v = s_line::Evaluate(a.as_point(), b.as_line());
        return (value < SCReal(0) && v > SCReal(0)) || (value > SCReal(0) && v < SCReal(0)) ? 1 : 0;
    }
    case kVectorChoice:
        break;
    case kParallelSense:
        return s_vector::Dot(a.as_vector(), b.as_vector()) < SCReal(0) ? 1 : 0;
    case kPerpendicularSense:
        return s_vector::Dot(s_vector::UnitNormal(a.as_vector()), b.as_vector()) < SCReal(0) ? 1 : 0;
    case kStatedDirectionSense:
        return s_vector::Dot(s_vector::UnitNormal(a.as_vector()), b.as_vector()) > SCReal(0) ? 1 : 0;
    case kChordDirection: {
        const s_vector d = b.as_point() - a.as_point();
        const double dx = d.x.IsFinite() ? d.x.x : 0.0;
        const double dy = d.y.IsFinite() ? d.y.x : 0.0;
        const double mean = value.IsFinite() ? value.x : 0.0;
        // Of the two perpendiculars to the mean angle, the one running with the chord is taken;
        // the outcome also tells whether it passed 2 pi going up or 0 going down. For a mean of 0,
        // a chord (0, 1) takes pi/2 and gives 1, while (0, -1) takes -pi/2 and gives 2.
        double t = mean + kPi / 2;
        if (std::cos(t) * dx + std::sin(t) * dy > 0)
            return t > 2 * kPi ? 0 : 1;
        t = mean - kPi / 2;
        return t < 0 ? 2 : 3;
    }
    }
    return 0;
}

void NumericChoices::Clear()
{
    // Lowering the count alone would leave the objects and formulas held by the slots.
    for (int i = 0; i < m_count; ++i) {
        m_choices[i].a.Reset();
        m_choices[i].b.Reset();
        m_choices[i].value = SymScalar(static_cast<RValue*>(nullptr));
    }
    m_more.clear();
    m_count = 0;
    m_full = false;
}

void NumericChoices::Note(Kind kind, const gobject& a, const gobject& b, const SymScalar& value, int outcome)
{
    Append(kind, kNegatePolarChoice, &a, &b, value, outcome);
}

void NumericChoices::Note(Kind kind, const gobject& a, const gobject& b, int outcome)
{
    Append(kind, kNegatePolarChoice, &a, &b, SymScalar(static_cast<RValue*>(nullptr)), outcome);
}

void NumericChoices::OnVectorChoice(SymVectorChoice kind, const SymScalar& angle, int outcome)
{
    // An unchecked choice cannot be recomputed later, so it spoils the whole record.
    if (kind == kUncheckedVectorChoice)
        m_full = true;
    else
        Append(kVectorChoice, kind, nullptr, nullptr, angle, outcome);
}

void NumericChoices::Append(Kind kind, SymVectorChoice vectorKind, const gobject* a, const gobject* b,
                            const SymScalar& value, int outcome)
{
    // A fixed record drops the seventh choice and is full from then on; a growing one puts it in
    // the vector.
    if (m_count == kCapacity && !m_growing) {
        m_full = true;
        return;
    }
    Choice& c = m_count < kCapacity ? m_choices[m_count++] : m_more.emplace_back();
    c.kind = kind;
    c.vectorKind = vectorKind;
    c.a = gobject_ptr(const_cast<gobject*>(a));
    c.b = gobject_ptr(const_cast<gobject*>(b));
    c.value = value;
    c.outcome = outcome;
}

bool NumericChoices::Hold(SymScalarFunctional& reevaluate)
{
    if (m_full)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (!HoldsNow(m_choices[i], reevaluate))
            return false;
    for (Choice& c : m_more)
        if (!HoldsNow(c, reevaluate))
            return false;
    return true;
}

bool NumericChoices::HoldsNow(Choice& c, SymScalarFunctional& reevaluate) const
{
    if (c.value.GetNode() != nullptr)
        reevaluate.Apply(c.value);
    // Tested before the objects are touched, because this kind is filed with null ones.
    if (c.kind == kVectorChoice)
        return SymVectorChoiceOutcome(c.vectorKind, c.value.GetValue()) == c.outcome;
    return c.a->is_live() && c.b->is_live() && Outcome(c.kind, *c.a, *c.b, c.value.GetValue()) == c.outcome;
}
