#pragma once
// A given distance between two objects: points, lines and circles. Between
// two line-like objects (category 11) it removes two degrees of freedom, and
// its sign tells the side; between points or circles a negative distance is
// stored but not usable.

#include "engine/graph/gobject.h"

class gdistance : public edge
{
public:
    // Weight 2 when both endpoints have solver category 11, else 1.
    gdistance(gobject* first, gobject* second, const SCReal& value);

    int type_code() const override { return 41; }
    int solver_category() const override { return 25; }
    bool is_quantitative() const override { return true; }
    bool has_value() const override;
    // Stores x; valid unless x < 0 between two objects of derived category 12.
    void set_value(const SCReal& x) override;
    // Refuses two line-like objects through a common incident point.
    bool check() const override;
    // A value of magnitude at least 1e-8 sets the drawing's scale.
    bool fixes_scale() const override;
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject* b) const override { return new gdistance(a, b, value_); }
    SCReal edge_value() const override { return value_; }

    // The distance in the current numbers, by the endpoints' effective kinds:
    // point-point, point-line, line-line (mean of the two reference-point
    // distances); 0 for other pairs.
    SCReal current_measure() const;
};
