#pragma once
// Given coordinates of a point (one-ended) and a given vector from one point
// to another.

#include "engine/graph/gobject.h"

class gcoordinates : public edge
{
public:
    gcoordinates(gobject* point, const s_vector& coordinates);

    int type_code() const override { return 80; }
    int solver_category() const override { return 41; }
    bool has_value() const override { return first()->has_value(); }
    s_vector as_vector() const override { return coordinates_; }
    // Each coordinate within the tolerance (a difference equal to it holds).
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject*) const override { return new gcoordinates(a, coordinates_); }

    // Whether the coordinates are known numbers; the symbolic twin may not be.
    virtual bool is_given() const { return true; }
    virtual bool both_given() const { return true; }

protected:
    s_vector coordinates_;
};

class gvector_difference : public edge
{
public:
    gvector_difference(gobject* first, gobject* second, const s_vector& difference);

    int type_code() const override { return 69; }
    int solver_category() const override { return 33; }
    // The given vector: the point construction offsets its base by it.
    s_vector as_vector() const override { return difference_; }
    // given - (second - first), each component within the tolerance.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject* b) const override
    {
        return new gvector_difference(a, b, difference_);
    }

    s_vector difference() const { return difference_; }

protected:
    s_vector difference_;
};

// Whether both components of d are within the tolerance, on the doubles.
bool components_within(const s_vector& d, const SCReal& tolerance);
