/*
 * Checks how a chain of nodes spaced at equal parameter steps along a curve gets its start and
 * step from the points attached to it. The fixture puts an x axis curve, whose parameter is x,
 * into an engine; the tests attach points to nodes and run a construction by hand, refresh first
 * and construct after. Node k sits at start + k * step. Make stores start 7 and step 9, which no
 * fit here produces, so a refused fit can be told from a stored one.
 */
#include "engine/construct/construct_curve_approximation.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gcurve_approximation.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gon_curve.h"
#include "engine/graph/gpoint.h"

#include "geom/GeomTestSupport.h"

#include <memory>
#include <typeinfo>

namespace {

constexpr double kPi = SCReal::kPi;

// A curve whose parameter is the x coordinate: the x axis.
class x_axis_curve : public vertex
{
public:
    s_point point_at(const SCReal& t) const override { return s_point(t, SCReal(0)); }
    s_point nearest_point(const s_point& p, SCReal& t) const override
    {
        // The parameter goes out through t, so a point attached at x = 3 has parameter 3 and the
        // expected fits can be worked out by hand.
        t = p.x;
        return s_point(p.x, SCReal(0));
    }
};

class CurveApproximation : public ::testing::Test
{
protected:
    gcurve_approximation* Make(int n, bool closed, bool joins_any = false)
    {
        auto* a = new gcurve_approximation(curve, n, closed, joins_any);
        engine.add_gobject(a);
        engine.init_gobject(new gdependency(a, curve));
        a->set_parameters(SCReal(7), SCReal(9));
        return a;
    }
    // A point at x on the curve, attached to node k.
    edge* Attach(gcurve_approximation* a, double x, int k)
    {
        auto* p = new gpoint(s_point(x, 0));
        engine.add_gobject(p);
        auto* e = new gcurve_approximation_point(p, a, k);
        engine.init_gobject(e);
        return e;
    }
    template <class C> static void Run(C& c)
    {
        c.refresh();
        c.construct();
    }

    constraint_engine engine;
    // This initialiser runs while the fixture is being constructed and uses engine, so engine must
    // stay declared above curve.
    gobject* curve = [this] {
        auto* c = new x_axis_curve;
        engine.add_gobject(c);
        return c;
    }();
};

} // namespace

TEST_F(CurveApproximation, NodeIndicesNormaliseFromTheEnd)
{
    struct Case
    {
        bool closed;
        int k;
        int normalised;
        bool in_range;
    };
    // An open chain of 10 has nodes 0 to 10, so a negative k gets 11 added: -1 becomes 10, and -12
    // becomes -1, still outside. A closed chain has nodes 0 to 9 and adds 10, so -10 becomes 0. An
    // index past the end, such as 10 on the closed chain, stays as it is and is reported out of
    // range.
    const Case cases[] = {
        {false, -1, 10, true}, {true, -1, 9, true},     {false, 10, 10, true}, {true, 10, 10, false},
        {false, 0, 0, true},   {false, -12, -1, false}, {true, -10, 0, true},
    };
    for (const Case& c : cases) {
        gcurve_approximation* a = Make(10, c.closed);
        EXPECT_EQ(a->normalise_index(c.k), c.normalised) << c.closed << " " << c.k;
        EXPECT_EQ(a->index_in_range(c.k), c.in_range) << c.closed << " " << c.k;
    }
}

TEST_F(CurveApproximation, CountBelowOneIsRefused)
{
    EXPECT_THROW(gcurve_approximation(curve, 0, false, false), std::invalid_argument);
    // A null curve is refused with the same exception even though the count is fine.
    EXPECT_THROW(gcurve_approximation(nullptr, 3, false, false), std::invalid_argument);
}

TEST_F(CurveApproximation, FitsStartAndStepThroughAttachedPoints)
{
    // Open: indices 0 and 4 at parameters 1 and 3.
    gcurve_approximation* open = Make(10, false);
    edge* e0 = Attach(open, 1, 0);
    // The construction below is handed e0 alone and finds this second point through the
    // approximation. The step is then (3 - 1) / (4 - 0) = 0.5 and the start 1 - 0 * 0.5 = 1.
    edge* e4 = Attach(open, 3, 4);
    construct_curve_approximation_p one(open, e0);
    Run(one);
    EXPECT_TRUE(one.is_valid());
    EXPECT_TRUE(NearValue(open->parameter_step(), 0.5));
    EXPECT_TRUE(NearValue(open->parameter_start(), 1));
    // With no edge handed over, the fit works from the attached points and has to agree.
    construct_curve_approximation none(open);
    Run(none);
    EXPECT_TRUE(NearValue(open->parameter_step(), 0.5));

    // Two-point kind: the higher index has the smaller parameter.
    gcurve_approximation* wrapped = Make(10, false);
    edge* w1 = Attach(wrapped, 3, 1);
    edge* w2 = Attach(wrapped, 1, 2);
    // Index 2 at parameter 1 comes after index 1 at parameter 3, so a full turn is added before
    // subtracting: the step is about 4.28, and the start lies one step before 3, at about -1.28.
    construct_curve_approximation_p_p both(wrapped, w1, w2);
    Run(both);
    EXPECT_TRUE(NearValue(wrapped->parameter_step(), 1 + 2 * kPi - 3));
    EXPECT_TRUE(NearValue(wrapped->parameter_start(), 3 - (1 + 2 * kPi - 3)));
    (void)e4;

    // Closed with one point: index 2 at parameter pi, 8 nodes.
    gcurve_approximation* closed = Make(8, true);
    edge* c2 = Attach(closed, kPi, 2);
    // A closed chain needs no second point, because its 8 steps make one full turn: the step is 2
    // pi / 8 and the start pi - 2 * pi / 4.
    construct_curve_approximation_p single(closed, c2);
    Run(single);
    EXPECT_TRUE(NearValue(closed->parameter_step(), kPi / 4));
    EXPECT_TRUE(NearValue(closed->parameter_start(), kPi / 2));
}

