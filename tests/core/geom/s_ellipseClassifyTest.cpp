/*
 * Checks how a conic given by six coefficients is recognised and placed, and how the placed conic
 * is then used. Classification fills kind and the three defining points, or two lines for a
 * crossing pair, and the later operations work from that result: flipping, transforming, tracing
 * points, projecting, box tests and bounds. Conics built straight from points go through the same
 * operations, so both ways of building have to agree on what the points mean. For ellipses and
 * hyperbolas point1 is the centre and the others are axis ends; for a parabola point1 is the
 * vertex and point2 the focus.
 */
#include "geom/s_ellipse.h"

#include "geom/GeomTestSupport.h"

namespace {

const double kPi = SCReal::kPi;

// Same order and halving as quadratic_form: A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0.
struct Coefficients
{
    double A, B, C, D, E, F;
};

s_ellipse Conic(const Coefficients& k)
{
    return s_ellipse(k.A, k.B, k.C, k.D, k.E, k.F);
}

} // namespace

TEST(s_ellipseClassify, CoefficientsArePlacedByKindAndPoints)
{
    struct Case
    {
        const char* name;
        Coefficients k;
        int kind;
        double p1[2], p2[2], p3[2];
    };
    // An ellipse puts its longer axis in point2, hence (0, 2) for the tall one. The shifted circle
    // is (x - 2)^2 + (y + 4)^2 = 16. With no real points the equation still gets kind 0 and usable
    // axis ends, so the kind alone does not promise a curve. In the last row, v^2 = 4u along the
    // direction (1, 1) puts the focus one unit from the vertex.
    const Case cases[] = {
        {"unit circle", {1, 1, 0, 0, 0, -1}, 0, {0, 0}, {1, 0}, {0, 1}},
        {"wide ellipse", {0.25, 1, 0, 0, 0, -1}, 0, {0, 0}, {2, 0}, {0, 1}},
        {"tall ellipse", {1, 0.25, 0, 0, 0, -1}, 0, {0, 0}, {0, 2}, {-1, 0}},
        {"shifted circle", {1, 1, 0, -2, 4, 4}, 0, {2, -4}, {6, -4}, {2, 0}}, // radius 4 about (2, -4)
        {"hyperbola", {1, -1, 0, 0, 0, -1}, 1, {0, 0}, {1, 0}, {0, 1}},
        {"upright hyperbola", {-1, 1, 0, 0, 0, -1}, 1, {0, 0}, {0, 1}, {1, 0}},
        {"no real points", {1, 1, 0, 0, 0, 1}, 0, {0, 0}, {0, 1}, {1, 0}},
        {"y = x^2", {1, 0, 0, 0, -0.5, 0}, 2, {0, 0}, {0, 0.25}, {0, 0}},
        {"x = y^2", {0, 1, 0, -0.5, 0, 0}, 2, {0, 0}, {0.25, 0}, {0, 0}},
        {"(x - y)^2 = 4 sqrt2 (x + y)",
         {1, 1, -1, -std::sqrt(8.0), -std::sqrt(8.0), 0},
         2,
         {0, 0},
         {std::sqrt(0.5), std::sqrt(0.5)},
         {0, 0}},
    };
    for (const Case& c : cases) {
        const s_ellipse e = Conic(c.k);
        EXPECT_EQ(e.kind, c.kind) << c.name;
        EXPECT_FALSE(e.definedByPoints) << c.name;
        EXPECT_TRUE(NearPoint(e.point1, c.p1[0], c.p1[1])) << c.name;
        EXPECT_TRUE(NearPoint(e.point2, c.p2[0], c.p2[1])) << c.name;
        EXPECT_TRUE(NearPoint(e.point3, c.p3[0], c.p3[1])) << c.name;
        EXPECT_TRUE(NearValue(e.A, c.k.A)) << c.name; // coefficients stored as given
        EXPECT_TRUE(NearValue(e.E, c.k.E)) << c.name;
    }
}

TEST(s_ellipseClassify, DegenerateEquations)
{
    // x^2 - y^2 = 0: the lines y = x and y = -x, centre at their crossing.
    const s_ellipse cross = Conic({1, -1, 0, 0, 0, 0});
    EXPECT_EQ(cross.kind, s_ellipse::kLinePair);
    EXPECT_TRUE(SameLine(cross.line1, 1, 1, 0));
    EXPECT_TRUE(SameLine(cross.line2, 1, -1, 0));
    EXPECT_TRUE(NearPoint(cross.point1, 0, 0));
    EXPECT_TRUE(NearValue(cross.A, 1)); // the coefficients it was classified from

    // Two parallel lines and the zero equation cannot be placed.
    EXPECT_EQ(Conic({1, 0, 0, 0, 0, -1}).kind, s_ellipse::kNotAConic);
    EXPECT_EQ(Conic({0, 0, 0, 0, 0, 0}).kind, s_ellipse::kNotAConic);
    EXPECT_EQ(Conic({0, 0, 0, 1, 1, 0}).kind, s_ellipse::kNotAConic); // a single line
}

