#pragma once
// Segments and vectors of the figure as the engine holds them: the numeric
// kind between two points and the exact line through the points' exact
// positions. A vector's exact value is read from its endpoints.

#include "engine/graph/gvector.h"
#include "engine/symbolic/SymBasicGeomObj.h"

class SymGSegment : public gsegment, public SymGBasicLine
{
public:
    // The exact line through the two points' exact positions.
    SymGSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void set_value_from(const gobject& other) override;
    gsegment* new_same_kind(gobject* first, gobject* second) const override
    {
        return new SymGSegment(GetFormulas(), first, second);
    }
    // (A + t B) - t A: A at 0, B at 1.
    SymPoint PointAt(const SymScalar& t) const override;
};

class SymGVector : public gvector, public SymGBasicLine
{
public:
    SymGVector(SymConstructionFormulas* formulas, gobject* first, gobject* second);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    gsegment* new_same_kind(gobject* first, gobject* second) const override
    {
        return new SymGVector(GetFormulas(), first, second);
    }
    SymPoint PointAt(const SymScalar& t) const override;
    // The second endpoint's exact point minus the first's.
    SymVector ExactVector() const;
};

// The exact point of a point object's symbolic part; (0, 0) for an object
// without one.
SymPoint exact_point_of(const gobject* object);
