#pragma once
// A sample point of a curve approximation. Its placement comes with the
// point constructions; until then it only plans.

#include "engine/construct/pending_construction.h"

class construct_c_curve_approximation_point : public pending_construction
{
public:
    construct_c_curve_approximation_point(gobject* target, edge* sample)
        : pending_construction(target), edge_(sample)
    {
    }
    bool inputs_ready() const override { return ready(gobject_ptr(far_end(edge_))); }

private:
    edge_ptr edge_;
};
