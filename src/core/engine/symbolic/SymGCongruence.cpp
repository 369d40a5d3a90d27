/*
 * Supplies the exact edges and constructions that the numeric congruence kinds ask for through
 * their virtual factory methods. Each result is a new object tied to this congruence, and the
 * constructions also take its formulas object.
 */
#include "engine/symbolic/SymGCongruence.h"

#include "engine/symbolic/SymConstructCongruenceEndpoint.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymIncidence.h"

edge* SymGCongruence3::new_incidence(gobject* point)
{
    return new SymIncidence(point, this);
}

edge* SymGCongruence3::new_distance(gobject* point)
{
    // Value 0 makes the distance an incidence in effect: the point has to lie on the congruence
    // object.
    return new SymDistance(point, this, SymScalar(0), false);
}

construction* SymGCongruence3::new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance)
{
    return new SymConstructCongruenceEndpoint(GetFormulas(), p, q, r, distance, this);
}

// Only the three-object kind overrides this midpoint factory.
construction* SymGCongruence3::new_midpoint_construction(gobject* p, gobject* q)
{
    return new SymConstructCongruenceMidpoint(GetFormulas(), p, q, this);
}

edge* SymGCongruence4::new_distance(gobject* point)
{
    return new SymDistance(point, this, SymScalar(0), false);
}

construction* SymGCongruence4::new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance)
{
    return new SymConstructCongruenceEndpoint(GetFormulas(), p, q, r, distance, this);
}
