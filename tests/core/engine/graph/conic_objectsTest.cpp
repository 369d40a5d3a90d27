#include "engine/construct/construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gtransform.h"
#include "geom/s_region.h"
#include "geom/transform.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <memory>

namespace {

const double kPi = 3.141592653589793;

// A transformation vertex standing in for the transformation kinds.
class test_map : public vertex, public numeric_transformation
{
public:
    test_map(const transform& t, bool keeps) : t_(t), keeps_(keeps) {}
    transform numeric_transform() const override { return t_; }
    bool keeps_circles() const override { return keeps_; }

private:
    transform t_;
    bool keeps_;
};

// The conic's equation, scaled to unit coefficient length, vanishes at p.
::testing::AssertionResult OnConic(const s_ellipse& conic, double x, double y)
{
    double norm = 0;
    for (int i = 0; i < 6; ++i)
        norm += conic.GetCoefficient(i).x * conic.GetCoefficient(i).x;
    const SCReal value = conic.GetQuadraticForm().Evaluate(s_point(x, y));
    if (!value.IsFinite() || norm == 0 || std::abs(value.x) / std::sqrt(norm) > 1e-9)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") gives " << value.x;
    return ::testing::AssertionSuccess();
}

const s_ellipse kEllipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), s_ellipse::kEllipse);

class ConicObjects : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    gpoint* Point(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    int ImageEdgeWeight(const gobject& object) const
    {
        for (const edge* e = object.first_edge(); e != nullptr; e = object.next_edge(*e))
            if (e->type_code() == gobject::kCodeImage)
                return e->weight();
        return -1;
    }

    constraint_engine engine;
};

} // namespace

TEST_F(ConicObjects, ValuesCompareUpToACommonFactor)
{
    gbasic_circle* unit = Add(new gbasic_circle(s_circle(0, 0, 1)));
    gellipse fromCircle(s_ellipse::FromCircle(s_circle(0, 0, 1)));
    EXPECT_TRUE(fromCircle.equal_value(*unit));
    gbasic_circle* wider = Add(new gbasic_circle(s_circle(0, 0, 1.01)));
    EXPECT_FALSE(fromCircle.equal_value(*wider));

    // A conic built from points writes its coefficients at another scale.
    gellipse fromPoints(s_ellipse(s_point(1, 1), s_point(3, 1), s_point(1, 3), s_ellipse::kEllipse));
    EXPECT_TRUE(fromPoints.equal_value(*Add(new gbasic_circle(s_circle(1, 1, 2)))));
    EXPECT_TRUE(fromPoints.equal_value(gellipse(s_ellipse::FromCircle(s_circle(1, 1, 2)))));

    gpoint* p = Point(0, 0);
    EXPECT_FALSE(fromPoints.equal_value(*p));
    EXPECT_TRUE(fromPoints.interchangeable_with(*unit));
    EXPECT_FALSE(fromPoints.interchangeable_with(*p));

    fromPoints.set_value_from(*wider);
    EXPECT_TRUE(fromPoints.equal_value(*wider));
    fromPoints.set_value_from(*p); // not a conic: nothing changes
    EXPECT_TRUE(fromPoints.equal_value(*wider));
}

