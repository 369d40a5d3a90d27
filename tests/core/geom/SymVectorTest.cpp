/*
 * Checks how symbolic vectors and points behave in their Cartesian, unit and polar
 * representations. The representation decides how a result is found: a unit vector answers its
 * length from its mark, and a polar one is rotated and negated through its angle. The tests
 * therefore look at the kind of a result as well as at its numbers, and follow it through copying,
 * simplifying and streaming. Some compare formula text or node kinds, where the numbers alone
 * could not tell two results apart.
 */
#include "geom/SymVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "expr/core/ByteStreams.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SCMemReadFile.h"
#include "expr/core/SymExpression.h"
#include "geom/SymPoint.h"
#include "geom/SymVector3D.h"

namespace {

constexpr double kPi = 3.141592653589793;

SymVector Polar(double length, double angle)
{
    return SymVector(new SymPolarVector(SymScalar(SCReal(length)), SymScalar(SCReal(angle))));
}

double Value(const SymScalar& s)
{
    return s.GetValue().x;
}

} // namespace

TEST(SymVector, UnitVectorKeepsLengthOneUntilItsPerpendicularLosesTheMark)
{
    // (3, 4) has length 5, so the answers of one below can come only from the unit mark, and
    // Normalize has to leave the components undivided.
    SymVector u(SymScalar(3), SymScalar(4), true);
    EXPECT_TRUE(u.Length().IsOne());
    EXPECT_TRUE(u.LengthSquared().IsOne());
    u.Normalize();
    EXPECT_EQ(u.GetText(15), L"(3,4)");
    // The perpendicular of (x, y) is (-y, x). It is answered as a plain Cartesian vector, without
    // the unit mark.
    const SymVector p = u.Perpendicular();
    EXPECT_EQ(p.RepresentationKind(), SymBaseVector::kCartesian);
    EXPECT_EQ(Value(p.GetX()), -4.0);
    EXPECT_EQ(Value(p.GetY()), 3.0);
}

TEST(SymVector, RepresentationSurvivesCopySimplifyAndInPlaceRotation)
{
    SymVector polar = Polar(2.0, 1.0);
    const SymVector copy(polar);
    EXPECT_EQ(copy.RepresentationKind(), SymBaseVector::kPolar);
    const SymExpression simplified = polar.Simplified();
    EXPECT_EQ(simplified.Get()->ToVector().RepresentationKind(), SymBaseVector::kPolar);
    // The rotation adds to the angle in place, 1.0 + 0.5, while copy, made earlier, stays a
    // separate vector for the sum below.
    polar.RotateBy(SymScalar(SCReal(0.5)));
    EXPECT_EQ(polar.RepresentationKind(), SymBaseVector::kPolar);
    EXPECT_DOUBLE_EQ(Value(polar.Angle()), 1.5);
    // Arithmetic answers Cartesian vectors.
    EXPECT_EQ((polar + copy).RepresentationKind(), SymBaseVector::kCartesian);
    EXPECT_DOUBLE_EQ(Value(polar.GetX()), 2.0 * std::cos(1.5));
}

TEST(SymVector, RotationKeepsTheValueOfTheAngleWhenATermHoldsAnOlderNumber)
{
    // A measurement walks the figure's trees while it reads a parameter as
    // zero; the handles inside a shared angle keep that zero after the mark
    // is cleared, while the angle's own handle holds its number.
    SymScalar theta(L"t", SCReal(1.8922));
    const SymScalar angle = theta + Pi() * SymScalar(3) / SymScalar(2);
    theta.SetMark();
    // walked is a second handle on the same tree, so evaluating it while theta is marked changes
    // the numbers held inside the tree but not the one held by angle.
    SymScalar walked = angle;
    walked.Reevaluate();
    theta.ClearMark();
    // Checks the starting point of the test: angle must still hold its full number, about 6.605,
    // before it is used.
    ASSERT_NEAR(Value(angle), 1.8922 + 1.5 * kPi, 1e-12);
    SymVector normal(new SymPolarVector(SymScalar(1), angle));
    // The new angle must start from the number of the old one: 6.605 - 2.543 = 4.062. Summing the
    // stale numbers inside, with theta as zero, would give 2.169.
    normal.RotateBy(SymScalar(SCReal(-2.543)));
    EXPECT_NEAR(Value(normal.Angle()), 1.8922 + 1.5 * kPi - 2.543, 1e-12);
}

TEST(SymVector, PolarNegationTurnsTheAngleBackAbovePi)
{
    // Above pi the negation subtracts pi, otherwise it adds it: 4.0 becomes 0.858 and 1.0 becomes
    // 4.142. The angle pi itself belongs to the second case and gives 2pi.
    const struct
    {
        double angle;
        double negated;
    } cases[] = {{4.0, 4.0 - kPi}, {1.0, 1.0 + kPi}, {kPi, 2 * kPi}};
    for (const auto& c : cases) {
        const SymVector n = Polar(1.0, c.angle).Negated();
        EXPECT_EQ(n.RepresentationKind(), SymBaseVector::kPolar);
        EXPECT_DOUBLE_EQ(Value(n.Angle()), c.negated) << c.angle;
    }
}

