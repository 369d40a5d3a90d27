#include "geom/s_point.h"

#include "geom/GeomTestSupport.h"

namespace {

const double kPi = SCReal::kPi;

} // namespace

TEST(s_vector, LengthTestsTheSumOfSquaresOnItsStoredDouble)
{
    EXPECT_TRUE(NearValue(s_vector(3, 4).Length(), 5));
    // 1e-14 is not above 1e-12: the vector has length exactly 0.
    EXPECT_EQ(s_vector(1e-7, 0).Length(), SCReal(0));
    // Infinite coordinate: the sum is plus infinity, stored +1 > 1e-12.
    EXPECT_EQ(s_vector(PlusInfinity(), 0).Length().kind, SCReal::kPlusInfinity);
    // Indeterminate coordinate: the stored double 0 fails the value test.
    EXPECT_EQ(s_vector(Indeterminate(), 1).Length(), SCReal(0));
}

TEST(s_vector, NormalizeFallsBackToTheXAxisForShortVectors)
{
    EXPECT_TRUE(NearPoint(s_vector(3, 4).Normalized(), 0.6, 0.8));
    for (const s_vector& v : {s_vector(0, 0), s_vector(1e-7, 5e-7), s_vector(Indeterminate(), 2)})
        EXPECT_EQ(v.Normalized(), s_vector(1, 0));
    // (0, 0)'s perpendicular is (0, 0) too, which normalises to (1, 0).
    EXPECT_EQ(s_vector::UnitNormal(s_vector(0, 0)), s_vector(1, 0));
    EXPECT_TRUE(NearPoint(s_vector::UnitNormal(s_vector(2, 0)), 0, 1));

    // The reciprocal of an infinite length is 0: infinity times 0 is
    // indeterminate, a finite coordinate becomes 0.
    const s_vector v = s_vector(PlusInfinity(), 3).Normalized();
    EXPECT_TRUE(v.x.IsIndeterminate());
    EXPECT_EQ(v.y, SCReal(0));
}

TEST(s_vector, EqualityIsExactAndComparesKinds)
{
    EXPECT_EQ(s_vector(2, -1), s_vector(2, -1));
    EXPECT_NE(s_vector(0.1 + 0.2, 0), s_vector(0.3, 0));
    // An infinity stores the double 1; the kinds keep it apart from 1.
    EXPECT_NE(s_vector(PlusInfinity(), 0), s_vector(1, 0));
    EXPECT_NE(s_point(0, PlusInfinity()), s_point(0, 1));
    EXPECT_EQ(s_vector(PlusInfinity(), 0), s_vector(PlusInfinity(), 0));
}

TEST(s_vector, AnglesLieInZeroToTwoPi)
{
    struct Case {
        s_vector v;
        double angle;
    };
    const Case cases[] = {
        {{1, 0}, 0}, {{0, 1}, kPi / 2}, {{-1, 0}, kPi}, {{0, -1}, 3 * kPi / 2}, {{0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearValue(s_vector::Angle(c.v), c.angle)) << c.v.x.x << ", " << c.v.y.x;

    EXPECT_TRUE(NearValue(AngleBetween(s_vector(1, 0), s_vector(0, -1)), 3 * kPi / 2));
    EXPECT_TRUE(NearValue(AngleBetween(s_vector(0, -1), s_vector(1, 0)), kPi / 2));
    EXPECT_EQ(AngleBetween(s_vector(2, 2), s_vector(1, 1)), SCReal(0));
    EXPECT_TRUE(NearValue(Cross(s_vector(1, 0), s_vector(0, 1)), 1));
}

TEST(s_vector, AngleAtVertexIsUnsigned)
{
    struct Case {
        s_point a, b, c;
        double angle;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {1, 0}, 0},           // a equal to b
        {{1, 0}, {0, 0}, {0, 0}, 0},           // c equal to b
        {{-1, 0}, {0, 0}, {3, 0}, kPi},        // opposite rays
        {{1, 0}, {0, 0}, {4, 0}, 0},           // same ray
        {{1, 0}, {0, 0}, {0, -2}, kPi / 2},    // clockwise still positive
        {{1, 1}, {1, 0}, {2, 0}, kPi / 2},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(NearValue(AngleAtVertex(c.a, c.b, c.c), c.angle));
}

TEST(s_vector, IsBetweenAcceptsOnlyTheClosedSegment)
{
    const s_point b(0, 0), c(1, 0);
    EXPECT_TRUE(IsBetween(b, b, c));
    EXPECT_TRUE(IsBetween(s_point(0.5, 0), b, c));
    EXPECT_FALSE(IsBetween(s_point(0.5, 1e-6), b, c));
    EXPECT_FALSE(IsBetween(s_point(1.5, 0), b, c));
}

TEST(s_vector, ComponentsArithmeticAndOrigin)
{
    const s_vector v(3, -2);
    EXPECT_EQ(v.Component(0), SCReal(3));
    EXPECT_EQ(v.Component(1), SCReal(-2));
    EXPECT_EQ(v.Component(2), SCReal(0));
    EXPECT_EQ(v.MaxAbsComponent(), SCReal(3));
    EXPECT_EQ(s_vector(1, -4).MaxAbsComponent(), SCReal(4));

    s_vector u(1, 1);
    u += v;
    u *= SCReal(2);
    EXPECT_EQ(u, s_vector(8, -2));
    u -= s_vector(8, 0);
    EXPECT_EQ(u, s_vector(0, -2));
    EXPECT_EQ(-v, s_vector(-3, 2));
    EXPECT_EQ(SCReal(2) * v, v * SCReal(2));
    EXPECT_EQ(s_vector::Dot(v, s_vector(1, 1)), SCReal(1));
    EXPECT_EQ(Midpoint(s_point(0, 0), s_point(2, 4)), s_point(1, 2));
    EXPECT_EQ(s_point::Origin(), s_point(0, 0));
}