TEST_F(ConicObjects, ParametersInvertThePointsAtParameters)
{
    struct Case
    {
        const char* what;
        s_ellipse conic;
        double px, py; // the given point
        double qx, qy; // the answered point
        double t;
    };
    const double r2 = std::sqrt(2.0);
    const s_ellipse hyperbola(s_point(0, 0), s_point(1, 0), s_point(0, 1), s_ellipse::kHyperbola);
    const s_ellipse parabola(s_point(0, 1), s_point(0, 0)); // x^2 = 4y
    const Case cases[] = {
        {"ellipse, on the curve", kEllipse, 0, 1, 0, 1, kPi / 2},
        {"ellipse, off the curve", kEllipse, 0, 5, 0, 1, kPi / 2},
        {"ellipse, below the axis", kEllipse, r2, -r2 / 2, r2, -r2 / 2, 7 * kPi / 4},
        {"hyperbola, right branch", hyperbola, r2, 1, r2, 1, kPi / 4},
        {"hyperbola, left branch", hyperbola, -r2, -1, -r2, -1, 3 * kPi / 4},
        {"parabola", parabola, 4, 4, 4, 4, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const gellipse conic(k.conic);
        SCReal t(-99);
        EXPECT_TRUE(NearPoint(conic.nearest_point(s_point(k.px, k.py), t), k.qx, k.qy));
        EXPECT_TRUE(NearValue(t, k.t));
        EXPECT_TRUE(NearPoint(conic.point_at(t), k.qx, k.qy));
    }

    // A parabola whose vertex and focus coincide answers parameter 0.
    gellipse flat(s_ellipse(s_point(1, 1), s_point(1, 1)));
    EXPECT_TRUE(NearValue(flat.parabola_parameter(s_point(3, 3)), 0));
}

TEST_F(ConicObjects, TangentAndCircleOfCurvature)
{
    const gellipse conic(kEllipse);
    struct Case
    {
        double px, py;
        double radius;
        double cx, cy;
    };
    // b^2 / a at the end of the long axis, a^2 / b at the end of the short one.
    const Case cases[] = {{2, 0, 0.5, 1.5, 0}, {0, 1, 4, 0, -3}, {-2, 0, 0.5, -1.5, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.px);
        int flag = -1;
        const s_circle c = conic.circle_at(s_point(k.px, k.py), SCReal(0), flag);
        EXPECT_EQ(flag, 0);
        EXPECT_TRUE(NearValue(c.radius, k.radius));
        EXPECT_TRUE(NearPoint(c.centre, k.cx, k.cy));
    }
    // The tangent's normal points out of the ellipse, whatever the sign the
    // coefficients were written with.
    s_ellipse negated = kEllipse;
    negated.ScaleCoefficients(SCReal(-3));
    const s_line tangent = gellipse(negated).tangent_at(s_point(0, 3), SCReal(0));
    EXPECT_TRUE(NearPoint(tangent.n, 0, 1));
    EXPECT_TRUE(NearValue(s_line::Evaluate(s_point(5, 1), tangent), 0));

    // A conic whose second point is its centre fails with the default circle.
    const gellipse flat(s_ellipse(s_point(1, 1), s_point(1, 1), s_point(1, 2), s_ellipse::kEllipse));
    int flag = 0;
    const s_circle c = flat.circle_at(s_point(1, 2), SCReal(0), flag);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(NearValue(c.radius, 1));
    EXPECT_TRUE(NearPoint(c.centre, 0, 0));
}

TEST_F(ConicObjects, BoundingRegionOfBoundedConicsOnly)
{
    s_region box;
    gellipse shifted(s_ellipse(s_point(1, 2), s_point(4, 2), s_point(1, 3), s_ellipse::kEllipse));
    ASSERT_TRUE(shifted.bounding_region(box));
    EXPECT_TRUE(NearPoint(box.GetMinCorner(), -2, 1));
    EXPECT_TRUE(NearPoint(box.GetMaxCorner(), 4, 3));

    // Turned by 45 degrees: the half-widths are sqrt((a^2 + b^2) / 2).
    const s_vector u = s_vector(1, 1).Normalized();
    gellipse turned(s_ellipse(s_point(0, 0), s_point(0, 0) + SCReal(2) * u,
                              s_point(0, 0) + s_vector::UnitNormal(u), s_ellipse::kEllipse));
    ASSERT_TRUE(turned.bounding_region(box));
    const double h = std::sqrt(2.5);
    EXPECT_TRUE(NearPoint(box.GetMinCorner(), -h, -h));
    EXPECT_TRUE(NearPoint(box.GetMaxCorner(), h, h));

    s_region untouched(s_point(7, 7), s_point(8, 8));
    gellipse hyperbola(s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), s_ellipse::kHyperbola));
    EXPECT_FALSE(hyperbola.bounding_region(untouched));
    EXPECT_FALSE(gellipse(s_ellipse(s_point(0, 1), s_point(0, 0))).bounding_region(untouched));
    EXPECT_TRUE(NearPoint(untouched.GetMinCorner(), 7, 7));
}

TEST_F(ConicObjects, VisibleParameterIntervals)
{
    const transform identity;
    SCReal low, high;
    EXPECT_FALSE(
        gellipse::hyperbola_parameter_range(s_region(s_point(-3, -1), s_point(0.9, 1)), identity, low, high));
    ASSERT_TRUE(
        gellipse::hyperbola_parameter_range(s_region(s_point(0.5, -1), s_point(2, 1)), identity, low, high));
    EXPECT_TRUE(NearValue(low, 0));
    EXPECT_TRUE(NearValue(high, std::acosh(2.0)));
    // The box is mapped back through the frame first, to [1.5, 4] x [1, 10];
    // the interval is the union of what the x and the y bounds allow.
    ASSERT_TRUE(gellipse::hyperbola_parameter_range(s_region(s_point(3, 2), s_point(8, 20)),
                                                    transform::UniformScaling(SCReal(2)), low, high));
    EXPECT_TRUE(NearValue(low, std::asinh(1.0)));
    EXPECT_TRUE(NearValue(high, std::asinh(10.0)));

    EXPECT_FALSE(
        gellipse::parabola_parameter_range(s_region(s_point(-2, 1), s_point(-1, 4)), identity, low, high));
    ASSERT_TRUE(
        gellipse::parabola_parameter_range(s_region(s_point(1, 0.25), s_point(2, 9)), identity, low, high));
    EXPECT_TRUE(NearValue(low, 0.5));
    EXPECT_TRUE(NearValue(high, 3));
}

