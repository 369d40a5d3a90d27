#include "engine/construct/construct_ellipse_c.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gon_curve.h"

#include "ConicTestSupport.h"
#include "ConstructTestSupport.h"

#include <cmath>
#include <memory>

namespace {

// An ellipse target with points tied to it by plain edges: the kinds read
// only the far ends.
class EllipseFigure : public TestFigure
{
public:
    explicit EllipseFigure(const s_ellipse& current) : conic(Keep(new gellipse(current))) {}

    edge* Tie(double x, double y) { return Keep(new gon_curve(Point(x, y), conic, gon_curve::kDefaultMode)); }

    gellipse* conic;
};

// Centre (1, 1), first semi-axis 2 along x, second 1 along y.
const s_ellipse kCurrent(s_point(1, 1), s_point(3, 1), s_point(1, 2), s_ellipse::kEllipse);

} // namespace

TEST(construct_ellipse, MovedKindsCarryTheCoefficientsAlong)
{
    struct Case
    {
        const char* name;
        int selector;  // -1: the centre kind
        double ex, ey; // where the old centre goes
    };
    for (const Case& c :
         {Case{"centre", -1, 4, 5}, Case{"first end", 1, 2, 5}, Case{"second end", 0, 4, 4}}) {
        SCOPED_TRACE(c.name);
        EllipseFigure f(kCurrent);
        edge* tie = f.Tie(4, 5);
        std::unique_ptr<ellipse_axes_construction> k;
        if (c.selector < 0)
            k = std::make_unique<construct_ellipse_c>(f.conic, tie);
        else
            k = std::make_unique<construct_ellipse_ax>(f.conic, tie, c.selector);
        RunOnce(*k);
        const s_ellipse& out = f.conic->conic();
        EXPECT_TRUE(f.conic->is_valid() && f.conic->has_value());
        EXPECT_TRUE(NearPoint(out.point1, c.ex, c.ey));
        // The stored equation is that of the moved ellipse, not the old one.
        const s_vector shift = out.point1 - kCurrent.point1;
        EXPECT_TRUE(OnConic(out, 3 + shift.x.x, 1 + shift.y.x));
        EXPECT_TRUE(OnConic(out, 1 + shift.x.x, 0 + shift.y.x));
        EXPECT_TRUE(OnConic(out, 4, 5) || c.selector < 0);
    }
}

TEST(construct_ellipse, AxisEndsAndCentre)
{
    s_ellipse out;
    {
        // Ends (3, 0) and (0, 3): the centre goes to the side of the current
        // centre seen from the current ends' midpoint (1, 1).
        EllipseFigure f(s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 2), s_ellipse::kEllipse));
        construct_ellipse_ax_ax k(f.conic, f.Tie(3, 0), f.Tie(0, 3));
        ASSERT_EQ(k.compute_conic(f.conic->conic(), out), 0);
        EXPECT_TRUE(NearPoint(out.point1, 0, 0));
        EXPECT_TRUE(NearPoint(out.point2, 3, 0) && NearPoint(out.point3, 0, 3));
        EXPECT_TRUE(OnConic(out, 3, 0) && OnConic(out, 0, 3) && OnConic(out, -3, 0));
    }
    {
        // Both ends at one point: the centre is that point.
        EllipseFigure f(kCurrent);
        construct_ellipse_ax_ax k(f.conic, f.Tie(2, 7), f.Tie(2, 7));
        ASSERT_EQ(k.compute_conic(f.conic->conic(), out), 0);
        EXPECT_TRUE(NearPoint(out.point1, 2, 7));
    }
    // The centre (1, 2) and an axis end A: the other end is A - C turned a
    // quarter, at the length of the current axis A does not lie on.
    const double s = 1 / std::sqrt(10.0);
    struct Case
    {
        const char* name;
        double ax, ay; // the axis end
        double qx, qy; // the other axis end
    };
    for (const Case& c : {Case{"on the first axis", 4, 3, 1 - s, 2 + 3 * s}, // keeps b = 1
                          Case{"on the second axis", 1, 4, -1, 2},           // keeps a = 2
                          Case{"at the centre", 1, 2, 1, 2}}) {
        SCOPED_TRACE(c.name);
        EllipseFigure f(kCurrent);
        construct_ellipse_c_ax k(f.conic, f.Tie(1, 2), f.Tie(c.ax, c.ay));
        ASSERT_EQ(k.compute_conic(f.conic->conic(), out), 0);
        EXPECT_TRUE(NearPoint(out.point1, 1, 2));
        EXPECT_TRUE(NearPoint(out.point2, c.ax, c.ay));
        EXPECT_TRUE(NearPoint(out.point3, c.qx, c.qy));
    }
    {
        EllipseFigure f(kCurrent);
        construct_ellipse_c_ax_ax k(f.conic, f.Tie(0, 0), f.Tie(3, 0), f.Tie(0, 1));
        RunOnce(k);
        EXPECT_TRUE(ConicPoints(f.conic->conic(), 0, 0, 3, 0, s_ellipse::kEllipse));
        EXPECT_TRUE(OnConic(f.conic->conic(), 0, -1));
    }
}

TEST(construct_ellipse, CentreAndAxisKindsAskForTheirInputs)
{
    EllipseFigure f(kCurrent);
    edge* centre = f.Tie(0, 0);
    edge* end = f.Tie(2, 0);
    construct_ellipse_c_ax k(f.conic, centre, end);
    EXPECT_TRUE(k.solution_exists());
    end->first()->set_state(gobject::kValid, false);
    EXPECT_FALSE(k.solution_exists());
    construct_ellipse_c single(f.conic, end);
    EXPECT_TRUE(single.solution_exists());
}
