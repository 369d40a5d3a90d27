// Circles at distances from three objects: the exact circle is the drawn one
// for every mixture of points, circles, lines and segments.
#include "engine/symbolic/SymConstructCDDD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ExactCircle.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymIncidence.h"
#include "support/SymValueTestSupport.h"

namespace {

// Builds small figures whose exact and drawn values are written side by side, and owns everything
// in them. The raw edge pointers it returns are borrowed and are valid only as long as the figure
// is.
struct Figure
{
    // The engine is declared first because formulas is initialised from it. Members are destroyed
    // in reverse order, so it also outlives the objects that use its formulas.
    GeometryEngine engine;
    SymConstructionFormulas* formulas = engine.GetFormulas();
    std::vector<gobject_ptr> keep;
    std::vector<edge_ptr> edges;

    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(Real(x), Real(y))));
        // The numeric position is set as well as the exact one, since the numeric and the exact
        // step each read their own side.
        static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(x), SCReal(y)));
        keep.push_back(p);
        return p;
    }
    gobject_ptr Circle(double x, double y, double r)
    {
        const gobject_ptr centre = Point(x, y);
        // The second defining point lies on the circle, directly right of the centre. Both points
        // are kept by the figure because they are made through Point.
        const gobject_ptr through = Point(x + r, y);
        gobject_ptr c(new SymGCircle(formulas, centre.Get(), through.Get()));
        // The exact and the drawn circle are written directly, with no construction run. For a
        // target this is only the starting drawing, which the construction then replaces.
        dynamic_cast<SymBasicGeomObj&>(*c).SetSymbolicCircle(SymCircle(SymPoint(Real(x), Real(y)), Real(r)));
        dynamic_cast<gbasic_circle&>(*c).set_circle(s_circle(SCReal(x), SCReal(y), SCReal(r)));
        keep.push_back(c);
        return c;
    }
    gobject_ptr Line(double a, double b, double c)
    {
        // The coefficients stand for a x + b y + c = 0, so (0, 1, -2) is the line y = 2.
        gobject_ptr l(new SymGLine(formulas, SymLine(Real(a), Real(b), Real(c))));
        keep.push_back(l);
        return l;
    }
    gobject_ptr Segment(double x1, double y1, double x2, double y2)
    {
        const gobject_ptr p = Point(x1, y1), q = Point(x2, y2);
        gobject_ptr s(new SymGSegment(formulas, p.Get(), q.Get()));
        // The line through both ends, worked out from their coordinates and not normalised. For
        // (4, 0) and (0, 4) it is -4x - 4y + 16 = 0, which is x + y = 4.
        dynamic_cast<SymBasicGeomObj&>(*s).SetSymbolicLine(
            SymLine(Real(y1 - y2), Real(x2 - x1), Real(x1 * y2 - x2 * y1)));
        keep.push_back(s);
        return s;
    }
    // The cases pass the target sometimes first and sometimes second, so the construction has to
    // find it at either end of an edge.
    edge* On(const gobject_ptr& a, const gobject_ptr& b) { return Keep(new SymIncidence(a.Get(), b.Get())); }
    edge* Touch(const gobject_ptr& a, const gobject_ptr& b)
    {
        return Keep(new SymTangency(a.Get(), b.Get()));
    }
    edge* At(const gobject_ptr& a, const gobject_ptr& b, double d)
    {
        return Keep(new SymDistance(a.Get(), b.Get(), Real(d), true));
    }
    // Joined to both ends, so the configuration tests see it.
    edge* Keep(edge* e)
    {
        // The list takes ownership before the edge is attached, so the pointer handed back stays
        // valid after the call.
        edges.emplace_back(e);
        e->attach_to_endpoints();
        return e;
    }
    // Edges are detached by hand while their endpoints still exist: the body of a destructor runs
    // before the members, and so before the object list, are destroyed.
    ~Figure()
    {
        for (const edge_ptr& e : edges)
            e->detach();
    }
};

const SymBasicGeomObj& Part(const gobject_ptr& object)
{
    // Casting to a reference throws if the object has no symbolic side, so a wrong object ends the
    // test at once.
    return dynamic_cast<const SymBasicGeomObj&>(*object);
}

