#pragma once
// A line of the figure as the engine holds it: the numeric gline and its
// exact coefficients. Its rule picks the symbolic line constructions.

#include "engine/graph/gline.h"
#include "engine/symbolic/SymBasicGeomObj.h"

class SymGLine : public gline, public SymGBasicLine
{
public:
    SymGLine(SymConstructionFormulas* formulas, const SymLine& line);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void set_value_from(const gobject& other) override;
    // The numeric store, then the coefficients' numbers follow it.
    void SetLine(const s_line& line);

    // The base point -c (a, b) / (a^2 + b^2) plus t (b, -a).
    SymPoint PointAt(const SymScalar& t) const override;
    SymGLine* clone() const { return new SymGLine(GetFormulas(), SymbolicLine()); }
};
