/*
 * Holds the formula of a direction between two points and passes that stored formula to a visiting
 * functional.
 */
#include "engine/symbolic/SymDirectionBetweenPoints.h"

#include "algebra/SymScalarFunctional.h"

SymDirectionBetweenPoints::SymDirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& value)
    : edge(a, b), m_value(value)
{
}

void SymDirectionBetweenPoints::visit_expressions(SymScalarFunctional& functional)
{
    functional.Apply(m_value);
}
