/*
 * Joins two objects by an edge that stores an exact value.
 */
#include "engine/symbolic/SymDirectionBetweenPoints.h"

SymDirectionBetweenPoints::SymDirectionBetweenPoints(gobject* a, gobject* b, const SymScalar& value)
    : edge(a, b), m_value(value)
{
}
