#pragma once
// The congruence objects of the figure with their exact side: the numeric
// kinds joined to the segments' endpoints by exact constraints (an exact
// incidence and exact distances of value 0), placed by the exact congruence
// constructions.

#include "engine/graph/gcongruence.h"
#include "engine/symbolic/SymBasicGeomObj.h"

class SymGCongruence : public SymBasicGeomObj
{
public:
    explicit SymGCongruence(SymConstructionFormulas* formulas) : SymBasicGeomObj(formulas, kPoint) {}
};

class SymGCongruence3 : public gcongruence3, public SymGCongruence
{
public:
    SymGCongruence3(SymConstructionFormulas* formulas, gobject* first, gobject* second, gobject* shared)
        : gcongruence3(first, second, shared), SymGCongruence(formulas)
    {
    }
    gcongruence* make_like(gobject* first, gobject* second, gobject* shared) const override
    {
        return new SymGCongruence3(GetFormulas(), first, second, shared);
    }

protected:
    edge* new_incidence(gobject* point) override;
    edge* new_distance(gobject* point) override;
    construction* new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance) override;
    construction* new_midpoint_construction(gobject* p, gobject* q) override;
};

class SymGCongruence4 : public gcongruence4, public SymGCongruence
{
public:
    SymGCongruence4(SymConstructionFormulas* formulas, gobject* first, gobject* second)
        : gcongruence4(first, second), SymGCongruence(formulas)
    {
    }
    gcongruence* make_like(gobject* first, gobject* second, gobject*) const override
    {
        return new SymGCongruence4(GetFormulas(), first, second);
    }

protected:
    edge* new_distance(gobject* point) override;
    construction* new_endpoint_construction(gobject* p, gobject* q, gobject* r, edge* distance) override;
};
