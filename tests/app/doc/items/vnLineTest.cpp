/*
 * Checks how line items built on engine lines, segments, vectors and axes compare with each other,
 * find common points and place a point against their ends. Each test makes engine objects with the
 * fixture's helpers, wraps them in items and calls Resolve before it asks for coordinates. Line(a,
 * b, c) stands for a x + b y + c = 0, so Line(0, 1, -2) is y = 2.
 */
#include "doc/items/vnLine.h"

#include <numbers>

#include "FigureFixture.h"

using LineItem = FigureFixture;

TEST_F(LineItem, InfiniteLinesAreEquivalentOnlyOnTheSameLine)
{
    Resolve();
    auto line = std::make_shared<vnLineInfinite>(Line(1, -1, 0));
    auto reversed = std::make_shared<vnLineInfinite>(Line(-2, 2, 0)); // y = x, normal reversed and longer
    auto parallel = std::make_shared<vnLineInfinite>(Line(1, -1, 1));
    // x + y = 0 meets y = x at the origin, so one common point does not make two lines equivalent.
    auto crossing = std::make_shared<vnLineInfinite>(Line(1, 1, 0));
    Resolve();

    EXPECT_TRUE(line->IsEquivalent(reversed));
    EXPECT_FALSE(line->IsEquivalent(parallel));
    EXPECT_FALSE(line->IsEquivalent(crossing));
    // An item never counts as its own equivalent, even though its line is trivially the same.
    EXPECT_FALSE(line->IsEquivalent(line));
}

TEST_F(LineItem, InfiniteLineIsNotEquivalentToASegmentOnIt)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(1, 1);
    auto segment = std::make_shared<vnLineSegment>(Segment(a, b));
    auto line = std::make_shared<vnLineInfinite>(Line(1, -1, 0));
    Resolve();
    // Both ends satisfy x - y = 0, so the refusal comes from the kind of item and not from its
    // place.
    EXPECT_FALSE(line->IsEquivalent(segment));
}

TEST_F(LineItem, SameEndsInEitherOrder)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(3, 1);
    const SCGObject c = Point(5, 5);
    vnLineSegment ab(Segment(a, b));
    vnLineSegment ba(Segment(b, a));
    vnLineSegment ac(Segment(a, c));
    vnVector vab(Vector(a, b));
    vnVector vba(Vector(b, a));
    Resolve();

    EXPECT_TRUE(ab.HasSameEnds(ba));
    EXPECT_FALSE(ab.HasSameEnds(ac));
    EXPECT_FALSE(ab.HasSameEnds(vba)); // a vector is no segment
    // The ends of vba arrive as b, a and still match a, b: the order of the two objects does not
    // matter.
    EXPECT_TRUE(vab.HasEndObjects(vba.GetFirstPointObject(), vba.GetSecondPointObject()));
    EXPECT_FALSE(vab.HasEndObjects(a.Get(), c.Get()));
    EXPECT_FALSE(ab.HasEndObjects(a.Get(), ab.GetSCGObject().Get())); // only points count
}

TEST_F(LineItem, SharedEndAndCommonPoint)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 0);
    const SCGObject c = Point(4, 3);
    vnLineSegment ab(Segment(a, b));
    vnLineSegment ba(Segment(b, a));
    vnLineSegment bc(Segment(b, c));
    vnLineInfinite horizontal(Line(0, 1, -2));
    vnLineInfinite upright(Line(1, 0, -1));
    vnLineInfinite otherHorizontal(Line(0, 1, 5));
    Resolve();

    s_point p(9, 9);
    // The two segments share both ends, so there is no single shared one. A refusal leaves p as it
    // was, which the 9, 9 shows.
    EXPECT_FALSE(ab.GetSharedEndPoint(ba, p));
    ExpectNear(p, 9, 9);
    ASSERT_TRUE(ab.GetSharedEndPoint(bc, p));
    ExpectNear(p, 4, 0);

    ASSERT_TRUE(horizontal.GetCommonPoint(upright, p));
    ExpectNear(p, 1, 2);
    EXPECT_FALSE(horizontal.GetCommonPoint(otherHorizontal, p));
    ASSERT_TRUE(ab.GetCommonPoint(bc, p));
    ExpectNear(p, 4, 0);
}

TEST_F(LineItem, ClassifyPointAgainstTheEnds)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 0);
    vnLineSegment ab(Segment(a, b));
    const SCGObject d = Point(1, 1);
    vnLineSegment degenerate(Segment(d, Point(1, 1)));
    vnLineInfinite line(Line(0, 1, 0));
    Resolve();

    struct Case
    {
        double x, y;
        // 2 is the first end, 1 the second, 4 before the first and 3 beyond the second. 0 covers
        // both the inside and a point off the line, such as (2, 3).
        int code;
    } const cases[] = {{2, 0, 0}, {0, 0, 2}, {4, 0, 1}, {-1, 0, 4}, {5, 0, 3}, {2, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ab.ClassifyPoint(s_point(c.x, c.y), 1e-8), c.code) << c.x << ", " << c.y;
    // Both ends lie at (1, 1), and the second end's code wins.
    EXPECT_EQ(degenerate.ClassifyPoint(s_point(1, 1), 1e-8), 1);
    EXPECT_EQ(line.ClassifyPoint(s_point(1, 1), 1e-8), 0);
}

TEST_F(LineItem, PositionsDirectionAndNumericLine)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 2);
    vnLineSegment ab(Segment(a, b));
    vnLineAxis yAxis(Line(1, 0, 0), 1);
    vnLineInfinite line(Line(0, 1, -2));
    Resolve();

    ExpectNear(ab.GetPosition(), 2, 1);
    ExpectNear(yAxis.GetPosition(), 0, 0);
    ExpectNear(line.GetPosition(), 0, 2);
    const s_vector d = ab.GetDirection();
    // A zero cross product proves only that the direction is parallel to (4, 2); its length and
    // sense stay unchecked.
    EXPECT_NEAR(Cross(d, s_vector(4, 2)).x, 0, 1e-9);

    s_point start;
    s_point end;
    ASSERT_TRUE(ab.GetStartPoint(start));
    ASSERT_TRUE(ab.GetEndPoint(end));
    ExpectNear(end, 4, 2);
    EXPECT_FALSE(line.GetStartPoint(start));

    // Without an engine object the item answers with an all-zero line and refuses a position.
    vnLineInfinite empty{SCGObject()};
    const s_line zero = empty.GetNumericLine();
    EXPECT_EQ(zero.GetVector(), s_vector(0, 0));
    EXPECT_EQ(zero.c, SCReal(0));
    EXPECT_FALSE(empty.GetPosition(start));
}
