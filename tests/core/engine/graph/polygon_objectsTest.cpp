/*
 * Checks how polygons are put together from selected objects and which construction a regular
 * polygon answers. The building tests fill a list with Select, pass it to a fresh polygon, and
 * compare its corners or side count; a refused list must leave the polygon without sides. The
 * regular polygon tests attach centre, vertex or side edges first and then ask RuleOf for the
 * answer at a chosen counter. Removal is checked by marking a corner and letting the polygon pick
 * the mark up.
 */
#include "engine/construct/construct_ngon.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"

#include "geom/GeomTestSupport.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace {

class Polygons : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    gsegment* Segment(gobject* a, gobject* b) { return Add(new gsegment(a, b)); }
    // The list of the given objects, all selected.
    static void Select(gob_list& list, std::initializer_list<gobject*> objects)
    {
        for (gobject* o : objects) {
            // The flag is set on the object itself, not in the list, so it outlasts the list and
            // has to be cleared if the object should later count as unselected.
            o->set_display(gobject::kSelected);
            list.append(o);
        }
    }
    // The first ends of the polygon's sides, in order.
    static std::vector<gobject*> Corners(const gcurvilinear_polygon& polygon)
    {
        gob_list corners;
        polygon.visit_vertices(corners);
        std::vector<gobject*> out;
        gob_list_iterator it(corners);
        for (gobject* o = it.first_all(); o != nullptr; o = it.next_all())
            out.push_back(o);
        return out;
    }

    constraint_engine engine;
};

// Names the construction answered at a given counter, or "none" when the object refuses. The
// counter is set by hand instead of recounted, so one object can be asked about several amounts of
// remaining weight.
std::string RuleOf(gobject& object, int counter)
{
    object.set_counter(counter);
    std::unique_ptr<construction> made;
    if (!object.make_construction(made, true))
        return "none";
    return typeid(*made).name();
}

} // namespace

TEST_F(Polygons, BuildsFromSelectedPoints)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(1, 0);
    gpoint* c = Point(0, 1);
    {
        // Three points that no line joins make a triangle.
        gcurvilinear_polygon triangle;
        gob_list list;
        Select(list, {a, b, c});
        ASSERT_TRUE(triangle.build_from_points(list, true));
        EXPECT_EQ(Corners(triangle), (std::vector<gobject*>{a, b, c}));
        EXPECT_TRUE(triangle.build_from_selection(list, false));
    }
    // A square joined by segments, given out of order, is reordered.
    gpoint* d = Point(1, 1);
    // The segments run round the square as a, b, d, c. The selection below is a, d, b, c, where a
    // and d are opposite corners with no segment between them, so the order has to be found by
    // following the segments.
    Segment(a, b);
    Segment(b, d);
    Segment(d, c);
    Segment(c, a);
    gcurvilinear_polygon square;
    gob_list list;
    Select(list, {a, d, b, c});
    ASSERT_TRUE(square.build_from_points(list, true));
    EXPECT_EQ(Corners(square), (std::vector<gobject*>{a, b, d, c}));

    // Four points of which two are joined to no other; two points; a segment
    // among the points: false, and nothing is added.
    gpoint* e = Point(5, 5);
    gpoint* f = Point(6, 5);
    for (auto selection : {std::vector<gobject*>{a, b, e, f}, std::vector<gobject*>{a, b}}) {
        // A fresh polygon for each selection makes the side count show what this call alone added.
        gcurvilinear_polygon none;
        gob_list l;
        // Select takes an initializer list, which can't be made from a vector, so the objects are
        // added one at a time.
        for (gobject* o : selection)
            Select(l, {o});
        EXPECT_FALSE(none.build_from_points(l, true));
        EXPECT_EQ(none.sides().count_all(), 0);
    }
}

