/*
 * Runs single exact constructions on small hand-built figures: axis ends of a central conic, a
 * circle from its centre and radius, a conic from its equation, and a locus. Each test gives its
 * objects starting values, ties them with edges that it holds itself, and calls construct, after
 * refresh in all but the locus test. It then reads back the exact value, the numeric value or the
 * state marks of the object. Starting values mostly differ from the expected ones, so that a step
 * which does nothing is noticed. Two tests also cover steps that cannot finish, which must leave
 * the object invalid and without the exact mark.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymConstructCConcentric.h"
#include "engine/symbolic/SymConstructCEllipseSpecialPoint.h"
#include "engine/symbolic/SymConstructConicEquation.h"
#include "engine/symbolic/SymConstructLocus.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymGCentralConic.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymIncidence.h"
#include "engine/symbolic/SymLineEquation.h"
#include "geom/SymCircle.h"
#include "geom/s_ellipse.h"
#include "support/SymValueTestSupport.h"

namespace {

// Gives read access only. A test that has to set an exact value casts the object itself.
const SymBasicGeomObj& Part(const gobject_ptr& object)
{
    return dynamic_cast<const SymBasicGeomObj&>(*object);
}

struct Figure
{
    GeometryEngine engine;
    SymConstructionFormulas* formulas = engine.GetFormulas();
    // Holds a reference to each point made here, so that a bare pointer taken from a temporary, as
    // in f.Point(0, 0).Get(), outlives its statement. Declared after engine, it is released before
    // the engine is destroyed.
    std::vector<gobject_ptr> keep;

    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(Real(x), Real(y))));
        static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(x), SCReal(y)));
        keep.push_back(p);
        return p;
    }
    // A central conic whose numeric and exact values are set outright.
    RefCountPtr<SymGCentralConic> Conic(const s_ellipse& numeric)
    {
        // These three points only satisfy the constructor: set_conic then replaces the numeric
        // shape. The exact shape is left to the test, which sets it or has it constructed.
        RefCountPtr<SymGCentralConic> conic(
            new SymGCentralConic(formulas, Point(-1, 0).Get(), Point(1, 0).Get(), Point(0, 3).Get(), 0));
        conic->set_conic(numeric);
        return conic;
    }
};

} // namespace

TEST(SymConstructCEllipseSpecialPoint, AxisEndsMirroredOnTheDrawnSide)
{
    const struct
    {
        int kind;
        // Signed square of the second semi-axis: 4 for the ellipse and -4 for the hyperbola both
        // put the third point at distance 2 from the centre.
        double axisSquare;
        double drawnX, drawnY;
        double x, y;
    } cases[] = {
        {s_ellipse::kEllipse, 4, -2.9, 0.1, -3, 0},    // second point, mirrored
        {s_ellipse::kEllipse, 4, 2.9, 0.1, 3, 0},      // second point
        {s_ellipse::kEllipse, 4, 0.1, 1.9, 0, 2},      // third point
        {s_ellipse::kHyperbola, -4, 0.1, -1.9, 0, -2}, // negative square, mirrored
    };
    for (const auto& c : cases) {
        Figure f;
        RefCountPtr<SymGCentralConic> conic =
            f.Conic(s_ellipse(s_point(0, 0), s_point(3, 0), s_point(0, 2), c.kind));
        conic->SetSymEllipse(SymEllipse(f.formulas, SymPoint(Real(0), Real(0)), SymPoint(Real(3), Real(0)),
                                        Real(c.axisSquare), c.kind));
        // Drawn near the expected axis end but not on it, and with the same exact value, so the
        // exact end can only come from construct. For example, (-2.9, 0.1) has to become (-3, 0),
        // the mirror image of (3, 0).
        const gobject_ptr point = f.Point(c.drawnX, c.drawnY);
        const edge_ptr tie(new gon_curve(point.Get(), conic.Get(), gon_curve::kDefaultMode));
        SymConstructCEllipseSpecialPoint special(f.formulas, static_cast<gcirc*>(point.Get()), tie.Get(),
                                                 false);
        special.refresh();
        special.construct();
        EXPECT_TRUE(AtPoint(Part(point).SymbolicPoint(), c.x, c.y)) << c.drawnX << " " << c.drawnY;
    }
}

TEST(SymConstructCConcentricRadius, RadiusFromTheConstraintKeepsTheGivenRadiusMark)
{
    for (const bool given : {false, true}) {
        Figure f;
        const gobject_ptr centre = f.Point(1, 2);
        const gobject_ptr through = f.Point(5, 2);
        // Starts about (0, 0) through (5, 2), so neither the centre (1, 2) nor the radius 3
        // expected below is there beforehand.
        const gobject_ptr circle(new SymGCircle(f.formulas, f.Point(0, 0).Get(), through.Get()));
        circle->set_display(gobject::kGivenRadius, given);
        const SymScalar q(std::wstring(L"q"), SCReal(3));
        const edge_ptr concentric(new SymIncidence(circle.Get(), centre.Get()));
        const edge_ptr radius(new SymRadius(circle.Get(), q));
        SymConstructCConcentricRadius c(f.formulas, dynamic_cast<gcirc*>(circle.Get()), concentric.Get(),
                                        radius.Get());
        c.refresh();
        c.construct();
        ASSERT_TRUE(circle->has_state(gobject::kExactDone)) << given;
        // The mark has to come through as it was set, on or off, although the radius now comes
        // from a constraint.
        EXPECT_EQ(circle->has_display(gobject::kGivenRadius), given);
        const SymCircle exact = Part(circle).SymbolicCircle();
        // The radius has to be the bare name q, not an expression that merely has the value 3.
        EXPECT_EQ(exact.Radius().GetText(15), L"q");
        EXPECT_TRUE(AtPoint(exact.Centre(), 1, 2));
        EXPECT_NEAR(circle->as_circle().radius.x, 3, 1e-12);
    }
}

TEST(SymConstructCConcentricRadius, NonFiniteRadiusInvalidatesWithoutStoring)
{
    Figure f;
    const gobject_ptr centre = f.Point(1, 2);
    const gobject_ptr circle(new SymGCircle(f.formulas, f.Point(0, 0).Get(), f.Point(2, 0).Get()));
    // Gives the circle a known exact value that agrees with its drawn radius of 2, so that any
    // overwriting by the failed step would show.
    dynamic_cast<SymBasicGeomObj&>(*circle).SetSymbolicCircle(SymCircle(SymPoint(Real(0), Real(0)), Real(2)));
    const SymScalar q(std::wstring(L"q"), SCReal(std::numeric_limits<double>::infinity()));
    const edge_ptr concentric(new SymIncidence(circle.Get(), centre.Get()));
    const edge_ptr radius(new SymRadius(circle.Get(), q));
    SymConstructCConcentricRadius c(f.formulas, dynamic_cast<gcirc*>(circle.Get()), concentric.Get(),
                                    radius.Get());
    c.refresh();
    c.construct();
    EXPECT_FALSE(c.is_valid());
    // The failure reaches the circle's state but not its geometry: it turns invalid, while the
    // checks below still find the old radius and centre.
    EXPECT_FALSE(circle->is_valid());
    EXPECT_FALSE(circle->has_state(gobject::kExactDone));
    EXPECT_NEAR(circle->as_circle().radius.x, 2, 1e-12);
    EXPECT_TRUE(AtPoint(Part(circle).SymbolicCircle().Centre(), 0, 0));
    EXPECT_NEAR(Value(Part(circle).SymbolicCircle().Radius()), 2, 1e-12);
}

TEST(SymConstructConicEquation, ExactConicTurnsToTheDrawnOrientation)
{
    // x^2 / 4 + y^2 = 1, drawn first pointing right, then left.
    bool flips[2] = {};
    for (const int side : {1, -1}) {
        Figure f;
        RefCountPtr<SymGCentralConic> conic =
            f.Conic(s_ellipse(s_point(0, 0), s_point(2 * side, 0), s_point(0, 1), s_ellipse::kEllipse));
        // The coefficients stand for x^2 + 4 y^2 - 4 = 0, the same curve multiplied by 4. An
        // equation says nothing about which way the axis points, so that has to come from the
        // drawing.
        const SymEllipse exact(f.formulas, SymScalar(1), SymScalar(4), SymScalar(0), SymScalar(0),
                               SymScalar(0), SymScalar(-4));
        const edge_ptr equation(new SymEllipseEquation(conic.Get(), exact, SymScalar(0)));
        SymConstructConicEquation c(f.formulas, conic.Get(), equation.Get());
        c.refresh();
        c.construct();
        ASSERT_TRUE(conic->has_state(gobject::kExactDone)) << side;
        const SymEllipse stored = conic->GetSymEllipse();
        flips[side > 0 ? 0 : 1] = stored.AxisFlip();
        // The numeric conic is the exact one's value, pointing as drawn.
        const s_ellipse value = stored.ToNumeric();
        const s_ellipse now = conic->conic();
        EXPECT_NEAR(now.point2.x.x, 2 * side, 1e-9) << side;
        EXPECT_NEAR(value.point2.x.x, now.point2.x.x, 1e-12) << side;
        EXPECT_NEAR(value.point2.y.x, now.point2.y.x, 1e-12) << side;
        // An equation is fixed only up to a common factor, so the quotients are compared and not
        // the coefficients themselves.
        EXPECT_NEAR(value.A.x / value.F.x, now.A.x / now.F.x, 1e-12) << side;
    }
    // Exactly one of the two drawings needed the exact conic turned.
    EXPECT_NE(flips[0], flips[1]);
}

TEST(SymConstructLocus, MarkedOnlyWhenTheLocusComputes)
{
    Figure f;
    const SymScalar T(std::wstring(L"T"), SCReal(0));
    const gobject_ptr point = f.Point(0, 0);
    const gobject_ptr locus(new SymGLocus(f.formulas, point.Get(), T, SCReal(-1), SCReal(1)));
    const edge_ptr dependency(new gdependency(point.Get(), locus.Get()));
    SymConstructLocus c(f.formulas, static_cast<SymGAbstractLocus*>(locus.Get()), dependency.Get());

    // The traced point has no exact value in this run: nothing is marked.
    locus->set_state(gobject::kValid | gobject::kExactDone);
    locus->set_display(gobject::kHasValue);
    c.construct();
    EXPECT_FALSE(c.is_valid());
    EXPECT_FALSE(locus->is_valid());
    EXPECT_FALSE(locus->has_state(gobject::kExactDone));
    EXPECT_FALSE(locus->has_display(gobject::kHasValue));

    // The only change before the second run. The same construction object is used again, so an
    // earlier failure must not stick to it.
    point->set_state(gobject::kExactDone);
    c.construct();
    EXPECT_TRUE(c.is_valid());
    EXPECT_TRUE(locus->is_valid());
    EXPECT_TRUE(locus->has_state(gobject::kExactDone));
    EXPECT_TRUE(locus->has_display(gobject::kHasValue));
}
