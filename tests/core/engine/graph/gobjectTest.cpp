/*
 * Checks the behaviour shared by vertices and edges: initial flags, the weight counter, neighbour
 * queries, the spreading of marks and copying into another graph. Queries about neighbours need
 * the edge to be added to an engine first, since that is what joins it to its endpoints. Marks
 * travel from an endpoint to its edge when the edge is asked to propagate. Copying runs through a
 * pointer cached on the source object, so shared endpoints are copied once.
 */
#include "engine/graph/gobject.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/graph/GraphTestKinds.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gradius.h"

using namespace graph_test;

TEST(gobject, FreshObjectsCarryTheConstructorFlags)
{
    gobject_ptr p(new test_point());
    EXPECT_TRUE(p->is_valid());
    EXPECT_EQ(p->weight(), 2);
    EXPECT_EQ(p->list_state(), gobject::kNewlyAdded);
    EXPECT_TRUE(p->has_value());
    EXPECT_TRUE(p->has_display(gobject::kVisible));
    EXPECT_EQ(p->counter(), 0);
    EXPECT_EQ(p->index(), -1);

    gobject_ptr q(new test_point());
    gobject_ptr e(new gincidence(p.Get(), q.Get()));
    EXPECT_EQ(e->weight(), 1);
    EXPECT_TRUE(e->is_valid());
    EXPECT_TRUE(e->is_edge());
}

TEST(gobject, EdgeWithoutFirstEndpointIsRefused)
{
    test_point p;
    // The point lives on the stack. Holding a use of its own keeps a release elsewhere from
    // bringing the count to zero and deleting it.
    p.AddUse();
    EXPECT_THROW(gincidence(nullptr, &p), std::invalid_argument);
    EXPECT_THROW(gradius(nullptr, SCReal(1)), std::invalid_argument);
}

// The counter is the weight of the live incident edges, processed ones
// included, plus 2 for a pin or a hold (not 4 for both).
TEST(gobject, RecountAddsLiveEdgeWeightsAndOneHold)
{
    gobject_ptr p(new test_point()), q(new test_point()), r(new test_point());
    constraint_engine engine; // goes before the points it joins
    gobject_ptr pq(new gincidence(p.Get(), q.Get()));
    gobject_ptr pr(new gdependency(p.Get(), r.Get()));
    ASSERT_TRUE(engine.add_gobject(pq.Get()));
    ASSERT_TRUE(engine.add_gobject(pr.Get()));

    p->recount();
    // The incidence weighs 1 and the dependency 2, giving 3. Marking the incidence processed does
    // not change this sum.
    EXPECT_EQ(p->counter(), 3);
    pq->set_state(gobject::kProcessed);
    p->recount();
    EXPECT_EQ(p->counter(), 3);
    // Pin and hold together add 2 once, so the counter becomes 3 + 2 = 5.
    p->set_placement(gobject::kPinned | gobject::kHeld);
    p->recount();
    EXPECT_EQ(p->counter(), 5);
    // Without the dependency the sum is 1 + 2 = 3. The edge is still linked to p, but the lookups
    // below pass over it because of its list state.
    pr->set_list_state(gobject::kRemoved);
    p->recount();
    EXPECT_EQ(p->counter(), 3);
    EXPECT_EQ(p->edge_to(r.Get()), nullptr);
    EXPECT_EQ(p->first_edge(), pq.Get());
    EXPECT_EQ(p->next_edge(*static_cast<edge*>(pq.Get())), nullptr);
    // Nothing is left to find: pq is processed and pr is removed.
    EXPECT_EQ(p->first_unprocessed_edge(), nullptr);
}

TEST(gobject, DofCheckAcceptsCountersZeroToFour)
{
    // Both sides of each limit are tried. The answer is 1 or -1, not a truth value, so callers
    // have to test the sign.
    const struct
    {
        int counter;
        int expected;
    } cases[] = {{-1, -1}, {0, 1}, {4, 1}, {5, -1}};
    for (const auto& c : cases) {
        test_point p;
        p.set_counter(c.counter);
        EXPECT_EQ(p.dof_check(), c.expected) << c.counter;
    }
}

