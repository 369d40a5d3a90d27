// Graph rewrite rules on small stuck graphs: each fixture holds the fewest
// objects that make one rule's pattern match.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/graph/SymbolicEdgeReplacer.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gperpendicular_bisector.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/line_angle_angle_replacement_rule.h"
#include "engine/graph/p_dp_dp_online_replacement_rule.h"
#include "engine/graph/perpendicular_bisector_distance_rule.h"
#include "engine/graph/radius_to_centre_distance_rule.h"
#include "engine/graph/rectangle_side_length_replacement_rule.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"

namespace {

// An engine whose counters are set as at the start of a planning run.
class graph : public constraint_engine
{
public:
    // Returns the same pointer with its own type, so that objects can be created inside the calls
    // that join them.
    template <class T> T* add(T* object)
    {
        EXPECT_TRUE(add_gobject(object));
        return object;
    }
    // Call this after the last add: the rules read the counters set here. A further call also
    // undoes earlier rewrites, dropping temporary edges and switching processed ones back on.
    void reset() { reset_graph(false); }
};

SymScalar Real(double x)
{
    return SymScalar(SCReal(x));
}

// Works on a copy because Reevaluate changes the scalar and the argument is const.
double Number(const SymScalar& s)
{
    SymScalar copy = s;
    copy.Reevaluate();
    return copy.GetValue().x;
}

// Every mark the rules may change, of every object in the list.
struct mark
{
    // Comparing the address as well means that an added, removed or reordered object makes two
    // snapshots differ, not just a changed mark.
    const gobject* object;
    uint16_t state;
    int32_t counter;
    uint16_t placement;
    bool operator==(const mark&) const = default;
};

// Taken before and after a refused rewrite, two such lists show whether the trial changes were
// fully undone.
std::vector<mark> marks(const constraint_engine& engine)
{
    std::vector<mark> out;
    engine.objects().for_each_all([&](gobject& o) {
        out.push_back({&o, o.state(), o.counter(), o.placement()});
    });
    return out;
}

// The newest temporary constraint of the list, or null.
edge* temporary_edge(const constraint_engine& engine)
{
    // The walk meets newer objects first, so the first hit is kept and later ones are ignored. The
    // cast relies on temporary objects being edges.
    edge* found = nullptr;
    engine.objects().for_each_all([&](gobject& o) {
        if (found == nullptr && o.is_temporary())
            found = static_cast<edge*>(&o);
    });
    return found;
}

// A point that some construction can always place (a polygon's vertex
// points are placed by constructions this graph test leaves out).
class placeable_point : public gpoint
{
public:
    using gpoint::gpoint;
    // Answers yes when asked whether a construction exists, but refuses to create one and leaves
    // the output untouched. That is enough for rules that just test whether a point could be
    // built.
    bool make_construction(std::unique_ptr<construction>&, bool create) override { return !create; }
};

// A circle with its centre point and a point on it, joined by a distance.
struct circle_figure
{
    gobject* circle;
    gobject* centre;
    gobject* on_circle;
    edge* distance;