TEST(s_ellipseClassify, FlipAxesOnlyForConicsFromCoefficients)
{
    s_ellipse circle = Conic({1, 1, 0, 0, 0, -1});
    // Both axis ends are mirrored through the centre, which leaves the curve itself unchanged.
    circle.FlipAxes();
    EXPECT_TRUE(circle.axisFlip);
    EXPECT_TRUE(NearPoint(circle.point2, -1, 0));
    EXPECT_TRUE(NearPoint(circle.point3, 0, -1));

    s_ellipse fromPoints;
    // A default conic counts as defined by points, so the call has to leave both its flag and its
    // points alone.
    fromPoints.FlipAxes();
    EXPECT_FALSE(fromPoints.axisFlip);
    EXPECT_EQ(fromPoints.point2, s_point(1, 0));
}

TEST(s_ellipseClassify, TransformInPlaceAgreesWithTheTransformedImage)
{
    const transform T =
        transform::RotationAbout(0.4, s_point(2, -1)) * transform::Translation(s_vector(1, 3));
    // One source of each kind: ellipse, hyperbola, and a parabola from focus and vertex.
    const s_ellipse sources[] = {
        s_ellipse(s_point(0, 0), s_point(3, 0), s_point(0, 2), s_ellipse::kEllipse),
        s_ellipse(s_point(1, 1), s_point(1, 3), s_point(2, 1), s_ellipse::kHyperbola),
        s_ellipse(s_point(0, 1), s_point(0, 0)),
    };
    for (const s_ellipse& source : sources) {
        s_ellipse inPlace = source;
        EXPECT_TRUE(inPlace.Transform(T));
        const s_ellipse image = s_ellipse::Transformed(T, source);
        EXPECT_EQ(inPlace.kind, source.kind);
        EXPECT_EQ(image.kind, inPlace.kind);
        // Exact comparison: transforming in place and building a transformed copy must give
        // identical points, and coefficients equal at zero tolerance.
        EXPECT_EQ(image.point1, inPlace.point1);
        EXPECT_EQ(image.point2, inPlace.point2);
        EXPECT_EQ(image.point3, inPlace.point3);
        EXPECT_TRUE(image.IsEqual(inPlace, 0));
        // The image of a point of the curve lies on the image.
        const s_point mapped = transform::ApplyToPoint(T, source.PointAt(0.3));
        // A wider tolerance, as rounding from the transform and from the derived coefficients adds
        // up in this value.
        EXPECT_TRUE(NearValue(image.GetQuadraticForm().Evaluate(mapped), 0, 1e-9));
    }
}

TEST(s_ellipseClassify, PointAtFollowsTheCanonicalCurves)
{
    const s_ellipse circle = s_ellipse::FromCircle(s_circle(1, 2, 3));
    EXPECT_EQ(circle.kind, s_ellipse::kEllipse);
    EXPECT_TRUE(NearPoint(circle.point1, 1, 2));
    EXPECT_TRUE(NearValue(circle.GetMajorSemiAxis(), 3));
    int status = 7;
    // A quarter turn from (4, 2) reaches the top of the circle at (1, 2 + 3); the status starts at
    // 7 to show that it is written.
    EXPECT_TRUE(NearPoint(circle.PointAt(kPi / 2, &status), 1, 5));
    EXPECT_EQ(status, 0);

    const s_ellipse hyperbola = Conic({1, -1, 0, 0, 0, -1});
    const s_point onHyperbola = hyperbola.PointAt(0.5);
    // The parameter t gives (a / cos t, b tan t), which fits because 1 / cos^2 t - tan^2 t = 1.
    EXPECT_TRUE(NearPoint(onHyperbola, 1 / std::cos(0.5), std::tan(0.5)));

    const s_ellipse parabola = Conic({1, 0, 0, 0, -0.5, 0}); // y = x^2
    // With focal distance f, t moves f t^2 along the axis and 2 f t across it: f = 0.25 and t = 2
    // give 1 and 1, and f = 1 below gives 4 and 4.
    EXPECT_TRUE(NearPoint(parabola.PointAt(2), 1, 1));
    const s_ellipse steep(s_point(0, 1), s_point(0, 0)); // x^2 = 4y
    EXPECT_TRUE(NearPoint(steep.PointAt(2), 4, 4));
}

