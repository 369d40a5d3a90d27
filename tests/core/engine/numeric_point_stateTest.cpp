/*
 * Checks a geometric state made of a kind number and several values. Small helpers build point and
 * line states; the tests compare them, overwrite them through the setters and move them by
 * transforms. The kind decides how values are compared and moved, and a state whose kind was never
 * set does not even equal itself.
 */
#include "engine/numeric_point_state.h"

#include <gtest/gtest.h>

#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/transform.h"

namespace {

numeric_point_state Point(double x, double y)
{
    numeric_point_state s;
    s.set_point(s_point(x, y));
    return s;
}

numeric_point_state Line(double a, double b, double c)
{
    numeric_point_state s;
    s.set_line(s_line(a, b, c));
    return s;
}

} // namespace

TEST(numeric_point_state, EqualsComparesTheValuesOfItsKind)
{
    struct Case
    {
        numeric_point_state a, b;
        bool equal;
    };
    numeric_point_state blank;
    numeric_point_state vector;
    vector.set_vector(s_vector(1.0, 2.0));
    // Overwriting value1 leaves the point kind in place, so this state differs from itself because
    // of the infinite value, not a missing kind.
    numeric_point_state infinite = Point(1.0, 2.0);
    infinite.value1 = SCReal(SCReal::kPlusInfinity);
    const Case cases[] = {
        {Point(1.0, 2.0), Point(1.0 + 5e-9, 2.0), true},
        {Point(1.0, 2.0), Point(1.0 + 2e-8, 2.0), false},
        {Line(0.0, 1.0, 3.0), Line(0.0, 1.0, 4.0), false},
        {Line(0.0, 1.0, 3.0), Line(0.0, 1.0, 3.0), true},
        {blank, blank, false},
        {Point(1.0, 2.0), vector, false},
        {infinite, infinite, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.equals(c.b), c.equal) << c.a.kind << " " << c.a.value1.x << " / " << c.b.value1.x;
}

TEST(numeric_point_state, SettersWriteKindAndValues)
{
    numeric_point_state s;
    // A leftover that set_vector must clear, so that it does not survive the change of kind.
    s.value3 = SCReal(7.0);
    s.set_vector(s_vector(3.0, 4.0));
    EXPECT_EQ(s.kind, 14);
    EXPECT_TRUE(s.value3 == SCReal(0));

    s.set_circle(s_circle(1.0, 2.0, 3.0));
    s.set_center(s_point(5.0, 6.0));
    EXPECT_EQ(s.kind, 5);
    EXPECT_DOUBLE_EQ(s.value1.x, 5.0);
    EXPECT_DOUBLE_EQ(s.value3.x, 3.0);

    numeric_point_state copy;
    // Checked on its own below, since equality of two circles need not show that value4 was
    // copied.
    s.value4 = SCReal(9.0);
    copy.assign(s);
    copy.assign(copy);
    EXPECT_TRUE(copy.equals(s));
    EXPECT_DOUBLE_EQ(copy.value4.x, 9.0);
}

TEST(numeric_point_state, ApplyTransformByKind)
{
    // Scaling by 3 about (1, 0) sends x to 1 + 3(x - 1) and y to 3y: centre (2, 0) goes to (4, 0),
    // radius 2 to 6, point (2, 1) to (4, 3).
    const transform dilation = transform::DilationAbout(SCReal(3.0), s_point(1.0, 0.0));

    numeric_point_state circle;
    circle.set_circle(s_circle(2.0, 0.0, 2.0));
    circle.apply_transform(dilation);
    EXPECT_TRUE(circle.equals([] {
        numeric_point_state s;
        s.set_circle(s_circle(4.0, 0.0, 6.0));
        return s;
    }()));

    numeric_point_state point = Point(2.0, 1.0);
    point.apply_transform(dilation);
    EXPECT_TRUE(point.equals(Point(4.0, 3.0)));

    // Vectors take the linear part only: no translation.
    numeric_point_state vector;
    vector.set_vector(s_vector(1.0, 1.0));
    vector.apply_transform(transform::Translation(s_vector(5.0, 5.0)));
    EXPECT_DOUBLE_EQ(vector.value1.x, 1.0);
    EXPECT_EQ(vector.kind, 14);

    // The line x = 2 moved by (1, 0) is x = 3.
    numeric_point_state line = Line(1.0, 0.0, -2.0);
    line.apply_transform(transform::Translation(s_vector(1.0, 0.0)));
    EXPECT_TRUE(line.equals(Line(1.0, 0.0, -3.0)));

    numeric_point_state blank;
    blank.apply_transform(dilation);
    EXPECT_EQ(blank.kind, 0);
}