    // The concentric edge tells the rule which point is the centre and the incidence which one
    // lies on the circle. The crossed flag swaps the ends of the distance, so a rule that trusted
    // the order of the ends would fail.
    circle_figure(graph& g, const SymScalar& value, bool crossed)
    {
        circle = g.add(new gbasic_circle(s_circle(s_point(0, 0), SCReal(2))));
        centre = g.add(new gpoint(s_point(0, 0)));
        on_circle = g.add(new gpoint(s_point(2, 0)));
        g.add(new gconcentric(centre, circle));
        g.add(new gincidence(on_circle, circle));
        distance = crossed ? g.add(new SymDistance(on_circle, centre, value, true))
                           : g.add(new SymDistance(centre, on_circle, value, true));
    }
};

TEST(SymbolicEdgeReplacer, DistanceFromCentreBecomesRadiusInEitherOrder)
{
    for (bool crossed : {false, true}) {
        graph g;
        const SymScalar r(std::wstring(L"r"), SCReal(2));
        circle_figure f(g, r, crossed);
        g.reset();
        // Read after reset, since that is when the counters receive their starting values.
        const int circle_counter = f.circle->counter();
        SymbolicEdgeReplacer replacer;
        ASSERT_TRUE(replacer.Replace(g)) << crossed;
        EXPECT_TRUE(f.distance->is_processed());
        edge* radius = temporary_edge(g);
        ASSERT_NE(radius, nullptr);
        EXPECT_EQ(radius->type_code(), gobject::kCodeRadius);
        EXPECT_EQ(radius->first(), f.circle);
        // The radius must carry the symbol r itself and not merely its present value 2.
        EXPECT_TRUE(dynamic_cast<const SymRadius&>(*radius).Value().Contains(r));
        // The old distance joined the two points and did not bear on the circle, so the circle's
        // counter rises by the full weight of the new radius edge.
        EXPECT_EQ(f.circle->counter(), circle_counter + radius->weight());
        // The next planning run drops the replacement and switches the
        // distance back on.
        g.reset();
        EXPECT_EQ(temporary_edge(g), nullptr);
        EXPECT_FALSE(f.distance->is_processed());
    }
}

// Each case blocks the same rewrite for a different reason, and afterwards the marks must be equal
// to those before and no temporary edge may remain.
TEST(SymbolicEdgeReplacer, NoRewriteLeavesTheGraphAsItWas)
{
    struct Case
    {
        const char* what;
        bool radius;
        bool infinite;
        bool overconstrained;
    };
    const Case cases[] = {
        {"radius already given", true, false, false},
        {"value not finite", false, true, false},
        {"neither end buildable afterwards", false, false, true},
    };
    for (const Case& c : cases) {
        graph g;
        // HUGE_VAL gives an infinite distance, which must not be carried over into a radius.
        circle_figure f(g, c.infinite ? Real(HUGE_VAL) : Real(2), false);
        if (c.radius)
            g.add(new SymRadius(f.circle, Real(2)));
        if (c.overconstrained) {
            // Both points keep more constraints than a point can take.
            for (gobject* p : {f.centre, f.on_circle}) {
                // With three lines through it, a point keeps four constraints even after the
                // distance is dropped: the three incidences and its tie to the circle. Neither end
                // then becomes buildable, so the rewrite would gain nothing.
                gobject* l1 = g.add(new gline());
                gobject* l2 = g.add(new gline());
                g.add(new gincidence(p, l1));
                g.add(new gincidence(p, l2));
                g.add(new gincidence(p, g.add(new gline())));
            }
        }
        g.reset();
        // The snapshot follows reset, because reset itself changes marks and would hide what the
        // rule did.
        const std::vector<mark> before = marks(g);
        SymbolicEdgeReplacer replacer;
        EXPECT_FALSE(replacer.Replace(g)) << c.what;
        EXPECT_TRUE(marks(g) == before) << c.what;
        EXPECT_EQ(temporary_edge(g), nullptr) << c.what;
    }
}

TEST(SymbolicEdgeReplacer, RewritesOnceStartingWithTheNewestConstraint)
{
    graph g;
    circle_figure older(g, Real(2), false);
    circle_figure newer(g, Real(3), false);
    g.reset();
    SymbolicEdgeReplacer replacer;
    // One call performs one rewrite although two circles match, and the figure added last comes
    // first.
    ASSERT_TRUE(replacer.Replace(g));
    EXPECT_TRUE(newer.distance->is_processed());
    EXPECT_FALSE(older.distance->is_processed());
    ASSERT_TRUE(replacer.Replace(g));
    EXPECT_TRUE(older.distance->is_processed());
    // Both distances are processed by now, so a third call finds nothing to rewrite.
    EXPECT_FALSE(replacer.Replace(g));
}

TEST(SymbolicEdgeReplacer, CentrePointOnALinePutsTheCircleOnIt)
{
    graph g;
    gobject* circle = g.add(new gbasic_circle(s_circle(s_point(0, 0), SCReal(1))));
    gobject* centre = g.add(new gpoint(s_point(0, 0)));
    gobject* line = g.add(new gline());
    g.add(new gconcentric(centre, circle));
    edge* on_line = g.add(new gincidence(centre, line));
    g.reset();
    SymbolicEdgeReplacer replacer;
    ASSERT_TRUE(replacer.Replace(g));
    // The point's incidence is switched off and its place is taken by an incidence of the circle
    // with the same line, which frees the centre point of that constraint.
    EXPECT_TRUE(on_line->is_processed());
    edge* replacement = temporary_edge(g);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->type_code(), gobject::kCodeIncidence);
    EXPECT_TRUE(replacement->first() == circle && replacement->second() == line);
}

