/*
 * Builds small figures in a constraint engine and checks the relations that tie their points,
 * lines and curves together. A relation holds one dependency edge for each placeable member, and
 * its counter is the weight of the edges not yet processed. When exactly one edge has been
 * processed, make_construction answers a construction that recomputes a member from the others,
 * and most tests drive this directly through Process and then Build. One test leaves the order to
 * engine.update instead. The rest cover removal, member replacement, line lookup and copying into
 * a second engine.
 */
#include "engine/construct/construct_curve_tangent.h"
#include "engine/construct/construct_mid_point.h"
#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gangle_bisector.h"
#include "engine/graph/gcurve_tangent.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gintersection.h"
#include "engine/graph/gline.h"
#include "engine/graph/gmidpoint.h"
#include "engine/graph/gperpendicular_bisector.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"

#include "geom/GeomTestSupport.h"

#include <typeinfo>

namespace {

// The unit circle about the origin as a curve: its tangent at a point.
class test_circle_curve : public vertex, public tangent_curve
{
public:
    // The normal is p itself and the constant is minus its squared length, so the line passes
    // through p: at (0, 1) it is y - 1 = 0. The normal has unit length only for p on the unit
    // circle.
    s_line tangent_at(const s_point& p, const SCReal&) const override
    {
        return s_line(p.x, p.y, -(p.x * p.x + p.y * p.y));
    }
};

class Relations : public ::testing::Test
{
protected:
    // Hands the object to the engine and gives the same pointer back, so that a test can create
    // and register in one expression. The check is an EXPECT because the ASSERT macros return
    // without a value and can't stand in a function that returns one.
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    gpoint* HeldPoint(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    // Clears both holding flags, which leaves the planner free to move the point; a point from
    // HeldPoint stays where the test put it.
    gpoint* LoosePoint(double x, double y)
    {
        gpoint* p = HeldPoint(x, y);
        p->set_placement(gobject::kHeld | gobject::kMayHold, false);
        return p;
    }
    // Marks the dependency edges of the given members processed and
    // recounts as the planner would have.
    static void Process(grelation& r, std::initializer_list<int> members)
    {
        // The recount comes first so that the subtractions start from the full weight. A midpoint
        // has three edges of weight 2: the counter starts at 6, and processing members 0 and 1
        // leaves 2.
        r.recount();
        for (int i : members) {
            r.dependency(i)->set_state(gobject::kProcessed);
            r.add_to_counter(-r.dependency(i)->weight());
        }
    }
    // Runs the construction the relation answers.
    static std::unique_ptr<construction> Build(grelation& r)
    {
        std::unique_ptr<construction> c;
        EXPECT_TRUE(r.make_construction(c, true));
        EXPECT_NE(c, nullptr);
        // A failed EXPECT doesn't end the function, so a null construction must be skipped here;
        // the caller then receives the null pointer.
        if (c) {
            c->refresh();
            c->construct();
        }
        return c;
    }

    constraint_engine engine;
};

} // namespace

// Checks the two refusals on either side of the single answering case. With no edge processed the
// counter is 6, with two it is 2, and both times make_construction returns false and leaves the
// pointer null.
TEST_F(Relations, AnswerOnlyWithExactlyOneMemberPeeled)
{
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(2, 0);
    gpoint* m = HeldPoint(1, 0);
    auto* mid = Add(new gmidpoint(a, b, m));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mid->dependency(i)->weight(), 2);
    std::unique_ptr<construction> c;
    Process(*mid, {});
    EXPECT_EQ(mid->counter(), 6);
    EXPECT_FALSE(mid->make_construction(c, false));
    Process(*mid, {0, 1});
    EXPECT_EQ(mid->counter(), 2);
    EXPECT_FALSE(mid->make_construction(c, true));
    EXPECT_EQ(c, nullptr);
}

