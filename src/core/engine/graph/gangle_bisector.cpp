/*
 * Ties two lines and their bisector together so that one can be rebuilt from the other two. The
 * relation keeps the three lines as members 0, 1 and 2; build picks the construction for whichever
 * member is asked for, and create_result computes a bisector from the current numbers of the two
 * lines. The same two flags go into the construction, the created line and a clone.
 */
#include "engine/graph/gangle_bisector.h"

#include <stdexcept>

#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gline.h"

namespace {

// Runs in the initializer list, so a null input line throws before the base relation is built.
gobject* checked(gline* l)
{
    if (l == nullptr)
        throw std::invalid_argument("an angle bisector needs two lines");
    return l;
}

} // namespace

gangle_bisector::gangle_bisector(gline* first, gline* second, gline* line, int firstFlag, int secondFlag)
    : grelation(checked(first), checked(second), line), first_flag_(firstFlag), second_flag_(secondFlag)
{
}

std::unique_ptr<construction> gangle_bisector::build(int target)
{
    auto* first = static_cast<gline*>(member(0));
    auto* second = static_cast<gline*>(member(1));
    auto* line = static_cast<gline*>(member(2));
    switch (target) {
    case 2:
        return std::make_unique<construct_angle_bisector_mid_line>(first, second, first_flag_, second_flag_,
                                                                   line);
    case 1:
        return std::make_unique<construct_reflection>(first, line, second);
    default:
        return std::make_unique<construct_reflection>(second, line, first);
    }
}

// An object that is not a gline becomes null in the cast: for an input line the constructor then
// throws, for the third it counts as no line given.
grelation* gangle_bisector::clone_on(gobject* first, gobject* second, gobject* line) const
{
    return new gangle_bisector(dynamic_cast<gline*>(first), dynamic_cast<gline*>(second),
                               dynamic_cast<gline*>(line), first_flag_, second_flag_);
}

gobject_ptr gangle_bisector::create_result(constraint_engine&)
{
    return gobject_ptr(new gline(
        angle_bisector_line(member(0)->as_line(), first_flag_, member(1)->as_line(), second_flag_)));
}
