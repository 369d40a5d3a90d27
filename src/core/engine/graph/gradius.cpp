/*
 * Holds a required radius for one circle and compares it with the radius the circle has now; the
 * edge has no second end.
 */
#include "engine/graph/gradius.h"

gradius::gradius(gobject* circle, const SCReal& value) : edge(circle, nullptr)
{
    set_value(value);
}

void gradius::set_value(const SCReal& x)
{
    value_ = x;
    // Zero counts as valid; a negative value is stored but marked not valid.
    set_state(kValid, !(x < SCReal(0)));
}

SCReal gradius::current_radius() const
{
    const gobject& circle = *first();
    if (circle.type_code() == kCodeCircle && circle.part(0) != nullptr && circle.part(1) != nullptr)
        return s_vector::Distance(circle.part(0)->as_point(), circle.part(1)->as_point());
    return circle.radius_value();
}

bool gradius::is_satisfied(const SCReal& tolerance) const
{
    return Fabs(current_radius() - value_) < tolerance;
}