TEST(SymbolicEdgeReplacer, DistancesAlongALineAddByThePointsOrder)
{
    struct Case
    {
        double a, b, c; // positions on the x axis
        double ab, bc, expected;
    };
    // The given lengths are added or subtracted according to the present positions: 3 + 4 = 7 with
    // B in the middle, 7 - 3 = 4 with C or A in the middle. When B coincides with A the order is
    // undecided, and the last formula gives 4 - 0 = 4.
    const Case cases[] = {
        {0, 3, 7, 3, 4, 7},  // B between A and C
        {0, 7, 4, 7, 3, 4},  // C between A and B
        {0, -3, 4, 3, 7, 4}, // A between C and B
        {0, 0, 4, 0, 4, 4},  // B on A: the last formula
    };
    for (const Case& c : cases) {
        graph g;
        gobject* line = g.add(new gline());
        gobject* a = g.add(new gpoint(s_point(c.a, 0)));
        gobject* b = g.add(new gpoint(s_point(c.b, 0)));
        gobject* p = g.add(new gpoint(s_point(c.c, 0)));
        for (gobject* q : {a, b, p})
            g.add(new gincidence(q, line));
        g.add(new SymDistance(a, b, Real(c.ab), true));
        edge* bc = g.add(new SymDistance(b, p, Real(c.bc), true));
        g.reset();
        // The rule is called directly with the second distance; it has to find the first one
        // through the shared point B, and the common line through the incidences.
        p_dp_dp_online_replacement_rule rule;
        ASSERT_TRUE(rule.try_replace(g, *bc)) << c.b << " " << c.c;
        const auto& ac = dynamic_cast<const SymDistance&>(*rule.replacement());
        // The new distance joins the outer points A and C and leaves out B, the point shared by
        // the two given ones.
        EXPECT_TRUE(ac.joins(a, p));
        EXPECT_NEAR(Number(ac.Value()), c.expected, 1e-12) << c.b << " " << c.c;
    }
}

TEST(SymbolicEdgeReplacer, AnglesBetweenThreeLinesAdd)
{
    const double two_pi = 2 * M_PI;
    struct Case
    {
        SymScalar s1, s2;
        double expected;
    };
    // The sum is reduced when it exceeds a full turn: 1.0 + 5.5 = 6.5 becomes 6.5 - 2 pi, about
    // 0.217. Pi + pi is exactly 2 pi and is not reduced to zero.
    const Case cases[] = {
        {Real(1.0), Real(5.5), 6.5 - two_pi}, {Pi(), Pi(), two_pi}, // exactly a full turn stays
    };
    for (const Case& c : cases) {
        graph g;
        gobject* l1 = g.add(new gline(s_line(s_vector(0, 1), SCReal(0))));
        gobject* l2 = g.add(new gline(s_line(s_vector(1, 0), SCReal(0))));
        gobject* l3 = g.add(new gline(s_line(s_vector(1, 1), SCReal(0))));
        auto* a12 = g.add(new SymAngle(l1, l2, SymAngleValue(c.s1, false, false), 1, 1));
        a12->set_orientation(0); // read from L2: s1
        auto* a13 = g.add(new SymAngle(l1, l3, SymAngleValue(c.s2, false, false), 1, 1));
        a13->set_orientation(gangle::kCounterClockwise); // read from L1: s2
        g.reset();
        line_angle_angle_replacement_rule rule;
        // The rule starts from the angle between L1 and L3 and finds its partner through the
        // shared line L1.
        ASSERT_TRUE(rule.try_replace(g, *a13));
        const auto& a23 = dynamic_cast<const SymAngle&>(*rule.replacement());
        // The order of the ends matters together with the orientation: the sum is the
        // counter-clockwise angle read from L2 to L3, so swapping the ends would describe a
        // different angle.
        EXPECT_TRUE(a23.first() == l2 && a23.second() == l3);
        EXPECT_EQ(a23.orientation(), gangle::kCounterClockwise);
        EXPECT_NEAR(Number(a23.Value()), c.expected, 1e-12);
    }
}

