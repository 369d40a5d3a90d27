// Exact reflections, central transformations, translations and images.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymConstructReflection.h"
#include "engine/symbolic/SymConstructTransformationImage.h"
#include "engine/symbolic/SymConstructTranslationV.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGCentralConic.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGTransform.h"
#include "geom/SymEllipse.h"
#include "support/ExprTestSupport.h"
#include "support/SymValueTestSupport.h"

namespace {

struct Figure
{
    GeometryEngine engine;
    SymConstructionFormulas* formulas = engine.GetFormulas();
    // Holds a reference to each object made by the helpers below, so that bare pointers to them
    // stay valid for the whole test. Declared after engine, it is released first.
    std::vector<gobject_ptr> keep;

    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(Real(x), Real(y))));
        static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(x), SCReal(y)));
        keep.push_back(p);
        return p;
    }
    gobject_ptr Circle(double x, double y, double r)
    {
        const gobject_ptr centre = Point(x, y);
        // The point at distance r to the right of the centre gives the drawn circle its radius.
        // The exact circle is set separately below from the same numbers, so that both sides
        // agree.
        const gobject_ptr through = Point(x + r, y);
        gobject_ptr c(new SymGCircle(formulas, centre.Get(), through.Get()));
        Part(c).SetSymbolicCircle(SymCircle(SymPoint(Real(x), Real(y)), Real(r)));
        keep.push_back(c);
        return c;
    }
    gobject_ptr Line(double a, double b, double c)
    {
        gobject_ptr l(new SymGLine(formulas, SymLine(Real(a), Real(b), Real(c))));
        keep.push_back(l);
        return l;
    }
    // Returns a reference that can be written through, because Circle uses it to set the exact
    // value.
    static SymBasicGeomObj& Part(const gobject_ptr& object)
    {
        return dynamic_cast<SymBasicGeomObj&>(*object);
    }
};

} // namespace

TEST(SymConstructTransform, ReflectionThroughTwoPointsSwapsThem)
{
    Figure f;
    const gobject_ptr a = f.Point(1, 2), b = f.Point(5, 4);
    // Starts as the line x = 0, which would send (1, 2) to (-1, 2), so the swap below can only
    // come from the constructed axis.
    const RefCountPtr<SymGReflection> mirror(new SymGReflection(f.formulas, SymLine()));
    SymConstructReflectionPP c(f.formulas, a.Get(), b.Get(), mirror.Get());
    c.construct();
    const SymTransform t = mirror->GetSymTransform();
    EXPECT_TRUE(AtPoint(SymTransform::ApplyToPoint(t, Figure::Part(a).SymbolicPoint()), 5, 4));
    EXPECT_TRUE(AtPoint(SymTransform::ApplyToPoint(t, Figure::Part(b).SymbolicPoint()), 1, 2));
    // Normal B - A through the midpoint (3, 3).
    const SymLine axis = mirror->Mirror();
    // The normal keeps its full length: (5 - 1, 4 - 2) = (4, 2), which makes the axis 4x + 2y - 18
    // = 0.
    EXPECT_NEAR(Value(axis.GetA()), 4, 1e-12);
    EXPECT_NEAR(Value(axis.GetB()), 2, 1e-12);
    EXPECT_NEAR(Value(SignedDistance(SymPoint(Real(3), Real(3)), axis)), 0, 1e-12);
}

TEST(SymConstructTransform, CentreAndMirrorDefineTheExactMaps)
{
    Figure f;
    const gobject_ptr centre = f.Point(1, 1);
    // A quarter turn that starts about the origin, where (2, 1) would go to (-1, 2). Once the
    // centre is (1, 1), the offset (1, 0) turns to (0, 1) and the image is (1, 2).
    const RefCountPtr<SymGRotation> rotation(
        new SymGRotation(f.formulas, SymPoint(SymScalar(0), SymScalar(0)), Pi() / SymScalar(2)));
    SymConstructCentralTransformP rc(f.formulas, centre.Get(), rotation.Get());
    rc.construct();
    EXPECT_TRUE(
        AtPoint(SymTransform::ApplyToPoint(rotation->GetSymTransform(), SymPoint(Real(2), Real(1))), 1, 2));

    const gobject_ptr line = f.Line(0, 1, -1); // y = 1
    const RefCountPtr<SymGReflection> mirror(new SymGReflection(f.formulas, SymLine()));
    SymConstructReflectionL lc(f.formulas, line.Get(), mirror.Get());
    lc.construct();
    // Reflection in y = 1 keeps x and sends y = 3 to 2 * 1 - 3 = -1.
    EXPECT_TRUE(
        AtPoint(SymTransform::ApplyToPoint(mirror->GetSymTransform(), SymPoint(Real(4), Real(3))), 4, -1));
}