TEST(s_ellipseClassify, ProjectPointPutsPointsBackOnTheCurve)
{
    const s_ellipse unit;
    EXPECT_TRUE(NearPoint(unit.ProjectPoint(s_point(3, 4)), 0.6, 0.8));
    EXPECT_EQ(unit.ProjectPoint(s_point(0, 0)).x, SCReal(1)); // direction (1, 0) from the centre

    const s_ellipse hyperbola = Conic({1, -1, 0, 0, 0, -1});
    // Not the nearest point: y is kept and x^2 = 1 + y^2 = 2 is solved, with the sign of the given
    // x choosing the branch.
    EXPECT_TRUE(NearPoint(hyperbola.ProjectPoint(s_point(2, 1)), std::sqrt(2.0), 1));
    EXPECT_TRUE(NearPoint(hyperbola.ProjectPoint(s_point(-2, 1)), -std::sqrt(2.0), 1));

    const s_ellipse parabola = Conic({1, 0, 0, 0, -0.5, 0});
    // The point slides along the axis direction: x = 2 stays and y becomes 4.
    EXPECT_TRUE(NearPoint(parabola.ProjectPoint(s_point(2, 0)), 2, 4));

    const s_ellipse notAConic = Conic({1, 0, 0, 0, 0, -1});
    // Without a curve to project on, the point comes back unchanged.
    EXPECT_EQ(notAConic.ProjectPoint(s_point(7, 8)), s_point(7, 8));
}

TEST(s_ellipseClassify, MeetsConicTellsWhetherTheCurvePassesThroughTheBox)
{
    const s_ellipse unit;
    EXPECT_TRUE(s_region(0, 0, 1, 1).MeetsConic(unit));
    EXPECT_FALSE(s_region(-0.1, -0.1, 0.1, 0.1).MeetsConic(unit)); // inside the curve
    // x^2 + y^2 is 0.5 at the lower left corner and 1.28 at the upper right, so the outline must
    // pass between them.
    EXPECT_TRUE(s_region(0.5, 0.5, 0.8, 0.8).MeetsConic(unit));    // corners on both sides
    EXPECT_FALSE(s_region(5, 5, 6, 6).MeetsConic(unit));

    // Every corner outside, neither axis in the box: only the edges tell.
    const s_ellipse tilted =
        s_ellipse::Transformed(transform::Rotation(kPi / 4), Conic({0.25, 1, 0, 0, 0, -1}));
    // With semi-axes 2 and 1 turned by 45 degrees, the greatest height is sqrt(4 / 2 + 1 / 2).
    const double top = std::sqrt(2.5);
    const double topX = 3.0 / (2 * top); // where the tilted ellipse is highest
    // At the lower edge the curve is about 0.63 wide, well within the box width of 1.2, so it
    // crosses that edge twice without enclosing a corner.
    EXPECT_TRUE(s_region(topX - 0.6, top - 0.05, topX + 0.6, top - 0.01).MeetsConic(tilted));
    EXPECT_FALSE(s_region(topX - 0.6, top + 0.01, topX + 0.6, top + 0.05).MeetsConic(tilted));
}

TEST(s_ellipseClassify, BoundingBoxCoversTheConicWhicheverWayItsAxisPoints)
{
    struct Case
    {
        const char* name;
        s_ellipse conic;
        double minX, minY, maxX, maxY;
    };
    const Case cases[] = {
        {"unit circle", {}, -1, -1, 1, 1},
        {"axis pointing down", s_ellipse(s_point(1, 1), s_point(1, -2), s_point(2, 1), s_ellipse::kEllipse),
         0, -2, 2, 4},
        {"first axis the shorter",
         s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 2), s_ellipse::kEllipse), -1, -2, 1, 2},
        {"from coefficients", Conic({1, 0.25, 0, 0, 0, -1}), -1, -2, 1, 2},
    };
    for (const Case& c : cases) {
        const s_region box = c.conic.GetBoundingBox();
        EXPECT_EQ(box.valid, 1) << c.name;
        // For the axis pointing down, the centre (1, 1) with reach 3 down and 1 sideways gives y
        // from -2 to 4; the box must mirror the axis, not just join the given points.
        EXPECT_TRUE(NearPoint(box.GetMinCorner(), c.minX, c.minY)) << c.name;
        EXPECT_TRUE(NearPoint(box.GetMaxCorner(), c.maxX, c.maxY)) << c.name;
    }

    // Tilted ellipses whose first axis points below the horizontal: the
    // turned-back box of the axis-aligned image holds the whole curve.
    const s_vector down = s_vector(std::cos(-kPi / 6), std::sin(-kPi / 6));
    const s_point centre(1, -1);
    // Long axis first, short axis first, and a first axis reversed by the factor -2.
    const s_ellipse tilted[] = {
        s_ellipse(centre, centre + SCReal(3) * down, centre + s_vector::UnitNormal(down),
                  s_ellipse::kEllipse),
        s_ellipse(centre, centre + down, centre + SCReal(3) * s_vector::UnitNormal(down),
                  s_ellipse::kEllipse),
        s_ellipse(centre, centre + SCReal(-2) * down, centre + s_vector::UnitNormal(down),
                  s_ellipse::kEllipse),
    };
    for (const s_ellipse& e : tilted) {
        const s_region box = e.GetBoundingBox();
        // Contains has no tolerance, so a box even slightly too small fails here. Only coverage is
        // tested, not how tight the box is.
        for (double t = 0; t < 2 * kPi; t += 0.1)
            EXPECT_TRUE(box.Contains(e.PointAt(t))) << t;
    }
}
