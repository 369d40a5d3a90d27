#include "engine/graph/constraint_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/NameGenerator.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/GraphTestKinds.h"
#include "engine/graph/gcoordinates.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"

using namespace graph_test;

namespace {

// An engine with named test points; objects are owned by the engine.
struct planner : ::testing::Test
{
    test_point* point(double x, double y, const std::wstring& name, bool may_hold = false)
    {
        auto* p = new test_point(s_point(x, y), name);
        p->log = &log;
        p->set_placement(gobject::kMayHold, may_hold);
        EXPECT_TRUE(engine.add_gobject(p));
        return p;
    }
    edge* join(gobject* a, gobject* b)
    {
        auto* e = new gincidence(a, b);
        EXPECT_TRUE(engine.add_gobject(e));
        return e;
    }
    // Targets of the plan, in the order it runs.
    std::vector<std::wstring> plan_order()
    {
        std::vector<std::wstring> out;
        engine.current_plan().for_each(
            [&out](const construction& c) { out.push_back(c.target()->name().GetText()); });
        return out;
    }

    constraint_engine engine;
    run_log log;
};

} // namespace

// Free points are held, so the first seeding queues nothing; lifting the
// holds one at a time places each point by its free construction.
TEST_F(planner, FreePointsPlanThroughLiftedHoldsAndStay)
{
    test_point* a = point(1, 2, L"A", true);
    test_point* b = point(3, 4, L"B", true);
    ASSERT_EQ(engine.update(), 0);
    // A and B were prepended: the walk meets B first and its hold is lifted
    // first, so B is consumed first and runs last.
    EXPECT_EQ(plan_order(), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(log, (run_log{L"A", L"B"}));
    EXPECT_EQ(a->position, s_point(1, 2));
    EXPECT_EQ(b->position, s_point(3, 4));
    EXPECT_EQ(a->weight(), 2); // freedom of a free point
}

TEST_F(planner, DerivedPointRunsAfterItsInputsAndRecordsItsEdges)
{
    test_point* a = point(0, 0, L"A", true);
    test_point* b = point(4, 2, L"B", true);
    test_point* m = point(9, 9, L"M");
    m->derived = true;
    edge* am = join(a, m);
    edge* bm = join(b, m);
    ASSERT_EQ(engine.update(), 0);
    EXPECT_EQ(plan_order().back(), L"M");
    EXPECT_EQ(m->position, s_point(2, 1));
    EXPECT_EQ(m->weight(), 0);

    const construction* last = nullptr;
    engine.current_plan().for_each([&last](const construction& c) { last = &c; });
    ASSERT_NE(last, nullptr);
    std::vector<edge*> consumed;
    for (const edge_ptr& e : last->consumed_edges())
        consumed.push_back(e.Get());
    EXPECT_EQ(consumed.size(), 2u);
    EXPECT_NE(std::find(consumed.begin(), consumed.end(), am), consumed.end());
    EXPECT_NE(std::find(consumed.begin(), consumed.end(), bm), consumed.end());

    // A second update without a change runs the same plan again.
    a->position = s_point(2, 2);
    ASSERT_EQ(engine.update(), 0);
    EXPECT_EQ(m->position, s_point(3, 2));
}

// Equal categories: the later queued goes first; a smaller category goes
// before both; queue_priority goes to the head whatever its category.
TEST_F(planner, QueueOrdersByCategoryNewestFirstAndPriority)
{
    engine.set_hold_free_points(false);
    point(0, 0, L"A");
    point(0, 0, L"B");
    test_point* c = point(0, 0, L"C");
    c->category = 11;
    // Objects run C, B, A; the queue becomes C, A, B and the plan, built at
    // the head, runs B, A, C.
    ASSERT_EQ(engine.update(), 0);
    EXPECT_EQ(plan_order(), (std::vector<std::wstring>{L"B", L"A", L"C"}));
}

TEST_F(planner, PriorityPutsAVertexAtTheHead)
{
    for (const bool priority : {false, true}) {
        constraint_engine e;
        auto* d = new test_point(s_point(), L"D");
        d->category = 40;
        d->priority = priority;
        d->derived = true;
        auto* a = new test_point(s_point(), L"A");
        auto* s1 = new test_point(s_point(), L"S1");
        auto* s2 = new test_point(s_point(), L"S2");
        for (gobject* o : {static_cast<gobject*>(d), static_cast<gobject*>(a), static_cast<gobject*>(s1),
                           static_cast<gobject*>(s2)})
            ASSERT_TRUE(e.add_gobject(o));
        ASSERT_TRUE(e.add_gobject(new gincidence(s1, d)));
        ASSERT_TRUE(e.add_gobject(new gincidence(s2, d)));
        e.set_hold_free_points(false);
        ASSERT_EQ(e.update(), 0);
        // Seeding meets A before D; only priority lets D overtake it, be
        // consumed first and so run last.
        const construction* last = nullptr;
        e.current_plan().for_each([&last](const construction& c) { last = &c; });
        EXPECT_EQ(last->target()->name().GetText(), priority ? L"D" : L"A");
    }
}

// A valid object whose construction has no solution now is not queued by the
// first seeding, only by the fallback that accepts unsolved constructions.
TEST_F(planner, UnsolvedValidObjectWaitsForTheSecondSeeding)
{
    engine.set_hold_free_points(false);
    test_point* a = point(0, 0, L"A");
    test_point* b = point(0, 0, L"B");
    test_point* p = point(0, 0, L"P");
    test_point* q = point(0, 0, L"Q");
    join(a, p);
    join(b, p);
    join(a, q);
    join(b, q);
    p->solvable = false;
    p->derived = true;
    q->derived = true;
    // Without the rule P, added before Q, would be queued after it and
    // consumed first.
    ASSERT_EQ(engine.update(), 0);
    const std::vector<std::wstring> order = plan_order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[2], L"P");
    EXPECT_EQ(order[3], L"Q");
}

