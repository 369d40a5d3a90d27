#pragma once
// A line given by its equation; the stored line keeps the orientation the
// target had.

#include "engine/construct/line_construction.h"

class construct_l_equation : public line_construction
{
public:
    construct_l_equation(gline* target, edge* equation);
    ~construct_l_equation() override;

    void construct() override;
    void refresh() override;
    bool flip() const { return flip_ != 0; }
    const edge_ptr& equation_edge() const { return equation_edge_; }

private:
    // The equation the edge gives.
    s_line equation() const;

    edge_ptr equation_edge_;
    uint8_t flip_ = 0;
};
