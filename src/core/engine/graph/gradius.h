#pragma once
// A given radius of a circle (one-ended). A negative radius is stored but not
// usable.

#include "engine/graph/gobject.h"

class gradius : public edge
{
public:
    gradius(gobject* circle, const SCReal& value);

    int type_code() const override { return 53; }
    int solver_category() const override { return 31; }
    bool is_quantitative() const override { return true; }
    bool has_value() const override { return first()->has_value(); }
    // Stores x; valid unless x < 0.
    void set_value(const SCReal& x) override;
    bool is_satisfied(const SCReal& tolerance) const override;
    SCReal numeric_value() const override { return value_; }
    SCReal edge_value() const override { return value_; }

    // A circle of type code 5: the distance between its centre and
    // circumference points; other circles: their radius.
    SCReal current_radius() const;
};