TEST_F(Relations, MidpointBuildsWhicheverMemberWasPeeled)
{
    // A = (0, 0), B = (2, 0), M = (5, 5) before the run.
    struct Case
    {
        int peeled;
        double x, y;
    };
    // Each expected point follows from M = (A + B) / 2. Peeling M gives (1, 0); peeling B gives 2M
    // - A = (10, 10); peeling A gives 2M - B = (8, 10).
    for (const Case& k : {Case{2, 1, 0}, Case{1, 10, 10}, Case{0, 8, 10}}) {
        SCOPED_TRACE(k.peeled);
        // Every case gets its own engine and points, because the construction moves one of them
        // and the processed edge state would otherwise carry over.
        constraint_engine local;
        auto* a = new gpoint(s_point(0, 0));
        auto* b = new gpoint(s_point(2, 0));
        auto* m = new gpoint(s_point(5, 5));
        for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(m)})
            ASSERT_TRUE(local.add_gobject(o));
        auto* mid = new gmidpoint(a, b, m);
        ASSERT_TRUE(local.add_gobject(mid));
        Process(*mid, {k.peeled});
        auto c = Build(*mid);
        ASSERT_TRUE(c);
        EXPECT_EQ(typeid(*c), typeid(construct_mid_point));
        EXPECT_TRUE(NearPoint(mid->member(k.peeled)->as_point(), k.x, k.y));
    }
}

TEST_F(Relations, PlannerPlacesAMidpointAndARatioPoint)
{
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(4, 8);
    gpoint* m = LoosePoint(9, 9);
    gpoint* p = LoosePoint(9, 9);
    Add(new gmidpoint(a, b, m));
    auto* ratio = Add(new gproportionalpoint(a, b, p, SCReal(0.25)));
    EXPECT_EQ(ratio->numeric_value().x, 0.25);
    // One update places both loose points from the held ends. The midpoint goes to (2, 4), and the
    // ratio point to A + 0.25 (B - A) = (1, 2).
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(NearPoint(m->as_point(), 2, 4));
    EXPECT_TRUE(NearPoint(p->as_point(), 1, 2));
    EXPECT_TRUE(NearPoint(a->as_point(), 0, 0));
}

TEST_F(Relations, PerpendicularBisectorMakesItsLineAndMirrorsAPeeledPoint)
{
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(2, 0);
    auto* bisector = Add(new gperpendicular_bisector(a, b));
    // Only the two points were given, so member 2 is a line the relation supplied itself and
    // registered with the engine. It is x = 1, halfway between x = 0 and x = 2.
    gobject* line = bisector->member(2);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(engine.objects().contains(line));
    EXPECT_TRUE(NearPoint(line->as_line().n, 1, 0));
    EXPECT_TRUE(NearValue(line->as_line().c, -1));
    ASSERT_NE(bisector->dependency(2), nullptr);
    EXPECT_EQ(bisector->dependency(2)->second(), line);

    // B peeled first: B becomes A's mirror image in L (now x = 3).
    static_cast<gline*>(line)->set_geometry(s_line(1, 0, -3));
    // A lies 3 away from the axis x = 3, so its mirror image lands at x = 6.
    Process(*bisector, {1});
    auto c = Build(*bisector);
    EXPECT_EQ(typeid(*c), typeid(construct_reflection));
    EXPECT_TRUE(NearPoint(b->as_point(), 6, 0));

    // A new engine and relation are used because edge 1 of the first relation is already
    // processed, and an answer needs exactly one processed edge.
    constraint_engine other;
    auto* a2 = new gpoint(s_point(0, 0));
    auto* b2 = new gpoint(s_point(0, 2));
    ASSERT_TRUE(other.add_gobject(a2));
    ASSERT_TRUE(other.add_gobject(b2));
    auto* second = new gperpendicular_bisector(a2, b2);
    ASSERT_TRUE(other.add_gobject(second));
    Process(*second, {2});
    c = Build(*second);
    EXPECT_EQ(typeid(*c), typeid(construct_perpendicular_bisector));
    EXPECT_TRUE(SameLine(second->member(2)->as_line(), 0, 1, -1));
}

TEST_F(Relations, AngleBisectorMirrorsOneLineIntoTheOther)
{
    auto* x = Add(new gline(s_line(0, 1, 0)));  // y = 0
    auto* y = Add(new gline(s_line(-1, 0, 0))); // x = 0
    auto* bisector = Add(new gangle_bisector(x, y, nullptr, 1, 1));
    // The relation was given no line and supplies its own: with both signs 1 it is x + y = 0.
    // Mirroring in that line swaps the two axes, which is why the moved second line returns to x =
    // 0 below.
    gobject* line = bisector->member(2);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(SameLine(line->as_line(), 1, 1, 0));
    // The second line peeled first: rebuilt as the first mirrored in L.
    y->set_geometry(s_line(1, 0, -5));
    Process(*bisector, {1});
    Build(*bisector);
    EXPECT_TRUE(SameLine(y->as_line(), 1, 0, 0));
}

