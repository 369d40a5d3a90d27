/*
 * Exercises transform, which carries a forward matrix together with its inverse, determinant and
 * scale. The tests build transforms from the factories, chain them with * and read the effect
 * through the Apply functions on points, vectors, lines, circles and boxes. Lines are given as (a,
 * b, c) for ax + by + c = 0, so s_line(0, 1, -3) is y = 3.
 */
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_region.h"
#include "geom/transform.h"

#include "geom/GeomTestSupport.h"

namespace {

const double kPi = SCReal::kPi;

} // namespace

TEST(transform, IdentityAndTranslation)
{
    const transform identity;
    EXPECT_EQ(transform::ApplyToPoint(identity, s_point(2, -3)), s_point(2, -3));
    EXPECT_EQ(identity.GetDeterminant(), SCReal(1));
    EXPECT_EQ(identity.GetScale(), SCReal(1));

    const transform shift = transform::Translation(s_vector(2, 3));
    EXPECT_EQ(transform::ApplyToPoint(shift, s_point(1, 1)), s_point(3, 4));
    // A vector has no position, so the translation part must not reach it.
    EXPECT_EQ(transform::ApplyToVector(shift, s_vector(1, 1)), s_vector(1, 1));
    EXPECT_EQ(transform::ApplyToPoint(shift.Inverse(), s_point(3, 4)), s_point(1, 1));
}

TEST(transform, CompositionAppliesTheRightFactorFirst)
{
    const transform T = transform::Translation(s_vector(0, 5)) * transform::Rotation(kPi / 2);
    const s_point image = transform::ApplyToPoint(T, s_point(1, 0));
    // Rotated, then moved; the cosine of pi/2 is not exactly 0.
    EXPECT_EQ(image, s_point(6.123233995736766e-17, 6));
    // Inverses compose in reverse order.
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(T.Inverse(), image), 1, 0));

    const transform about = transform::RotationAbout(kPi, s_point(1, 1));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(about, s_point(2, 1)), 0, 1));
    // The offset (1, 0) from the centre (1, 1) is tripled, which takes (2, 1) to (4, 1).
    const transform dilation = transform::DilationAbout(3, s_point(1, 1));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(dilation, s_point(2, 1)), 4, 1));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(dilation.Inverse(), s_point(4, 1)), 2, 1));
}

TEST(transform, DeterminantAndScale)
{
    const transform stretch = transform::Scaling(2, 3);
    EXPECT_TRUE(NearValue(stretch.GetDeterminant(), 6));
    // The scale is the square root of the determinant, here sqrt(2 * 3), even though neither axis
    // is stretched by that factor.
    EXPECT_TRUE(NearValue(stretch.GetScale(), std::sqrt(6.0)));

    const transform flat = transform::Scaling(2, 0);
    EXPECT_EQ(flat.GetDeterminant(), SCReal(0));
    EXPECT_EQ(flat.GetScale(), SCReal(0));
    // A singular transform still carries an inverse: the reciprocal of the zero factor is held as
    // plus infinity, so a caller has to look at the determinant or the kind.
    EXPECT_EQ(flat.GetInverse()[1][1].kind, SCReal::kPlusInfinity);

    // det 1e-14 is not above 1e-12 (value comparison).
    EXPECT_EQ(transform::Scaling(1e-7, 1e-7).GetScale(), SCReal(0));
    EXPECT_TRUE(NearValue(transform::ReflectionInXAxis().GetDeterminant(), -1));
}

TEST(transform, InvertingTwiceRestoresEveryField)
{
    // The comparisons below are exact, so inverting twice has to give back the same stored values;
    // any rounding from recomputing them would show up here.
    const transform T = transform::RotationAbout(0.3, s_point(1, 2)) * transform::Scaling(2, 0.5);
    const transform back = T.Inverse().Inverse();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(back.GetForward()[i][j], T.GetForward()[i][j]);
            EXPECT_EQ(back.GetInverse()[i][j], T.GetInverse()[i][j]);
        }
    }
    EXPECT_EQ(back.GetDeterminant(), T.GetDeterminant());
    EXPECT_EQ(back.GetScale(), T.GetScale());
}

TEST(transform, ReflectionNeedsANormalisedLine)
{
    const transform mirror = transform::Reflection(s_line(1, 0, -1)); // x = 1
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(mirror, s_point(3, 5)), -1, 5));
    const transform slanted = transform::Reflection(s_line(s_vector(1, 1).Normalized(), s_point(0, 0)));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(slanted, s_point(2, 0)), 0, -2));

    // Still the line x = 1, but with a normal of length 2. Reflection uses the coefficients as
    // given, so callers must normalise the line first.
    const transform notAMirror = transform::Reflection(s_line(2, 0, -2));
    EXPECT_FALSE(NearPoint(transform::ApplyToPoint(notAMirror, s_point(3, 5)), -1, 5));

    // The target direction comes first: this is the quarter turn that carries (1, 0) onto (0, 1).
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(transform::RotationToFrom(s_vector(0, 1), s_vector(1, 0)),
                                                  s_point(2, 0)),
                          0, 2));
}

