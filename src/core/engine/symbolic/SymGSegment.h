#pragma once
// Segments and vectors of the figure as the engine holds them: the numeric
// kind between two points and the exact line through the points' exact
// positions. A vector's exact value is read from its endpoints.

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gvector.h"
#include "engine/symbolic/SymBasicGeomObj.h"

class SymGSegment : public gsegment, public SymGBasicLine
{
public:
    void accept(gobjectVisitor& visitor) override;
    // The exact line through the two points' exact positions.
    SymGSegment(SymConstructionFormulas* formulas, gobject* first, gobject* second);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void set_value_from(const gobject& other) override;
    gsegment* new_same_kind(gobject* first, gobject* second) const override
    {
        return new SymGSegment(GetFormulas(), first, second);
    }
    // An image made before, else a new segment on the images of the
    // endpoints, without image edges of its own.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    // (A + t B) - t A: A at 0, B at 1.
    SymPoint PointAt(const SymScalar& t) const override;
    // The endpoints with the variable taken at x; false when a coordinate is
    // not finite (both are written in any case).
    bool ValueAt(const SymScalar& variable, const SCReal& x, s_point& first, s_point& second) const;

protected:
    edge* new_incidence(gobject* point) override;
};

class SymGVector : public gvector, public SymGBasicLine
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymGVector(SymConstructionFormulas* formulas, gobject* first, gobject* second);

    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    gsegment* new_same_kind(gobject* first, gobject* second) const override
    {
        return new SymGVector(GetFormulas(), first, second);
    }
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    SymPoint PointAt(const SymScalar& t) const override;
    // The second endpoint's exact point minus the first's.
    SymVector ExactVector() const;
    // The exact line turns over with the numeric one, so that both keep
    // telling the same orientation.
    void turn_line_over() override;
    bool ValueAt(const SymScalar& variable, const SCReal& x, s_point& first, s_point& second) const;

protected:
    edge* new_incidence(gobject* point) override;
};

// The exact point of a point object's symbolic part; (0, 0) for an object
// without one.
SymPoint exact_point_of(const gobject* object);

// The symbolic image of an object defined by two point objects (a segment's
// endpoints, a circle's centre and circumference point): an image made
// before, else make(image of first, image of second), added without image
// edges of its own; the collector receives it with the value 0.
template <class Make>
gobject* add_image_on_parts(constraint_engine& engine, gobject& transformation, gobject& self, gobject& first,
                            gobject& second, image_collector* collector, Make make)
{
    if (gobject* found = engine.find_image(transformation, self))
        return found;
    gobject* a = engine.add_image(transformation, first, collector);
    gobject* b = engine.add_image(transformation, second, collector);
    if (a == nullptr || b == nullptr)
        return nullptr;
    gobject_ptr image(make(a, b));
    image->copy_display_flags(self);
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(&self), 0);
    return image.Get();
}

// The two points with the variable taken at x; false when a coordinate is
// not finite.
bool points_value_at(const gobject* first, const gobject* second, const SymScalar& variable, const SCReal& x,
                     s_point& a, s_point& b);