TEST_F(Polygons, BuildsFromSelectedSides)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(1, 0);
    gpoint* c = Point(0, 1);
    gsegment* ab = Segment(a, b);
    gsegment* bc = Segment(b, c);
    gsegment* ca = Segment(c, a);
    gcircle* hidden = Add(new gcircle(Point(3, 3), Point(4, 3)));
    // Clears the visible flag. The circle is selected all the same below, so it is its visibility
    // that decides how it is treated.
    hidden->set_display(gobject::kVisible, false);

    gcurvilinear_polygon polygon;
    gob_list list;
    Select(list, {ab, ca, bc, hidden, a}); // a point and a hidden circle are passed over
    ASSERT_TRUE(polygon.build_from_sides(list, true));
    EXPECT_EQ(polygon.sides().count_all(), 3);

    // Once visible, the same circle in the same list is no longer passed over, and it makes the
    // whole selection fail instead of being left out.
    hidden->set_display(gobject::kVisible);
    gcurvilinear_polygon refused;
    EXPECT_FALSE(refused.build_from_sides(list, true));
    EXPECT_EQ(refused.sides().count_all(), 0);

    // Sides that do not chain.
    gsegment* far = Segment(Point(5, 5), Point(6, 6));
    gcurvilinear_polygon broken;
    gob_list l;
    Select(l, {ab, far});
    EXPECT_FALSE(broken.build_from_sides(l, true));
    EXPECT_EQ(broken.sides().count_all(), 0);
}

TEST_F(Polygons, SidesMakeAPolygonOnlyWhenTheyCloseUp)
{
    // Corner lists, convex and not; the sides are selected in drawing order.
    const std::vector<std::vector<s_point>> shapes = {
        {{0, 0}, {4, 0}, {0, 3}},
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
        {{0, 0}, {4, 0}, {1, 1}, {0, 4}},
        {{0, 0}, {2, -1}, {4, 0}, {3, 3}, {1, 3}},
        {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}},
        {{0, 0}, {2, 0}, {3, 2}, {2, 4}, {0, 4}, {-1, 2}},
        {{0, 0}, {4, 0}, {4, 4}, {3, 1}, {1, 1}, {0, 4}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.size());
        std::vector<gobject*> corners;
        for (const s_point& p : shape)
            corners.push_back(Point(p.x.x, p.y.x));
        std::vector<gobject*> sides;
        // The index wraps round, so the last side joins the last corner back to the first. For
        // three corners the sides are 0-1, 1-2 and 2-0.
        for (std::size_t i = 0; i < corners.size(); ++i)
            sides.push_back(Segment(corners[i], corners[(i + 1) % corners.size()]));

        // Every side but the closing one: an open chain is no polygon.
        gob_list open;
        // Stops one short of the end to leave out the closing side; a triangle contributes two of
        // its three sides here.
        for (std::size_t i = 0; i + 1 < sides.size(); ++i) {
            sides[i]->set_display(gobject::kSelected);
            open.append(sides[i]);
        }
        gcurvilinear_polygon chain;
        EXPECT_FALSE(chain.build_from_sides(open, false));
        EXPECT_FALSE(chain.build_from_sides(open, true));
        EXPECT_EQ(chain.sides().count_all(), 0);

        // With the closing side: one side per pair of neighbouring corners.
        sides.back()->set_display(gobject::kSelected);
        // The closing side joins the list that was just refused, so it is the only difference
        // between the two outcomes.
        open.append(sides.back());
        gcurvilinear_polygon closed;
        ASSERT_TRUE(closed.build_from_sides(open, true));
        EXPECT_EQ(closed.sides().count_all(), static_cast<int>(corners.size()));
        EXPECT_EQ(Corners(closed), corners);
        // The corners and sides stay in the engine for the rest of the test, so their selection is
        // cleared before the next shape is drawn.
        for (gobject* side : sides)
            side->set_display(gobject::kSelected, false);
    }

    // A single segment is no polygon either.
    gob_list single;
    Select(single, {Segment(Point(7, 7), Point(8, 8))});
    gcurvilinear_polygon lone;
    EXPECT_FALSE(lone.build_from_sides(single, true));
}

