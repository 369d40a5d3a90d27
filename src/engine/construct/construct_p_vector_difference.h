#pragma once
// A point at a vector offset from a base point. Its placement comes with
// the point constructions; until then it only plans.

#include "engine/construct/pending_construction.h"

class construct_p_vector_difference : public pending_construction
{
public:
    construct_p_vector_difference(gobject* target, edge* difference)
        : pending_construction(target), edge_(difference)
    {
    }
    bool inputs_ready() const override { return ready(gobject_ptr(far_end(edge_))); }

private:
    edge_ptr edge_;
};
