#include "engine/graph/gconic_focus.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymConstructCConicFocus.h"
#include "engine/symbolic/SymConstructCTouchesEllipse.h"
#include "engine/symbolic/SymConstructCentralConicFocus.h"
#include "engine/symbolic/SymConstructEllipseAx.h"
#include "engine/symbolic/SymConstructLTangentEllipse.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymEngineGraphAccess.h"
#include "engine/symbolic/SymGCentralConic.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

double Value(const SymScalar& s)
{
    return s.GetValue().x;
}

// A small figure: exact points and a symbolic conic, with the edges the
// constructions read.
struct ConicFigure
{
    SymEngineGraphAccess access;
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    std::vector<gobject_ptr> points;
    std::vector<edge_ptr> edges;
    RefCountPtr<SymGCentralConic> conic;

    ConicFigure()
    {
        context.SetGraphAccess(&access);
        gobject_ptr a = Point(0, 0), b = Point(1, 0);
        conic = RefCountPtr<SymGCentralConic>(new SymGCentralConic(&formulas, a.Get(), b.Get(), b.Get(), 0));
    }
    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
        points.push_back(p);
        return p;
    }
    edge* Focus(double x, double y, int index)
    {
        edges.emplace_back(new gconic_focus(Point(x, y).Get(), conic.Get(), index));
        return edges.back().Get();
    }
    edge* OnCurve(double x, double y)
    {
        edges.emplace_back(new gon_curve(Point(x, y).Get(), conic.Get(), gon_curve::kDefaultMode));
        return edges.back().Get();
    }
    template <class Kind> void Run(Kind& k)
    {
        k.refresh();
        k.construct();
    }
    SymEllipse Exact() const { return conic->GetSymEllipse(); }
    // The name the next parameter of a generator would get.
    std::wstring NextU() { return context.NewPointParameters(s_point(0, 0)).GetX().GetText(15); }
};

// The stored exact conic evaluates to the drawn numeric one (up to a factor).
void ExpectMatchesDrawn(const ConicFigure& f)
{
    ASSERT_TRUE(f.conic->HasExactConic());
    SymScalar k[6];
    f.conic->conic_coefficients(k);
    const s_ellipse& drawn = f.conic->conic();
    double kk = 0, nn = 0, kn = 0;
    for (int i = 0; i < 6; ++i) {
        const double a = Value(k[i]), b = drawn.GetCoefficient(i).x;
        kk += a * a;
        nn += b * b;
        kn += a * b;
    }
    ASSERT_GT(kk, 0);
    EXPECT_NEAR(std::fabs(kn) / std::sqrt(kk * nn), 1.0, 1e-9);
}

} // namespace

TEST(SymConstructConicFromFoci, FocalDistancesGiveTheDrawnConic)
{
    struct Case
    {
        const char* name;
        int firstIndex;
        double px, py;
        int kind;
        double vx, s;
    };
    // Foci (-3, 0) and (3, 0): the ellipse through (0, 4) has a = 5,
    // s = 16; the hyperbola through (2, 0) a = 2, s = -5. Passing the
    // foci with exchanged indices puts the vertex beyond the other focus.
    const Case cases[] = {
        {"ellipse", 0, 0, 4, 0, 5, 16},
        {"hyperbola", 0, 2, 0, 1, 2, -5},
        {"exchanged", 1, 0, 4, 0, -5, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConicFigure f;
        edge* on = f.OnCurve(c.px, c.py);
        edge* first = f.Focus(-3, 0, c.firstIndex);
        edge* second = f.Focus(3, 0, 1 - c.firstIndex);
        SymConstructCentralConicOncurveFocusFocus k(&f.formulas, f.conic.Get(), on, first, second, c.kind);
        f.Run(k);
        ExpectMatchesDrawn(f);
        const SymEllipse e = f.Exact();
        EXPECT_NEAR(Value(e.GetPoint2().GetX()), c.vx, 1e-12);
        EXPECT_NEAR(Value(e.GetAxisSquare()), c.s, 1e-12);
        EXPECT_EQ(f.NextU(), L"u[0]");
    }
}

TEST(SymConstructConicFromFoci, FreeFociAndSemiAxisBecomeParameters)
{
    // Focus only: the other focus (u, v) and the semi-axis d; both foci:
    // d only; a point only: two free foci.
    {
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(5, 0), s_point(0, 4), 0));
        SymConstructCentralConicFocus k(&f.formulas, f.conic.Get(), f.Focus(-3, 0, 0), 0);
        f.Run(k);
        ExpectMatchesDrawn(f);
        EXPECT_EQ(f.NextU(), L"u[1]");
    }
    {
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(5, 0), s_point(0, 4), 0));
        SymConstructCentralConicFocusFocus k(&f.formulas, f.conic.Get(), f.Focus(3, 0, 1), f.Focus(-3, 0, 0),
                                             0);
        f.Run(k);
        ExpectMatchesDrawn(f);
        EXPECT_EQ(f.NextU(), L"u[0]");
        // The index-0 focus is passed first: the vertex lies beyond (3, 0).
        EXPECT_NEAR(Value(f.Exact().GetPoint2().GetX()), 5, 1e-12);
    }
    {
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(5, 0), s_point(0, 4), 0));
        SymConstructCentralConicOncurve k(&f.formulas, f.conic.Get(), f.OnCurve(0, 4), 0);
        f.Run(k);
        ExpectMatchesDrawn(f);
        EXPECT_EQ(f.NextU(), L"u[2]");
    }
}

