#pragma once
// The exact twins of incidence and tangency: they keep no value, so their
// exact value is zero.

#include "engine/graph/gincidence.h"
#include "engine/symbolic/SymEdge.h"

class SymIncidence : public gincidence, public SymEdge
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymIncidence(gobject* first, gobject* second) : gincidence(first, second) {}
    SymScalar Value() const override { return SymScalar(0); }
    edge* clone_onto(gobject* a, gobject* b) const override { return new SymIncidence(a, b); }
};

class SymTangency : public gtangency, public SymEdge
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymTangency(gobject* first, gobject* second) : gtangency(first, second) {}
    SymScalar Value() const override { return SymScalar(0); }
    edge* clone_onto(gobject* a, gobject* b) const override { return new SymTangency(a, b); }
};
