#pragma once
// Base of points and circles. A point is a circle of radius 0 for the
// constructions, so both share one make-construction rule, chosen from the
// counter and the categories of the unprocessed incident edges.

#include "engine/graph/gbasic_geomobj.h"

class gcirc : public gbasic_geomobj
{
public:
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;

    // Moves the centre (the point itself); kind and radius stay, the replaced
    // record is kept as previous; sets valid and has_value.
    void set_center(const s_point& p);

    // Whether two category-25 edges p and q leave an isolated solution: false
    // when their far ends are concentric, joined by an exactly zero angle, or
    // a congruence that ties the two together, or when both put the point on
    // two straight objects that already share another point.
    bool passes_degeneracy_test(const edge& p, const edge& q) const;
    // Whether three category-25 edges p, q and r leave an isolated circle:
    // false when one puts it through a point and the other two put its
    // centre on, or its outline touching, two straight objects through that
    // point.
    bool passes_degeneracy_test(const edge& p, const edge& q, const edge& r) const;

protected:
    gcirc() = default;
};
