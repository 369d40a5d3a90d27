/*
 * A circle with its own stored numbers, together with its copying, mapping, bounds and hit test.
 * An image starts in image_under, which asks the transformation for its transform and chooses a
 * circle or a conic as the image object; place_transformed later refreshes that object and
 * recognises the choice by its type. Both paths start from the circle's current record.
 */
#include "engine/graph/gbasic_circle.h"

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gellipse.h"
#include "geom/s_region.h"
#include "geom/transform.h"

// Both constructors fill previous_ as well, so a reader of the previous record finds a real circle
// before the first change.
gbasic_circle::gbasic_circle()
{
    current_.set_circle(s_circle());
    previous_ = current_;
}

gbasic_circle::gbasic_circle(const s_circle& circle)
{
    current_.set_circle(circle);
    previous_ = current_;
}

// A copy already made is returned again, so objects that share this circle also share its copy.
gobject* gbasic_circle::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    return register_copy(new gbasic_circle(as_circle()), target);
}

gobject* gbasic_circle::image_under(constraint_engine& engine, gobject& transformation,
                                    image_collector* collector)
{
    transform t;
    bool keepsCircles = false;
    if (!numeric_transform_of(transformation, t, &keepsCircles))
        return nullptr;
    // A map that is no similarity turns the circle into a general conic, which a circle record
    // cannot hold.
    if (!keepsCircles)
        return conic_image(engine, transformation, t, collector);
    return add_linked_image(engine, transformation,
                            gobject_ptr(new gbasic_circle(transform::ApplyToCircle(t, as_circle()))),
                            collector);
}

gobject* gbasic_circle::conic_image(constraint_engine& engine, gobject& transformation, const transform& t,
                                    image_collector* collector)
{
    const s_ellipse image = s_ellipse::Transformed(t, s_ellipse::FromCircle(as_circle()));
    return add_linked_image(engine, transformation, gobject_ptr(new gellipse(image)), collector);
}

// With inverse set, the image receives this circle under the inverse transform. An object of
// neither type is left unchanged.
void gbasic_circle::place_transformed(gobject& image, const transform& t, bool inverse, int)
{
    if (auto* conic = dynamic_cast<gellipse*>(&image)) {
        conic->set_conic(
            s_ellipse::Transformed(inverse ? t.Inverse() : t, s_ellipse::FromCircle(as_circle())));
        return;
    }
    auto* circle = dynamic_cast<gbasic_circle*>(&image);
    if (circle == nullptr)
        return;
    circle->set_circle(transform::ApplyToCircle(inverse ? t.Inverse() : t, as_circle()));
}

// The region is the square around the circle: centre (3, 2) with radius 2 gives the corners (1, 0)
// and (5, 4).
bool gbasic_circle::bounding_region(s_region& out) const
{
    const s_circle c = as_circle();
    const s_vector r(c.radius, c.radius);
    out = s_region(c.centre - r, c.centre + r);
    return true;
}

bool gbasic_circle::intersects_region(const s_region& region) const
{
    return has_value() && has_display(kVisible) && region.IntersectsCircle(as_circle());
}

s_point gbasic_circle::point_at(const SCReal& t) const
{
    const s_circle c = as_circle();
    return c.centre + c.radius * s_vector(Cos(t), Sin(t));
}

void gbasic_circle::set_circle(const s_circle& circle)
{
    previous_ = current_;
    current_.set_circle(circle);
    mark_stored();
}
