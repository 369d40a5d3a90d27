/*
 * Tests how exact construction runs issue formula names, build points and record known edges.
 * Figure wires planner, context, formulas and a shared log around two points and the distance
 * between them; its tests call update() and then read the points' exact coordinates, state flags
 * and the context's known edges. The later tests use no planner and call RecordKnownEdges or
 * refresh() directly. The context issues the names, so a restart shows up as an index that begins
 * again from 0.
 */
#include "engine/symbolic/SymConstruction.h"

#include <gtest/gtest.h>

#include "SymbolicTestKinds.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gdistance.h"
#include "engine/symbolic/SymConstructCongruenceEndpoint.h"
#include "engine/symbolic/SymConstructionFormulas.h"

namespace {

std::wstring Text(const SymPoint& p)
{
    return p.GetX().GetText(6) + L" | " + p.GetY().GetText(6);
}

// A planner with a context, a free point A and a point B at distance 5
// from it, built from A.
struct Figure
{
    // Planner and context are linked to each other before any object is added. The numbers agree:
    // A at (0, 0) and B at (3, 4) are sqrt(9 + 16) = 5 apart, the length given to the edge, so B's
    // exact place can match its drawn one.
    Figure()
    {
        context.SetEngine(&planner);
        context.SetGraphAccess(&access);
        planner.set_symbolic_context(&context);
        planner.set_hold_free_points(false);
        a = Point(s_point(0.0, 0.0), L"A", false);
        b = Point(s_point(3.0, 4.0), L"B", true);
        ab = new sym_test::distance(a, b, SymScalar(5));
        planner.add_gobject(ab);
    }

    // Both points write to the same log, which is what lets it show the order of runs across
    // points. The new object is handed to the planner; Figure itself never deletes it.
    sym_test::point* Point(const s_point& p, const wchar_t* name, bool derived)
    {
        auto* point = new sym_test::point(p, name);
        point->derived = derived;
        point->formulas = &formulas;
        point->log = &log;
        planner.add_gobject(point);
        return point;
    }

    // Walks the live entries in list order, so the tests check the order of the known edges as
    // well as their kinds.
    std::vector<int> KnownCodes() const
    {
        std::vector<int> codes;
        gob_list_iterator it(context.KnownEdges());
        for (gobject* e = it.first_live(); e != nullptr; e = it.next_live())
            codes.push_back(e->type_code());
        return codes;
    }

    constraint_engine planner;
    sym_test::graph_access access;
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    sym_test::run_log log;
    sym_test::point* a = nullptr;
    sym_test::point* b = nullptr;
    edge* ab = nullptr;
};

} // namespace

TEST(SymConstruction, OneRunRefreshesRestartsClearsThenRunsInOrder)
{
    Figure f;
    // A name used before the first run is not taken back: nothing was issued.
    f.context.ValueOf(SymScalar(std::wstring(L"x"), SCReal(1.0)));
    // Set by hand so that its absence after update() proves the run cleared it. The points gain
    // the flag during the run, the edge does not.
    f.ab->set_state(gobject::kExactDone);
    ASSERT_EQ(f.planner.update(), 0);
    EXPECT_EQ(f.log, (sym_test::run_log{L"A", L"B"}));
    EXPECT_FALSE(f.ab->has_state(gobject::kExactDone));
    EXPECT_TRUE(f.a->has_state(gobject::kExactDone));
    EXPECT_TRUE(f.b->has_state(gobject::kExactDone));
    // Index 0 went to the ValueOf call above, so B's formula draws index 1.
    EXPECT_NE(Text(f.b->exact).find(L"\u03C6[1]"), std::wstring::npos);
    f.planner.current_plan().for_each([](construction& c) {
        const auto* free = dynamic_cast<sym_test::free_point*>(&c);
        const auto* at = dynamic_cast<sym_test::at_distance*>(&c);
        EXPECT_EQ(free != nullptr ? free->refreshes : at->refreshes, 1);
    });

    // The second run restarts: the names begin again from 0.
    f.ab->set_state(gobject::kExactDone);
    ASSERT_EQ(f.planner.update(), 0);
    EXPECT_FALSE(f.ab->has_state(gobject::kExactDone));
    EXPECT_NE(Text(f.b->exact).find(L"\u03C6[0]"), std::wstring::npos);
}

TEST(SymConstruction, PointAtDistanceIsBuiltFromTheFreePointAndItsEdgeIsKnown)
{
    Figure f;
    ASSERT_EQ(f.planner.update(), 0);
    EXPECT_EQ(Text(f.a->exact), L"u[0] | v[0]");
    EXPECT_NE(Text(f.b->exact).find(L"u[0]"), std::wstring::npos);
    EXPECT_NEAR(f.b->exact.GetX().GetValue().x, 3.0, 1e-9);
    EXPECT_NEAR(f.b->exact.GetY().GetValue().x, 4.0, 1e-9);
    EXPECT_EQ(f.KnownCodes(), (std::vector<int>{80, 41}));
    // The probe has its ends swapped and length 0 instead of 5, yet finds ab: the lookup depends
    // on neither the order of the ends nor the length.
    EXPECT_EQ(f.context.FindAddedEdge(sym_test::distance(f.b, f.a, SymScalar(0))), f.ab);
}