TEST(SymbolicEdgeReplacer, RectangleNeedsThreeExactRightAngles)
{
    // This value is symbolic, so the rule can recognise it as exactly a right angle without
    // comparing floating-point numbers.
    const SymScalar right = Pi() / SymScalar(2);
    // Off by 1e-12, this is a right angle to the eye but not symbolically, and three of them must
    // not be taken as proof of a rectangle.
    const SymScalar near_right = Real(M_PI / 2 + 1e-12);
    struct Case
    {
        const char* what;
        int count;
        SymScalar value;
        bool fires;
    };
    // Three right angles force the fourth, while two do not. The last case uses 3 pi / 2, which
    // has to count as a right angle as well.
    const Case cases[] = {
        {"two exact", 2, right, false},
        {"three only numerically", 3, near_right, false},
        {"three exact", 3, right, true},
        {"four exact", 4, SymScalar(3) * Pi() / SymScalar(2), true},
    };
    for (const Case& c : cases) {
        graph g;
        const s_point corner[4] = {s_point(0, 0), s_point(4, 0), s_point(4, 3), s_point(0, 3)};
        gobject* p[4];
        gobject* m[4];
        for (int i = 0; i < 4; ++i)
            p[i] = g.add(new gpoint(corner[i]));
        for (int i = 0; i < 4; ++i) {
            m[i] = g.add(new gline(s_line(corner[i], corner[(i + 1) % 4])));
            g.add(new gincidence(p[i], m[i]));
            g.add(new gincidence(p[(i + 1) % 4], m[i]));
        }
        // Angles are set between consecutive sides, so a count of 3 covers the pairs 0-1, 1-2 and
        // 2-3, and a count of 4 adds 3-0.
        for (int i = 0; i < c.count; ++i)
            g.add(new SymAngle(m[i], m[(i + 1) % 4], SymAngleValue(c.value, false, false)));
        edge* ab = g.add(new SymDistance(p[0], p[1], Real(4), true));
        g.reset();
        // The snapshot is needed for the refused cases, where the search through the angles must
        // leave no trace.
        const std::vector<mark> before = marks(g);
        rectangle_side_length_replacement_rule rule;
        EXPECT_EQ(rule.try_replace(g, *ab), c.fires) << c.what;
        if (c.fires) {
            // The length 4 of side 0-1 moves to the opposite side 2-3.
            EXPECT_TRUE(rule.replacement()->joins(p[2], p[3]));
            EXPECT_NEAR(Number(dynamic_cast<const SymDistance&>(*rule.replacement()).Value()), 4, 1e-12);
        } else {
            EXPECT_TRUE(marks(g) == before) << c.what;
        }
    }
}

TEST(SymbolicEdgeReplacer, LineThroughAdjacentPolygonVerticesIsASide)
{
    struct Case
    {
        int i, j;
        bool fires;
    };
    // Indices 2 and 3 differ by one and are rewritten; 0 and 5 differ by five and 1 and 3 by two,
    // and both pairs are refused.
    const Case cases[] = {{2, 3, true}, {0, 5, false}, {1, 3, false}};
    for (const Case& c : cases) {
        graph g;
        gobject* centre = g.add(new gpoint(s_point(0, 0)));
        gobject* first = g.add(new gpoint(s_point(1, 0)));
        gobject* ngon = g.add(new gngon(centre, first, 6));
        gobject* line = g.add(new gline());
        // One of the two points has to be buildable once its incidence is gone, or the rewrite
        // would be turned down; this kind of point grants that.
        gobject* p1 = g.add(new placeable_point(s_point(0, 1)));
        gobject* p2 = g.add(new gpoint(s_point(1, 1)));
        g.add(new gngon_point(p1, ngon, c.i));
        g.add(new gngon_point(p2, ngon, c.j));
        g.add(new gincidence(p2, line));
        g.add(new gincidence(p1, line));
        g.reset();
        SymbolicEdgeReplacer replacer;
        EXPECT_EQ(replacer.Replace(g), c.fires) << c.i << " " << c.j;
        if (c.fires) {
            const auto* side = dynamic_cast<const gngon_side*>(temporary_edge(g));
            ASSERT_NE(side, nullptr);
            // The line itself is tied to the polygon now, in place of being held by points on it.
            EXPECT_TRUE(side->first() == line && side->second() == ngon);
            EXPECT_EQ(side->weight(), 2);
            // Checking the sum, 2 + 3 = 5, leaves open which of the two indices the edge stores
            // first.
            EXPECT_EQ(side->first_index() + side->second_index(), c.i + c.j);
        }
    }
}

} // namespace

