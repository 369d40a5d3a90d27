#include <gtest/gtest.h>

#include "engine/ConstraintCheck.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gpoint.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

// Where the figure meets a constraint and the graph's own reading does not
// tell it: a point on a circle, the direction of an infinite line, a line
// equation met by a line that runs the other way.
TEST(ConstraintCheck, ReadsTheConstraintsTheFigureMeets)
{
    const gobject_ptr circle(new gbasic_circle(s_circle(s_point(1, 1), 2)));
    const gobject_ptr onCircle(new gpoint(s_point(1, -1)));
    const gobject_ptr outside(new gpoint(s_point(4, 1)));
    const gobject_ptr centre(new gpoint(s_point(1, 1)));
    // y = 1, running along +x: its record keeps the normal (0, 1).
    const gobject_ptr line(new gline(s_line(0, 1, -1)));
    const struct
    {
        const char* what;
        gobject_ptr constraint;
        bool holds;
    } cases[] = {
        {"point on the circle", new gincidence(onCircle.Get(), circle.Get()), true},
        {"circle through the point", new gincidence(circle.Get(), onCircle.Get()), true},
        {"point off the circle", new gincidence(outside.Get(), circle.Get()), false},
        {"circle's centre on it", new gincidence(circle.Get(), centre.Get()), false},
        {"line along its direction", new gdirection(line.Get(), s_vector(1, 0), false), true},
        {"line along its normal", new gdirection(line.Get(), s_vector(0, 1), false), false},
        {"line against its direction", new gdirection(line.Get(), s_vector(1, 0), true), false},
        {"equation of the line", new gline_equation(line.Get(), s_line(0, 2, -2)), true},
        {"equation of the line turned round", new gline_equation(line.Get(), s_line(0, -1, 1)), true},
        {"equation of another line", new gline_equation(line.Get(), s_line(0, 1, 1)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConstraintHolds(*c.constraint), c.holds) << c.what;
}