TEST_F(planner, FailedReplanKeepsTheOldPlanAndRunsNothing)
{
    point(0, 0, L"A", true);
    ASSERT_EQ(engine.update(), 0);
    const construction_list* before = &engine.current_plan();
    log.clear();

    test_point* stuck = point(0, 0, L"X");
    stuck->never_buildable = true;
    EXPECT_EQ(engine.update(), 1);
    EXPECT_EQ(engine.result(), 1);
    EXPECT_EQ(&engine.current_plan(), before);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.test_plan(), true);
}

TEST_F(planner, TentativeChangeRollsBackPlanResultAndObjects)
{
    EXPECT_FALSE(engine.rollback_tentative());
    test_point* a = point(0, 0, L"A", true);
    test_point* b = point(2, 0, L"B", true);
    ASSERT_EQ(engine.update(), 0);
    const construction_list* before = &engine.current_plan();

    ASSERT_TRUE(engine.begin_tentative());
    EXPECT_FALSE(engine.begin_tentative());
    test_point* c = point(5, 5, L"C");
    join(a, c);
    c->never_buildable = true;
    EXPECT_EQ(engine.update(), 1);

    ASSERT_TRUE(engine.rollback_tentative());
    EXPECT_FALSE(engine.tentative_open());
    EXPECT_EQ(&engine.current_plan(), before);
    EXPECT_EQ(engine.result(), 0);
    EXPECT_FALSE(engine.objects().contains(c));
    // The edge added during the change no longer bears on A.
    a->recount();
    EXPECT_EQ(a->counter(), 2); // its hold only
    EXPECT_EQ(a->first_edge(), nullptr);
    EXPECT_EQ(engine.update(), 0);
    (void)b;
}

TEST_F(planner, BadAdditionsChangeNothing)
{
    test_point* a = point(0, 0, L"A");
    test_point* b = point(1, 0, L"B");
    ASSERT_TRUE(engine.add_gobject(new gdistance(a, b, SCReal(1))));
    const int objects = engine.objects().count_all();
    const int added = engine.added().count_all();
    a->recount();
    const int counter = a->counter();

    gobject_ptr duplicate(new gincidence(b, a)); // same category, ends reversed
    test_line* l1 = new test_line(s_line(1, 0, 0));
    test_line* l2 = new test_line(s_line(1, 1, 0));
    ASSERT_TRUE(engine.add_gobject(l1));
    ASSERT_TRUE(engine.add_gobject(l2));
    test_point* through = point(0, 0, L"O");
    join(through, l1);
    join(through, l2);
    gobject_ptr crossing(new gdistance(l1, l2, SCReal(2))); // lines through a common point
    const int objects2 = engine.objects().count_all();
    const int added2 = engine.added().count_all();

    EXPECT_FALSE(engine.add_gobject(nullptr));
    EXPECT_FALSE(engine.add_gobject(duplicate.Get()));
    EXPECT_FALSE(engine.add_gobject(crossing.Get()));
    EXPECT_EQ(engine.objects().count_all(), objects2);
    EXPECT_EQ(engine.added().count_all(), added2);
    EXPECT_GT(objects2, objects);
    EXPECT_GT(added2, added);
    EXPECT_EQ(duplicate->UseCount(), 1); // the caller still owns it
    a->recount();
    EXPECT_EQ(a->counter(), counter);
    EXPECT_EQ(a->edge_list()->count_all(), 1);
}

