#include "engine/construct/construct_central_conic_focus.h"
#include "engine/construct/construct_c_conic_focus.h"
#include "engine/graph/gconic_focus.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gon_curve.h"

#include "ConicTestSupport.h"
#include "ConstructTestSupport.h"

#include <memory>

namespace {

// A conic target with points tied to it as foci or as points on the curve.
class ConicFigure : public TestFigure
{
public:
    explicit ConicFigure(const s_ellipse& current) : conic(Keep(new gellipse(current))) {}

    edge* Focus(double x, double y, int index) { return Keep(new gconic_focus(Point(x, y), conic, index)); }
    edge* OnCurve(double x, double y)
    {
        return Keep(new gon_curve(Point(x, y), conic, gon_curve::kDefaultMode));
    }

    gellipse* conic;
};

const s_ellipse kEllipse(s_point(0, 0), s_point(5, 0), s_point(0, 4), s_ellipse::kEllipse); // foci (+-3, 0)
const s_ellipse kHyperbola(s_point(0, 0), s_point(3, 0), s_point(0, 4),
                           s_ellipse::kHyperbola);       // foci (+-5, 0)
const s_ellipse kParabola(s_point(0, 1), s_point(0, 0)); // focus (0, 1), vertex (0, 0)

// x y = 0 from coefficients: a pair of lines.
s_ellipse LinePair()
{
    return s_ellipse(SCReal(0), SCReal(0), SCReal(0.5), SCReal(0), SCReal(0), SCReal(0));
}

} // namespace

TEST(construct_central_conic, PointAndBothFoci)
{
    // The first focus edge's index decides which point is the first focus.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        ConicFigure f(LinePair()); // the current value is not read
        edge* on = f.OnCurve(0, 4);
        edge* first = f.Focus(-3, 0, index);
        edge* second = f.Focus(3, 0, 1 - index);
        construct_central_conic_oncurve_focus_focus c(f.conic, on, first, second, 0);
        RunOnce(c);
        EXPECT_TRUE(f.conic->is_valid());
        EXPECT_TRUE(ConicPoints(f.conic->conic(), 0, 0, index == 0 ? 5 : -5, 0, s_ellipse::kEllipse));
        EXPECT_TRUE(NearPoint(f.conic->conic().point3, 0, index == 0 ? 4 : -4));
    }
}

TEST(construct_central_conic, OneFocusKeepsTheShapeAndTheFartherFocus)
{
    ConicFigure f(kEllipse);
    construct_central_conic_focus c(f.conic, f.Focus(-4, 0, 0), 0);
    RunOnce(c);
    s_point f1, f2;
    f.conic->conic().GetFoci(f1, f2);
    EXPECT_TRUE(NearPoint(f1, -4, 0));
    EXPECT_TRUE(NearPoint(f2, 3, 0));
    EXPECT_TRUE(NearValue(f.conic->conic().SecondSemiAxis(), 4));

    // Equidistant from both foci: the second one stays.
    ConicFigure g(kEllipse);
    construct_central_conic_focus tie(g.conic, g.Focus(0, 5, 0), 0);
    RunOnce(tie);
    EXPECT_TRUE(NearPoint(g.conic->conic().GetCentre(), 1.5, 2.5));

    // Both foci moved: the semi-axis is kept.
    ConicFigure h(kHyperbola);
    construct_central_conic_focus_focus both(h.conic, h.Focus(-5, 1, 0), h.Focus(5, 1, 1), 1);
    RunOnce(both);
    EXPECT_TRUE(ConicPoints(h.conic->conic(), 0, 1, 3, 1, s_ellipse::kHyperbola));
}