// The exact circle stored for this run and equal in value to the drawn one.
::testing::AssertionResult ExactIsDrawn(const gobject_ptr& target, double x, double y, double r)
{
    // The mark must be checked first. Every target starts with an exact circle written by Circle,
    // and without this test that starting value could be taken for a result.
    if (!target->has_state(gobject::kExactDone))
        return ::testing::AssertionFailure() << "no exact value";
    const SymCircle exact = Part(target).SymbolicCircle();
    const s_circle drawn = target->as_circle();
    const double ex = Fresh(exact.Centre().GetX()), ey = Fresh(exact.Centre().GetY());
    const double er = Fresh(exact.Radius());
    // Each exact number is compared twice, with the drawn one and with the expected one. An exact
    // circle that matches the drawing but is the wrong solution fails too.
    const double values[][2] = {
        {ex, drawn.centre.x.x}, {ey, drawn.centre.y.x}, {er, drawn.radius.x}, {ex, x}, {ey, y}, {er, r}};
    for (const auto& v : values)
        if (std::abs(v[0] - v[1]) > 1e-9)
            return ::testing::AssertionFailure()
                   << "exact (" << ex << ", " << ey << ") r " << er << ", drawn (" << drawn.centre.x.x << ", "
                   << drawn.centre.y.x << ") r " << drawn.radius.x;
    return ::testing::AssertionSuccess();
}

void Place(Figure& f, const gobject_ptr& target, edge* e1, edge* e2, edge* e3)
{
    SymConstructCDDD c(f.formulas, dynamic_cast<gcirc*>(target.Get()), e1, e2, e3);
    // The edges are read in before the circle is placed. The construction itself is a local
    // object; its result stays behind in the target.
    c.refresh();
    c.construct();
}

} // namespace

TEST(SymConstructCDDD, ExactCircleIsTheDrawnOneForEveryMixture)
{
    // Centres (0, 0), (2, 0) and (1, sqrt 3) are 2 apart in pairs, so unit circles around them
    // touch. The circle in the gap sits at (1, sqrt 3 / 3) with radius 2 / sqrt 3 - 1 = 0.1547,
    // the same number as 1 / (3 + 2 sqrt 3).
    const double h = std::sqrt(3.0);
    struct Case
    {
        const char* what;
        std::function<void(Figure&, const gobject_ptr&)> build;
        // The start decides between solutions. Circles through (1, 2) touching both axes satisfy
        // (1 - r)^2 + (2 - r)^2 = r^2, so r is 1 or 5; the two cases with these constraints differ
        // only in where the target is drawn.
        double x0, y0, r0; // drawn near here
        // The solution in closed form. For the triangle with legs 4 the incircle has r = (4 + 4 -
        // 4 sqrt 2) / 2 = 4 - 2 sqrt 2. Between two unit circles and their tangent, 1 + (1 - r)^2
        // = (1 + r)^2 gives r = 1/4.
        double x, y, r;
    };
    const Case cases[] = {
        {"three points on the circle",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.On(f.Point(0, 0), t), f.On(t, f.Point(4, 0)), f.On(f.Point(0, 4), t));
         },
         2.1, 1.9, 2.7, 2, 2, 2 * std::sqrt(2.0)},
        {"three points at distance 1",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.At(t, f.Point(0, 0), 1), f.At(t, f.Point(4, 0), 1), f.At(t, f.Point(0, 4), 1));
         },
         2.1, 1.9, 1.7, 2, 2, 2 * std::sqrt(2.0) - 1},
        {"three mutually touching circles",
         [h](Figure& f, const gobject_ptr& t) {
             const gobject_ptr a = f.Circle(0, 0, 1), b = f.Circle(2, 0, 1), c = f.Circle(1, h, 1);
             f.Touch(a, b);
             f.Touch(b, c);
             f.Touch(c, a);
             Place(f, t, f.Touch(t, a), f.Touch(b, t), f.Touch(t, c));
         },
         1, 0.6, 0.15, 1, h / 3, 1 / (3 + 2 * h)},
        {"a circle the target is on, and two lines",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.Touch(t, f.Line(0, 1, 0)), f.On(f.Circle(3, 3, 1), t),
                   f.Touch(t, f.Line(1, 0, 0)));
         },
         3.1, 2.9, 2.8, 3, 3, 3},
        {"two points on the circle and a tangent line",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.On(f.Point(0, 2), t), f.Touch(t, f.Line(0, 1, 0)), f.On(t, f.Point(4, 2)));
         },
         2.1, 2.1, 1.9, 2, 2, 2},
        {"two points, touching the line at one of them",
         [](Figure& f, const gobject_ptr& t) {
             const gobject_ptr p = f.Point(0, 0), line = f.Line(0, 1, 0);
             f.On(p, line);
             Place(f, t, f.On(t, f.Point(2, 2)), f.Touch(t, line), f.On(p, t));
         },
         0.1, 2.1, 1.9, 0, 2, 2},
        {"a point and two lines, the small circle",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.On(f.Point(1, 2), t), f.Touch(t, f.Line(0, 1, 0)), f.Touch(t, f.Line(1, 0, 0)));
         },
         1.1, 0.9, 1.1, 1, 1, 1},
        {"a point and two lines, the large circle",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.On(f.Point(1, 2), t), f.Touch(t, f.Line(0, 1, 0)), f.Touch(t, f.Line(1, 0, 0)));
         },
         5.2, 4.9, 5.1, 5, 5, 5},
        {"incircle of a triangle with a segment side",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.Touch(t, f.Line(0, 1, 0)), f.Touch(t, f.Line(1, 0, 0)),
                   f.Touch(t, f.Segment(4, 0, 0, 4)));
         },
         1.2, 1.1, 1.1, 4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0)},
        {"incircle of a triangle with a line side",
         [](Figure& f, const gobject_ptr& t) {
             Place(f, t, f.Touch(t, f.Line(0, 1, 0)), f.Touch(t, f.Line(1, 0, 0)),
                   f.Touch(t, f.Line(1, 1, -4)));
         },
         1.2, 1.1, 1.1, 4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0)},
        {"two touching circles and their tangent",
         [](Figure& f, const gobject_ptr& t) {
             const gobject_ptr a = f.Circle(-1, 1, 1), b = f.Circle(1, 1, 1), l = f.Line(0, 1, 0);
             f.Touch(a, b);
             f.Touch(a, l);
             f.Touch(l, b);
             Place(f, t, f.Touch(t, a), f.Touch(t, l), f.Touch(b, t));
         },
         0.05, 0.3, 0.2, 0, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        Figure f;
        // The target is drawn slightly off the solution, so a construction that changed nothing
        // would fail the comparison.
        const gobject_ptr target = f.Circle(c.x0, c.y0, c.r0);
        c.build(f, target);
        EXPECT_TRUE(target->is_valid()) << c.what;
        EXPECT_TRUE(ExactIsDrawn(target, c.x, c.y, c.r)) << c.what;
    }
}