TEST_F(planner, RemovalReachesTheConstraintsOfTheObject)
{
    test_point* a = point(0, 0, L"A");
    test_point* b = point(1, 0, L"B");
    test_point* m = point(0, 0, L"M");
    edge* am = join(a, m);
    edge* bm = join(b, m);
    test_point outsider;
    outsider.AddUse();
    engine.mark_for_removal(&outsider);
    EXPECT_TRUE(a->is_live());

    engine.mark_for_removal(a);
    EXPECT_FALSE(a->is_live());
    EXPECT_FALSE(am->is_live());
    EXPECT_TRUE(bm->is_live());
    EXPECT_TRUE(m->is_live());
    EXPECT_TRUE(engine.purge_removed());
    EXPECT_FALSE(engine.objects().contains(am));
    EXPECT_EQ(m->first_edge(), bm);
}

namespace {

class noting_point : public test_point
{
public:
    bool on_added(constraint_engine&) override
    {
        ++added;
        return true;
    }
    int added = 0;
};

} // namespace

// A marked object goes to the end of the object list held in place; holds of
// objects other than points are released.
TEST_F(planner, MarkedObjectIsHeldLastAndToldOnce)
{
    test_point* a = point(0, 0, L"A", true);
    auto* line = new test_line(s_line(0, 1, 0));
    line->set_placement(gobject::kHeld);
    ASSERT_TRUE(engine.add_gobject(line));
    auto* marked = new noting_point();
    ASSERT_TRUE(engine.add_gobject(marked));
    EXPECT_EQ(marked->added, 0); // adding alone does not tell it

    engine.hold_free_points_now(true);
    EXPECT_TRUE(a->has_placement(gobject::kHeld));
    EXPECT_TRUE(engine.add_marked_object(marked));
    EXPECT_EQ(marked->added, 1);
    EXPECT_TRUE(marked->has_placement(gobject::kHeld));
    EXPECT_FALSE(line->has_placement(gobject::kHeld));
    EXPECT_TRUE(a->has_placement(gobject::kHeld));
    EXPECT_EQ(engine.objects().index_of_live(marked), engine.objects().count_live() - 1);
    EXPECT_TRUE(engine.changed());
    EXPECT_FALSE(engine.add_marked_object(nullptr));
}

namespace {

// Counts the names handed back.
class counting_names : public NameGenerator
{
public:
    SCName NextCandidate() override { return SCName(L"n"); }
    void Release(const SCName& name) override { released.push_back(name.GetText()); }
    std::vector<std::wstring> released;
};

} // namespace

// With the engine each removed object's name is released once and the object
// detached; a list purged without it only lets go of its entries.
TEST_F(planner, PurgeReleasesEachRemovedNameOnce)
{
    counting_names names;
    engine.set_name_generator(&names);
    test_point* a = point(0, 0, L"A");
    test_point* b = point(1, 0, L"B");
    edge* ab = join(a, b);
    ab->set_name(SCName(L"d"));
    engine.mark_for_removal(b);
    ASSERT_FALSE(ab->is_live());
    EXPECT_TRUE(engine.purge_removed());
    EXPECT_EQ(names.released, (std::vector<std::wstring>{L"d", L"B"}));
    EXPECT_EQ(a->first_edge(), nullptr);
    EXPECT_FALSE(engine.added().contains(b));
    EXPECT_FALSE(engine.purge_removed());
    EXPECT_EQ(names.released.size(), 2u);
}

// Placement follows the first usable dimension and the first given position.
TEST_F(planner, FirstDistanceRescalesAboutTheAnchor)
{
    const struct
    {
        double value;
        double bx; // B's place; A sits at the origin
        double expected_bx;
        int dimensions;
    } cases[] = {
        {3, 1, 3, 1}, // scaled by 3 about A
        {0, 1, 1, 0}, // a distance of 0 does not rescale (and does not count)
        {3, 0, 0, 1}, // nor a current measure of 0
    };
    for (const auto& c : cases) {
        constraint_engine e;
        auto* a = new test_point(s_point(0, 0));
        auto* b = new test_point(s_point(c.bx, 0));
        ASSERT_TRUE(e.add_gobject(b));
        ASSERT_TRUE(e.add_gobject(a));
        ASSERT_TRUE(e.add_gobject(new gdistance(a, b, SCReal(c.value))));
        EXPECT_DOUBLE_EQ(b->position.x.x, c.expected_bx) << c.value << " " << c.bx;
        EXPECT_EQ(e.dimension_count(), c.dimensions);
    }

    // A second dimension keeps the scale of the first.
    constraint_engine e;
    auto* a = new test_point(s_point(0, 0));
    auto* b = new test_point(s_point(1, 0));
    auto* c = new test_point(s_point(0, 1));
    for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(c)})
        ASSERT_TRUE(e.add_gobject(o));
    ASSERT_TRUE(e.add_gobject(new gdistance(a, b, SCReal(2))));
    ASSERT_TRUE(e.add_gobject(new gdistance(a, c, SCReal(7))));
    EXPECT_DOUBLE_EQ(s_vector::Distance(a->position, c->position).x, 2);
    EXPECT_EQ(e.dimension_count(), 2);
}

