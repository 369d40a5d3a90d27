#pragma once
// The value of an angle or direction constraint: an exact scalar with two
// flags, bit 0 when the angle is π minus the value and bit 1 when the value
// is in degrees.

#include <cstdint>

#include "expr/core/SymScalar.h"
#include "geom/s_vector.h"

class SymAngleValue
{
public:
    static constexpr std::uint8_t kSupplement = 1u << 0;
    static constexpr std::uint8_t kDegrees = 1u << 1;

    SymAngleValue() = default;
    SymAngleValue(const SymScalar& value, bool supplement, bool degrees);

    const SymScalar& Value() const { return value_; }
    std::uint8_t Flags() const { return flags_; }
    bool IsSupplement() const { return (flags_ & kSupplement) != 0; }
    bool InDegrees() const { return (flags_ & kDegrees) != 0; }

    // The exact angle in radians: value·π/180 when in degrees, then π minus
    // it when the supplement flag is set.
    SymScalar GetRadians() const;
    // The numeric angle in radians, from the value's cached number.
    SCReal NumericRadians() const;
    // (cos θ, sin θ) of the numeric angle θ.
    s_vector UnitVector() const;

private:
    SymScalar value_;
    std::uint8_t flags_ = 0;
};
