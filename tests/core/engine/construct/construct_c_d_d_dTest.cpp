/*
 * Checks the construction of a circle from three conditions: touching lines or circles, passing
 * through points, or keeping distances. The drawn circle decides which of several solutions is
 * taken, through the side it has to each object, and refresh reads these sides again after a
 * redraw. Unsolvable input must leave the target invalid with its drawn centre untouched. The last
 * test calls the side rule for collinear centres directly, without a figure.
 */
#include "engine/construct/construct_c_d_d_d.h"

#include "ConstructTestSupport.h"

#include <cmath>

namespace {

const double kRoot2 = std::sqrt(2.0);

} // namespace

TEST(construct_c_d_d_d, CirclesTouchingThreeLinesFollowTheDrawnSides)
{
    struct Case
    {
        double drawnX, drawnY;
        double r; // centre (r, r)
    };
    // y = 0, x = 0 and x + y = 4: the incircle, and the excircle beyond the third.
    const Case cases[] = {{1, 1, 4 - 2 * kRoot2}, {5, 5, 4 + 2 * kRoot2}};
    // A centre (r, r) is |2r - 4| / sqrt(2) from the third line. Setting this equal to r gives r =
    // 4 - 2 * sqrt(2), about 1.17, on the origin's side and r = 4 + 2 * sqrt(2), about 6.83,
    // beyond it.
    for (const Case& k : cases) {
        TestFigure f;
        gcircle* target = f.Circle(k.drawnX, k.drawnY, 1);
        // Dividing x + y - 4 = 0 by sqrt(2) gives the line a unit normal, so inserting a point
        // yields its signed distance.
        gline* third = f.Line(1 / kRoot2, 1 / kRoot2, -4 / kRoot2);
        construct_c_d_d_d c(target, f.Tangency(f.Line(0, 1, 0), target), f.Tangency(f.Line(1, 0, 0), target),
                            f.Tangency(third, target));
        RunOnce(c);
        EXPECT_TRUE(NearCircle(*target, k.r, k.r, k.r));
        EXPECT_EQ(c.configuration(), 1);
    }
}

TEST(construct_c_d_d_d, CircleThroughThreePointsAndDegenerateInputs)
{
    TestFigure f;
    gcircle* target = f.Circle(3, -3, 1);
    // The points form a right angle at (0, 0), so the centre is the midpoint (1, 1) of the other
    // two, although the circle is drawn at (3, -3).
    construct_c_d_d_d through(target, f.Incidence(f.Point(0, 0), target), f.Incidence(f.Point(2, 0), target),
                              f.Incidence(f.Point(0, 2), target));
    RunOnce(through);
    EXPECT_TRUE(NearCircle(*target, 1, 1, kRoot2));
    EXPECT_EQ(through.three_round_marker(), -1);

    // Two parallels and a third line, the circle drawn beyond both parallels:
    // singular, nothing stored. (Drawn between them, the circle touching all
    // three exists and is found.)
    gcircle* none = f.Circle(1, 5, 1);
    // Above both y = 0 and y = 3, the centre would need y = r and y - 3 = r at once.
    construct_c_d_d_d parallels(none, f.Tangency(f.Line(0, 1, 0), none), f.Tangency(f.Line(0, 1, -3), none),
                                f.Tangency(f.Line(1, 0, 0), none));
    EXPECT_FALSE(parallels.solution_exists());
    RunOnce(parallels);
    EXPECT_FALSE(none->is_valid());
    // The failed run clears the value flag as well as the valid flag, yet the centre remains at
    // the drawn (1, 5).
    EXPECT_FALSE(none->has_value());
    EXPECT_TRUE(NearPoint(none->as_point(), 1, 5));
    EXPECT_FALSE(parallels.is_valid());

    // A distance that is not finite.
    gcircle* far = f.Circle(1, 1, 1);
    construct_c_d_d_d infinite(far, f.Distance(f.Point(0, 0), far, 1), f.Distance(f.Point(4, 0), far, 1),
                               f.Keep(new gdistance(f.Point(0, 4), far, PlusInfinity())));
    // The lambda supplies a scratch circle, so the return code can be checked apart from the run;
    // the infinite distance gives 2.
    EXPECT_EQ(
        [&] {
            s_circle out;
            return infinite.solve(out);
        }(),
        2);
    RunOnce(infinite);
    EXPECT_FALSE(far->is_valid());
}

TEST(construct_c_d_d_d, ThreeCirclesStayOnTheRecordedBranch)
{
    TestFigure f;
    gcircle* a = f.Circle(0, 0, 1);
    gcircle* b = f.Circle(10, 0, 1);
    gcircle* c = f.Circle(5, 8, 1);
    gcircle* target = f.Circle(5, 3, 1);
    construct_c_d_d_d touching(target, f.Tangency(a, target), f.Tangency(b, target), f.Tangency(c, target));
    touching.refresh();
    EXPECT_FALSE(touching.changed());
    RunOnce(touching);
    ASSERT_TRUE(target->is_valid());
    const s_circle found = target->as_circle();
    // The target was drawn outside all three circles, so it must touch them from outside: the
    // centres are 1 + r apart. Touching from inside would give the difference of the radii
    // instead.
    for (const gcircle* g : {a, b, c})
        EXPECT_TRUE(NearValue(s_vector::Distance(found.centre, g->as_point()), 1 + found.radius.x));

    // The target redrawn inside the first circle: its side changes.
    target->set_circle(s_circle(0.2, 0, 0.5));
    // The new circle reaches at most 0.2 + 0.5 = 0.7 from the centre of a, whose radius is 1, so
    // it lies wholly inside.
    touching.refresh();
    EXPECT_TRUE(touching.changed());
    EXPECT_EQ(touching.side(0), 1);
}

TEST(construct_c_d_d_d, CollinearCentresTakeTheSideOfTheirLine)
{
    struct Case
    {
        s_point a, b, c, t;
        int expected;
    };
    // The sign is that of the cross product of the line's direction with the vector from A to t.
    // For A -> C = (0, 2) and t = (1, 1) it is 0 * 1 - 2 * 1 = -2, hence -1.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {2, 0}, {1, 1}, 1},
        {{0, 0}, {1, 0}, {2, 0}, {1, -1}, -1},
        {{0, 0}, {0, 0}, {0, 2}, {1, 1}, -1}, // A = B: the side of A -> C
        {{0, 0}, {0, 0}, {0, 2}, {-1, 1}, 1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(configuration_three_round(k.a, 0, k.b, 0, k.c, 0, k.t), k.expected);
}