TEST(SymConstructTransform, ImagesUnderTheMapOrItsInverse)
{
    for (const bool inverse : {false, true}) {
        Figure f;
        const RefCountPtr<SymGTranslation> shift(
            new SymGTranslation(f.formulas, SymVector(SymScalar(3), SymScalar(1))));
        const gobject_ptr source = f.Circle(1, 1, 2);
        // Starts with another centre and radius than expected, so both have to be taken from the
        // source.
        const gobject_ptr image = f.Circle(0, 0, 1);
        SymConstructTransformationImage c(f.formulas, shift.Get(), source.Get(), image.Get(), inverse);
        c.refresh();
        c.construct();
        const SymCircle exact = Figure::Part(image).SymbolicCircle();
        // The centre (1, 1) moves by (3, 1) to (4, 2), or by (-3, -1) to (-2, 0) under the
        // inverse. The radius stays 2 both ways.
        EXPECT_TRUE(AtPoint(exact.Centre(), inverse ? -2 : 4, inverse ? 0 : 2)) << inverse;
        EXPECT_NEAR(Value(exact.Radius()), 2, 1e-12);
    }
}

TEST(SymConstructTransform, ReflectionOfACircleGoesThroughTheImageConstruction)
{
    Figure f;
    const gobject_ptr xAxis = f.Line(0, 1, 0);
    const gobject_ptr source = f.Circle(2, 3, 1);
    const gobject_ptr target = f.Circle(7, 7, 7);
    SymConstructReflection direct(f.formulas, source.Get(), xAxis.Get(),
                                  dynamic_cast<gbasic_geomobj*>(target.Get()));
    direct.refresh();
    direct.construct();
    // The direct step leaves a circle target as it was, with its centre still at (7, 7) and no
    // exact mark. A circle is reflected in two steps instead: first the mirror takes its line,
    // then the image is built from the mirror.
    EXPECT_TRUE(AtPoint(Figure::Part(target).SymbolicPoint(), 7, 7));
    EXPECT_FALSE(target->has_state(gobject::kExactDone));

    const RefCountPtr<SymGReflection> mirror(new SymGReflection(f.formulas, SymLine()));
    SymConstructReflectionL axis(f.formulas, xAxis.Get(), mirror.Get());
    // Has to run before the image is constructed, because until then the mirror still holds its
    // starting line.
    axis.construct();
    SymConstructTransformationImage image(f.formulas, mirror.Get(), source.Get(), target.Get(), false);
    image.refresh();
    image.construct();
    // Reflection in y = 0 sends the centre (2, 3) to (2, -3). The radius 1 replaces the target's
    // own 7.
    EXPECT_TRUE(AtPoint(Figure::Part(target).SymbolicPoint(), 2, -3));
    EXPECT_NEAR(Value(Figure::Part(target).SymbolicCircle().Radius()), 1, 1e-12);

    // A point reflected directly.
    const gobject_ptr p = f.Point(4, 5), q = f.Point(0, 0);
    SymConstructReflection point(f.formulas, p.Get(), xAxis.Get(), dynamic_cast<gbasic_geomobj*>(q.Get()));
    point.refresh();
    point.construct();
    EXPECT_TRUE(AtPoint(Figure::Part(q).SymbolicPoint(), 4, -5));
}

namespace {

// c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6 at (x, y), scaled so that
// c1 is 1.
double ConicAt(const SymEllipse& e, double x, double y)
{
    const double c[6] = {Fresh(e.Coefficient1()), Fresh(e.Coefficient2()), Fresh(e.Coefficient3()),
                         Fresh(e.Coefficient4()), Fresh(e.Coefficient5()), Fresh(e.Coefficient6())};
    // Dividing by c1 removes the arbitrary common factor of the equation, so one tolerance suits
    // each image. It needs c1 to be nonzero, which holds for the ellipses used here.
    return (c[0] * x * x + c[1] * y * y + 2 * c[2] * x * y + 2 * c[3] * x + 2 * c[4] * y + c[5]) / c[0];
}

} // namespace

