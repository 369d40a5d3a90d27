#pragma once
// The triangle the olympiad figures of the document tests start from, built
// through the document's own operations: Draw > Segment A -> B -> C -> A;
// |AB| = a, |AC| = b and the angle θ at A; then, after what a test adds
// first, the perpendicular bisectors of AB and AC meeting at O and the
// circle about O through A.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "expr/core/SymScalar.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"

namespace olympiad {

inline const wchar_t* const kTheta = L"\u03b8";

// A value that names its variable.
inline vnValueRef Named(const wchar_t* name, double value)
{
    return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
}

inline double Length(const s_point& p, const s_point& q)
{
    return std::hypot((p - q).x.x, (p - q).y.x);
}

// The angle between the rays from the corner to p and to q, in [0, π].
inline double Corner(const s_point& p, const s_point& corner, const s_point& q)
{
    const s_vector u = p - corner;
    const s_vector v = q - corner;
    return std::atan2(std::abs(Cross(u, v).x), s_vector::Dot(u, v).x);
}

// The angle item's quadrant for the ray r1 along line1 and r2 along line2.
inline int Quadrant(const vnItemRef& line1, const s_vector& r1, const vnItemRef& line2, const s_vector& r2)
{
    const auto direction = [](const vnItemRef& line) {
        return LineDirection(line.lock()->GetSCGObject().GetNumericLine());
    };
    return QuadrantNumber(vqAngleQuadrant(s_vector::Dot(direction(line1), r1) > SCReal(0),
                                          s_vector::Dot(direction(line2), r2) > SCReal(0)));
}

// The infinite line a construction adds (it answers its constraint).
inline vnItemRef LineMadeBy(vnDoc& d, const std::function<void()>& construct)
{
    const auto lines = [&d] {
        std::set<vnItemPtr> found;
        for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnLineInfinite>(item))
                found.insert(item);
        return found;
    };
    const std::set<vnItemPtr> before = lines();
    construct();
    for (const vnItemPtr& line : lines())
        if (before.count(line) == 0)
            return line;
    return {};
}

struct Triangle
{
    vnItemRef a, b, c;
    vnItemRef ab, bc, ca;
    // The constraint |AC| = b.
    vnItemRef sideB;
    vnItemRef o, circle;
};

// first: what the test adds to the triangle before the circumcentre.
inline Triangle Build(vnDoc& d, const s_point& a, const s_point& b, const s_point& c,
                      const std::function<void(Triangle&)>& first = {})
{
    Triangle t;
    t.a = d.AddPoint(a, SCReal(0));
    t.b = d.AddPoint(b, SCReal(0));
    t.c = d.AddPoint(c, SCReal(0));
    t.ab = d.AddLineSegment(t.a, t.b);
    t.bc = d.AddLineSegment(t.b, t.c);
    t.ca = d.AddLineSegment(t.c, t.a);
    EXPECT_FALSE(d.AddDistanceConstraint(t.a, t.b, Named(L"a", Length(a, b))).expired());
    t.sideB = d.AddDistanceConstraint(t.a, t.c, Named(L"b", Length(a, c)));
    EXPECT_FALSE(t.sideB.expired());
    EXPECT_FALSE(
        d.AddAngleConstraint(Quadrant(t.ab, b - a, t.ca, c - a), t.ab, t.ca, Named(kTheta, Corner(b, a, c)))
            .expired());
    if (first)
        first(t);
    const vnItemRef bisectorAB = LineMadeBy(d, [&] { d.AddPerpendicularBisector(t.a, t.b); });
    const vnItemRef bisectorAC = LineMadeBy(d, [&] { d.AddPerpendicularBisector(t.a, t.c); });
    EXPECT_FALSE(bisectorAB.expired() || bisectorAC.expired());
    t.o = d.AddIntersection(bisectorAB, bisectorAC);
    t.circle = d.AddCircle(t.o, t.a);
    EXPECT_FALSE(t.o.expired() || t.circle.expired());
    return t;
}

// The centroid G: the medians from A and B, the midpoints of BC and CA
// first placed where a, b and c put them.
inline vnItemRef AddCentroid(vnDoc& d, const Triangle& t, const s_point& a, const s_point& b,
                             const s_point& c)
{
    const vnItemRef midBC = d.AddPoint(s_point((b.x.x + c.x.x) / 2, (b.y.x + c.y.x) / 2), SCReal(0));
    EXPECT_FALSE(d.AddMidpointConstraint(t.b, t.c, midBC).expired());
    const vnItemRef midCA = d.AddPoint(s_point((c.x.x + a.x.x) / 2, (c.y.x + a.y.x) / 2), SCReal(0));
    EXPECT_FALSE(d.AddMidpointConstraint(t.c, t.a, midCA).expired());
    const vnItemRef medianA = d.AddLineSegment(t.a, midBC);
    const vnItemRef medianB = d.AddLineSegment(t.b, midCA);
    const vnItemRef g = d.AddIntersection(medianA, medianB);
    EXPECT_FALSE(g.expired());
    return g;
}

struct Incircle
{
    vnItemRef centre, through, circle;
};

// The incircle: a circle drawn about the incentre I through a point of it,
// then made tangent to the three sides, so that the engine places it at its
// distances from the three lines. a, b and c: where the corners are as the
// triangle is built.
inline Incircle AddIncircle(vnDoc& d, const Triangle& t, const s_point& a, const s_point& b, const s_point& c)
{
    const double la = Length(b, c), lb = Length(c, a), lc = Length(a, b);
    const double sum = la + lb + lc;
    const double ix = (la * a.x.x + lb * b.x.x + lc * c.x.x) / sum;
    const double iy = (la * a.y.x + lb * b.y.x + lc * c.y.x) / sum;
    // Twice the area over the perimeter.
    const double r = std::abs(Cross(b - a, c - a).x) / sum;
    Incircle in;
    in.centre = d.AddPoint(s_point(ix, iy), SCReal(0));
    in.through = d.AddPoint(s_point(ix + r, iy), SCReal(0));
    in.circle = d.AddCircle(in.centre, in.through);
    EXPECT_FALSE(in.circle.expired());
    for (const vnItemRef& side : {t.ab, t.bc, t.ca})
        EXPECT_FALSE(d.AddTangency(in.circle, side).expired());
    return in;
}

} // namespace olympiad