TEST_F(Polygons, SideReverseKeepsLengthAndRemovalSpreads)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 4);
    gpoint* c = Point(0, 4);
    // This polygon is never added to the engine, so the reference held here is what keeps it
    // alive.
    gobject_ptr polygon(new gcurvilinear_polygon);
    auto* p = static_cast<gcurvilinear_polygon*>(polygon.Get());
    gobject* const points[] = {a, b, c};
    p->add_sides(points, 3);
    gob_list_iterator it(p->sides());
    auto* side = static_cast<gpolygon_segment*>(it.first_all());
    // The first side runs from (0, 0) to (3, 4), which gives the length 5. Reversing exchanges its
    // ends, so b comes first while the length stays the same.
    EXPECT_TRUE(NearValue(side->length(), 5));
    side->reverse();
    EXPECT_EQ(side->first(), b);
    EXPECT_TRUE(NearValue(side->length(), 5));

    // Returns false as long as no corner is marked. Once c carries the mark, the polygon takes it
    // over and the call returns true.
    EXPECT_FALSE(p->propagate_removal());
    c->set_state(gobject::kRemoveMark);
    EXPECT_TRUE(p->propagate_removal());
    EXPECT_TRUE(p->has_state(gobject::kRemoveMark));
    // With a counter of 0 nothing remains to be satisfied and the null construction is answered; a
    // remaining weight of 2 is refused.
    EXPECT_EQ(RuleOf(*p, 0), typeid(null_construction).name());
    EXPECT_EQ(RuleOf(*p, 2), "none");
}

// Shows that the answer depends on the attached edges as well as on the counter. A centre edge
// alone at counter 2 leaves the polygon free; with a vertex point added, counter 4 gives the
// construction through that point, and 6 is more than the polygon can satisfy.
TEST_F(Polygons, RegularPolygonConstructionChoice)
{
    gpoint* centre = Point(0, 0);
    gpoint* first = Point(1, 0);
    gpoint* other = Point(0, -1);
    auto* ngon = Add(new gngon(centre, first, 4));
    engine.init_gobject(new gngon_center(centre, ngon));
    EXPECT_EQ(RuleOf(*ngon, 2), typeid(null_construction).name()); // centre edge alone: free
    engine.init_gobject(new gngon_point(other, ngon, 1));
    EXPECT_EQ(RuleOf(*ngon, 4), typeid(construct_ngon_p).name());
    EXPECT_EQ(RuleOf(*ngon, 6), "none");
    // Two corners are too few, and the constructor reports this by throwing.
    EXPECT_THROW(gngon(centre, first, 2), std::invalid_argument);

    // Removing a vertex point removes the polygon.
    other->set_state(gobject::kRemoveMark);
    EXPECT_TRUE(ngon->propagate_removal());
}

TEST_F(Polygons, VertexNumbersOutsideThePolygonGiveNoConstruction)
{
    struct Case
    {
        int k;
        bool made;
    };
    // The cases sit on both ends of the accepted range. With 4 corners it runs from -4 to 3, so
    // negative numbers are allowed, while 4 and -5 are just outside.
    const Case cases[] = {{3, true}, {4, false}, {-1, true}, {-4, true}, {-5, false}};
    for (const Case& c : cases) {
        // Each number gets a new polygon, so the vertex edge of an earlier case can't affect the
        // answer.
        auto* ngon = Add(new gngon(Point(0, 0), Point(1, 0), 4));
        gpoint* vertex = Point(0, -1);
        vertex->set_placement(gobject::kHeld | gobject::kMayHold, false);
        engine.init_gobject(new gngon_point(vertex, ngon, c.k));
        EXPECT_EQ(RuleOf(*ngon, 2) != "none", c.made) << c.k;
        // The same edge is also asked from the point's end: an outside number must stop the point
        // from being placed by the polygon, just as it stops the polygon from being placed by the
        // point.
        const std::string point_rule = RuleOf(*vertex, 2);
        EXPECT_EQ(point_rule != "none", c.made) << c.k;
        if (c.made) {
            EXPECT_EQ(point_rule, typeid(construct_c_ngon_special_point).name());
        }
    }
    // Side constraints, one with an end outside.
    for (int last : {5, 6}) {
        auto* ngon = Add(new gngon(Point(0, 0), Point(1, 0), 6));
        engine.init_gobject(new gngon_center(ngon->centre(), ngon));
        gsegment* side = Segment(Point(1, 0), Point(0, 1));
        engine.init_gobject(new gngon_side(side, ngon, last - 1, last));
        // The six corners are numbered 0 to 5. The side 4-5 is accepted, while 5-6 is refused: the
        // end 6 isn't wrapped round to corner 0.
        EXPECT_EQ(RuleOf(*ngon, 4) != "none", last == 5) << last;
    }
}