TEST(SymConstructTransform, ConicAndCurveImagesGoThroughTheirOwnParts)
{
    Figure f;
    const RefCountPtr<SymGTranslation> shift(
        new SymGTranslation(f.formulas, SymVector(SymScalar(3), SymScalar(1))));
    const RefCountPtr<SymGDilatation> twice(
        new SymGDilatation(f.formulas, SymPoint(SymScalar(0), SymScalar(0)), SymScalar(2)));
    // No construction step sets up this map in the test, so its exact form is brought up to date
    // by hand before it is used. The same goes for the rotation below.
    twice->UpdateExactMap();
    const RefCountPtr<SymGRotation> quarter(
        new SymGRotation(f.formulas, SymPoint(SymScalar(0), SymScalar(0)), Pi() / SymScalar(2)));
    quarter->UpdateExactMap();
    // The construction object lives only for one call, and its result stays in image. The map is a
    // bare pointer, held by the test's own references.
    const auto run = [&](gobject* map, const gobject_ptr& source, const gobject_ptr& image, bool inverse) {
        SymConstructTransformationImage c(f.formulas, map, source.Get(), image.Get(), inverse);
        c.refresh();
        c.construct();
    };

    // The ellipse about (1, 1) with semi-axes 2 and 1, moved by (3, 1) or
    // back by it.
    const auto conicOf = [&](const gobject_ptr& p) {
        return static_cast<SymGCentralConic&>(*p).GetSymEllipse();
    };
    // The three points are placeholders: the source gets its exact ellipse set just below, and the
    // other conic gets its own from the image step.
    const auto newConic = [&] {
        gobject_ptr c(new SymGCentralConic(f.formulas, f.Point(0, 0).Get(), f.Point(1, 0).Get(),
                                           f.Point(0, 1).Get(), 0));
        f.keep.push_back(c);
        return c;
    };
    const gobject_ptr ellipse = newConic(), movedEllipse = newConic();
    static_cast<SymGCentralConic&>(*ellipse).SetSymEllipse(
        SymEllipse(f.formulas, SymPoint(SymScalar(1), SymScalar(1)), SymPoint(SymScalar(3), SymScalar(1)),
                   SymScalar(1), SymEllipse::kEllipse));
    for (const bool inverse : {false, true}) {
        SCOPED_TRACE(inverse);
        run(shift.Get(), ellipse, movedEllipse, inverse);
        const SymEllipse image = conicOf(movedEllipse);
        const double cx = inverse ? -2 : 4, cy = inverse ? 0 : 2;
        // The ends of the axes have to lie on the image: two at distance 2 along x and one at
        // distance 1 along y from the moved centre.
        EXPECT_NEAR(ConicAt(image, cx + 2, cy), 0, 1e-9);
        EXPECT_NEAR(ConicAt(image, cx, cy + 1), 0, 1e-9);
        EXPECT_NEAR(ConicAt(image, cx - 2, cy), 0, 1e-9);
        // Rules out an equation that is zero everywhere. At the centre (x - cx)^2 + 4 (y - cy)^2 -
        // 4 gives -4, well beyond the bound.
        EXPECT_GT(std::fabs(ConicAt(image, cx, cy)), 0.5);
    }

    // y = x^2: a translation and a dilatation keep a graph in x, through
    // the graph's own images; a rotation gives the parametric (T, T^2) turned.
    const SymScalar x = Var(L"x", 0.0);
    const gobject_ptr graph(new SymGFunction(f.formulas, x * x, x));
    // Starts as y = x and is used again for each case, so each run has to replace the function
    // left by the one before.
    const gobject_ptr graphImage(new SymGFunction(f.formulas, x, x));
    const auto& imageFunction = static_cast<const SymGFunction&>(*graphImage);
    struct Case
    {
        gobject* map;
        bool inverse;
        double at, y;
    };
    const Case cases[] = {
        {shift.Get(), false, 4, 2}, // (x - 3)^2 + 1
        {shift.Get(), true, -2, 0}, // (x + 3)^2 - 1
        {twice.Get(), false, 2, 2}, // x^2 / 2
        {twice.Get(), true, 1, 2},  // 2 x^2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        run(c.map, graph, graphImage, c.inverse);
        // Evaluates the image at one place for each case: at x = 4 the first gives (4 - 3)^2 + 1 =
        // 2, and at x = 1 the last gives 2 * 1^2 = 2.
        EXPECT_NEAR(imageFunction.point_at(SCReal(c.at)).y.x, c.y, 1e-9);
    }
    // A parabola turned by a quarter is no longer a graph in x, so this image needs a parametric
    // target. Its starting curve (x, x) is only a placeholder.
    const gobject_ptr turned(new SymGDraggableParametricCurve(f.formulas, x, x, x, SCReal(-1), SCReal(1)));
    run(quarter.Get(), graph, turned, false);
    // The parameter 2 stands for the point (2, 4) of the parabola, which the quarter turn sends to
    // (-4, 2).
    EXPECT_TRUE(
        AtPoint(static_cast<SymGDraggableParametricCurve&>(*turned).point_at_parameter(SymScalar(2)), -4, 2));

    // A parametric curve (t, 2t) on [0, 1], moved; its range goes along.
    const SymScalar t = Var(L"t", 0.0);
    const gobject_ptr line(new SymGParametricCurve(f.formulas, t, SymScalar(2) * t, t, SCReal(0), SCReal(1)));
    // Starts with the range [-5, 5], so an upper end of 1 after the run shows that the range was
    // taken from the source.
    const gobject_ptr lineImage(new SymGParametricCurve(f.formulas, t, t, t, SCReal(-5), SCReal(5)));
    run(shift.Get(), line, lineImage, false);
    const auto& moved = static_cast<const SymGParametricCurve&>(*lineImage);
    // At t = 1 the source point is (1, 2), and moving it by (3, 1) gives (4, 3).
    EXPECT_TRUE(AtPoint(moved.point_at_parameter(SymScalar(1)), 4, 3));
    EXPECT_EQ(moved.tmax().x, 1.0);
}
