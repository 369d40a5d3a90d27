#include "engine/construct/construct_congruence_endpoint.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gcongruence.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"

#include "geom/GeomTestSupport.h"

#include <memory>

namespace {

class Congruences : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    gsegment* Segment(gobject* a, gobject* b) { return Add(new gsegment(a, b)); }
    // The incident constraint of the congruence whose far end is p.
    static edge* ConstraintTo(const gobject& v, const gobject* p) { return v.edge_to(p); }
    // Runs the congruence's construction with the constraint to `placed`
    // consumed first.
    static std::unique_ptr<construction> PlacedThrough(gcongruence& v, const gobject* placed)
    {
        v.recount();
        edge* e = ConstraintTo(v, placed);
        e->set_state(gobject::kProcessed);
        v.add_to_counter(-e->weight());
        std::unique_ptr<construction> c;
        EXPECT_TRUE(v.make_construction(c, true));
        e->set_state(gobject::kProcessed, false);
        if (c) {
            c->refresh();
            c->construct();
        }
        return c;
    }

    constraint_engine engine;
};

} // namespace

TEST_F(Congruences, SharedEndpointPlacesOnBisectorOrCircle)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(4, 0);
    gpoint* c = Point(0, 2);
    auto* v = Add(new gcongruence3(Segment(a, b), Segment(a, c), a));
    EXPECT_EQ(v->partner_of(a), b);
    EXPECT_EQ(v->partner_of(c), a);

    // A placed through it: V is the perpendicular bisector of B and C.
    PlacedThrough(*v, a);
    const s_line bisector = v->as_line();
    EXPECT_TRUE(NearValue(s_line::Evaluate(s_point(2, 1), bisector), 0));
    EXPECT_TRUE(NearValue(s_line::Evaluate(s_point(3, 3), bisector), 0));
    EXPECT_EQ(v->centre(), nullptr);

    // B placed: V is at A and the B-V distance carries |AC|.
    PlacedThrough(*v, b);
    EXPECT_TRUE(NearPoint(v->as_point(), 0, 0));
    EXPECT_TRUE(NearValue(ConstraintTo(*v, b)->edge_value(), 2));
    EXPECT_EQ(v->centre(), a);
}

TEST_F(Congruences, FourEndpointsPlaceAtTheOtherLength)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(3, 4);
    gpoint* c = Point(10, 0);
    gpoint* d = Point(11, 0);
    auto* v = Add(new gcongruence4(Segment(a, b), Segment(c, d)));
    v->recount();
    EXPECT_EQ(v->counter(), 4);
    PlacedThrough(*v, d);
    EXPECT_TRUE(NearPoint(v->as_point(), 10, 0)); // the circle about C
    EXPECT_TRUE(NearValue(ConstraintTo(*v, d)->edge_value(), 5));
    EXPECT_EQ(v->partner_of(d), c);
}

TEST_F(Congruences, RemovalAndCopy)
{
    gpoint* a = Point(0, 0);
    gsegment* ab = Segment(a, Point(1, 0));
    gsegment* ac = Segment(a, Point(0, 1));
    auto* v = Add(new gcongruence3(ab, ac, a));
    EXPECT_FALSE(v->propagate_removal());
    ac->set_state(gobject::kRemoveMark);
    EXPECT_TRUE(v->propagate_removal());
    v->mark_dependent();
    EXPECT_TRUE(ConstraintTo(*v, a)->has_state(gobject::kRemoveMark));
    ac->set_state(gobject::kRemoveMark, false);

    constraint_engine other;
    auto* copy = dynamic_cast<gcongruence3*>(v->copy_for(other));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shared_endpoint(), a->cached_copy());
    EXPECT_NE(copy->shared_endpoint(), nullptr);
    EXPECT_THROW(gcongruence3(ab, Segment(Point(5, 5), Point(6, 6)), a), std::invalid_argument);
}

TEST_F(Congruences, PairsThatPinNoPointAreNotIntersected)
{
    gpoint* a = Point(0, 0);
    gpoint* b = Point(4, 0);
    gpoint* c = Point(0, 2);
    gsegment* ab = Segment(a, b);
    auto* shared = Add(new gcongruence3(ab, Segment(a, c), a));
    const auto distance = [this](gobject* p, gobject* q) {
        auto* e = new gdistance(p, q, SCReal(1));
        engine.init_gobject(e);
        return e;
    };
    // The shared endpoint may be placed through its own congruence.
    EXPECT_TRUE(a->passes_degeneracy_test(*ConstraintTo(*shared, a), *distance(a, b)));
    // Another end whose congruence still ties it to the second object may not.
    EXPECT_FALSE(b->passes_degeneracy_test(*ConstraintTo(*shared, b), *distance(b, c)));

    // Two congruences that pair A with the same partner B.
    auto* first = Add(new gcongruence4(ab, Segment(Point(5, 5), Point(6, 5))));
    auto* second = Add(new gcongruence4(ab, Segment(Point(7, 7), Point(7, 9))));
    EXPECT_FALSE(a->passes_degeneracy_test(*ConstraintTo(*first, a), *ConstraintTo(*second, a)));
}