TEST_F(ConicObjects, CentralConicOnItsMembers)
{
    gpoint* f1 = Point(-3, 0);
    gpoint* f2 = Point(3, 0);
    gpoint* p = Point(0, 4);
    gcentral_conic* conic = Add(new gcentral_conic(f1, f2, p, 0));
    EXPECT_EQ(conic->type_code(), 27);
    EXPECT_TRUE(NearPoint(conic->conic().GetPoint2(), 5, 0));
    // Two focus edges of weight 2 and a point on the curve: counter 5, which
    // no numeric rule takes.
    conic->recount();
    EXPECT_EQ(conic->counter(), 5);
    std::unique_ptr<construction> made;
    EXPECT_FALSE(conic->make_construction(made, true));
    EXPECT_TRUE(conic->depends_on(*p));
    EXPECT_FALSE(conic->depends_on(*f1));

    // Members moved without a plan run.
    f1->set_point(s_point(-3, 1));
    f2->set_point(s_point(3, 1));
    p->set_point(s_point(0, 5));
    conic->update_from_members();
    EXPECT_TRUE(NearPoint(conic->conic().GetPoint2(), 5, 1));
    // A degenerate placement is not stored.
    f2->set_point(s_point(-3, 1));
    conic->update_from_members();
    EXPECT_TRUE(NearPoint(conic->conic().GetPoint2(), 5, 1));

    // Removing a member removes the conic.
    engine.mark_for_removal(f1);
    EXPECT_FALSE(conic->is_live());
}

TEST_F(ConicObjects, CentralConicOnMembersThatGiveNoConicHasNoPlace)
{
    // An ellipse through a point between its foci, as a file may hold one.
    gcentral_conic* ellipse = Add(new gcentral_conic(Point(-3, 0), Point(3, 0), Point(1, 0), 0));
    EXPECT_FALSE(ellipse->is_valid());
    EXPECT_FALSE(ellipse->has_value());
    gcentral_conic* hyperbola = Add(new gcentral_conic(Point(-3, 0), Point(3, 0), Point(4, 0), 1));
    EXPECT_FALSE(hyperbola->is_valid());
    gcentral_conic* placed = Add(new gcentral_conic(Point(-3, 0), Point(3, 0), Point(0, 4), 0));
    EXPECT_TRUE(placed->is_valid());
    EXPECT_TRUE(placed->has_value());
}

TEST_F(ConicObjects, ParabolaHasTwoEdgesAndNoDependency)
{
    gpoint* focus = Point(0, 1);
    gpoint* vertex = Point(0, 0);
    gcentral_conic* parabola = Add(new gcentral_conic(focus, vertex));
    EXPECT_EQ(parabola->kind(), 2);
    EXPECT_EQ(parabola->conic().kind, s_ellipse::kParabola);
    EXPECT_EQ(parabola->part(0), vertex);
    EXPECT_EQ(parabola->part(2), focus);
    parabola->recount();
    EXPECT_EQ(parabola->counter(), 4);
    EXPECT_TRUE(parabola->lies_on_me(vertex));
    for (const gobject* o : {static_cast<const gobject*>(focus), static_cast<const gobject*>(vertex),
                             static_cast<const gobject*>(parabola)})
        EXPECT_FALSE(parabola->depends_on(*o));

    // Moved by a translation of its members: the scale of the coefficients
    // stays.
    s_ellipse scaled = parabola->conic();
    scaled.ScaleCoefficients(SCReal(3));
    parabola->set_conic(scaled);
    const SCReal before = parabola->conic().LeadingCoefficient();
    focus->set_point(s_point(2, 1));
    vertex->set_point(s_point(2, 0));
    parabola->update_from_members();
    EXPECT_TRUE(NearPoint(parabola->conic().GetCentre(), 2, 0));
    EXPECT_TRUE(NearValue(parabola->conic().LeadingCoefficient(), before.x));

    engine.mark_for_removal(parabola);
    EXPECT_FALSE(parabola->is_live());
    parabola->clear_part_candidates();
}