// A circle about O through P with a given radius r: the radius becomes the
// distance O-P, and the circle is then built from its two points.
TEST(SymbolicEdgeReplacer, GivenRadiusBecomesTheCentresDistance)
{
    graph g;
    gobject* centre = g.add(new gpoint(s_point(0, 0)));
    gobject* on_circle = g.add(new gpoint(s_point(2, 0)));
    // The circle ties its two points to itself.
    gobject* circle = g.add(new gcircle(centre, on_circle));
    const SymScalar r(std::wstring(L"r"), SCReal(2));
    edge* radius = g.add(new SymRadius(circle, r));
    g.reset();
    radius_to_centre_distance_rule rule;
    // This is the reverse of the rewrite from distance to radius, so the rule is run by itself on
    // the radius edge.
    ASSERT_TRUE(rule.try_replace(g, *radius));
    EXPECT_TRUE(radius->is_processed());
    const auto& distance = dynamic_cast<const SymDistance&>(*rule.replacement());
    EXPECT_TRUE(distance.joins(centre, on_circle));
    // The symbol r has to pass into the distance, so that the result still depends on it and not
    // on the number 2.
    EXPECT_TRUE(distance.Value().Contains(r));
    // Being temporary, the new distance goes away at the next reset, when the given radius is
    // switched back on.
    EXPECT_TRUE(distance.is_temporary());
}

// O on the perpendicular bisector of P and Q at a known distance d from P:
// the incidence becomes the distance d from O to Q. Without the distance to
// P, or with O and Q already joined, nothing is rewritten.
TEST(SymbolicEdgeReplacer, PointOnAPerpendicularBisectorIsAsFarFromBothPoints)
{
    struct Case
    {
        const char* what;
        bool distance;
        bool joined;
        bool rewrites;
    };
    // The first case meets both conditions, and the other two each break one of them, so a refusal
    // can be traced to a single cause.
    const Case cases[] = {
        {"known distance to P", true, false, true},
        {"no distance to P", false, false, false},
        {"O and Q already joined", true, true, false},
    };
    for (const Case& c : cases) {
        graph g;
        gpoint* p = g.add(new gpoint(s_point(-2, 1)));
        gpoint* q = g.add(new gpoint(s_point(0, 4)));
        gline* bisector = g.add(new gline());
        g.add(new gperpendicular_bisector(p, q, bisector));
        gobject* o = g.add(new gpoint(s_point(0.5, 1.5)));
        // From O = (0.5, 1.5) the offsets are (2.5, 0.5) to P and (0.5, 2.5) to Q. Both lengths
        // are sqrt(6.5), about 2.55, so the figure agrees with the rule's result.
        const SymScalar d(std::wstring(L"d"), SCReal(std::hypot(2.5, 0.5)));
        if (c.distance)
            g.add(new SymDistance(o, p, d, true));
        if (c.joined)
            g.add(new gincidence(o, g.add(new gline())));
        edge* on_bisector = g.add(new gincidence(o, bisector));
        // With this distance in place, the rewrite would join O and Q a second time, so the rule
        // has to refuse.
        if (c.joined)
            g.add(new SymDistance(o, q, d, true));
        g.reset();
        const std::vector<mark> before = marks(g);
        perpendicular_bisector_distance_rule rule;
        ASSERT_EQ(rule.try_replace(g, *on_bisector), c.rewrites) << c.what;
        if (!c.rewrites) {
            // A refusal must leave states, counters and placements as they were, whichever
            // condition failed.
            EXPECT_TRUE(marks(g) == before) << c.what;
            continue;
        }
        // The incidence with the bisector is used up by the rewrite; the distance from O to Q now
        // stands for it.
        EXPECT_TRUE(on_bisector->is_processed());
        const auto& distance = dynamic_cast<const SymDistance&>(*rule.replacement());
        EXPECT_TRUE(distance.joins(o, q));
        // The new distance carries the symbol d of the known one, so the two lengths stay equal
        // when d changes.
        EXPECT_TRUE(distance.Value().Contains(d));
    }
}