TEST(SymConstructCDDD, NoCircleLeavesNeitherMark)
{
    // Three parallel lines admit no touching circle.
    Figure f;
    // The start touches y = 0 and y = 2 but not y = 5. It is a valid circle beforehand, so the
    // checks below show that the failed construction withdrew it.
    const gobject_ptr target = f.Circle(0, 1, 1);
    Place(f, target, f.Touch(target, f.Line(0, 1, 0)), f.Touch(target, f.Line(0, 1, -2)),
          f.Touch(target, f.Line(0, 1, -5)));
    EXPECT_FALSE(target->is_valid());
    EXPECT_FALSE(target->has_state(gobject::kExactDone));
}

// The same figure is built twice: first the numeric construction alone shows that a circle is
// found, then the symbolic one must reject it. A circle with only a numeric side must not remain
// valid.
TEST(SymConstructCDDD, NumericCircleWithoutExactCaseInvalidatesUnmarked)
{
    // Two touching unit circles on the x-axis; the drawn target is the first
    // of them, touching it from inside, which the touching-gap formula does
    // not admit although the numeric step places it.
    for (const bool exact : {false, true}) {
        Figure f;
        const gobject_ptr a = f.Circle(-1, 1, 1), b = f.Circle(1, 1, 1), l = f.Line(0, 1, 0);
        f.Touch(a, b);
        f.Touch(a, l);
        f.Touch(l, b);
        // The target coincides with the first circle. It touches y = 0, and it touches the second
        // circle because the centres are 2 = 1 + 1 apart.
        const gobject_ptr target = f.Circle(-1, 1, 1);
        edge* e1 = f.Touch(target, a);
        edge* e2 = f.Touch(target, l);
        edge* e3 = f.Touch(b, target);
        if (!exact) {
            construct_c_d_d_d numeric(dynamic_cast<gcirc*>(target.Get()), e1, e2, e3);
            numeric.refresh();
            numeric.construct();
            const s_circle drawn = target->as_circle();
            ASSERT_TRUE(target->is_valid());
            EXPECT_NEAR(drawn.centre.x.x, -1, 1e-9);
            EXPECT_NEAR(drawn.radius.x, 1, 1e-9);
            continue;
        }
        // Here the exact step finds no solution, so the target must lose its validity even though
        // the numeric step alone accepts these edges.
        Place(f, target, e1, e2, e3);
        EXPECT_FALSE(target->is_valid());
        EXPECT_FALSE(target->has_state(gobject::kExactDone));
    }
}
