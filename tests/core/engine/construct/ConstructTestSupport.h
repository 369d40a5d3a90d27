#pragma once

#include "engine/graph/gcircle.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gradius.h"

#include "geom/GeomTestSupport.h"

#include <vector>

// Objects of a small figure built without a planner: the constructions under
// test are made directly on them. The figure keeps every object alive.
class TestFigure
{
public:
    template <class T> T* Keep(T* object)
    {
        kept_.emplace_back(object);
        return object;
    }
    gpoint* Point(double x, double y) { return Keep(new gpoint(s_point(x, y))); }
    gline* Line(double a, double b, double c) { return Keep(new gline(s_line(a, b, c))); }
    gbasic_circle* BasicCircle(double x, double y, double r)
    {
        return Keep(new gbasic_circle(s_circle(x, y, r)));
    }
    // A circle of type gcircle (its radius measured from the outline), drawn
    // with the given centre and radius; its defining points are not tied to it.
    gcircle* Circle(double x, double y, double r) { return Keep(new gcircle(Point(x, y), Point(x + r, y))); }
    edge* Distance(gobject* a, gobject* b, double d) { return Keep(new gdistance(a, b, d)); }
    edge* Incidence(gobject* a, gobject* b) { return Keep(new gincidence(a, b)); }
    edge* Tangency(gobject* a, gobject* b) { return Keep(new gtangency(a, b)); }

private:
    std::vector<gobject_ptr> kept_;
};

// The construction's run: inputs ready, then construct.
template <class C> void RunOnce(C& c)
{
    if (c.inputs_ready())
        c.construct();
    else
        c.invalidate();
}

inline ::testing::AssertionResult NearCircle(const gobject& object, double x, double y, double r,
                                             double tol = 1e-9)
{
    if (!object.is_valid() || !object.has_value())
        return ::testing::AssertionFailure() << "the circle is not valid";
    const s_circle c = object.as_circle();
    auto centre = NearPoint(c.centre, x, y, tol);
    if (!centre)
        return centre;
    return NearValue(c.radius, r, tol);
}