TEST(SymVector, ProductsOfTwoPolarVectorsUseTheirAngles)
{
    const SymVector a = Polar(1.0, 0.0);
    const SymVector b = Polar(1.0, 1.5 * kPi);
    EXPECT_DOUBLE_EQ(Value(AngleBetween(a, b)), 1.5 * kPi);
    EXPECT_EQ(CrossProduct(a, b).GetNode()->Kind(), RValue::kSin); // the lengths 1 * 1 fold away
    // The same two directions as a and b, now Cartesian, give -pi/2 and not 1.5pi. The polar
    // formula subtracts the angles without reducing them, so a caller must accept either form of
    // the same turn.
    const SymVector x(SymScalar(1), SymScalar(0));
    const SymVector y(SymScalar(0), SymScalar(-1));
    EXPECT_DOUBLE_EQ(Value(AngleBetween(x, y)), -kPi / 2);
    // Mixed kinds use the Cartesian formula through the polar X and Y.
    EXPECT_NEAR(Value(DotProduct(Polar(2.0, 0.0), SymVector(SymScalar(3), SymScalar(5)))), 6.0, 1e-12);
}

TEST(SymVector, MaxAbsComponentKeepsXOnTies)
{
    const SymVector v(SymScalar(-3), SymScalar(3));
    // Both components have the absolute value 3, so the operand inside the absolute value is what
    // shows that X was chosen.
    EXPECT_EQ(v.MaxAbsComponent().GetNode()->Kind(), RValue::kFabs);
    EXPECT_EQ(v.MaxAbsComponent().GetNode()->GetFirstOperand().GetText(15), L"(-3)");
}

TEST(SymVector, PointsStayPointsAndPrintAsMatrices)
{
    const SymPoint p(SymScalar(1), SymScalar(2));
    std::unique_ptr<SymExpressionObject> clone(p.Clone());
    // The clone is held through the base class, so its type code shows that a point did not turn
    // into a plain vector on the way.
    EXPECT_EQ(clone->TypeCode(), SymExpressionObject::kPointType);
    EXPECT_EQ(p.Simplified().TypeCode(), SymExpressionObject::kPointType);
    EXPECT_EQ(p.ToVector().TypeCode(), SymExpressionObject::kVectorType);

    const MathMLOptions options;
    // The expected text is put together from the scalars' own output, so the comparison is about
    // the enclosing tags: a matrix row for a point, a vector element for a vector.
    const std::wstring x = SymScalar(1).GetMathMLText(options);
    const std::wstring y = SymScalar(2).GetMathMLText(options);
    EXPECT_EQ(p.GetMathMLText(options), L"<matrix><matrixrow>" + x + y + L"</matrixrow></matrix>");
    EXPECT_EQ(SymVector(SymScalar(1), SymScalar(2)).GetMathMLText(options),
              L"<vector>" + x + y + L"</vector>");
    EXPECT_EQ(p.GetMathematicaText(), L"{1,2}");
    EXPECT_EQ(p.GetMapleText(), L"[1,2]");
}

TEST(SymVector, StreamKeepsTheRepresentationKind)
{
    const SymVector unit(SymScalar(1), SymScalar(0), true);
    const auto payload = WriteBytes([&](SCWriteFile& out) { unit.Write(out); });
    const auto bytes = WithHeader(payload, 0);
    SCMemReadFile in(bytes.data(), bytes.size());
    SymVector back;
    back.Read(in);
    EXPECT_EQ(back.RepresentationKind(), SymBaseVector::kUnit);

    // An unknown kind keeps the present representation.
    auto unknown = payload;
    // The first byte of the payload holds the representation kind, and 7 is not a known one.
    unknown[0] = 7;
    const auto unknownBytes = WithHeader(unknown, 0);
    SCMemReadFile in2(unknownBytes.data(), unknownBytes.size());
    // The target starts out polar, so that keeping its representation can be told from taking over
    // the unit kind that was written.
    SymVector polar = Polar(1.0, 0.0);
    polar.Read(in2);
    EXPECT_EQ(polar.RepresentationKind(), SymBaseVector::kPolar);
}

TEST(SymVector3D, CrossProductOfTheAxesIsTheThirdAxis)
{
    const SymVector3D ex(SymScalar(1), SymScalar(0), SymScalar(0));
    const SymVector3D ey(SymScalar(0), SymScalar(1), SymScalar(0));
    // The components are 0*0 - 0*1, 0*0 - 1*0 and 1*1 - 0*0; they have to fold to the constants 0,
    // 0 and 1 to pass.
    const SymVector3D ez = CrossProduct(ex, ey);
    EXPECT_TRUE(ez.X().IsZero());
    EXPECT_TRUE(ez.Y().IsZero());
    EXPECT_TRUE(ez.Z().IsOne());
}