TEST(SymConstructConicFromFoci, ParabolaThroughAPointKeepsFocusAndAxis)
{
    // Vertex (0, 0), focus (0, 1): through (2, 1) the parabola stays
    // x^2 = 4y; through (2, 3) the vertex moves to (0, 1 - sqrt 2).
    const double ys[] = {1, 3};
    const double vertexY[] = {0, 1 - std::sqrt(2.0)};
    for (int i = 0; i < 2; ++i) {
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 1), s_point(0, 0)));
        SymConstructCentralConicOncurve k(&f.formulas, f.conic.Get(), f.OnCurve(2, ys[i]), 2);
        f.Run(k);
        ExpectMatchesDrawn(f);
        EXPECT_TRUE(NearPoint(f.Exact().GetPoint1().ToNumericPoint(), 0, vertexY[i]));
    }
    // On the curve with the focus given (index 1): P = (2, 1) keeps the
    // vertex at the origin.
    ConicFigure f;
    f.conic->set_conic(s_ellipse(s_point(0, 1), s_point(0, 0)));
    SymConstructCentralConicOncurveFocus k(&f.formulas, f.conic.Get(), f.OnCurve(2, 1), f.Focus(0, 1, 1), 2);
    f.Run(k);
    ExpectMatchesDrawn(f);
    EXPECT_TRUE(NearPoint(f.Exact().GetPoint1().ToNumericPoint(), 0, 0));
}

TEST(SymConstructConicThroughPoints, PointsFixTheConicOrItsFreeMember)
{
    const double p[5][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.6, 0.8}};
    {
        ConicFigure f;
        SymConstructCentralConicOncurve5 k(&f.formulas, f.conic.Get(), f.OnCurve(p[0][0], p[0][1]),
                                           f.OnCurve(p[1][0], p[1][1]), f.OnCurve(p[2][0], p[2][1]),
                                           f.OnCurve(p[3][0], p[3][1]), f.OnCurve(p[4][0], p[4][1]));
        f.Run(k);
        ExpectMatchesDrawn(f);
        SymScalar c[6];
        f.Exact().GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
        const double expected[6] = {-2, -2, 0, 0, 0, 2};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(Value(c[i]), expected[i], 1e-12) << i;
    }
    {
        // Four points with the unit circle drawn: the member parameter
        // starts at 1.
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 1), 0));
        SymConstructCentralConicOncurve4 k(&f.formulas, f.conic.Get(), f.OnCurve(p[0][0], p[0][1]),
                                           f.OnCurve(p[1][0], p[1][1]), f.OnCurve(p[2][0], p[2][1]),
                                           f.OnCurve(p[3][0], p[3][1]));
        f.Run(k);
        ExpectMatchesDrawn(f);
        SymScalar c[6];
        f.Exact().GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_NEAR(Value(c[0]) / Value(c[5]), -1, 1e-12);
    }
    {
        // Two points: the centre (u, v) first, then the member parameter.
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(2, 0), s_point(0, 1), 0));
        SymConstructCentralConicOncurve2 k(&f.formulas, f.conic.Get(), f.OnCurve(2, 0), f.OnCurve(0, 1));
        f.Run(k);
        ExpectMatchesDrawn(f);
        EXPECT_EQ(f.NextU(), L"u[1]");
    }
    {
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 1), 0));
        SymConstructCentralConicOncurve3 k(&f.formulas, f.conic.Get(), f.OnCurve(1, 0), f.OnCurve(0, 1),
                                           f.OnCurve(0.6, 0.8));
        f.Run(k);
        ExpectMatchesDrawn(f);
        EXPECT_EQ(f.NextU(), L"u[1]");
    }
}

