#pragma once
// An exact angle as the user gave it: a value and two flags, `in_degrees`
// (the value counts degrees) and `supplement` (the angle meant is pi minus
// the value). radians() gives the angle the geometry uses.

#include <cstdint>

#include "expr/core/SymScalar.h"
#include "geom/s_vector.h"

class SymAngleValue
{
public:
    static constexpr uint32_t kSupplement = 1u << 0;
    static constexpr uint32_t kInDegrees = 1u << 1;

    SymAngleValue() = default;
    SymAngleValue(const SymScalar& value, bool supplement, bool in_degrees)
        : m_value(value), m_flags((supplement ? kSupplement : 0) | (in_degrees ? kInDegrees : 0))
    {
    }

    const SymScalar& value() const { return m_value; }
    SymScalar& value() { return m_value; }
    void set_value(const SymScalar& v) { m_value = v; }
    bool in_degrees() const { return (m_flags & kInDegrees) != 0; }
    bool supplement() const { return (m_flags & kSupplement) != 0; }
    uint32_t flags() const { return m_flags; }

    // The angle in radians from the value's cached number.
    SCReal radians() const;
    SCReal GetRadians() const { return radians(); }
    // The same angle as an exact expression, with exact pi.
    SymScalar symbolic_radians() const;
    // (cos, sin) of radians().
    s_vector UnitVector() const;

private:
    SymScalar m_value;
    uint32_t m_flags = 0;
};
