/*
 * Turns a stored value and its two flags into an angle in radians, exactly or numerically, and
 * into a unit vector.
 */
#include "engine/SymAngleValue.h"

#include <cmath>
#include <numbers>

SymAngleValue::SymAngleValue(const SymScalar& value, bool supplement, bool degrees)
    : value_(value),
      flags_(static_cast<std::uint8_t>((supplement ? kSupplement : 0) | (degrees ? kDegrees : 0)))
{
}

SymScalar SymAngleValue::GetRadians() const
{
    // Degrees are converted first because the supplement is taken from π: 60 with both flags gives
    // π/3, then 2π/3.
    SymScalar angle = InDegrees() ? value_ * Pi() / SymScalar(180) : value_;
    return IsSupplement() ? Pi() - angle : angle;
}

SCReal SymAngleValue::NumericRadians() const
{
    double angle = value_.GetValue().x;
    if (InDegrees())
        angle = angle * std::numbers::pi / 180.0;
    if (IsSupplement())
        angle = std::numbers::pi - angle;
    return SCReal(angle);
}

s_vector SymAngleValue::UnitVector() const
{
    const double angle = NumericRadians().x;
    return s_vector(std::cos(angle), std::sin(angle));
}
