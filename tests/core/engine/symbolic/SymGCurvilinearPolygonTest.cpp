/*
 * Checks the exact area and perimeter of polygons whose sides are straight or belong to a regular
 * polygon. The fixture places points, optionally ties them to vertex numbers of a regular polygon,
 * and passes them in order to a curvilinear polygon, which creates the sides. The polygon's totals
 * come from the terms its sides supply, and some sides are also built by hand to read those terms
 * alone. The last test sets the counter of a regular polygon directly to see which construction it
 * picks.
 */
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "engine/construct/construct_ngon.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gngon_center.h"
#include "engine/symbolic/SymConstructNgonCenter.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGNgon.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

constexpr double kPi = SCReal::kPi;

class SymPolygons : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    SymGPoint* Point(double x, double y)
    {
        return Add(new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
    }
    // A polygon through the points in order.
    SymGCurvilinearPolygon* Polygon(const std::vector<gobject*>& points)
    {
        // The points need no repeated first entry: four corners of a unit square give perimeter 4,
        // closing side included.
        auto* p = Add(new SymGCurvilinearPolygon(&formulas));
        p->add_sides(points.data(), static_cast<int>(points.size()));
        return p;
    }
    // A regular polygon of circumradius 1 about the origin, with a point tied
    // at each of the given vertex numbers.
    SymGNgon* Ngon(const SymScalar& n, int numeric_n, const std::vector<int>& numbers,
                   std::vector<gobject*>& points)
    {
        SymGPoint* centre = Point(0, 0);
        SymGPoint* first = Point(1, 0);
        auto* g = Add(new SymGNgon(&formulas, centre, first, n));
        engine.init_gobject(new gngon_center(centre, g));
        for (int k : numbers) {
            // Vertex numbers run clockwise from (1, 0): vertex 1 of six lies at -60 degrees and
            // vertex -1 at +60. numeric_n has to match the present value of n, or the points miss
            // the vertices.
            const double a = -2 * kPi * k / numeric_n;
            SymGPoint* p = Point(std::cos(a), std::sin(a));
            engine.init_gobject(new gngon_point(p, g, k));
            // Appended in the order of numbers, so callers index points by position and not by
            // vertex number.
            points.push_back(p);
        }
        return g;
    }

    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    constraint_engine engine;
};

} // namespace

TEST_F(SymPolygons, StraightSidesGivePositiveAreaAndPerimeter)
{
    gobject* a = Point(0, 0);
    gobject* b = Point(1, 0);
    gobject* c = Point(1, 1);
    gobject* d = Point(0, 1);
    // One order runs counterclockwise and the other clockwise; the area must come out as +1 for
    // both.
    for (const auto& order : {std::vector<gobject*>{a, b, c, d}, std::vector<gobject*>{a, d, c, b}}) {
        SymGCurvilinearPolygon* square = Polygon(order);
        EXPECT_TRUE(NearValue(square->SymbolicArea().GetValue(), 1));
        EXPECT_TRUE(NearValue(square->SymbolicPerimeter().GetValue(), 4));
    }
    SymGCurvilinearPolygon* square = Polygon({a, b, c, d});
    std::vector<s_point> corners;
    // No corner depends on v, so the polygon evaluates to its plain corners, in the order they
    // were added.
    EXPECT_TRUE(square->ValueAt(SymScalar(L"v", SCReal(0)), SCReal(0), corners));
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_TRUE(NearPoint(corners[2], 1, 1));
}

TEST_F(SymPolygons, RegularPolygonSides)
{
    // All six sides of one hexagon: the hexagon's own area.
    std::vector<gobject*> six;
    SymGNgon* hexagon = Ngon(SymScalar(6), 6, {0, 1, 2, 3, 4, 5}, six);
    SymGCurvilinearPolygon* whole = Polygon(six);
    // Six equilateral triangles of side 1, each sqrt(3) / 4, about 2.598 together.
    EXPECT_TRUE(NearValue(whole->SymbolicArea().GetValue(), 1.5 * std::sqrt(3.0)));
    EXPECT_TRUE(NearValue(whole->SymbolicPerimeter().GetValue(), 6));
    EXPECT_TRUE(NearValue(hexagon->Circumradius().GetValue(), 1));

    // A side that is not the closing side is one side long whatever its
    // vertex numbers (here 0 and 2 of a hexagon).
    gob_list_iterator it(whole->sides());
    ASSERT_EQ(it.first_live()->type_code(), 38);
    std::vector<gobject*> skip;
    SymGNgon* g = Ngon(SymScalar(6), 6, {0, 2}, skip);
    SymGNgonPolygonSegment side(&formulas, skip[0], skip[1], g);
    EXPECT_EQ(side.end_index(), 2);
    // The straight distance between these two points would be sqrt(3), not 1.
    EXPECT_TRUE(NearValue(side.PerimeterContribution().GetValue(), 1));

    // A variable count with vertices -1, 0, 1: the side from -1 to 1 closes
    // the polygon around the other n - 2 sides.
    std::vector<gobject*> open;
    SymGNgon* variable = Ngon(SymScalar(L"n", SCReal(6)), 6, {-1, 0, 1}, open);
    EXPECT_TRUE(variable->IsClosingSide(-1, 1));
    SymGNgonPolygonSegment closing(&formulas, open[0], open[2], variable);
    // With n = 6 the closing side stands for n - 2 = 4 sides of length 1.
    EXPECT_TRUE(NearValue(closing.PerimeterContribution().GetValue(), 4));
    // Its area term is the fan of four triangles plus the pieces to the centre.
    SymGCurvilinearPolygon* fan = Polygon({open[0], open[1], open[2]});
    // The sides -1 to 0 and 0 to 1 supply the other two triangles, which makes six.
    EXPECT_TRUE(NearValue(fan->SymbolicArea().GetValue(), 6 * (std::sqrt(3.0) / 4)));
    closing.reverse();
    EXPECT_EQ(closing.start_index(), 1);

    // A regular polygon with a count of 2 is refused in the constructor.
    EXPECT_THROW(SymGNgon(&formulas, six[0], six[1], SymScalar(2)), std::invalid_argument);
}

TEST_F(SymPolygons, ExactRegularPolygonConstructionChoice)
{
    std::vector<gobject*> points;
    // No vertex numbers are given, so the centre edge is the one this helper ties and points stays
    // empty.
    SymGNgon* g = Ngon(SymScalar(5), 5, {}, points);
    const auto rule = [&](int counter) -> std::string {
        g->set_counter(counter);
        std::unique_ptr<construction> made;
        if (!g->make_construction(made, true))
            return "none";
        return typeid(*made).name();
    };
    EXPECT_EQ(rule(2), typeid(SymConstructNgonCenter).name());
    // A tied vertex makes the variant that works from a point available at counter 4; a counter of
    // 6 still finds no rule.
    engine.init_gobject(new gngon_point(Point(2, 2), g, 1));
    EXPECT_EQ(rule(4), typeid(SymConstructNgonCenterP).name());
    EXPECT_EQ(rule(6), "none");
}
