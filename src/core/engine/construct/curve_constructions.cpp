// Bodies of the curve constructions.

#include "engine/construct/construct_curve_tangent.h"

construct_curve_tangent::construct_curve_tangent(gobject* curve, gobject* point, gline* target)
    : line_construction(target), curve_(curve), point_(point)
{
}

construct_curve_tangent::~construct_curve_tangent()
{
    point_.Reset();
    curve_.Reset();
}

void construct_curve_tangent::construct()
{
    const auto* curve = dynamic_cast<const tangent_curve*>(curve_.Get());
    const auto* point = dynamic_cast<const gbasic_geomobj*>(point_.Get());
    // The curve must offer tangent_at and the point must be a gbasic_geomobj. If either cast gives
    // null, the target loses its marks, so an older line does not pass for the tangent.
    if (curve == nullptr || point == nullptr) {
        invalidate();
        return;
    }
    store(curve->tangent_at(point->as_point(), point->current().value4));
}