TEST(construct_central_conic, UnusableResultsInvalidateAndKeepTheValue)
{
    struct Case
    {
        const char* what;
        s_ellipse current;
        std::unique_ptr<construction> (*make)(ConicFigure&);
    };
    const Case cases[] = {
        {"line pair, one focus", LinePair(),
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_focus>(f.conic, f.Focus(1, 0, 0), 0);
         }},
        {"line pair, two foci", LinePair(),
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_focus_focus>(f.conic, f.Focus(1, 0, 0),
                                                                          f.Focus(2, 0, 1), 0);
         }},
        {"line pair, one point", LinePair(),
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_oncurve>(f.conic, f.OnCurve(1, 1), 0);
         }},
        {"line pair, point and focus", LinePair(),
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_oncurve_focus>(f.conic, f.OnCurve(1, 1),
                                                                            f.Focus(2, 0, 0), 0);
         }},
        // The semi-axis 4 exceeds the new focal half-distance 3.5.
        {"hyperbola, negative radicand", kHyperbola,
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_focus>(f.conic, f.Focus(-2, 0, 0), 1);
         }},
        {"coincident foci", kEllipse,
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_oncurve_focus_focus>(
                 f.conic, f.OnCurve(3, 1), f.Focus(1, 1, 0), f.Focus(1, 1, 1), 0);
         }},
        {"parabola, vertex and a point on its axis", kParabola,
         [](ConicFigure& f) -> std::unique_ptr<construction> {
             return std::make_unique<construct_central_conic_oncurve_focus>(f.conic, f.OnCurve(2, -1),
                                                                            f.Focus(1, 0, 0), 2);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ConicFigure f(k.current);
        std::unique_ptr<construction> c = k.make(f);
        EXPECT_FALSE(c->solution_exists());
        RunOnce(*c);
        EXPECT_FALSE(f.conic->is_valid());
        EXPECT_FALSE(f.conic->has_value());
        EXPECT_TRUE(SameConic(f.conic->conic(), k.current));
        EXPECT_EQ(f.conic->conic().kind, k.current.kind);
    }

    // Four collinear points make a singular pencil.
    ConicFigure f(kEllipse);
    construct_central_conic_oncurve4 c(f.conic, f.OnCurve(0, 0), f.OnCurve(1, 0), f.OnCurve(2, 0),
                                       f.OnCurve(3, 0));
    RunOnce(c);
    EXPECT_FALSE(f.conic->is_valid());
    EXPECT_TRUE(SameConic(f.conic->conic(), kEllipse));

    // A later run with usable input brings the conic back.
    ConicFigure g(kHyperbola);
    gpoint* focus = g.Point(-2, 0);
    construct_central_conic_focus back(g.conic, g.Keep(new gconic_focus(focus, g.conic, 0)), 1);
    RunOnce(back);
    EXPECT_FALSE(g.conic->is_valid());
    focus->set_point(s_point(-7, 0));
    RunOnce(back);
    EXPECT_TRUE(g.conic->is_valid());
    EXPECT_TRUE(g.conic->has_value());
}

TEST(construct_central_conic, PointsOnTheCurve)
{
    // One point keeps the foci.
    ConicFigure e(kEllipse);
    construct_central_conic_oncurve one(e.conic, e.OnCurve(0, 3), 0);
    RunOnce(one);
    EXPECT_TRUE(ConicPoints(e.conic->conic(), 0, 0, std::sqrt(18.0), 0, s_ellipse::kEllipse));

    // Five points: the conic through them, whatever the current value.
    ConicFigure five(LinePair());
    construct_central_conic_oncurve5 c5(five.conic, five.OnCurve(3, 0), five.OnCurve(0, 2),
                                        five.OnCurve(-3, 0.5), five.OnCurve(-1, -2), five.OnCurve(2, -1.5));
    RunOnce(c5);
    EXPECT_TRUE(five.conic->is_valid());
    EXPECT_TRUE(OnConic(five.conic->conic(), -1, -2));

    // Two points mirrored through the centre keep the foci.
    ConicFigure two(kEllipse);
    construct_central_conic_oncurve2 c2(two.conic, two.OnCurve(0, 2), two.OnCurve(0, -2));
    RunOnce(c2);
    s_point f1, f2;
    two.conic->conic().GetFoci(f1, f2);
    EXPECT_TRUE(NearPoint(f1, -3, 0));
    EXPECT_TRUE(OnConic(two.conic->conic(), 0, 2));
}

