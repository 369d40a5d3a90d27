// Classical theorems as figures: each is built through the public calls,
// measured exactly, checked against the theorem's own formula, dragged into
// another shape and checked again with the same formulas. A wrong exact
// value of any construction on the way (a midpoint, a point dividing two
// points, a circle through three points) cannot pass them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "algebra/SimplificationLevels.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "expr/nary/SymScalarList.h"

namespace {

constexpr double kTolerance = 1e-9;

double Fresh(const SymScalar& s)
{
    SymScalar copy(s);
    copy.Reevaluate();
    return copy.GetValue().x;
}

double Distance(const gobject_ptr& a, const gobject_ptr& b)
{
    const s_point p = a->as_point();
    const s_point q = b->as_point();
    return std::hypot(p.x.x - q.x.x, p.y.x - q.y.x);
}

std::wstring Text(const SymScalar& s)
{
    return s.GetText(15);
}

// Whether the expression simplifies to exactly zero.
bool SimplifiesToZero(const SymScalar& e)
{
    FullSubstituteAndSimplifyMorpher mm;
    return mm.Apply(e).IsZero();
}

int VariableCount(const SymScalar& s)
{
    SymScalarList variables;
    s.GetVariables(variables);
    const int n = variables.GetCount();
    variables.DeleteAll();
    return n;
}

// A free triangle; the tests drag its first vertex about.
class TheoremFigure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = engine.AddPoint(SCReal(0), SCReal(0));
        b = engine.AddPoint(SCReal(5), SCReal(0.5));
        c = engine.AddPoint(SCReal(1.5), SCReal(3.5));
    }

    // a point dividing p and q in the ratio r.
    gobject_ptr Dividing(const gobject_ptr& p, const gobject_ptr& q, const SymScalar& r)
    {
        gobject_ptr point = engine.AddPoint(SCReal(0.3), SCReal(0.7));
        bool ok = false;
        EXPECT_TRUE(engine.AddProportionalPoint(point, p, q, r, &ok));
        EXPECT_TRUE(ok);
        return point;
    }
    gobject_ptr Middle(const gobject_ptr& p, const gobject_ptr& q)
    {
        return Dividing(p, q, SymScalar(1) / SymScalar(2));
    }

    // The circle through three points, on a centre of its own.
    gobject_ptr CircleThrough(const gobject_ptr& p, const gobject_ptr& q, const gobject_ptr& r)
    {
        const s_point where = p->as_point();
        gobject_ptr centre = engine.AddPoint(where.x + SCReal(0.2), where.y + SCReal(1));
        gobject_ptr circle = engine.AddCircle(centre, p, false);
        EXPECT_TRUE(engine.AddIncidence(q, circle));
        EXPECT_TRUE(engine.AddIncidence(r, circle));
        return circle;
    }

    void Resolve() { ASSERT_EQ(engine.ResolveConstraints(), 0); }

    void DragTo(const gobject_ptr& point, double x, double y)
    {
        const s_point p = point->as_point();
        engine.ClearSelection();
        engine.Select(point);
        ASSERT_TRUE(engine.DragSelection(SCReal(x) - p.x, SCReal(y) - p.y));
        Resolve();
        engine.ClearSelection();
    }

    GeometryEngine engine;
    FullSubstituteAndSimplifyMorpher mm;
    gobject_ptr a, b, c;
};

} // namespace

// The proportional point sits at (1 - r) A + r B, exactly and in numbers.
TEST_F(TheoremFigure, DividingPointIsTheWeightedMeanOfItsEnds)
{
    // num / den, beyond the ends as well.
    const struct
    {
        int num, den;
    } cases[] = {{1, 2}, {1, 4}, {2, 1}, {-1, 1}};
    for (const auto& k : cases) {
        const SymScalar ratio = k.den == 1 ? SymScalar(k.num) : SymScalar(k.num) / SymScalar(k.den);
        const double r = static_cast<double>(k.num) / k.den;
        const std::wstring name = Text(ratio);
        gobject_ptr p = Dividing(a, b, ratio);
        Resolve();
        SymScalar x, y, xa, ya, xb, yb;
        engine.MeasureCoordinates(p, x, y);
        engine.MeasureCoordinates(a, xa, ya);
        engine.MeasureCoordinates(b, xb, yb);
        const SymScalar one(1);
        EXPECT_TRUE(SimplifiesToZero(x - ((one - ratio) * xa + ratio * xb))) << name << ": " << Text(x);
        EXPECT_TRUE(SimplifiesToZero(y - ((one - ratio) * ya + ratio * yb))) << name << ": " << Text(y);
        const s_point pa = a->as_point();
        const s_point pb = b->as_point();
        EXPECT_NEAR(p->as_point().x.x, (1 - r) * pa.x.x + r * pb.x.x, kTolerance) << name;
        EXPECT_NEAR(Fresh(y), p->as_point().y.x, kTolerance) << name;
    }
}

