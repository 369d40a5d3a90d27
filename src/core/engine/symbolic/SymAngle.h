#pragma once
// The exact twins of the angle and direction constraints. Their values are
// SymAngleValue: the numeric edge takes the radians, the twin keeps the
// value as given.

#include "engine/graph/gangle.h"
#include "engine/graph/gdirection.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymAngleValue.h"

class SymAngle : public QuantitativeSymTwin<gangle>
{
public:
    void accept(gobjectVisitor& visitor) override;
    // Orientation signs from the current figure.
    SymAngle(gobject* first, gobject* second, const SymAngleValue& angle);
    SymAngle(gobject* first, gobject* second, const SymAngleValue& angle, int s1, int s2);

    using gangle::set_value;
    // The angle in radians.
    SymScalar Value() const override { return angle_.symbolic_radians(); }
    const SymScalar& value_ref() const override { return angle_.value(); }
    SymScalar& value_ref() override { return angle_.value(); }
    void set_value(const SymScalar& s) override { angle_.set_value(s); }
    void set_number(const SCReal& x) override;
    SCReal current_measure_value() const override { return current_measure(); }

    void refresh_numeric_value() override { gangle::set_value(angle_.radians()); }
    // Lines joined by an angle known to be zero are parallel.
    bool is_zero_angle() const override { return angle_.value().IsZero(); }
    edge* clone_onto(gobject* a, gobject* b) const override;

    const SymAngleValue& angle() const { return angle_; }
    // Takes the exact angle with its flags; the numeric value follows its
    // cached number.
    void SetSymbolicValue(const SymAngleValue& value);
    // The exact counter-clockwise angle measured from `reference`, one of
    // the two lines, in [0, 2 pi].
    SymScalar oriented_value(const gobject* reference) const;

private:
    SymAngleValue angle_;
};

class SymDirection : public QuantitativeSymTwin<gdirection>
{
public:
    void accept(gobjectVisitor& visitor) override;
    // A direction by its angle: the numeric edge keeps (cos, sin) of it.
    SymDirection(gobject* line, const SymAngleValue& angle, bool reversed);
    // A direction by its slope: the numeric edge keeps `vector`.
    SymDirection(gobject* line, const SymScalar& slope, const s_vector& vector);

    // The slope in slope form, else the angle in radians.
    SymScalar Value() const override { return slope_form_ != 0 ? slope_ : angle_.symbolic_radians(); }
    const SymScalar& value_ref() const override { return slope_form_ != 0 ? slope_ : angle_.value(); }
    SymScalar& value_ref() override { return slope_form_ != 0 ? slope_ : angle_.value(); }
    void set_value(const SymScalar& s) override;
    // Angle form: the vector (cos x, sin x); slope form: (1, x) normalised,
    // (0, 1) for an infinite slope.
    void set_number(const SCReal& x) override;
    // The slope in slope form, else the direction angle.
    SCReal current_measure_value() const override;

    bool slope_form() const override { return slope_form_ != 0; }
    s_vector as_vector() const override;

    const SymAngleValue& angle() const { return angle_; }
    const SymScalar& slope() const { return slope_; }

private:
    SymAngleValue angle_;
    SymScalar slope_;
    uint8_t slope_form_;
    s_vector vector_; // the numeric direction, replacing the base's once set
};