TEST_F(planner, GivenPlacesBlockTranslationsAndRescales)
{
    // Free points: given coordinates move the drawing.
    test_point* a = point(1, 1, L"A");
    test_point* b = point(2, 1, L"B");
    ASSERT_TRUE(engine.add_gobject(new gcoordinates(a, s_vector(5, 5))));
    EXPECT_EQ(a->position, s_point(5, 5));
    EXPECT_EQ(b->position, s_point(6, 5));
    EXPECT_EQ(engine.placement_changed(), true);

    // They count 2: later coordinates do not move, distances do not rescale.
    ASSERT_TRUE(engine.add_gobject(new gcoordinates(b, s_vector(0, 0))));
    EXPECT_EQ(b->position, s_point(6, 5));
    ASSERT_TRUE(engine.add_gobject(new gdistance(a, b, SCReal(4))));
    EXPECT_EQ(b->position, s_point(6, 5));

    // A pinned point blocks every translation.
    constraint_engine e;
    auto* p = new test_point(s_point(1, 1));
    p->set_placement(gobject::kPinned);
    ASSERT_TRUE(e.add_gobject(p));
    ASSERT_TRUE(e.add_gobject(new gcoordinates(p, s_vector(3, 3))));
    EXPECT_EQ(p->position, s_point(1, 1));
}

// Classes of congruent segments are numbered 1, 2, ... and renumbered when a
// congruence goes.
TEST_F(planner, CongruenceClassesAreCompactAndFollowRemovals)
{
    test_point* p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = point(i, 0, L"");
    auto* s1 = new test_segment(p[0], p[1]);
    auto* s2 = new test_segment(p[1], p[2]);
    auto* s3 = new test_segment(p[3], p[4]);
    auto* s4 = new test_segment(p[4], p[5]);
    for (gobject* s : {static_cast<gobject*>(s1), static_cast<gobject*>(s2), static_cast<gobject*>(s3),
                       static_cast<gobject*>(s4)})
        ASSERT_TRUE(engine.add_gobject(s));
    auto* c1 = new test_congruence(s1, s2);
    auto* c2 = new test_congruence(s3, s4);
    auto* c3 = new test_congruence(s2, s3);
    ASSERT_TRUE(engine.add_gobject(c1));
    ASSERT_TRUE(engine.add_gobject(c2));
    EXPECT_EQ(s1->index(), s2->index());
    EXPECT_EQ(s3->index(), s4->index());
    EXPECT_NE(s1->index(), s3->index());
    EXPECT_EQ(std::min(s1->index(), s3->index()), 1);
    EXPECT_EQ(std::max(s1->index(), s3->index()), 2);

    ASSERT_TRUE(engine.add_gobject(c3));
    for (gobject* s : {static_cast<gobject*>(s1), static_cast<gobject*>(s2), static_cast<gobject*>(s3),
                       static_cast<gobject*>(s4)})
        EXPECT_EQ(s->index(), 1);

    engine.mark_for_removal(c3);
    EXPECT_EQ(s1->index(), s2->index());
    EXPECT_EQ(s3->index(), s4->index());
    EXPECT_NE(s1->index(), s3->index());
}

namespace {

class collector : public image_collector
{
public:
    void collect(const gobject_ptr& image, const gobject_ptr& source, int value) override
    {
        got.push_back({image.Get(), source.Get(), value});
    }
    struct entry
    {
        gobject* image;
        gobject* source;
        int value;
    };
    std::vector<entry> got;
};

class test_transformation : public vertex
{
public:
    int type_code() const override { return 30; }
};

} // namespace