// The angle in a semicircle is a right angle, whatever the triangle.
TEST_F(TheoremFigure, ThalesAngleInASemicircleIsRight)
{
    // a is the centre, b one end of the diameter, the far end b' = 2a - b.
    gobject_ptr circle = engine.AddCircle(a, b, false);
    gobject_ptr far = Dividing(b, a, SymScalar(2));
    ASSERT_TRUE(engine.AddIncidence(c, circle));
    gobject_ptr cb = engine.AddSegment(c, b, false);
    gobject_ptr cf = engine.AddSegment(c, far, false);
    Resolve();

    const SymScalar angle = mm.Apply(engine.MeasureAngle(cb, cf, 1, 1));
    EXPECT_NEAR(Fresh(angle), M_PI / 2, kTolerance) << Text(angle);
    EXPECT_EQ(VariableCount(angle), 0) << Text(angle);
    EXPECT_NEAR(Distance(far, a), Distance(a, b), kTolerance);

    DragTo(b, 2, 4);
    const SymScalar again = mm.Apply(engine.MeasureAngle(cb, cf, 1, 1));
    EXPECT_EQ(Text(again), Text(angle));
    const s_vector u = b->as_point() - c->as_point();
    const s_vector v = far->as_point() - c->as_point();
    EXPECT_NEAR(s_vector::Dot(u, v).x, 0, 1e-7);
    EXPECT_NEAR(Distance(far, a), Distance(a, b), kTolerance);
}

// The centroid lies two thirds along each median: on the median from a by
// construction, on the one from b by the theorem.
TEST_F(TheoremFigure, CentroidDividesEachMedianTwoToOne)
{
    gobject_ptr ma = Middle(b, c);
    gobject_ptr mb = Middle(a, c);
    gobject_ptr g = Dividing(a, ma, SymScalar(2) / SymScalar(3));
    Resolve();

    const auto check = [&] {
        const SymScalar bg = engine.MeasureDistance(b, g);
        const SymScalar gm = engine.MeasureDistance(g, mb);
        EXPECT_TRUE(SimplifiesToZero(bg * bg - SymScalar(4) * gm * gm)) << Text(bg) << " / " << Text(gm);
        EXPECT_NEAR(Fresh(bg), 2 * Fresh(gm), kTolerance);
        EXPECT_NEAR(Fresh(bg), Distance(b, g), kTolerance);
        SymScalar x, y, xa, ya, xb, yb, xc, yc;
        engine.MeasureCoordinates(g, x, y);
        engine.MeasureCoordinates(a, xa, ya);
        engine.MeasureCoordinates(b, xb, yb);
        engine.MeasureCoordinates(c, xc, yc);
        EXPECT_TRUE(SimplifiesToZero(SymScalar(3) * x - xa - xb - xc)) << Text(x);
        EXPECT_TRUE(SimplifiesToZero(SymScalar(3) * y - ya - yb - yc)) << Text(y);
        return Text(mm.Apply(x));
    };
    const std::wstring before = check();
    DragTo(a, -2, 1.5);
    EXPECT_EQ(check(), before);
}

// Apollonius: the median m from a satisfies 4 m^2 = 2 b^2 + 2 c^2 - a^2.
TEST_F(TheoremFigure, ApolloniusGivesTheMedianFromTheSides)
{
    gobject_ptr ma = Middle(b, c);
    Resolve();

    const auto check = [&] {
        const SymScalar m = engine.MeasureDistance(a, ma);
        const SymScalar ab = engine.MeasureDistance(a, b);
        const SymScalar ac = engine.MeasureDistance(a, c);
        const SymScalar bc = engine.MeasureDistance(b, c);
        const SymScalar two(2);
        const SymScalar apollonius = SymScalar(4) * m * m - (two * ac * ac + two * ab * ab - bc * bc);
        EXPECT_TRUE(SimplifiesToZero(apollonius)) << Text(m);
        const double sides = 2 * Distance(a, c) * Distance(a, c) + 2 * Distance(a, b) * Distance(a, b) -
                             Distance(b, c) * Distance(b, c);
        EXPECT_NEAR(Fresh(m), std::sqrt(sides) / 2, kTolerance);
        EXPECT_NEAR(Fresh(m), Distance(a, ma), kTolerance);
        return Text(mm.Apply(m));
    };
    const std::wstring before = check();
    DragTo(a, 3, -2);
    EXPECT_EQ(check(), before);
}

// The circle through the three midpoints has half the circumradius.
TEST_F(TheoremFigure, NinePointCircleHasHalfTheCircumradius)
{
    gobject_ptr circumcircle = CircleThrough(a, b, c);
    gobject_ptr ma = Middle(b, c);
    gobject_ptr mb = Middle(c, a);
    gobject_ptr mc = Middle(a, b);
    gobject_ptr nine = CircleThrough(ma, mb, mc);
    Resolve();

    const auto check = [&] {
        const SymScalar big = mm.Apply(engine.MeasureRadius(circumcircle));
        const SymScalar small = mm.Apply(engine.MeasureRadius(nine));
        EXPECT_TRUE(SimplifiesToZero(SymScalar(4) * small * small - big * big))
            << Text(small) << " / " << Text(big);
        EXPECT_NEAR(Fresh(small), Fresh(big) / 2, kTolerance);
        EXPECT_NEAR(Fresh(small), nine->as_circle().radius.x, kTolerance);
        EXPECT_NEAR(Fresh(big), circumcircle->as_circle().radius.x, kTolerance);
        return Text(small);
    };
    const std::wstring before = check();
    DragTo(c, -1, 4);
    EXPECT_EQ(check(), before);
}