TEST(transform, ApplyToLineNormalisesTheImage)
{
    const transform up = transform::Translation(s_vector(0, 2));
    for (const s_line& line : {s_line(0, 1, 0), s_line(0, 3, 0)}) {
        const s_line image = transform::ApplyToLine(up, line);
        EXPECT_TRUE(NearPoint(image.n, 0, 1));
        EXPECT_TRUE(NearValue(image.c, -2));
    }
    const s_line turned = transform::ApplyToLine(transform::Rotation(kPi / 2), s_line(1, 0, -1)); // x = 1
    EXPECT_TRUE(SameLine(turned, 0, 1, -1));

    // A linear part of the inverse that is zero: (1, 0) and c not divided.
    const transform collapse(s_vector(1, 0), s_vector(0, 1), s_vector(0, 0), s_vector(0, 0), s_vector(0, 0),
                             s_vector(3, 0));
    // This inverse sends each point to (3, 0), where 2x + 1 is 7. The image's normal is therefore
    // zero and is replaced by (1, 0), while c keeps the value 7.
    const s_line image = transform::ApplyToLine(collapse, s_line(2, 0, 1));
    EXPECT_EQ(image.n, s_vector(1, 0));
    EXPECT_EQ(image.c, SCReal(7));
}

TEST(transform, ImagesOfCirclesAndBoxes)
{
    // The centre (1, 1) is scaled to (-2, -2), then moved to (-1, -2). The negative factor must
    // not make the radius negative: 1.5 becomes 3.
    const s_circle image =
        transform::ApplyToCircle(transform::Translation(s_vector(1, 0)) * transform::UniformScaling(-2),
                                 s_circle(1, 1, 1.5));
    EXPECT_TRUE(NearPoint(image.centre, -1, -2));
    EXPECT_TRUE(NearValue(image.radius, 3));

    // The bounding box of a rotated square is larger than the square.
    const s_region box(0, 0, 1, 1);
    // The corners land on (0, 0), (h, h), (0, 2h) and (-h, h), and the result is the upright box
    // around them.
    const s_region rotated = transform::ApplyToRegion(transform::Rotation(kPi / 4), box);
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(NearPoint(rotated.GetMinCorner(), -h, 0));
    EXPECT_TRUE(NearPoint(rotated.GetMaxCorner(), h, 2 * h));
    EXPECT_EQ(rotated.valid, 1);
}

TEST(transform, LineOntoLineCarriesTheFirstLineOntoTheSecond)
{
    struct Case {
        const char* name;
        s_line from, to;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"crossing", {0, 1, 0}, {h, h, -1}},
        {"parallel, same side", {0, 1, -1}, {0, 1, -3}},
        {"parallel, opposite normals", {0, 1, -1}, {0, -1, 3}},
        {"the same line", {1, 0, -2}, {1, 0, -2}},
    };
    for (const Case& c : cases) {
        const transform T = transform::LineOntoLine(c.from, c.to);
        // The size is tested because a reflection, with determinant -1, is also a valid answer.
        EXPECT_TRUE(NearValue(Fabs(T.GetDeterminant()), 1)) << c.name; // rigid
        for (double t : {-2.0, 0.0, 3.0}) {
            // Walks along the line from its point nearest the origin, using the normal turned a
            // quarter as direction; Evaluate is 0 for a point on the target line.
            const s_point onFrom = c.from.GetPointNearestOrigin() + SCReal(t) * s_vector(c.from.n.y, -c.from.n.x);
            EXPECT_TRUE(NearValue(s_line::Evaluate(transform::ApplyToPoint(T, onFrom), c.to), 0)) << c.name;
        }
    }

    // Opposite normals: the reflection in y = 2.
    const transform mirror = transform::LineOntoLine(s_line(0, 1, -1), s_line(0, -1, 3));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(mirror, s_point(4, 0)), 4, 4));
    EXPECT_TRUE(NearValue(mirror.GetDeterminant(), -1));
    // Same side: the translation by the gap along the normal.
    const transform shift = transform::LineOntoLine(s_line(0, 1, -1), s_line(0, 1, -3));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(shift, s_point(4, 0)), 4, 2));
}
