#pragma once
// A given direction of a line (one-ended): the direction vector and whether
// it is taken reversed.

#include "engine/graph/gobject.h"

class gdirection : public edge
{
public:
    gdirection(gobject* line, const s_vector& direction, bool reversed);

    int type_code() const override { return 51; }
    int solver_category() const override { return 27; }
    bool is_quantitative() const override { return true; }
    bool has_value() const override { return first()->has_value(); }
    // The kept vector, negated when reversed.
    s_vector as_vector() const override { return reversed_ ? -direction_ : direction_; }
    // Compares the line's current slope (or direction angle) with the kept
    // direction's.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject*) const override { return new gdirection(a, direction_, reversed_); }

    // Whether the direction is given as a slope; only the symbolic twin can be.
    virtual bool slope_form() const { return false; }

    bool reversed() const { return reversed_; }
    // -a / b of the line's coefficients; plus infinity when |b| < 1e-8.
    static SCReal slope_of(const s_line& line);
    // The angle of a direction vector, in [0, 2 pi].
    static SCReal direction_angle(const s_vector& v);

private:
    s_vector direction_;
    bool reversed_;
};