TEST_F(CurveApproximation, MissingOrCoincidentSecondNodeKeepsTheParameters)
{
    // Open with one point only; and two points on the same normalised node
    // (-1 and 10 on an open approximation of 10).
    gcurve_approximation* lone = Make(10, false);
    edge* l = Attach(lone, 2, 3);
    gcurve_approximation* same = Make(10, false);
    edge* s1 = Attach(same, 1, -1);
    edge* s2 = Attach(same, 2, 10);
    // Marked valid beforehand, so the last check can tell whether the refused fit touches the
    // state.
    same->set_state(gobject::kValid);
    construct_curve_approximation_p a(lone, l);
    construct_curve_approximation_p_p b(same, s1, s2);
    Run(a);
    Run(b);
    for (const construction* c : {static_cast<construction*>(&a), static_cast<construction*>(&b)})
        EXPECT_FALSE(c->is_valid());
    for (const gcurve_approximation* x : {lone, same}) {
        // Compared exactly, because a refused fit must leave the values from Make unwritten, not
        // merely close.
        EXPECT_EQ(x->parameter_start().x, 7);
        EXPECT_EQ(x->parameter_step().x, 9);
    }
    EXPECT_TRUE(same->is_valid()); // the marks stay
}

TEST_F(CurveApproximation, ConstructionChoiceFollowsTheCounter)
{
    const auto rule = [](gcurve_approximation& a, int counter) -> std::string {
        a.set_counter(counter);
        std::unique_ptr<construction> made;
        if (!a.make_construction(made, true))
            return "none";
        // typeid on the dereferenced pointer gives the dynamic type, so a base or derived
        // construction would not match.
        return typeid(*made).name();
    };
    gcurve_approximation* open = Make(10, false);
    EXPECT_EQ(rule(*open, 1), typeid(construct_curve_approximation).name());
    EXPECT_EQ(rule(*open, 0), "none");
    EXPECT_EQ(rule(*open, 2), "none"); // the dependency alone
    Attach(open, 1, 0);
    Attach(open, 2, 4);
    EXPECT_EQ(rule(*open, 2), typeid(construct_curve_approximation_p).name());
    EXPECT_EQ(rule(*open, 3), typeid(construct_curve_approximation_p_p).name());
    gcurve_approximation* closed = Make(8, true);
    Attach(closed, 1, 0);
    Attach(closed, 2, 4);
    // One point already fixes a closed chain, so counter 3 gets no construction although two
    // points are attached.
    EXPECT_EQ(rule(*closed, 3), "none");
}

TEST_F(CurveApproximation, NodesOutsideTheChainGiveNoConstruction)
{
    const auto rule = [](gobject& o, int counter) {
        o.set_counter(counter);
        std::unique_ptr<construction> made;
        return o.make_construction(made, true) && made != nullptr;
    };
    struct Case
    {
        bool closed;
        int k;
        bool made;
    };
    // The cases sit on both sides of each limit: the open chain accepts -11 to 10, the closed one
    // -10 to 9.
    const Case cases[] = {{false, 10, true}, {false, 11, false}, {false, -11, true}, {false, -12, false},
                          {true, 9, true},   {true, 10, false},  {true, -10, true},  {true, -11, false}};
    for (const Case& c : cases) {
        gcurve_approximation* a = Make(10, c.closed);
        edge* e = Attach(a, 1, c.k);
        EXPECT_EQ(rule(*a, 2), c.made) << c.closed << " " << c.k;
        // The refusal has to hold from the edge's other end too, here with counter 1.
        EXPECT_EQ(rule(*e->first(), 1), c.made) << c.closed << " " << c.k;
    }

    // The fit through other nodes stores nothing for a node outside.
    gcurve_approximation* open = Make(10, false);
    Attach(open, 1, 0);
    // Node 11 is one past the last node, so node 0 has no usable partner.
    Attach(open, 2, 11);
    construct_curve_approximation fit(open);
    Run(fit);
    EXPECT_FALSE(fit.is_valid());
    EXPECT_EQ(open->parameter_start().x, 7);
    EXPECT_EQ(open->parameter_step().x, 9);
}
