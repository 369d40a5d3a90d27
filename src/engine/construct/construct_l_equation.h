#pragma once
// A line given by its equation. Its placement comes with the line
// constructions; until then it only plans.

#include "engine/construct/pending_construction.h"

class construct_l_equation : public pending_construction
{
public:
    construct_l_equation(gobject* target, edge* equation)
        : pending_construction(target), equation_edge_(equation)
    {
    }

private:
    edge_ptr equation_edge_;
};
