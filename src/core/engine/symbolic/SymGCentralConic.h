#pragma once
// A conic of the figure as the engine holds it: the numeric central conic on
// its foci and point (or a parabola's vertex and focus) with its exact conic.
// Its rule, not the numeric one, chooses how the planner places it: from
// points on it, its foci, both, or an equation.

#include "engine/graph/gcentral_conic.h"
#include "engine/symbolic/SymGBasicEllipse.h"

class SymGCentralConic : public gcentral_conic, public SymGBasicEllipse
{
public:
    // Kind 0 ellipse, 1 hyperbola on the foci f1, f2 through p; kind 2 the
    // parabola with vertex f1 and focus f2.
    SymGCentralConic(SymConstructionFormulas* formulas, gobject* f1, gobject* f2, gobject* p, int kind);
    // The parabola with the given focus and vertex.
    SymGCentralConic(SymConstructionFormulas* formulas, gobject* focus, gobject* vertex);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    gcentral_conic* new_same_kind(gobject* first, gobject* second, gobject* third) const override;
    int owner_kind() const override { return type_code(); }
    // The defining points (foci and the point on the curve; a parabola's
    // vertex and focus, the focus again third) with the variable taken at x;
    // false when a coordinate is not finite.
    bool ValueAt(const SymScalar& variable, const SCReal& x, s_point& first, s_point& second,
                 s_point& third) const;
    // The exact conic's cached numbers from the numeric record, after the
    // numeric conic was rebuilt from members that moved; the formulas stay.
    void follow_numeric() { follow_numeric_conic(conic()); }
};