TEST(SymConstructEllipseFromAxes, GivenPointExactAndTheRestFree)
{
    // Centre given: the vertex (u, v) and the semi-minor axis d are free;
    // an axis end given: the centre (u, v) and d.
    for (int byCentre = 0; byCentre < 2; ++byCentre) {
        SCOPED_TRACE(byCentre);
        ConicFigure f;
        f.conic->set_conic(s_ellipse(s_point(1, 1), s_point(4, 1), s_point(1, 3), 0));
        edge* tie = byCentre ? f.OnCurve(1, 1) : f.OnCurve(4, 1);
        if (byCentre) {
            SymConstructEllipseC k(&f.formulas, f.conic.Get(), tie);
            f.Run(k);
        } else {
            SymConstructEllipseAx k(&f.formulas, f.conic.Get(), tie, 1);
            f.Run(k);
        }
        ExpectMatchesDrawn(f);
        EXPECT_NEAR(Value(f.Exact().GetAxisSquare()), 4, 1e-12);
        EXPECT_EQ(f.NextU(), L"u[1]");
    }
}

TEST(SymConstructEllipseFromAxes, AxisEndWithATangentOrAPointFixesTheMinorAxis)
{
    // About the current centre (0, 0) with the axis end (5, 0): touching
    // y = 3 gives s = 9, through (3, 16/5) gives s = 16.
    for (const bool tangent : {true, false}) {
        SCOPED_TRACE(tangent);
        ConicFigure f;
        const gobject_ptr axisEnd = f.Point(5, 0);
        edge_ptr axisEdge(new gon_curve(axisEnd.Get(), f.conic.Get(), gon_curve::kDefaultMode));
        gobject_ptr other =
            tangent
                ? gobject_ptr(new SymGLine(&f.formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(-3))))
                : f.Point(3, 3.2);
        edge_ptr second(tangent ? static_cast<edge*>(new gellipse_tangency(other.Get(), f.conic.Get()))
                                : new gon_curve(other.Get(), f.conic.Get(), gon_curve::kDefaultMode));
        SymConstructEllipseAxT k(&f.formulas, f.conic.Get(), axisEdge.Get(), second.Get());
        f.Run(k);
        const SymEllipse e = f.Exact();
        EXPECT_NEAR(Value(e.GetAxisSquare()), tangent ? 9 : 16, 1e-9);
        EXPECT_TRUE(NearPoint(e.GetPoint1().ToNumericPoint(), 0, 0));
        EXPECT_TRUE(NearPoint(e.GetPoint2().ToNumericPoint(), 5, 0));
        // The centre is the only new pair of parameters; the drawing follows.
        EXPECT_EQ(f.NextU(), L"u[1]");
        ExpectMatchesDrawn(f);
        EXPECT_FALSE(f.conic->has_state(gobject::kExactDone));
    }
}

