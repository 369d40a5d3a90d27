/*
 * Checks edges of the constraint graph one kind at a time: when a value is usable, what is
 * measured from the endpoints, how much weight an edge carries and what a clone keeps. Most tests
 * build endpoints from the shared test kinds and ask an edge directly, without solving anything.
 * An engine appears where the answer depends on other edges, because incidences have to be in the
 * graph before a distance can see them. The two local vertex classes supply just enough geometry
 * for radius, distance and animation edges to work on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graph/GraphTestKinds.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gcoordinates.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gon_curve.h"
#include "engine/graph/gradius.h"

using namespace graph_test;

namespace {

// A circle kind without parts: derived category 12, radius from a member.
class plain_circle : public vertex
{
public:
    explicit plain_circle(const s_circle& c) : circle(c) {}
    int type_code() const override { return 4; }
    int solver_category() const override { return 12; }
    s_circle as_circle() const override { return circle; }
    SCReal radius_value() const override { return circle.radius; }
    s_circle circle;
};

// A curve whose nearest point to p is p with parameter p.x.
class line_curve : public vertex
{
public:
    s_point nearest_point(const s_point& p, SCReal& parameter) const override
    {
        // The parameter goes back through the reference, so a point at x = 0.25 gets parameter
        // 0.25; the animation test relies on that.
        parameter = p.x;
        return p;
    }
};

// Takes degrees and returns radians, so degrees(180) is pi. Angle values and tolerances below are
// all passed through it.
double degrees(double d)
{
    return d * SCReal::kPi / 180;
}

} // namespace

// Between circles or points a negative distance is not usable; between a
// point and a line the sign is the side. A negative radius is not usable.
TEST(constraint_kinds, NegativeValuesAreUsableOnlyWhereTheSignMeansASide)
{
    gobject_ptr c1(new plain_circle(s_circle())), c2(new plain_circle(s_circle()));
    gobject_ptr p(new test_point()), q(new test_point());
    gobject_ptr l(new test_line(s_line(0, 1, 0)));
    const struct
    {
        // Plain pointers are enough here because the gobject_ptr variables above outlive the
        // table.
        gobject* a;
        gobject* b;
        bool valid;
    } cases[] = {{c1.Get(), c2.Get(), false}, {p.Get(), q.Get(), false}, {p.Get(), l.Get(), true}};
    for (const auto& c : cases) {
        gdistance d(c.a, c.b, SCReal(-1));
        EXPECT_EQ(d.is_valid(), c.valid);
        // An unusable value is still kept as given, and set_value judges validity anew, so the
        // same edge recovers once it gets 2.
        EXPECT_EQ(d.edge_value().x, -1);
        d.set_value(SCReal(2));
        EXPECT_TRUE(d.is_valid());
    }
    gradius r(c1.Get(), SCReal(-0.5));
    EXPECT_FALSE(r.is_valid());
    EXPECT_EQ(r.numeric_value().x, -0.5);
    r.set_value(SCReal(1));
    EXPECT_TRUE(r.is_valid());
    // A radius edge has one endpoint, yet this call with a null second endpoint yields no clone.
    EXPECT_EQ(r.clone_onto(c2.Get(), nullptr), nullptr);
}

TEST(constraint_kinds, DistanceBetweenLinesWeighsTwoUnlessTheyMeet)
{
    constraint_engine engine;
    auto* l1 = new test_line(s_line(0, 1, 0));
    auto* l2 = new test_line(s_line(0, 1, -3));
    auto* p = new test_point();
    for (gobject* o : {static_cast<gobject*>(l1), static_cast<gobject*>(l2), static_cast<gobject*>(p)})
        ASSERT_TRUE(engine.add_gobject(o));
    // The lines are y = 0 and y = 3, so the measured distance is 3. The edge stays outside the
    // engine and is held by its own pointer, which lets check() be asked before and after the
    // graph changes.
    gobject_ptr between(new gdistance(l1, l2, SCReal(3)));
    EXPECT_EQ(between->weight(), 2);
    EXPECT_TRUE(between->check());
    EXPECT_NEAR(static_cast<gdistance&>(*between).current_measure().x, 3, 1e-12);
    EXPECT_EQ(gdistance(p, l1, SCReal(1)).weight(), 1);

    // Putting p on both lines makes them meet in the graph, although their stored equations stay
    // parallel. From then on check() fails and the engine refuses the distance.
    ASSERT_TRUE(engine.add_gobject(new gincidence(p, l1)));
    ASSERT_TRUE(engine.add_gobject(new gincidence(p, l2)));
    EXPECT_FALSE(between->check());
    EXPECT_FALSE(engine.add_gobject(between.Get()));
}

TEST(constraint_kinds, DistanceMeasureAndSatisfaction)
{
    gobject_ptr p(new test_point(s_point(0, 0))), q(new test_point(s_point(3, 4)));
    gobject_ptr l(new test_line(s_line(0, 1, -2)));
    gdistance pq(p.Get(), q.Get(), SCReal(5));
    EXPECT_TRUE(pq.is_satisfied(SCReal(1e-9)));
    EXPECT_TRUE(pq.fixes_scale());
    // A distance as small as 1e-9 counts as zero and gives the figure no scale, unlike the 5
    // above.
    EXPECT_FALSE(gdistance(p.Get(), q.Get(), SCReal(1e-9)).fixes_scale());
    // The line y = 2 is passed first and the point (3, 4) second; the measure is still 4 - 2 = 2,
    // so a line may come before a point.
    EXPECT_NEAR(gdistance(l.Get(), q.Get(), SCReal(0)).current_measure().x, 2, 1e-12);
    EXPECT_FALSE(gincidence(p.Get(), q.Get()).is_satisfied(SCReal(1e-6)));
    EXPECT_TRUE(gincidence(p.Get(), p.Get()).is_satisfied(SCReal(1e-6)));
}

// 350 degrees measured against 10 differs by 340, i.e. -20: the angle holds
// only for a tolerance above 20 degrees.
TEST(constraint_kinds, AngleDifferenceWrapsAroundTheTurn)
{
    gobject_ptr first(new test_line(s_line(0, 1, 0)));
    // The coefficients are the normal of the line, so turning the normal by -10 degrees gives a
    // line that rises at +10 degrees.
    auto* turned = new test_line(s_line(std::sin(degrees(-10)), std::cos(degrees(-10)), 0));
    gobject_ptr second(turned);
    gangle angle(first.Get(), second.Get(), SCReal(degrees(10)), 1, -1);
    EXPECT_NEAR(angle.current_measure().x, degrees(10), 1e-9);
    // The second line turns to -10 degrees: the kept orientation measures 350.
    turned->line = s_line(std::sin(degrees(10)), std::cos(degrees(10)), 0);
    EXPECT_NEAR(angle.current_measure().x, degrees(350), 1e-9);
    EXPECT_FALSE(angle.is_satisfied(SCReal(degrees(19.9))));
    EXPECT_TRUE(angle.is_satisfied(SCReal(degrees(20.1))));

    // An infinite angle is neither usable nor mistaken for zero.
    angle.set_value(SCReal(SCReal::kPlusInfinity));
    EXPECT_FALSE(angle.is_valid());
    EXPECT_FALSE(angle.is_zero_angle());
}

TEST(constraint_kinds, DirectionSlopeOfAVerticalLineIsInfinite)
{
    // The quotient -a/b would be -1e9 here. A b this close to zero is treated as vertical instead,
    // and the result is marked by its kind, so callers must look at kind before using x.
    const SCReal vertical = gdirection::slope_of(s_line(1, 1e-9, 0));
    EXPECT_EQ(vertical.kind, SCReal::kPlusInfinity);
    EXPECT_NEAR(gdirection::slope_of(s_line(-1, 1, 0)).x, 1, 1e-12);

    gobject_ptr l(new test_line(s_line(0, 1, 0)));
    gdirection along(l.Get(), s_vector(1, 0), false);
    EXPECT_TRUE(along.is_satisfied(SCReal(1e-9)));
    // The last argument flips the stored vector to (-1, 0). The line still runs along (1, 0), so
    // being parallel is not enough: the sense has to agree too.
    gdirection reversed(l.Get(), s_vector(1, 0), true);
    EXPECT_EQ(reversed.as_vector(), s_vector(-1, 0));
    EXPECT_FALSE(reversed.is_satisfied(SCReal(1e-9)));
}

// set_range answers whether it stored the range.
TEST(constraint_kinds, AnimationRangeIsStoredOrRefused)
{
    gobject_ptr p(new test_point(s_point(0.25, 0))), curve(new line_curve());
    ganimation animation(p.Get(), curve.Get(), SCReal(0), SCReal(0), SCReal(1));
    EXPECT_EQ(animation.mode(), gon_curve::kDefaultMode);
    EXPECT_EQ(animation.parameter().x, 0.25);

    // Refused texts are those without a number, with trailing characters, empty, too large for a
    // double, or of too great a magnitude, where 1000000 is already too much.
    const struct
    {
        const wchar_t* start;
        const wchar_t* end;
        bool stored;
    } cases[] = {
        {L"-2", L"3.5", true}, {L"1e7", L"2", false}, {L"2", L"-1000000", false}, {L"abc", L"2", false},
        {L"1", L"", false},    {L"1x", L"2", false},  {L"1e400", L"2", false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh range of 0 to 1, so a refusal shows that neither end was
        // changed, even when the other text was good.
        ganimation a(p.Get(), curve.Get(), SCReal(0), SCReal(0), SCReal(1));
        EXPECT_EQ(a.set_range(c.start, c.end), c.stored) << c.start << " " << c.end;
        EXPECT_EQ(a.start().x, c.stored ? -2 : 0);
        EXPECT_EQ(a.end().x, c.stored ? 3.5 : 1);
    }
    EXPECT_EQ(animation.start_text(6), L"0");

    std::unique_ptr<edge> clone(animation.clone_onto(p.Get(), curve.Get()));
    auto& copy = static_cast<ganimation&>(*clone);
    EXPECT_EQ(copy.type_code(), 74);
    EXPECT_EQ(copy.end().x, 1);
}

TEST(constraint_kinds, CoordinatesHoldAtExactlyTheTolerance)
{
    gobject_ptr p(new test_point(s_point(1, 2)));
    // Both coordinates are off by 0.5, while the straight distance is about 0.71. Passing at 0.5
    // shows that each coordinate is compared separately and that the limit itself is accepted.
    gcoordinates at(p.Get(), s_vector(1.5, 2.5));
    EXPECT_TRUE(at.is_satisfied(SCReal(0.5)));
    EXPECT_FALSE(at.is_satisfied(SCReal(0.49)));
    EXPECT_EQ(at.weight(), 2);

    gobject_ptr l(new test_line(s_line(0, 2, -4)));
    // All three equations describe y = 2. A positive multiple such as (0, 3, -6) matches (0, 2,
    // -4), but one with opposite signs does not, so orientation is part of the equation.
    EXPECT_TRUE(gline_equation(l.Get(), s_line(0, -1, 2)).is_satisfied(SCReal(1e-9)) == false);
    EXPECT_TRUE(gline_equation(l.Get(), s_line(0, 3, -6)).is_satisfied(SCReal(1e-9)));
    EXPECT_EQ(gcircle_equation(p.Get(), s_circle()).weight(), 3);
}

TEST(constraint_kinds, ClonesKeepKindAndData)
{
    gobject_ptr a(new test_point()), b(new test_point());
    // The clone is made from a temporary edge and outlives it. The endpoints are swapped to show
    // that they come from the arguments, not from the source.
    std::unique_ptr<edge> tangency(gellipse_tangency(a.Get(), b.Get()).clone_onto(b.Get(), a.Get()));
    EXPECT_EQ(tangency->type_code(), 40);
    EXPECT_EQ(tangency->first(), b.Get());
    std::unique_ptr<edge> distance(gdistance(a.Get(), b.Get(), SCReal(4)).clone_onto(a.Get(), b.Get()));
    EXPECT_EQ(distance->edge_value().x, 4);
    EXPECT_EQ(gimage(a.Get(), b.Get(), true, 2).clone_onto(a.Get(), b.Get()), nullptr);
    EXPECT_EQ(gconcentric(a.Get(), b.Get()).weight(), 2);
    EXPECT_EQ(gdependency(a.Get(), b.Get()).weight(), 2);
}
