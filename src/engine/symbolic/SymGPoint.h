#pragma once
// A point of the figure as the engine holds it: the numeric gpoint and its
// exact coordinates. A free point's coordinates are two free parameters;
// dragging moves the parameters' numbers, never the formulas. Its rule picks
// the symbolic constructions that place it.

#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymBasicGeomObj.h"

class SymGPoint : public gpoint, public SymGCirc
{
public:
    SymGPoint(SymConstructionFormulas* formulas, const SymPoint& p);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // The numeric move, then the coordinates' numbers follow it.
    void translate_by(const s_vector& d) override;
    void after_transform() override;
    void set_value_from(const gobject& other) override;
    // Pinned and both exact coordinates plain numbers.
    bool has_fixed_position() const override { return is_pinned(); }
    bool is_pinned() const;

    SymPoint PointAt(const SymScalar&) const override { return SymbolicPoint(); }
    SymGPoint* clone() const { return new SymGPoint(GetFormulas(), SymbolicPoint()); }
};