TEST(SymConstructCConicFocus, ChoiceSelectsTheMatchingExactFocus)
{
    // The ellipse on the foci (-1, 2) and (5, 2) through (2, 6); the
    // parabola's index 0 is its vertex.
    struct Case
    {
        const char* name;
        int kind;
        double px, py; // where the focus point is drawn
        double ex, ey; // the focus it must take
    };
    const Case cases[] = {
        {"ellipse near focus 0", 0, -1.2, 2, -1, 2},
        {"ellipse near focus 1", 0, 4.8, 2, 5, 2},
        {"parabola vertex", 2, -1.1, 2, -1, 2},
        {"parabola focus", 2, 4.9, 2, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConicFigure f;
        if (c.kind == 0) {
            SymConstructCentralConicOncurveFocusFocus k(&f.formulas, f.conic.Get(), f.OnCurve(2, 6),
                                                        f.Focus(-1, 2, 0), f.Focus(5, 2, 1), 0);
            f.Run(k);
        } else {
            f.conic->set_conic(s_ellipse(s_point(5, 2), s_point(-1, 2)));
            SymConstructCentralConicFocusFocus k(&f.formulas, f.conic.Get(), f.Focus(-1, 2, 0),
                                                 f.Focus(5, 2, 1), 2);
            f.Run(k);
        }
        ExpectMatchesDrawn(f);
        RefCountPtr<SymGPoint> focus(
            new SymGPoint(&f.formulas, SymPoint(SymScalar(SCReal(c.px)), SymScalar(SCReal(c.py)))));
        // On a parabola the edge's index names vertex or focus.
        const int index = c.kind == 2 && c.px > 2 ? 1 : 0;
        edge_ptr link(new gconic_focus(focus.Get(), f.conic.Get(), index));
        SymConstructCConicFocus k(&f.formulas, focus.Get(), link.Get());
        f.Run(k);
        ASSERT_TRUE(focus->has_state(gobject::kExactDone));
        EXPECT_TRUE(NearPoint(focus->SymbolicPoint().ToNumericPoint(), c.ex, c.ey));
        EXPECT_TRUE(NearPoint(focus->as_point(), c.ex, c.ey));
    }
}

TEST(SymConstructCTouchesEllipse, PointStaysWhereItIsDrawnOnTheConic)
{
    // Centre (2, 1), vertex (5, 1), s = 4: the point (2 + 3 cos t, 1 + 2 sin t)
    // keeps its place on either side of the axis; at the vertex the root
    // term vanishes.
    for (double t : {1.0, -1.0, 0.0, 2.5}) {
        SCOPED_TRACE(t);
        ConicFigure f;
        f.conic->SetSymEllipse(SymEllipse(&f.formulas, SymPoint(SymScalar(2), SymScalar(1)),
                                          SymPoint(SymScalar(5), SymScalar(1)), SymScalar(4), 0));
        const double x = 2 + 3 * std::cos(t), y = 1 + 2 * std::sin(t);
        RefCountPtr<SymGPoint> point(
            new SymGPoint(&f.formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
        edge_ptr tie(new gellipse_tangency(point.Get(), f.conic.Get()));
        SymConstructCTouchesEllipse k(&f.formulas, point.Get(), tie.Get());
        k.refresh();
        k.construct();
        ASSERT_TRUE(point->has_state(gobject::kExactDone));
        const SymPoint exact = point->SymbolicPoint();
        EXPECT_TRUE(NearPoint(exact.ToNumericPoint(), x, y));
        EXPECT_TRUE(NearPoint(point->as_point(), x, y));
    }
}

TEST(SymConstructCTouchesEllipse, AFreePointWithOnlyAConicTangencyTakesIt)
{
    ConicFigure f;
    RefCountPtr<SymGPoint> point(new SymGPoint(&f.formulas, SymPoint(SymScalar(5), SymScalar(0))));
    point->set_placement(gobject::kPinned | gobject::kHeld, false);
    edge_ptr tie(new gellipse_tangency(point.Get(), f.conic.Get()));
    tie->attach_to_endpoints();
    point->recount();
    std::unique_ptr<construction> k;
    ASSERT_TRUE(point->make_construction(k, true));
    EXPECT_NE(dynamic_cast<SymConstructCTouchesEllipse*>(k.get()), nullptr);
    tie->detach();
}

namespace {

// The unit circle with a line y = h and a point drawn on both.
struct ChordFigure : ConicFigure
{
    explicit ChordFigure(double h)
    {
        conic->set_conic(s_ellipse(s_point(0, 0), s_point(1, 0), s_point(0, 1), 0));
        line =
            gobject_ptr(new SymGLine(&formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(SCReal(-h)))));
    }
    ~ChordFigure()
    {
        for (const edge_ptr& e : attached)
            e->detach();
    }
    // A point with its constraints to the conic and the line, attached.
    RefCountPtr<SymGPoint> PointOnBoth(double x, double y, edge*& onConic, edge*& onLine)
    {
        RefCountPtr<SymGPoint> p(
            new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
        p->set_position(s_point(x, y));
        points.push_back(gobject_ptr(p.Get()));
        attached.emplace_back(new gon_curve(p.Get(), conic.Get(), gon_curve::kDefaultMode));
        onConic = attached.back().Get();
        attached.emplace_back(new gincidence(p.Get(), line.Get()));
        onLine = attached.back().Get();
        onConic->attach_to_endpoints();
        onLine->attach_to_endpoints();
        return p;
    }
    gobject_ptr line;
    std::vector<edge_ptr> attached;
};

} // namespace

TEST(SymConstructCTouchesEllipseOnLine, TakesTheCrossingTheDrawingShows)
{
    struct Case
    {
        const char* name;
        double h;    // the line y = h
        double x, y; // where the point is drawn
        bool placed;
        double ex, ey; // where it must land
    };
    const Case cases[] = {
        {"right crossing", 0, 0.9, 0.1, true, 1, 0},
        {"left crossing", 0, -0.9, 0.1, true, -1, 0},
        {"tangent line", 1, 0.1, 1, true, 0, 1},
        {"line misses", 2, 0, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChordFigure f(c.h);
        edge *onConic = nullptr, *onLine = nullptr;
        const RefCountPtr<SymGPoint> p = f.PointOnBoth(c.x, c.y, onConic, onLine);
        p->set_state(gobject::kValid);
        // The point's own rule picks this construction for the two ties.
        p->set_placement(gobject::kPinned | gobject::kHeld, false);
        p->recount();
        std::unique_ptr<construction> rule;
        ASSERT_TRUE(p->make_construction(rule, true));
        EXPECT_NE(dynamic_cast<SymConstructCTouchesEllipseOnLine*>(rule.get()), nullptr);
        SymConstructCTouchesEllipseOnLine k(&f.formulas, p.Get(), onConic, onLine);
        f.Run(k);
        EXPECT_EQ(p->has_state(gobject::kExactDone), c.placed);
        EXPECT_EQ(p->is_valid(), c.placed);
        if (c.placed) {
            EXPECT_TRUE(NearPoint(p->SymbolicPoint().ToNumericPoint(), c.ex, c.ey));
            EXPECT_TRUE(NearPoint(p->as_point(), c.ex, c.ey));
        }
    }
}

TEST(SymConstructCTouchesEllipseOnLine, KnownPointsAndTangencyNeedNoRoot)
{
    // A common point K already built: the target is K or the other crossing
    // 2M - K, by the side it is drawn on.
    for (const double drawnX : {0.9, -0.9}) {
        SCOPED_TRACE(drawnX);
        ChordFigure f(0);
        edge *kConic = nullptr, *kLine = nullptr, *onConic = nullptr, *onLine = nullptr;
        const RefCountPtr<SymGPoint> known = f.PointOnBoth(-1, 0, kConic, kLine);
        known->set_state(gobject::kExactDone);
        const RefCountPtr<SymGPoint> p = f.PointOnBoth(drawnX, 0.1, onConic, onLine);
        SymConstructCTouchesEllipseOnLine k(&f.formulas, p.Get(), onConic, onLine);
        f.Run(k);
        SymPoint found;
        ASSERT_TRUE(k.FindKnownCommonPoint(&found));
        EXPECT_TRUE(NearPoint(p->SymbolicPoint().ToNumericPoint(), drawnX > 0 ? 1 : -1, 0));
    }
    // The line is tangent by a constraint: the chord midpoint, without a
    // square root even where the numbers cross twice.
    {
        ChordFigure f(0.5);
        edge *onConic = nullptr, *onLine = nullptr;
        const RefCountPtr<SymGPoint> p = f.PointOnBoth(0.8, 0.5, onConic, onLine);
        f.attached.emplace_back(new gellipse_tangency(f.line.Get(), f.conic.Get()));
        f.attached.back()->attach_to_endpoints();
        SymConstructCTouchesEllipseOnLine k(&f.formulas, p.Get(), onConic, onLine);
        f.Run(k);
        EXPECT_TRUE(NearPoint(p->SymbolicPoint().ToNumericPoint(), 0, 0.5));
    }
    // A touching point recorded in this run is taken over, and the record
    // then names the target.
    {
        ChordFigure f(0);
        edge *onConic = nullptr, *onLine = nullptr;
        const RefCountPtr<SymGPoint> p = f.PointOnBoth(0.9, 0.1, onConic, onLine);
        const gobject_ptr recorded = f.Point(0.6, 0.8);
        f.context.AddIntersectionEdge(f.conic.Get(), f.line.Get(), recorded.Get());
        SymConstructCTouchesEllipseOnLine k(&f.formulas, p.Get(), onConic, onLine);
        f.Run(k);
        EXPECT_TRUE(NearPoint(p->as_point(), 0.6, 0.8));
        EXPECT_EQ(f.context.FindFunctionEdge(f.line.Get(), f.conic.Get()), p.Get());
    }
}

TEST(SymConstructionFormulasConics, TangentsWithAGivenNormal)
{
    ConicFigure f;
    const SymEllipse circle(&f.formulas, SymScalar(1), SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0),
                            SymScalar(-1));
    EXPECT_NEAR(Value(f.formulas.DirectionForm(circle, SymScalar(3), SymScalar(4))), 25, 1e-12);
    // Normal (0, 1): y - 1 = 0 below branch 1, y + 1 = 0 otherwise.
    for (const int branch : {0, 1}) {
        int fail = -1;
        const SymLine t = f.formulas.TangentLineWithNormal(circle, SymScalar(0), SymScalar(1), SymScalar(1),
                                                           circle.NegDeterminant(), branch, fail);
        EXPECT_EQ(fail, 0);
        EXPECT_NEAR(Value(t.GetConstant()), branch < 1 ? -1 : 1, 1e-12);
    }
    // x^2 - y = 0 with normal (2, -1): 2x - y - 1 = 0, touching at (1, 1).
    SymEllipse parabola(&f.formulas, SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0),
                        SymScalar(SCReal(-0.5)), SymScalar(0));
    parabola.SetKind(SymEllipse::kParabola);
    int fail = -1;
    const SymLine t = f.formulas.TangentLineWithNormal(parabola, SymScalar(2), SymScalar(-1), SymScalar(0),
                                                       SymScalar(0), 0, fail);
    EXPECT_EQ(fail, 0);
    EXPECT_NEAR(Value(t.GetConstant()), -1, 1e-12);
    // A normal between a hyperbola's asymptotes has no tangent.
    const SymEllipse hyperbola(&f.formulas, SymScalar(1), SymScalar(-1), SymScalar(0), SymScalar(0),
                               SymScalar(0), SymScalar(-1));
    f.formulas.TangentLineWithNormal(hyperbola, SymScalar(0), SymScalar(1),
                                     f.formulas.DirectionForm(hyperbola, SymScalar(0), SymScalar(1)),
                                     hyperbola.NegDeterminant(), 0, fail);
    EXPECT_EQ(fail, 1);
}

namespace {

// A target line drawn as a x + b y + c = 0, tied to the figure's conic.
struct TangentFigure : ConicFigure
{
    explicit TangentFigure(double a, double b, double c)
        : line(new SymGLine(&formulas,
                            SymLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)))))
    {
        tangency = edge_ptr(new gellipse_tangency(line.Get(), conic.Get()));
        line->set_state(gobject::kValid);
    }
    SymLine Exact() const { return line->SymbolicLine(); }
    RefCountPtr<SymGLine> line;
    edge_ptr tangency;
};