TEST_F(Relations, RemovingTheTangencyPointRemovesTheTangentAndItsEdges)
{
    auto* curve = Add(new test_circle_curve());
    gpoint* point = HeldPoint(0, 1);
    auto* line = Add(new gline(s_line(0, 1, -2)));
    auto* tangent = Add(new gcurve_tangent(curve, point, line));
    // Processing edge 0 is what makes the relation rebuild the line, although the line is the
    // third constructor argument. It moves from y = 2 to y = 1, the tangent at (0, 1).
    Process(*tangent, {0});
    Build(*tangent);
    EXPECT_TRUE(SameLine(line->as_line(), 0, 1, -1));

    // The edges are fetched while the relation is still live, since a removed relation no longer
    // answers its dependencies once the engine has purged it.
    edge* edges[3] = {tangent->dependency(0), tangent->dependency(1), tangent->dependency(2)};
    engine.mark_for_removal(point);
    EXPECT_FALSE(tangent->is_live());
    EXPECT_FALSE(line->is_live());
    for (edge* e : edges)
        EXPECT_FALSE(e->is_live());
    EXPECT_TRUE(curve->is_live());
}

TEST_F(Relations, RemovingAMemberRemovesTheRelationAtOnce)
{
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(2, 0);
    gpoint* m = HeldPoint(1, 0);
    auto* mid = Add(new gmidpoint(a, b, m));
    // This reference keeps the relation alive through purge_removed, so that its dropped
    // dependency can still be read afterwards.
    const gobject_ptr keep(mid);
    engine.mark_for_removal(b);
    EXPECT_FALSE(mid->is_live());
    EXPECT_TRUE(a->is_live());
    EXPECT_TRUE(m->is_live());
    engine.purge_removed();
    EXPECT_EQ(mid->dependency(0), nullptr);
}

TEST_F(Relations, IntersectionAnswersEitherOrder)
{
    gpoint* p = HeldPoint(0, 0);
    auto* l1 = Add(new gline(s_line(1, 0, 0)));
    auto* l2 = Add(new gline(s_line(0, 1, 0)));
    auto* l3 = Add(new gline(s_line(1, 1, 0)));
    auto* meet = Add(new gintersection(l1, l2, p));
    EXPECT_EQ(meet->intersection_of(l1, l2), p);
    EXPECT_EQ(meet->intersection_of(l2, l1), p);
    EXPECT_EQ(meet->intersection_of(l1, l3), nullptr);
    // This relation carries no edges, so it never takes part in planning and refuses to answer a
    // construction. It serves only as a record of which point two lines share.
    EXPECT_EQ(meet->first_edge(), nullptr);
    std::unique_ptr<construction> c;
    EXPECT_FALSE(meet->make_construction(c, true));
    EXPECT_TRUE(meet->replace_member(l2, l3));
    EXPECT_EQ(meet->intersection_of(l3, l1), p);
    // l2 has already been replaced by l3 and is no longer a member, so there is nothing to
    // replace.
    EXPECT_FALSE(meet->replace_member(l2, l1));
}

TEST_F(Relations, MidpointAnswersTheSegmentThroughItsEnds)
{
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(2, 0);
    gpoint* m = HeldPoint(1, 0);
    gpoint* far = HeldPoint(5, 5);
    auto* segment = Add(new gsegment(a, b));
    auto* mid = Add(new gmidpoint(a, b, m));
    EXPECT_EQ(m->line_through_with(a), segment);
    // Naming the midpoint is enough to get the segment, even though far = (5, 5) isn't on it; the
    // answer says nothing about the other point. Without the midpoint, a and far give null.
    EXPECT_EQ(mid->joining_line(far, m), segment);
    EXPECT_EQ(mid->joining_line(a, far), nullptr);
}

TEST_F(Relations, CopiesKeepTheRelationBetweenTheCopies)
{
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(2, 0);
    gpoint* p = HeldPoint(1, 0);
    auto* ratio = Add(new gproportionalpoint(a, b, p, SCReal(0.5)));
    constraint_engine other;
    auto* copy = dynamic_cast<gproportionalpoint*>(ratio->copy_for(other));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->member(0), a->cached_copy());
    EXPECT_EQ(copy->member(2), p->cached_copy());
    EXPECT_EQ(copy->ratio().x, 0.5);
    // Asking again for the same engine returns the existing copy, so a relation reached twice
    // during copying isn't duplicated.
    EXPECT_EQ(ratio->copy_for(other), copy);
    ASSERT_NE(copy->dependency(1), nullptr);
}
