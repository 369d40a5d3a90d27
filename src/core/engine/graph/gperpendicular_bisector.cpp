/*
 * Supplies the base relation with what is particular to a perpendicular bisector: which
 * construction yields each of its three members, and how to make the line when none was given.
 * Members 0 and 1 are the points and member 2 is the line, an order that build, clone_on and
 * create_result rely on.
 */
#include "engine/graph/gperpendicular_bisector.h"

#include <stdexcept>

#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gline.h"

namespace {

// Runs while the base's arguments are evaluated, so a null point throws before the relation
// exists.
gobject* checked(gbasic_geomobj* p)
{
    if (p == nullptr)
        throw std::invalid_argument("a perpendicular bisector needs two points");
    return p;
}

} // namespace

gperpendicular_bisector::gperpendicular_bisector(gbasic_geomobj* a, gbasic_geomobj* b, gline* line)
    : grelation(checked(a), checked(b), line)
{
}

std::unique_ptr<construction> gperpendicular_bisector::build(int target)
{
    auto* a = static_cast<gbasic_geomobj*>(member(0));
    auto* b = static_cast<gbasic_geomobj*>(member(1));
    auto* line = static_cast<gline*>(member(2));
    // The target is the member to be built: 2 takes the line from both points, while 1 mirrors a
    // in the line to get b.
    switch (target) {
    case 2:
        return std::make_unique<construct_perpendicular_bisector>(a, b, line);
    case 1:
        return std::make_unique<construct_reflection>(a, line, b);
    default:
        return std::make_unique<construct_reflection>(b, line, a);
    }
}

grelation* gperpendicular_bisector::clone_on(gobject* a, gobject* b, gobject* line) const
{
    // An object of another kind casts to null; for a or b the constructor then throws, while a
    // null line is accepted.
    return new gperpendicular_bisector(dynamic_cast<gbasic_geomobj*>(a), dynamic_cast<gbasic_geomobj*>(b),
                                       dynamic_cast<gline*>(line));
}

gobject_ptr gperpendicular_bisector::create_result(constraint_engine&)
{
    return gobject_ptr(new gline(
        perpendicular_bisector_line(member(0)->as_point(), member(1)->as_point(), s_line(1, 0, 0))));
}