const SymEllipse UnitHyperbola(SymConstructionFormulas* f)
{
    return SymEllipse(f, SymScalar(1), SymScalar(-1), SymScalar(0), SymScalar(0), SymScalar(0),
                      SymScalar(-1));
}

} // namespace

TEST(SymConstructLTangentEllipse, FreeDirectionKeepsTheDrawnSide)
{
    // Drawn as y - 1 = 0 (the centre on its negative side) and y + 1 = 0.
    for (const double c : {-1.0, 1.0}) {
        SCOPED_TRACE(c);
        TangentFigure f(0, 1, c);
        SymConstructLTangentEllipse k(&f.formulas, f.line.Get(), f.tangency.Get());
        f.Run(k);
        EXPECT_EQ(k.side(), c < 0 ? -1 : 1);
        ASSERT_TRUE(f.line->is_valid());
        EXPECT_NEAR(Value(f.Exact().GetA()), 0, 1e-12);
        EXPECT_NEAR(Value(f.Exact().GetB()), 1, 1e-12);
        EXPECT_NEAR(Value(f.Exact().GetConstant()), c, 1e-12);
        EXPECT_NEAR(f.line->as_line().c.x, c, 1e-12);
        EXPECT_FALSE(f.line->has_state(gobject::kExactDone));
    }
    {
        // A line whose one constraint is the tangency takes this kind.
        TangentFigure f(0, 1, -1);
        f.tangency->attach_to_endpoints();
        f.line->recount();
        std::unique_ptr<construction> rule;
        const bool made = f.line->make_construction(rule, true);
        f.tangency->detach();
        ASSERT_TRUE(made);
        EXPECT_NE(dynamic_cast<SymConstructLTangentEllipse*>(rule.get()), nullptr);
    }
    // The same drawing on a hyperbola takes the other side; horizontal
    // lines never touch x^2 - y^2 = 1, so the target is invalidated.
    TangentFigure f(0, 1, -2);
    f.conic->SetSymEllipse(UnitHyperbola(&f.formulas));
    SymConstructLTangentEllipse k(&f.formulas, f.line.Get(), f.tangency.Get());
    f.Run(k);
    EXPECT_EQ(k.side(), 1);
    EXPECT_FALSE(f.line->is_valid());
}

