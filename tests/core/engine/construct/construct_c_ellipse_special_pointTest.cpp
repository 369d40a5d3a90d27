/*
 * Checks that a point tied to an ellipse goes to its centre or to one of the four axis ends.
 * refresh turns the drawn position into a kind and a side, and the run then moves the point to the
 * matching place. With the centre flag set, the drawn position has no influence on the
 * destination.
 */
#include "engine/construct/construct_c_ellipse_special_point.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gon_curve.h"

#include "ConstructTestSupport.h"

TEST(construct_c_ellipse_special_point, FollowsTheAxisEndItPointsTo)
{
    // Centre (1, 1), first semi-axis end (3, 1), second (1, 2).
    const s_ellipse current(s_point(1, 1), s_point(3, 1), s_point(1, 2), s_ellipse::kEllipse);
    struct Case
    {
        const char* name;
        bool centre;
        double x, y; // where the point is drawn
        int kind, side;
        double ex, ey; // where it goes
    };
    // The drawn (-1, 1.5) is offset by (-2, 0.5) from the centre, mostly against the first axis:
    // kind 1, side -1, ending at (-1, 1).
    for (const Case& c :
         {Case{"centre", true, 5, 5, 0, 1, 1, 1}, Case{"first end", false, 2.5, 1.2, 1, 1, 3, 1},
          Case{"opposite first end", false, -1, 1.5, 1, -1, -1, 1},
          Case{"second end", false, 1.1, 3, 2, 1, 1, 2},
          Case{"opposite second end", false, 1, 0, 2, -1, 1, 0},
          // d1 = d2 = 0: the second axis, the far side.
          Case{"at the centre", false, 1, 1, 2, -1, 1, 0}}) {
        SCOPED_TRACE(c.name);
        TestFigure f;
        gellipse* conic = f.Keep(new gellipse(current));
        gpoint* point = f.Point(c.x, c.y);
        construct_c_ellipse_special_point k(
            point, f.Keep(new gon_curve(point, conic, gon_curve::kDefaultMode)), c.centre);
        // Kind and side are read before the run, while the point is still where it was drawn.
        k.refresh();
        EXPECT_EQ(k.special_kind(), c.kind);
        EXPECT_EQ(k.side(), c.side);
        RunOnce(k);
        EXPECT_TRUE(NearPoint(point->as_point(), c.ex, c.ey));
    }
}
