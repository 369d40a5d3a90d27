#pragma once
// A line of the figure as the engine holds it: the numeric gline and its
// exact coefficients. Its rule picks the symbolic line constructions.

#include "engine/graph/gline.h"
#include "engine/symbolic/SymBasicGeomObj.h"

class SymGLine : public gline, public SymGBasicLine
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymGLine(SymConstructionFormulas* formulas, const SymLine& line);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void set_value_from(const gobject& other) override;
    // The exact image, then the numeric one.
    void transform_symbolic(const SymTransform& t) override;
    // The numeric store, then the coefficients' numbers follow it.
    void SetLine(const s_line& line);

    // An image made before, else a new line at the exact image, linked to
    // this one by image edges; the collector receives it with the value 1.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;

    // The base point -c (a, b) / (a^2 + b^2) plus t (b, -a).
    SymPoint PointAt(const SymScalar& t) const override;
    SymGLine* clone() const { return new SymGLine(GetFormulas(), SymbolicLine()); }
    // The line's coefficients with the variable taken at x; false when one
    // is not finite (out is written in any case).
    bool ValueAt(const SymScalar& variable, const SCReal& x, s_line& out) const;
};

// The rule of symbolic lines, segments and vectors: the symbolic
// construction that places `self` from its unprocessed edges.
bool symbolic_line_rule(gline& self, SymConstructionFormulas* formulas, std::unique_ptr<construction>& out,
                        bool create);