TEST(SymConstructLTangentEllipse, ThroughAPointOnOrOffTheConic)
{
    // P on the unit circle at (0, 1): the polar line y - 1 = 0 itself, and
    // nothing recorded.
    {
        TangentFigure f(0, -1, 1);
        edge* on = f.OnCurve(0, 1);
        gobject_ptr p(on->first());
        edge_ptr through(new gincidence(p.Get(), f.line.Get()));
        on->attach_to_endpoints();
        SymConstructLTangentEllipseTP k(&f.formulas, f.line.Get(), f.tangency.Get(), through.Get());
        f.Run(k);
        on->detach();
        EXPECT_NEAR(Value(f.Exact().GetB()), -1, 1e-12);
        EXPECT_NEAR(Value(f.Exact().GetConstant()), 1, 1e-12);
        EXPECT_EQ(f.context.FindFunctionEdge(f.conic.Get(), p.Get()), nullptr);
        gob_list_iterator records(f.context.KnownEdges());
        EXPECT_EQ(records.first_all(), nullptr);
    }
    // P = (0, 2) outside: the drawn tangent through (sqrt(3)/2, 1/2), which
    // both records as touching point; P inside fails.
    for (const double py : {2.0, 0.5}) {
        SCOPED_TRACE(py);
        const double tx = std::sqrt(3.0) / 2;
        // Through P and (tx, 1/2): normal (py - 1/2, tx).
        TangentFigure f(py - 0.5, tx, -tx * py);
        const gobject_ptr p = f.Point(0, py);
        edge_ptr through(new gincidence(p.Get(), f.line.Get()));
        SymConstructLTangentEllipseTP k(&f.formulas, f.line.Get(), f.tangency.Get(), through.Get());
        f.Run(k);
        if (py < 1) {
            EXPECT_FALSE(f.line->is_valid());
            continue;
        }
        const SymLine exact = f.Exact();
        EXPECT_NEAR(Value(SignedDistance(SymPoint(SymScalar(SCReal(tx)), SymScalar(SCReal(0.5))), exact)), 0,
                    1e-9);
        EXPECT_NEAR(Value(SignedDistance(SymPoint(SymScalar(0), SymScalar(2)), exact)), 0, 1e-9);
        EXPECT_GT(Value(exact.GetA()) * f.line->as_line().n.x.x, 0);
        for (gobject* other : {static_cast<gobject*>(f.line.Get()), p.Get()}) {
            const gobject* touch = f.context.FindFunctionEdge(f.conic.Get(), other);
            ASSERT_NE(touch, nullptr);
            EXPECT_TRUE(
                NearPoint(dynamic_cast<const SymGPoint&>(*touch).SymbolicPoint().ToNumericPoint(), tx, 0.5));
        }
    }
}

