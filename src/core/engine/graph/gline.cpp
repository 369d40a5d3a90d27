/*
 * Represents a line as a graph vertex: picks the rule that places it from its unprocessed edges,
 * makes copies and mapped images, and answers point queries. The choice depends on the counter and
 * on the categories of at most the first two edges. point_at and nearest_point share one
 * parametrisation, measured along the line from the foot of the perpendicular from the origin, so
 * a parameter from one can be given to the other.
 */
#include "engine/graph/gline.h"

#include "engine/construct/construct_l_a.h"
#include "engine/construct/construct_l_d.h"
#include "engine/construct/construct_l_dir.h"
#include "engine/construct/construct_l_equation.h"
#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "geom/s_region.h"

gline::gline()
{
    current_.set_line(s_line(SCReal(0), SCReal(1), SCReal(0)));
    previous_ = current_;
}

gline::gline(const s_line& line)
{
    s_line normalised = line;
    normalised.Normalize();
    current_.set_line(normalised);
    previous_ = current_;
}

bool gline::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    // A missing edge gets -1, which matches none of the categories tested below.
    const int cp = p != nullptr ? p->derived_category() : -1;
    const int cq = q != nullptr ? q->derived_category() : -1;
    switch (counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, this);
    case 1:
        if (cp == 25)
            return answer_rule<construct_l_d>(out, create, this, p);
        if (cp == 26)
            return answer_rule<construct_l_a>(out, create, this, p);
        if (cp == 27)
            return answer_rule<construct_l_dir>(out, create, this, p);
        return false;
    case 2:
        if (has_placement(kPinned | kHeld))
            return answer_rule<null_construction>(out, create, this);
        // Tested before the pairs, since a single edge of weight 2 already accounts for the whole
        // counter.
        if (cp == 25 && p->weight() == 2)
            return answer_rule<construct_l_parallel_d>(out, create, this, p);
        if (cp == 25 && cq == 25)
            return answer_rule<construct_l_d_d>(out, create, this, p, q);
        // The edges are passed in swapped order: the rule takes the category 26 edge ahead of the
        // category 25 one, and the next rule does the same with category 27.
        if (cp == 25 && cq == 26)
            return answer_rule<construct_l_a_d>(out, create, this, q, p);
        if (cp == 25 && cq == 27)
            return answer_rule<construct_l_dir_d>(out, create, this, q, p);
        if (cp == 28 && q == nullptr && p->second() == this)
            return answer_rule<null_construction>(out, create, this);
        if (cp == 42 && q == nullptr)
            return answer_rule<construct_l_equation>(out, create, this, p);
        if (cp == 29 && q == nullptr) {
            gobject* t = nullptr;
            gobject* other = nullptr;
            bool sourceSide = false;
            // image_link_parts has to run first, as it fills sourceSide, t and other for the tests
            // after it. A source whose image is placed from it is refused, so the two do not wait
            // on each other.
            return image_link_parts(p, t, other, sourceSide) &&
                   !(sourceSide && image_placed_from_source(p)) &&
                   answer_rule<construct_transformation_image>(out, create, t, other, this, sourceSide);
        }
        return false;
    default:
        return false;
    }
}

gobject* gline::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    return register_copy(new gline(as_line()), target);
}

gobject* gline::image_under(constraint_engine& engine, gobject& transformation, image_collector* collector)
{
    transform t;
    if (!numeric_transform_of(transformation, t))
        return nullptr;
    return add_linked_image(engine, transformation,
                            gobject_ptr(new gline(transform::ApplyToLine(t, as_line()))), collector);
}

bool gline::intersects_region(const s_region& region) const
{
    return has_value() && has_display(kVisible) && region.IntersectsLine(as_line());
}

void gline::mark_parts_group()
{
    if (!is_selected())
        return;
    for (edge* e = first_edge(); e != nullptr; e = next_edge(*e)) {
        // Only objects that lie on this line are marked; an incidence with the line itself as
        // first endpoint is skipped.
        if (e->type_code() == kCodeIncidence && e->first() != this)
            e->first()->set_display(kGroupMark);
    }
}

s_point gline::point_at(const SCReal& t) const
{
    const s_line l = as_line();
    // Needs a unit normal. For y = 2, n = (0, 1) and c = -2, so t = 3 gives (3, 2).
    return s_point((-l.c) * l.n.x + t * l.n.y, (-l.c) * l.n.y - t * l.n.x);
}

s_point gline::nearest_point(const s_point& p, SCReal& t) const
{
    const s_line l = as_line();
    const s_vector d = line_direction();
    // The inverse of point_at: on y = 2 the direction is (1, 0), so p = (3, 7) gives t = 3 and the
    // point (3, 2).
    t = s_vector::Dot(d, p);
    return s_point((-l.c) * l.n) + t * d;
}

s_point gline::foot() const
{
    // Measured from reference_, not from the origin as in point_at.
    return foot_of_perpendicular(as_line(), reference_);
}

s_vector gline::line_direction() const
{
    const s_line l = as_line();
    const SCReal length = l.n.Length();
    // The normal turned clockwise by a quarter, which fixes the sense in which t grows; a zero
    // normal has no direction to return.
    return s_vector(l.n.y, -l.n.x) * length.Reciprocal();
}