TEST(gobject, EdgeQueriesFollowKindsAndEnds)
{
    gobject_ptr p(new test_point()), c(new test_point()), d(new test_point());
    constraint_engine engine;
    gobject_ptr on(new gincidence(p.Get(), c.Get()));
    gobject_ptr tangent(new gtangency(c.Get(), d.Get()));
    ASSERT_TRUE(engine.add_gobject(on.Get()));
    ASSERT_TRUE(engine.add_gobject(tangent.Get()));
    EXPECT_TRUE(p->is_incident_to(c.Get()));
    EXPECT_TRUE(c->is_incident_to(p.Get()));
    // A tangency joins c and d without making either incident to the other, which is also why d
    // does not lie on c below.
    EXPECT_FALSE(c->is_incident_to(d.Get()));
    EXPECT_TRUE(c->is_tangent_to(d.Get()));
    EXPECT_TRUE(c->has_edge_of_type_to(d.Get(), gobject::kCodeTangency));
    EXPECT_EQ(c->neighbour_of_type(gobject::kCodeTangency), d.Get());
    EXPECT_TRUE(c->lies_on_me(p.Get()));
    EXPECT_FALSE(c->lies_on_me(d.Get()));

    // A common point must carry exact_done and lie on the curve too.
    gobject_ptr q(new gincidence(p.Get(), d.Get()));
    ASSERT_TRUE(engine.add_gobject(q.Get()));
    // By now p is incident to both c and d, so the missing state alone keeps it from being
    // reported.
    EXPECT_EQ(c->common_point_with(d.Get()), nullptr);
    p->set_state(gobject::kExactDone);
    EXPECT_EQ(c->common_point_with(d.Get()), p.Get());
}

TEST(gobject, OneEndedEdgePropagatesFromItsFirstEndpoint)
{
    gobject_ptr c(new test_point());
    gobject_ptr r(new gradius(c.Get(), SCReal(2)));
    // The result tells whether the call newly marked the edge. It is false here because c carries
    // no mark yet, and false again later because the edge already has one.
    EXPECT_FALSE(r->propagate_removal());
    c->set_state(gobject::kRemoveMark);
    EXPECT_TRUE(r->propagate_removal());
    EXPECT_FALSE(r->propagate_removal()); // already marked: nothing new

    r->propagate_group_mark();
    EXPECT_FALSE(r->has_display(gobject::kGroupMark));
    // The group mark follows from the endpoint being selected; the same call before this line had
    // no effect.
    c->set_display(gobject::kSelected);
    r->propagate_group_mark();
    EXPECT_TRUE(r->has_display(gobject::kGroupMark));
}

namespace {

// A point that copies itself once into the target graph.
class copyable_point : public test_point
{
public:
    using test_point::test_point;
    // The cache is what keeps repeated requests from adding further points to the target. An edge
    // asks its endpoints for their copies, so two edges sharing a point would meet at the same
    // copy.
    gobject* copy_for(constraint_engine& target) override
    {
        if (cached_copy() == nullptr) {
            auto* copy = new copyable_point(position);
            target.add_gobject(copy);
            set_cached_copy(copy);
        }
        return cached_copy();
    }
};

} // namespace

TEST(gobject, CopyForTwiceGivesTheSameCopy)
{
    constraint_engine source, target;
    auto* a = new copyable_point(s_point(1, 2));
    auto* b = new copyable_point(s_point(3, 4));
    ASSERT_TRUE(source.add_gobject(a));
    ASSERT_TRUE(source.add_gobject(b));
    auto* d = new gdistance(a, b, SCReal(5));
    ASSERT_TRUE(source.add_gobject(d));

    // Copying the distance brings its endpoints along, although neither was copied beforehand. The
    // target ends up with three objects, two points and one edge, and the repeated call adds none.
    gobject* copy = d->copy_for(target);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(d->copy_for(target), copy);
    auto* e = static_cast<edge*>(copy);
    EXPECT_EQ(e->first(), a->cached_copy());
    EXPECT_EQ(e->second(), b->cached_copy());
    EXPECT_EQ(e->edge_value().x, 5);
    EXPECT_EQ(target.objects().count_all(), 3);
    // Forgets the link from source to copy, so the cached pointer no longer leads into the target
    // graph.
    d->clear_copy();
    EXPECT_EQ(d->cached_copy(), nullptr);
}
