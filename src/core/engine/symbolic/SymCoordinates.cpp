/*
 * Keeps the formulas for a point's coordinates, or for the vector between two points, next to the
 * numbers of the numeric edge. Formulas and numbers are separate state: changing one component
 * touches the formula alone, and the numbers follow when they are refreshed or set. Measures are
 * read from the points in the figure, not from either of these.
 */
#include "engine/symbolic/SymCoordinates.h"

#include "engine/symbolic/QuantitativeSymEdge.h"
#include "geom/s_vector.h"

namespace {

void set_vector_component(SymVector& v, int index, const SymScalar& value)
{
    // Replaces one component and keeps the other; an index other than 0 or 1 changes nothing.
    if (index == 0)
        v.SetComponents(value, v.GetY());
    else if (index == 1)
        v.SetComponents(v.GetX(), value);
}

SCReal point_component(const gobject* object, int index)
{
    if (object == nullptr)
        return SCReal(0);
    const s_point p = object->as_point();
    return index == 0 ? p.x : p.y;
}

} // namespace

SymCoordinates::SymCoordinates(gobject* point, const SymVector& coordinates)
    : VectorSymTwin(2, point, coordinates.ToNumeric()), coordinates_sym_(coordinates)
{
}

void SymCoordinates::set_component(int index, const SymScalar& value)
{
    set_vector_component(coordinates_sym_, index, value);
}

SCReal SymCoordinates::current_component_measure(int index) const
{
    return index == 0 || index == 1 ? point_component(first(), index) : SCReal(0);
}

bool SymCoordinates::is_given() const
{
    return is_numeric_constant(coordinates_sym_.GetX()) || is_numeric_constant(coordinates_sym_.GetY());
}

bool SymCoordinates::both_given() const
{
    return is_numeric_constant(coordinates_sym_.GetX()) && is_numeric_constant(coordinates_sym_.GetY());
}

// Updates formulas and numbers together, so no refresh is needed afterwards.
void SymCoordinates::set_coordinates(const SymScalar& x, const SymScalar& y)
{
    coordinates_sym_.SetComponents(x, y);
    coordinates_ = s_vector(x.GetValue(), y.GetValue());
}

SymVectorDifference::SymVectorDifference(gobject* first, gobject* second, const SymVector& difference)
    : VectorSymTwin(2, first, second, difference.ToNumeric()), difference_sym_(difference)
{
}

void SymVectorDifference::set_component(int index, const SymScalar& value)
{
    set_vector_component(difference_sym_, index, value);
}

SCReal SymVectorDifference::current_component_measure(int index) const
{
    if (index != 0 && index != 1)
        return SCReal(0);
    // Without a second point the measure is zero; a missing first point counts as zero
    // coordinates, leaving the second point's own.
    if (second() == nullptr)
        return SCReal(0);
    return point_component(second(), index) - point_component(first(), index);
}

bool SymVectorDifference::is_given() const
{
    return is_numeric_constant(difference_sym_.GetX()) || is_numeric_constant(difference_sym_.GetY());
}
