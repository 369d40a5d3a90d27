/*
 * Turns the stored value and its two flags into radians, as a number or as an exact expression.
 */
#include "engine/symbolic/SymAngleValue.h"

SCReal SymAngleValue::radians() const
{
    SCReal a = m_value.GetValue();
    if (in_degrees())
        a = a * SCReal(SCReal::kPi) / SCReal(180);
    // Degrees are scaled before this, as pi is in radians: 60 with both flags gives pi - pi/3 =
    // 2pi/3.
    if (supplement())
        a = SCReal(SCReal::kPi) - a;
    return a;
}

SymScalar SymAngleValue::symbolic_radians() const
{
    SymScalar a = in_degrees() ? m_value * Pi() / SymScalar(180) : m_value;
    if (supplement())
        a = Pi() - a;
    return a;
}

s_vector SymAngleValue::UnitVector() const
{
    const SCReal a = radians();
    return s_vector(Cos(a), Sin(a));
}