TEST(SymConstructLTangentEllipseTP, KeepsWhicheverTangentIsDrawnAndItsOrientation)
{
    // From P each tangent is drawn as the line through P and its touching
    // point, both ways round; the construction must keep that tangent, as
    // when a figure is read back, and its exact line must match its numbers.
    // On the ellipse and the parabola the two tangents make angles with the
    // diameter through P whose doubles have sines of the same sign.
    struct Case
    {
        const char* name;
        int kind;
        double px, py;
        double tx, ty;
    };
    const double root = 2 * std::sqrt(2.0);
    // x^2 - y^2 = 1 from (1/2, 2) touches both branches, where the polar
    // x/2 - 2y = 1 meets it: 15 y^2 + 16 y + 3 = 0.
    const double y1 = (-16 + std::sqrt(76.0)) / 30, y2 = (-16 - std::sqrt(76.0)) / 30;
    // x^2/16 + y^2 = 1 from (3, 1) touches at (0, 1) and (96/25, 7/25);
    // y = x^2 from (3, 1) at x = 3 -/+ 2 sqrt(2).
    const Case cases[] = {
        {"ellipse, first", 0, 3, 1, 0, 1},
        {"ellipse, second", 0, 3, 1, 3.84, 0.28},
        {"hyperbola, right branch", 1, 0.5, 2, 2 + 4 * y1, y1},
        {"hyperbola, left branch", 1, 0.5, 2, 2 + 4 * y2, y2},
        {"parabola, near the vertex", 2, 3, 1, 3 - root, (3 - root) * (3 - root)},
        {"parabola, far side", 2, 3, 1, 3 + root, (3 + root) * (3 + root)},
    };
    for (const Case& c : cases) {
        for (const double sign : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(c.name) + (sign > 0 ? "" : ", reversed"));
            // Normal (sign) (P - T) turned a quarter: a x + b y + k = 0.
            const double a = sign * (c.py - c.ty), b = sign * (c.tx - c.px);
            TangentFigure f(a, b, -(a * c.px + b * c.py));
            const SymPoint origin(SymScalar(0), SymScalar(0));
            const SymPoint vertex(SymScalar(c.kind == 0 ? 4 : 1), SymScalar(0));
            f.conic->SetSymEllipse(
                c.kind == 2
                    ? SymEllipse(&f.formulas, SymPoint(SymScalar(0), SymScalar(SCReal(0.25))), origin)
                    : SymEllipse(&f.formulas, origin, vertex, SymScalar(c.kind == 0 ? 1 : -1), c.kind));
            const gobject_ptr p = f.Point(c.px, c.py);
            edge_ptr through(new gincidence(p.Get(), f.line.Get()));
            SymConstructLTangentEllipseTP k(&f.formulas, f.line.Get(), f.tangency.Get(), through.Get());
            f.Run(k);
            ASSERT_TRUE(f.line->is_valid());
            const SymLine exact = f.Exact();
            const SymPoint touch(SymScalar(SCReal(c.tx)), SymScalar(SCReal(c.ty)));
            EXPECT_NEAR(Value(SignedDistance(touch, exact)), 0, 1e-9) << "the other tangent was taken";
            EXPECT_NEAR(
                Value(SignedDistance(SymPoint(SymScalar(SCReal(c.px)), SymScalar(SCReal(c.py))), exact)), 0,
                1e-9);
            EXPECT_GT(Value(exact.GetA()) * a + Value(exact.GetB()) * b, 0) << "turned round";
            const s_line numbers = f.line->as_line();
            const s_line twin = exact.ToNumericNormalized();
            EXPECT_NEAR(numbers.n.x.x, twin.n.x.x, 1e-12);
            EXPECT_NEAR(numbers.n.y.x, twin.n.y.x, 1e-12);
            EXPECT_NEAR(numbers.c.x, twin.c.x, 1e-12);
        }
    }
}

