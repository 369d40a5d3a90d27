/*
 * Checks constructions that move a point or circle until it meets a given distance, incidence,
 * radius, centre or equation. A test draws a figure, makes a construction from the target and its
 * edges, runs it once and looks at where the target ended up. Where two solutions exist, the drawn
 * position decides between them, so refresh has to read the figure before the run moves it. Input
 * that gives no usable result leaves the target marked invalid. The figure is declared before the
 * constructions, so the objects outlive them.
 */
#include "engine/construct/construct_c_d.h"
#include "engine/construct/construct_c_concentric.h"
#include "engine/graph/gcoordinates.h"
#include "engine/graph/gline_equation.h"

#include "ConstructTestSupport.h"

TEST(construct_c_d, PointSlidesOntoTheLocus)
{
    struct Case
    {
        const char* what;
        bool line; // the line y = 0, else the point (0, 0)
        double distance;
        double drawnX, drawnY;
        double x, y;
    };
    // In the first case (3, 4) is 5 from the origin and is scaled by 2 / 5 to (1.2, 1.6). For the
    // line y = 0 the point drops straight onto y = 1 or y = -1, whichever is on its own side.
    const Case cases[] = {
        {"circle", false, 2, 3, 4, 1.2, 1.6},
        // A point on the centre goes to the place at angle 0, at the distance.
        {"at the centre", false, 2, 0, 0, 2, 0},
        {"above the line", true, 1, 5, 7, 5, 1},
        {"below the line", true, 1, 5, -7, 5, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestFigure f;
        gpoint* target = f.Point(k.drawnX, k.drawnY);
        // The cast gives both branches a common type; gline* and gpoint* alone would not combine
        // in a conditional expression.
        gobject* given = k.line ? static_cast<gobject*>(f.Line(0, 1, 0)) : f.Point(0, 0);
        construct_c_d c(target, f.Distance(target, given, k.distance));
        RunOnce(c);
        EXPECT_TRUE(NearPoint(target->as_point(), k.x, k.y));
        // One distance fixes the point to a curve, along which it can still slide.
        EXPECT_EQ(c.free_parameter_count(), 1);
    }

    // The line turns a quarter about the origin between runs: the point
    // turns with it, then drops onto the parallel.
    TestFigure f;
    gline* line = f.Line(0, 1, 0);
    gpoint* target = f.Point(5, 7);
    construct_c_d c(target, f.Distance(target, line, 1));
    RunOnce(c);
    // The normal goes from (0, 1) to (-1, 0), a quarter turn. The first run left the point at (5,
    // 1), which turns to (-1, 5) and is then already at distance 1. A plain drop without the turn
    // would have kept y = 1.
    line->set_geometry(s_line(-1, 0, 0));
    RunOnce(c);
    EXPECT_TRUE(NearPoint(target->as_point(), -1, 5));

    // An infinite distance invalidates.
    gpoint* lost = f.Point(1, 1);
    construct_c_d infinite(lost, f.Keep(new gdistance(lost, f.Point(0, 0), PlusInfinity())));
    RunOnce(infinite);
    EXPECT_FALSE(lost->is_valid());
}

TEST(construct_c_d, ConcentricCircles)
{
    struct Case
    {
        const char* what;
        double drawnRadius;
        bool line;       // at a distance from the line y = 5, else from the point (3, 4)
        double distance; // from the outline
        bool valid;
        double radius;
    };
    // The new centre is (0, 0), which is 5 from both the point and the line. The drawn circle
    // about (2, 2) tells the side: with radius 1 the point (3, 4) is outside, giving 5 - 1 = 4;
    // with radius 6 it is inside, giving 5 + 1 = 6. Distance 7 from outside gives 5 - 7 = -2,
    // which no circle can have.
    const Case cases[] = {
        {"point outside", 1, false, 1, true, 4},
        {"point inside", 6, false, 1, true, 6},
        {"line", 1, true, 0, true, 5},
        {"negative radius", 1, false, 7, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestFigure f;
        gcircle* target = f.Circle(2, 2, k.drawnRadius);
        gobject* other = k.line ? static_cast<gobject*>(f.Line(0, 1, -5)) : f.Point(3, 4);
        construct_c_concentric_d c(target, f.Keep(new gconcentric(f.BasicCircle(0, 0, 1), target)),
                                   f.Distance(other, target, k.distance));
        // Refresh notes the side while the circle is still as drawn; the run then moves its centre
        // and changes its radius.
        c.refresh();
        RunOnce(c);
        EXPECT_EQ(target->is_valid(), k.valid);
        if (k.valid) {
            EXPECT_TRUE(NearCircle(*target, 0, 0, k.radius));
        }
    }

    // A gcircle from its own points, whatever radius it was drawn with.
    TestFigure f;
    gpoint* centre = f.Point(1, 1);
    gpoint* through = f.Point(4, 5);
    gcircle* circle = f.Keep(new gcircle(centre, through));
    // Draws the circle wrongly on purpose. The result must come from the points alone: (1, 1) to
    // (4, 5) is 5.
    circle->set_circle(s_circle(0, 0, 9));
    construct_c_concentric_d own(circle, f.Keep(new gconcentric(centre, circle)),
                                 f.Incidence(through, circle));
    own.refresh();
    RunOnce(own);
    EXPECT_TRUE(NearCircle(*circle, 1, 1, 5));

    // Concentric with a point takes it as centre; with a line it is invalid.
    gbasic_circle* c1 = f.BasicCircle(7, 7, 2);
    // Only the centre is prescribed, so the circle keeps its radius of 2.
    construct_c_concentric onPoint(c1, f.Keep(new gconcentric(f.Point(3, -1), c1)));
    onPoint.refresh();
    RunOnce(onPoint);
    EXPECT_TRUE(NearCircle(*c1, 3, -1, 2));
    gbasic_circle* c2 = f.BasicCircle(7, 7, 2);
    construct_c_concentric onLine(c2, f.Keep(new gconcentric(f.Line(0, 1, 0), c2)));
    onLine.refresh();
    RunOnce(onLine);
    EXPECT_FALSE(c2->is_valid());
}

TEST(construct_c_d, RadiusCoordinatesAndEquation)
{
    TestFigure f;
    gbasic_circle* circle = f.BasicCircle(1, 2, 3);
    edge* radius = f.Keep(new gradius(circle, 4));
    construct_c_radius sized(circle, radius);
    // A circle marked invalid beforehand must become valid again through a successful run.
    circle->set_state(gobject::kValid, false);
    RunOnce(sized);
    EXPECT_TRUE(NearCircle(*circle, 1, 2, 4)); // marked valid again
    radius->set_value(PlusInfinity());
    // Calls construct without inputs_ready, so construct itself has to reject the infinite radius.
    // The circle becomes invalid but keeps its last radius, 4.
    sized.construct();
    EXPECT_FALSE(circle->is_valid());
    EXPECT_TRUE(NearValue(circle->radius_value(), 4));

    gpoint* p = f.Point(0, 0);
    construct_c_coordinates placed(p, f.Keep(new gcoordinates(p, s_vector(3, -2))));
    RunOnce(placed);
    EXPECT_TRUE(NearPoint(p->as_point(), 3, -2));
    // One indeterminate coordinate is enough to make the point invalid.
    construct_c_coordinates unplaced(p, f.Keep(new gcoordinates(p, s_vector(Indeterminate(), 1))));
    RunOnce(unplaced);
    EXPECT_FALSE(p->is_valid());

    gbasic_circle* equated = f.BasicCircle(0, 0, 1);
    construct_c_equation fromEquation(equated, f.Keep(new gcircle_equation(equated, s_circle(2, 3, 4))));
    RunOnce(fromEquation);
    EXPECT_TRUE(NearCircle(*equated, 2, 3, 4));
    construct_c_equation negative(equated, f.Keep(new gcircle_equation(equated, s_circle(2, 3, -4))));
    RunOnce(negative);
    EXPECT_FALSE(equated->is_valid());
}

TEST(construct_c_d, RefreshReportsOnlyASideThatCounts)
{
    TestFigure f;
    gline* line = f.Line(0, 1, 0);
    gpoint* atDistance = f.Point(2, 3);
    // At distance 1 the line has a parallel on each side, so crossing the line changes the
    // solution. For the incidence below the distance is 0, both parallels fall together and the
    // side does not matter.
    construct_c_d distance(atDistance, f.Distance(atDistance, line, 1));
    gpoint* onLine = f.Point(2, 3);
    construct_c_d incidence(onLine, f.Incidence(onLine, line));
    // Nothing has moved since the constructions were made, so the first refresh must report no
    // change.
    for (construct_c_d* c : {&distance, &incidence}) {
        c->refresh();
        EXPECT_FALSE(c->changed());
    }
    // Both points redrawn below the line.
    atDistance->set_point(s_point(2, -3));
    onLine->set_point(s_point(2, -3));
    distance.refresh();
    incidence.refresh();
    EXPECT_TRUE(distance.changed());
    EXPECT_FALSE(incidence.changed());
    RunOnce(distance);
    // The run follows the newly noted side: the point goes to y = -1, not back to y = 1.
    EXPECT_TRUE(NearPoint(atDistance->as_point(), 2, -1));
}