TEST_F(planner, ImagesAreLinkedOnceAndFoundAgain)
{
    auto* t = new test_transformation();
    ASSERT_TRUE(engine.add_gobject(t));
    test_point* a = point(1, 2, L"A");
    collector got;
    gobject* image = engine.add_image(*t, *a, &got);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name().GetText(), a->name().Primed().GetText());
    EXPECT_EQ(engine.find_image(*t, *a), image);
    EXPECT_EQ(engine.add_image(*t, *a, &got), image);
    ASSERT_EQ(got.got.size(), 1u);
    EXPECT_EQ(got.got[0].source, a);
    EXPECT_EQ(got.got[0].value, 1);
    // The image side does not map back (not a reflection).
    EXPECT_EQ(engine.find_image(*t, *image), nullptr);
    EXPECT_TRUE(image->is_image_side());
    EXPECT_FALSE(a->is_image_side());
    const edge* link = a->edge_to(t);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->weight(), 2);
}

// Soft constraints are dropped softest first when a vertex is over-determined.
TEST_F(planner, SoftestConstraintIsDropped)
{
    engine.set_hold_free_points(false);
    test_point* a = point(0, 0, L"A");
    test_point* b = point(2, 0, L"B");
    test_point* c = point(4, 0, L"C");
    test_point* m = point(9, 9, L"M");
    m->derived = true;
    edge* am = join(a, m);
    edge* bm = join(b, m);
    edge* cm = join(c, m);
    am->set_state(gobject::kSoft);
    cm->set_state(gobject::kSoft);
    am->set_hardness(5);
    cm->set_hardness(1);
    ASSERT_EQ(engine.update(), 0);
    EXPECT_TRUE(cm->has_state(gobject::kDropped));
    EXPECT_FALSE(am->has_state(gobject::kDropped));
    EXPECT_EQ(m->position, s_point(1, 0));
    (void)bm;
}

namespace {

struct exposed_engine : constraint_engine
{
    using constraint_engine::post_solve_fixup;
};

} // namespace

// After a run, a circle's undefined rim point goes onto the circle and a
// segment whose line disagrees with its endpoints is reversed.
TEST(constraint_engine, FixupMovesRimPointsAndReversesSegments)
{
    exposed_engine engine;
    auto* centre = new test_point(s_point(0, 0));
    auto* rim = new test_point(s_point(3, 4));
    auto* circle = new test_circle(centre, rim);
    circle->radius = SCReal(10);
    auto* a = new test_point(s_point(0, 0));
    auto* b = new test_point(s_point(0, 2));
    auto* segment = new test_segment(a, b);
    for (gobject* o :
         {static_cast<gobject*>(centre), static_cast<gobject*>(rim), static_cast<gobject*>(circle),
          static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(segment)})
        ASSERT_TRUE(engine.add_gobject(o));
    rim->set_display(gobject::kHasValue, false);
    engine.post_solve_fixup();
    EXPECT_NEAR(rim->position.x.x, 6, 1e-12);
    EXPECT_NEAR(rim->position.y.x, 8, 1e-12);
    EXPECT_FALSE(rim->has_value());
    EXPECT_EQ(segment->part(0), a); // its own line agrees

    segment->stored_line = std::make_unique<s_line>(1, 0, 0); // normal against the left normal (-1, 0)
    engine.post_solve_fixup();
    EXPECT_EQ(segment->part(0), b);
}

namespace {

// Once asked, enters a new held free point into the graph and lets a stuck
// point be built.
class adds_held_point : public edge_replacer
{
public:
    adds_held_point(test_point* added, test_point* stuck) : added_(added), stuck_(stuck) {}
    bool replace(constraint_engine& engine) override
    {
        if (added_ == nullptr)
            return false;
        added_->set_placement(gobject::kHeld | gobject::kMayHold);
        engine.init_gobject(added_);
        stuck_->never_buildable = false;
        added_ = nullptr;
        return true;
    }

private:
    test_point* added_;
    test_point* stuck_;
};

} // namespace

// A held object that comes into the graph while planning is under way still
// has its hold lifted, after the objects consumed before it.
TEST_F(planner, HoldOfAnObjectAddedWhilePlanningIsLifted)
{
    point(1, 2, L"A", true);
    test_point* x = point(3, 4, L"X");
    x->never_buildable = true;
    auto* c = new test_point(s_point(5, 6), L"C");
    c->log = &log;
    engine.set_edge_replacer(std::make_unique<adds_held_point>(c, x));
    ASSERT_EQ(engine.update(), 0);
    EXPECT_EQ(plan_order(), (std::vector<std::wstring>{L"C", L"X", L"A"}));
    EXPECT_EQ(c->position, s_point(5, 6));
}