TEST_F(ConicObjects, ImagesUnderMapsThatDoNotKeepCircles)
{
    test_map* stretch = Add(new test_map(transform::Scaling(SCReal(2), SCReal(1)), false));

    // A circle on two points: its points' images are made, and it becomes a
    // conic linked by image edges.
    gpoint* centre = Point(1, 0);
    gpoint* through = Point(2, 0);
    gcircle* circle = Add(new gcircle(centre, through));
    auto* image = dynamic_cast<gellipse*>(circle->image_under(engine, *stretch, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type_code(), gellipse::kTypeCode);
    EXPECT_TRUE(OnConic(image->conic(), 4, 0));
    EXPECT_TRUE(OnConic(image->conic(), 2, 1));
    EXPECT_NE(engine.find_image(*stretch, *centre), nullptr);
    EXPECT_NE(engine.find_image(*stretch, *through), nullptr);
    EXPECT_EQ(ImageEdgeWeight(*image), 2);

    // A conic's image; placed back from the image with the inverse flag set,
    // the source gets the inverse image.
    gellipse* conic = Add(new gellipse(kEllipse));
    auto* mapped = dynamic_cast<gellipse*>(conic->image_under(engine, *stretch, nullptr));
    ASSERT_NE(mapped, nullptr);
    EXPECT_TRUE(OnConic(mapped->conic(), 4, 0));
    gellipse source;
    mapped->place_transformed(source, transform::Scaling(SCReal(2), SCReal(1)), true, 0);
    EXPECT_TRUE(OnConic(source.conic(), 2, 0));
    EXPECT_TRUE(OnConic(source.conic(), 0, 1));

    // A central conic maps its members; its image edges weigh nothing.
    gcentral_conic* central = Add(new gcentral_conic(Point(-3, 0), Point(3, 0), Point(0, 4), 0));
    auto* centralImage = dynamic_cast<gcentral_conic*>(central->image_under(engine, *stretch, nullptr));
    ASSERT_NE(centralImage, nullptr);
    EXPECT_TRUE(NearPoint(centralImage->part(0)->as_point(), -6, 0));
    EXPECT_EQ(ImageEdgeWeight(*central), 0);
    EXPECT_EQ(ImageEdgeWeight(*centralImage), 0);

    // Not a transformation: no image.
    EXPECT_EQ(conic->image_under(engine, *centre, nullptr), nullptr);
}

TEST_F(ConicObjects, ConicImagesFollowTheirSourcesThroughThePlan)
{
    // A plain transformation vertex: it does not keep circles.
    gtransform* stretch = Add(new gtransform());
    stretch->set_transform(transform::Scaling(SCReal(2), SCReal(1)));
    gbasic_circle* circle = Add(new gbasic_circle(s_circle(s_point(1, 0), SCReal(1))));
    circle->set_placement(gobject::kHeld, true);
    auto* image = dynamic_cast<gellipse*>(circle->image_under(engine, *stretch, nullptr));
    ASSERT_NE(image, nullptr);
    image->recount();
    std::unique_ptr<construction> rule;
    EXPECT_TRUE(image->make_construction(rule, false));

    // The circle moves; the planned image follows it.
    circle->set_circle(s_circle(s_point(0, 2), SCReal(3)));
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(OnConic(image->conic(), 6, 2));
    EXPECT_TRUE(OnConic(image->conic(), 0, 5));
    EXPECT_TRUE(OnConic(image->conic(), -6, 2));

    // Held image, loose source: the circle is placed back through the inverse.
    image->set_conic(s_ellipse::Transformed(transform::Scaling(SCReal(2), SCReal(1)),
                                            s_ellipse::FromCircle(s_circle(s_point(1, 1), SCReal(2)))));
    image->set_placement(gobject::kHeld, true);
    circle->set_placement(gobject::kHeld, false);
    EXPECT_EQ(engine.replan(false), 0);
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(NearPoint(circle->as_circle().centre, 1, 1));
    EXPECT_TRUE(NearValue(circle->as_circle().radius, 2));

    // A circle on two points: its image follows when the centre moves.
    gpoint* centre = Point(0, 0);
    gpoint* through = Point(1, 0);
    gcircle* onPoints = Add(new gcircle(centre, through));
    auto* stretched = dynamic_cast<gellipse*>(onPoints->image_under(engine, *stretch, nullptr));
    ASSERT_NE(stretched, nullptr);
    centre->set_point(s_point(0, 1));
    through->set_point(s_point(0, 3));
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(OnConic(stretched->conic(), 4, 1));
    EXPECT_TRUE(OnConic(stretched->conic(), 0, 3));
}

TEST_F(ConicObjects, TranslateAndRestore)
{
    gellipse conic(kEllipse);
    conic.save_state();
    conic.translate_by(s_vector(1, 2));
    EXPECT_TRUE(OnConic(conic.conic(), 3, 2));
    EXPECT_TRUE(NearPoint(conic.conic().GetCentre(), 1, 2));
    conic.restore_state();
    EXPECT_TRUE(OnConic(conic.conic(), 2, 0));

    // A conic given by its coefficients moves as well.
    gellipse image(s_ellipse::Transformed(transform::Rotation(SCReal(0.3)), kEllipse));
    image.translate_by(s_vector(-1, 0));
    EXPECT_TRUE(OnConic(image.conic(), 2 * std::cos(0.3) - 1, 2 * std::sin(0.3)));
}
