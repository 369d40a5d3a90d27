/*
 * Checks given coordinates and given point differences against the current positions. Both edges
 * have weight 2, and both pass their remaining error to components_within, which tests each
 * component on its own and not the length.
 */
#include "engine/graph/gcoordinates.h"

#include <cmath>

bool components_within(const s_vector& d, const SCReal& tolerance)
{
    if (std::fabs(d.x.x) > tolerance.x)
        return false;
    if (std::fabs(d.y.x) > tolerance.x)
        return false;
    return true;
}

gcoordinates::gcoordinates(gobject* point, const s_vector& coordinates)
    : edge(point, nullptr), coordinates_(coordinates)
{
    set_weight(2);
}

bool gcoordinates::is_satisfied(const SCReal& tolerance) const
{
    const s_point current = first()->as_point();
    return components_within(s_vector(coordinates_.x.x - current.x.x, coordinates_.y.x - current.y.x),
                             tolerance);
}

gvector_difference::gvector_difference(gobject* first, gobject* second, const s_vector& difference)
    : edge(first, second), difference_(difference)
{
    set_weight(2);
}

bool gvector_difference::is_satisfied(const SCReal& tolerance) const
{
    // There is no difference to measure without a second point.
    if (second() == nullptr)
        return false;
    const s_point a = first()->as_point();
    const s_point b = second()->as_point();
    // With a at (1, 2), b at (4, 6) and a given vector (3, 4), the error is (0, 0).
    return components_within(s_vector(difference_.x.x - (b.x.x - a.x.x), difference_.y.x - (b.y.x - a.y.x)),
                             tolerance);
}
