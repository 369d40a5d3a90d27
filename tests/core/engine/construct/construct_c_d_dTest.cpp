/*
 * Checks the constructions that place a point or a circle from two conditions, with an optional
 * third edge or a given radius. Each case draws a target, ties it to fixed objects by edges, runs
 * the construction and compares the target with hand-computed values. When two solutions exist,
 * the drawn position picks one, so the starting coordinates matter as much as the edges.
 */
#include "engine/construct/construct_c_d_d.h"

#include "ConstructTestSupport.h"

#include <cmath>

TEST(construct_c_d_d, PointsAtDistancesFromTwoObjects)
{
    struct Case
    {
        const char* what;
        double ax, ay, da; // first object: a point, or the line y = ay when da < 0
        double bx, by, db;
        double drawnX, drawnY;
        bool valid;
        double x, y;
    };
    // Distances 3 and 4 from centres 5 apart give x = (9 - 16 + 25) / 10 = 1.8 and y = sqrt(9 -
    // 3.24) = 2.4, signed like the drawn y. With one centre and equal distances the whole circle
    // fits, and the expected point lies towards the drawn one: from (1, 1), 2 upwards, to (1, 3).
    const Case cases[] = {
        {"below", 0, 0, 3, 5, 0, 4, 2, -1, true, 1.8, -2.4},
        {"above", 0, 0, 3, 5, 0, 4, 2, 1, true, 1.8, 2.4},
        {"touching", 0, 0, 2, 5, 0, 3, 2, 7, true, 2, 0},
        {"one centre", 1, 1, 2, 1, 1, 2, 1, 5, true, 1, 3},
        {"one centre, two distances", 1, 1, 2, 1, 1, 3, 1, 5, false, 0, 0},
        {"apart", 0, 0, 1, 9, 0, 1, 4, 1, false, 0, 0},
        {"line, right", 0, 3, -1, 0, 0, 5, 3, 1, true, 4, 3},
        {"line, left", 0, 3, -1, 0, 0, 5, -3, 1, true, -4, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestFigure f;
        gpoint* target = f.Point(k.drawnX, k.drawnY);
        // The line is 0 * x + 1 * y - ay = 0, so ay = 3 gives y = 3.
        edge* a = k.da < 0 ? f.Incidence(target, f.Line(0, 1, -k.ay))
                           : f.Distance(target, f.Point(k.ax, k.ay), k.da);
        edge* b = f.Distance(target, f.Point(k.bx, k.by), k.db);
        construct_c_d_d c(target, a, b, nullptr);
        // Asked before the run, so the answer has to come from the inputs alone; the target's
        // valid flag must agree with it afterwards.
        EXPECT_EQ(c.solution_exists(), k.valid);
        RunOnce(c);
        EXPECT_EQ(target->is_valid(), k.valid);
        // The zeros in the unsolvable rows are fillers and are not compared.
        if (k.valid) {
            EXPECT_TRUE(NearPoint(target->as_point(), k.x, k.y));
        }
    }
}

TEST(construct_c_d_d, LinesAndAThirdEdge)
{
    TestFigure f;
    // Distances 1 and 2 from x = 0 and y = 0, drawn in the first quadrant.
    gpoint* p = f.Point(3, 3);
    // The four points (+-1, +-2) meet both distances; the drawn (3, 3) selects the positive signs.
    construct_c_d_d lines(p, f.Distance(p, f.Line(1, 0, 0), 1), f.Distance(p, f.Line(0, 1, 0), 2), nullptr);
    RunOnce(lines);
    EXPECT_TRUE(NearPoint(p->as_point(), 1, 2));

    gpoint* q = f.Point(3, 3);
    // The lines y = 0 and y = 5 are parallel: distance 1 allows y = +-1 from one and y = 4 or 6
    // from the other, so no point fits both.
    construct_c_d_d mismatched(q, f.Distance(q, f.Line(0, 1, 0), 1), f.Distance(q, f.Line(0, 1, -5), 1),
                               nullptr);
    RunOnce(mismatched);
    EXPECT_FALSE(q->is_valid());

    // The third edge's far end lies below A -> B: the point goes above.
    gpoint* r = f.Point(2, -1);
    // The drawn (2, -1) alone would lead to (1.8, -2.4). The third edge only steers the side: its
    // own distance 1 is not met by the result, which is about 7.4 away from (2, -5).
    construct_c_d_d third(r, f.Distance(r, f.Point(0, 0), 3), f.Distance(r, f.Point(5, 0), 4),
                          f.Distance(r, f.Point(2, -5), 1));
    RunOnce(third);
    EXPECT_TRUE(NearPoint(r->as_point(), 1.8, 2.4));

    // A redrawn point on the other side changes the branch at refresh.
    construct_c_d_d drawn(r, f.Distance(r, f.Point(0, 0), 3), f.Distance(r, f.Point(5, 0), 4), nullptr);
    // r still sits at (1.8, 2.4) from the run above, so this refresh sees no change of side.
    drawn.refresh();
    EXPECT_FALSE(drawn.changed());
    r->set_point(s_point(2, -1));
    drawn.refresh();
    EXPECT_TRUE(drawn.changed());
}

TEST(construct_c_d_d, FreeAndGivenRadius)
{
    struct Case
    {
        double drawnRadius;
        double radius, y;
    };
    // The centre stays on x = 5, midway between the points, so the radius cannot be below 5: a
    // drawn 2 is raised to 5 with y = 0, while 7 is kept and gives y = sqrt(49 - 25).
    const Case cases[] = {{2, 5, 0}, {7, 7, std::sqrt(24.0)}};
    for (const Case& k : cases) {
        TestFigure f;
        gcircle* target = f.Circle(5, 1, k.drawnRadius);
        construct_c_d_d_free_radius c(target, f.Incidence(f.Point(0, 0), target),
                                      f.Incidence(f.Point(10, 0), target));
        // The remembered radius is checked before the run, because the run may store a different
        // one in the target.
        c.refresh();
        EXPECT_TRUE(NearValue(c.remembered_radius(), k.drawnRadius));
        RunOnce(c);
        EXPECT_TRUE(NearCircle(*target, 5, k.y, k.radius));
    }

    TestFigure f;
    gcircle* target = f.Circle(5, 1, 1);
    edge* radius = f.Keep(new gradius(target, 3));
    construct_c_d_d_radius given(target, f.Incidence(f.Point(0, 0), target),
                                 f.Incidence(f.Point(6, 0), target), radius);
    RunOnce(given);
    EXPECT_TRUE(NearCircle(*target, 3, 0, 3));
    // An infinite radius makes the run fail; the circle turns invalid but keeps the radius 3 of
    // the run before.
    radius->set_value(PlusInfinity());
    RunOnce(given);
    EXPECT_FALSE(target->is_valid());
    EXPECT_TRUE(NearValue(target->radius_value(), 3));
}
