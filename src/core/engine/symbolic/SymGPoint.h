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
    void accept(gobjectVisitor& visitor) override;
    SymGPoint(SymConstructionFormulas* formulas, const SymPoint& p);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // The numeric move, then the coordinates' numbers follow it.
    void translate_by(const s_vector& d) override;
    void after_transform() override;
    void set_value_from(const gobject& other) override;
    // The exact image, then the numeric one.
    void transform_symbolic(const SymTransform& t) override;
    // Pinned and both exact coordinates plain numbers.
    bool has_fixed_position() const override { return is_pinned(); }
    bool is_pinned() const;

    SymPoint PointAt(const SymScalar&) const override { return SymbolicPoint(); }
    SymGPoint* clone() const { return new SymGPoint(GetFormulas(), SymbolicPoint()); }
    // A new point at the exact image under the transformation's exact map,
    // or null when the object is not a transformation.
    SymGPoint* image_point(const gobject& transformation) const;
    gobject* create_image(gobject& transformation) override { return image_point(transformation); }
    // The point with the variable taken at x; false when a coordinate is not
    // finite (out is written in any case).
    bool ValueAt(const SymScalar& variable, const SCReal& x, s_point& out) const;
};

// The rule of symbolic points and circles: the symbolic construction that
// places `self`, whose exact part is `part`, from its unprocessed edges.
bool symbolic_circ_rule(gcirc& self, const SymBasicGeomObj& part, std::unique_ptr<construction>& out,
                        bool create);