TEST(construct_central_conic, Parabolas)
{
    // One point: the vertex slides along the axis to half the focal distance;
    // a point level with the focus lies on the result.
    ConicFigure a(kParabola);
    construct_central_conic_oncurve one(a.conic, a.OnCurve(3, 1), 2);
    RunOnce(one);
    EXPECT_TRUE(ConicPoints(a.conic->conic(), 0, -0.5, 0, 1, s_ellipse::kParabola));
    EXPECT_TRUE(OnConic(a.conic->conic(), 3, 1));

    // A point and the vertex (index 0): the axis points at the current focus.
    ConicFigure b(kParabola);
    construct_central_conic_oncurve_focus vertex(b.conic, b.OnCurve(0, 3), b.Focus(1, 0, 0), 2);
    EXPECT_TRUE(vertex.solution_exists());
    RunOnce(vertex);
    EXPECT_TRUE(NearPoint(b.conic->conic().point1, 1, 0));
    EXPECT_TRUE(OnConic(b.conic->conic(), 0, 3));

    // A point and the focus (index 1): the vertex stays on its side.
    ConicFigure c(kParabola);
    construct_central_conic_oncurve_focus focus(c.conic, c.OnCurve(2, 5), c.Focus(0, 2, 1), 2);
    RunOnce(focus);
    EXPECT_TRUE(ConicPoints(c.conic->conic(), 0, 2 - (std::sqrt(13.0) - 3) / 2, 0, 2, s_ellipse::kParabola));
    EXPECT_TRUE(OnConic(c.conic->conic(), 2, 5));

    // Both: index 1 on the first edge makes its point the focus.
    ConicFigure d(kParabola);
    construct_central_conic_focus_focus both(d.conic, d.Focus(1, 4, 1), d.Focus(1, 2, 0), 2);
    RunOnce(both);
    EXPECT_TRUE(ConicPoints(d.conic->conic(), 1, 2, 1, 4, s_ellipse::kParabola));
}

TEST(construct_c_conic_focus, PointFollowsItsFocus)
{
    // Drawn near the second focus with index 0: it goes to the second focus
    // and takes its index.
    ConicFigure f(kEllipse);
    gpoint* p = f.Point(2.9, 0.1);
    construct_c_conic_focus c(p, f.Keep(new gconic_focus(p, f.conic, 0)));
    RunOnce(c);
    EXPECT_TRUE(NearPoint(p->as_point(), 3, 0));
    EXPECT_EQ(c.chosen_index(), 1);
    // The same ellipse with its axis points reversed numbers its foci the
    // other way: the point stays on its side.
    f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(-5, 0), s_point(0, 4), s_ellipse::kEllipse));
    RunOnce(c);
    EXPECT_TRUE(NearPoint(p->as_point(), 3, 0));
    EXPECT_EQ(c.chosen_index(), 0);

    // On a circle both foci are the centre: the index stays.
    ConicFigure g(s_ellipse(s_point(1, 1), s_point(3, 1), s_point(1, 3), s_ellipse::kEllipse));
    gpoint* q = g.Point(5, 5);
    construct_c_conic_focus circle(q, g.Keep(new gconic_focus(q, g.conic, 1)));
    RunOnce(circle);
    EXPECT_TRUE(NearPoint(q->as_point(), 1, 1));
    EXPECT_EQ(circle.chosen_index(), 1);

    // A parabola: index 0 is the vertex, 1 the focus.
    for (int index : {0, 1}) {
        ConicFigure h(kParabola);
        gpoint* r = h.Point(7, 7);
        construct_c_conic_focus on(r, h.Keep(new gconic_focus(r, h.conic, index)));
        RunOnce(on);
        EXPECT_TRUE(NearPoint(r->as_point(), 0, index));
    }

    // A line pair has no foci: the point is invalid and stays.
    ConicFigure k(LinePair());
    gpoint* s = k.Point(4, 4);
    construct_c_conic_focus none(s, k.Keep(new gconic_focus(s, k.conic, 0)));
    RunOnce(none);
    EXPECT_FALSE(s->is_valid());
    EXPECT_TRUE(NearPoint(s->as_point(), 4, 4));
}