TEST(SymConstruction, UnchangedFigureRunTwiceGivesTheSameNamesAndValues)
{
    Figure f;
    ASSERT_EQ(f.planner.update(), 0);
    const std::wstring first = Text(f.a->exact) + L" / " + Text(f.b->exact);
    const double x = f.b->exact.GetX().GetValue().x;
    // A run that went on counting would give A other names than u[0] and v[0], and one that kept
    // old entries would lengthen the list of known edges.
    ASSERT_EQ(f.planner.update(), 0);
    EXPECT_EQ(Text(f.a->exact) + L" / " + Text(f.b->exact), first);
    EXPECT_DOUBLE_EQ(f.b->exact.GetX().GetValue().x, x);
    EXPECT_EQ(f.KnownCodes(), (std::vector<int>{80, 41}));
}

TEST(SymConstruction, RecordsConsumedEdgesWhoseOtherEndIsMissingOrExact)
{
    // No engine: the construction's own record of consumed edges is read.
    sym_test::graph_access access;
    SymbolicConstructionContext context;
    context.SetGraphAccess(&access);
    SymConstructionFormulas formulas(&context);

    RefCountPtr<sym_test::point> target = new sym_test::point(s_point(0.0, 0.0));
    RefCountPtr<sym_test::point> exact = new sym_test::point(s_point(1.0, 0.0));
    RefCountPtr<sym_test::point> bare = new sym_test::point(s_point(2.0, 0.0));
    exact->set_state(gobject::kExactDone);
    edge_ptr radius = new sym_test::radius(target.Get(), SymScalar(1));
    edge_ptr toExact = new sym_test::distance(target.Get(), exact.Get(), SymScalar(1));
    edge_ptr toBare = new sym_test::distance(bare.Get(), target.Get(), SymScalar(2));
    edge_ptr unconsumed = new sym_test::distance(target.Get(), exact.Get(), SymScalar(3));
    for (const edge_ptr& e : {radius, toExact, toBare, unconsumed})
        e->attach_to_endpoints();

    sym_test::at_distance c(&formulas, target.Get(), toExact.Get(), nullptr);
    // Only radius and toExact should be recorded: radius has no second endpoint, and toExact ends
    // at a point marked kExactDone. The other end of toBare is not exact, and unconsumed is never
    // handed to the construction.
    for (const edge_ptr& e : {radius, toExact, toBare})
        c.record_consumed_edge(e.Get());
    c.RecordKnownEdges(nullptr);
    EXPECT_EQ(context.KnownEdges().count_all(), 0);
    c.RecordKnownEdges(target);
    std::vector<const gobject*> known;
    gob_list_iterator it(context.KnownEdges());
    for (gobject* e = it.first_live(); e != nullptr; e = it.next_live())
        known.push_back(e);
    // In the target's edge-list order: distances (category 25) before radii.
    EXPECT_EQ(known, (std::vector<const gobject*>{toExact.Get(), radius.Get()}));
    for (const edge_ptr& e : {radius, toExact, toBare, unconsumed})
        e->detach();
}

TEST(SymConstruction, RestartingKindStartsTheParametersBeforeItsRefresh)
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas(&context);
    gobject_ptr target = new sym_test::point(s_point(0.0, 0.0));
    SymConstructionOn<null_construction, false, true> restarting(&formulas, target.Get());
    SymConstructionOn<null_construction, true, false> recording(&formulas, target.Get());
    // Draws d[0], so that there is an issued name to take back. The recording kind leaves it
    // issued; after the restarting kind the next parameter is d[0] again.
    context.NewDistanceParameter(SCReal(1.0));
    recording.refresh();
    EXPECT_TRUE(context.HasIssued());
    restarting.refresh();
    EXPECT_FALSE(context.HasIssued());
    EXPECT_EQ(context.NewDistanceParameter(SCReal(1.0)).GetText(6), L"d[0]");
    EXPECT_EQ(restarting.GetContext(), &context);
    EXPECT_TRUE(target->is_valid());
}

TEST(SymConstruction, CongruenceShellsRestartThenConstructOnRefresh)
{
    struct congruence : gcongruence
    {
    };
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas(&context);
    gobject_ptr a = new sym_test::point(s_point(0.0, 0.0));
    gobject_ptr b = new sym_test::point(s_point(3.0, 4.0));
    gobject_ptr c = new sym_test::point(s_point(1.0, 1.0));
    RefCountPtr<congruence> v(new congruence);
    edge_ptr distance(new gdistance(b.Get(), v.Get(), SCReal(0.0)));

    SymConstructCongruenceEndpoint endpoint(&formulas, a.Get(), b.Get(), c.Get(), distance.Get(), v.Get());
    // An issued name makes the restart visible. The edge starts at 0 and must end at 5, the
    // distance from (0, 0) to (3, 4).
    context.NewDistanceParameter(SCReal(1.0));
    endpoint.refresh();
    EXPECT_FALSE(context.HasIssued());
    EXPECT_NEAR(distance->edge_value().x, 5, 1e-12);
    EXPECT_EQ(v->centre(), c.Get());
    EXPECT_FALSE(endpoint.changed());

    SymConstructCongruenceMidpoint midpoint(&formulas, a.Get(), b.Get(), v.Get());
    context.NewDistanceParameter(SCReal(1.0));
    // The same congruence is reused, so this refresh must also remove the centre that the endpoint
    // construction left on it.
    midpoint.refresh();
    EXPECT_FALSE(context.HasIssued());
    EXPECT_EQ(v->centre(), nullptr);
    EXPECT_EQ(v->effective_kind(), gobject::kCodeLine);
    EXPECT_EQ(midpoint.target().Get(), v.Get());
}