TEST(SymConstructLTangentEllipseTP, AConicPlacedAsItStandsGivesTheDrawnTangent)
{
    // The parabola y = x^2 held only as numbers, as a free conic of a
    // figure just read is: no construction has written its exact conic.
    // From (3, 1) it touches at x = 3 -/+ 2 sqrt(2); each drawn tangent is
    // the one kept, and on the parabola, not on the unit circle the exact
    // side holds until a conic is written.
    const double root = 2 * std::sqrt(2.0);
    for (const double tx : {3 - root, 3 + root}) {
        SCOPED_TRACE(tx);
        const double ty = tx * tx;
        const double a = 1 - ty, b = tx - 3;
        TangentFigure f(a, b, -(a * 3 + b * 1));
        f.conic->set_conic(s_ellipse(s_point(0, 0.25), s_point(0, 0)));
        ASSERT_FALSE(f.conic->HasExactConic());
        const gobject_ptr p = f.Point(3, 1);
        edge_ptr through(new gincidence(p.Get(), f.line.Get()));
        SymConstructLTangentEllipseTP k(&f.formulas, f.line.Get(), f.tangency.Get(), through.Get());
        f.Run(k);
        ASSERT_TRUE(f.line->is_valid());
        const SymLine exact = f.Exact();
        const SymPoint touch{SymScalar(SCReal(tx)), SymScalar(SCReal(ty))};
        EXPECT_NEAR(Value(SignedDistance(touch, exact)), 0, 1e-9) << "not the drawn tangent of the parabola";
        EXPECT_GT(Value(exact.GetA()) * a + Value(exact.GetB()) * b, 0) << "turned round";
    }
}

TEST(SymConstructLTangentEllipse, GivenDirectionTakesTheDrawnLineAndOrientation)
{
    // Slope 0, drawn as y + 1 = 0 and as the same line reversed.
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        TangentFigure f(0, sign, sign);
        edge_ptr direction(new SymDirection(f.line.Get(), SymScalar(0), s_vector(1, 0)));
        SymConstructLTangentEllipseDirection k(&f.formulas, f.line.Get(), f.tangency.Get(), direction.Get());
        f.Run(k);
        ASSERT_TRUE(f.line->is_valid());
        EXPECT_NEAR(Value(f.Exact().GetA()), 0, 1e-12);
        EXPECT_NEAR(Value(f.Exact().GetB()), sign, 1e-12);
        EXPECT_NEAR(Value(f.Exact().GetConstant()), sign, 1e-12);
    }
}
