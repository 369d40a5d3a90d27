#pragma once
// The conic-section lesson of the document tests, built through the
// document's own operations as a teacher builds it: an ellipse by its foci
// and a point with the tangent at a point on it and the angles the tangent
// makes with the focal rays; a parabola by focus and vertex with the tangent
// at a point on it and the foot of the perpendicular from it to the axis; a
// hyperbola by its foci and a point on either branch with its tangent and
// focal rays. Each builder answers the exact measures it made, by name.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doc/OlympiadTriangle.h"
#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace conic {

// An exact measure: what it measures and its result name.
struct Measure
{
    std::string what;
    std::wstring name;
};

inline std::wstring ResultName(const vnItemRef& item)
{
    const auto result = std::dynamic_pointer_cast<vnItemSymbolicResult>(item.lock());
    return result ? result->GetNameText() : std::wstring();
}

inline void Add(std::vector<Measure>& measures, const std::string& what, const vnItemRef& exact)
{
    EXPECT_FALSE(exact.expired()) << what;
    measures.push_back({what, ResultName(exact)});
}

inline s_point At(const vnItemRef& point)
{
    return GetPointLocation(point.lock()->GetSCGObject());
}

// A point put on the curve where it lies at `position`.
inline vnItemRef PointOn(vnDoc& d, const vnItemRef& curve, const s_point& position)
{
    const vnItemRef point = d.AddPoint(position, SCReal(0));
    EXPECT_FALSE(d.AddIncidence(point, curve).expired());
    return point;
}

// The angles the tangent at a point P makes with the rays from P to the two
// foci, each on the tangent's side the quadrant names by `along`.
inline void AddFocalAngles(vnDoc& d, std::vector<Measure>& measures, const std::string& what,
                           const vnItemRef& p, const vnItemRef& tangent, const s_vector& along,
                           const vnItemRef& f1, const vnItemRef& f2)
{
    const vnItemRef toF1 = d.AddLineSegment(p, f1);
    const vnItemRef toF2 = d.AddLineSegment(p, f2);
    const int q1 = olympiad::Quadrant(toF1, At(f1) - At(p), tangent, along);
    const int q2 = olympiad::Quadrant(toF2, At(f2) - At(p), tangent, along * SCReal(-1));
    Add(measures, what + ": angle (PF1, tangent)", d.AddAngleMeasure(q1, toF1, tangent));
    Add(measures, what + ": angle (PF2, tangent)", d.AddAngleMeasure(q2, toF2, tangent));
    Add(measures, what + ": |PF1|", d.AddDistanceMeasure(p, f1));
    Add(measures, what + ": direction of the tangent", d.AddDirectionMeasure(tangent, 1));
}

// Draw > Ellipse with foci F1 = (-c, 0), F2 = (c, 0) and the point C at the
// end of the minor axis; |F1F2| = 2 c, |CF1| = a and |CF2| = a; a point P on
// it at the parameter phi, (a cos phi, b sin phi); the tangent at P and the
// focal rays from P.
inline std::vector<Measure> BuildEllipse(vnDoc& d, double a, double c, double phi)
{
    std::vector<Measure> measures;
    const double b = std::sqrt(a * a - c * c);
    const vnItemRef f1 = d.AddPoint(s_point(-c, 0), SCReal(0));
    const vnItemRef f2 = d.AddPoint(s_point(c, 0), SCReal(0));
    const vnItemRef on = d.AddPoint(s_point(0, b), SCReal(0));
    const vnItemRef ellipse = d.AddEllipse(f1, f2, on);
    EXPECT_FALSE(ellipse.expired());
    const vnValueRef twoC(SymExpression(SymScalar(2) * SymScalar(L"c", SCReal(c))), 0);
    EXPECT_FALSE(d.AddDistanceConstraint(f1, f2, twoC).expired());
    EXPECT_FALSE(d.AddDistanceConstraint(on, f1, olympiad::Named(L"a", a)).expired());
    EXPECT_FALSE(d.AddDistanceConstraint(on, f2, olympiad::Named(L"a", a)).expired());
    vnItemRef p = PointOn(d, ellipse, s_point(a * std::cos(phi), b * std::sin(phi)));
    const vnItemRef tangent = d.AddTangentToCurve(ellipse, p);
    EXPECT_FALSE(tangent.expired());
    d.UpdateAll(false);
    const s_vector along(SCReal(-a * std::sin(phi)), SCReal(b * std::cos(phi)));
    AddFocalAngles(d, measures, "ellipse", p, tangent, along, f1, f2);
    d.UpdateAll(false);
    return measures;
}

// Draw > Hyperbola with foci F1 = (-c, 0), F2 = (c, 0) and the vertex V =
// (a, 0); a point P on the branch `branch` (+1 right, -1 left) at the
// parameter u, (branch a cosh u, b sinh u); the tangent at P and the focal
// rays from P.
inline std::vector<Measure> BuildHyperbola(vnDoc& d, double a, double c, int branch, double u)
{
    std::vector<Measure> measures;
    const double b = std::sqrt(c * c - a * a);
    const vnItemRef f1 = d.AddPoint(s_point(-c, 0), SCReal(0));
    const vnItemRef f2 = d.AddPoint(s_point(c, 0), SCReal(0));
    const vnItemRef vertex = d.AddPoint(s_point(a, 0), SCReal(0));
    const vnItemRef hyperbola = d.AddHyperbola(f1, f2, vertex);
    EXPECT_FALSE(hyperbola.expired());
    vnItemRef p = PointOn(d, hyperbola, s_point(branch * a * std::cosh(u), b * std::sinh(u)));
    const vnItemRef tangent = d.AddTangentToCurve(hyperbola, p);
    EXPECT_FALSE(tangent.expired());
    d.UpdateAll(false);
    const s_vector along(SCReal(branch * a * std::sinh(u)), SCReal(b * std::cosh(u)));
    AddFocalAngles(d, measures, branch > 0 ? "hyperbola, right branch" : "hyperbola, left branch", p, tangent,
                   along, f1, f2);
    d.UpdateAll(false);
    return measures;
}

// Draw > Parabola with focus F = (0, p) and vertex V = (0, 0), |FV| = p; a
// point P on it, (x, x^2 / (4 p)); the tangent at P; the axis through F and
// V and the foot M of the perpendicular from P to it; with `byDistance`,
// Constrain > Distance from P to the axis = t.
inline std::vector<Measure> BuildParabola(vnDoc& d, double p, double x, bool byDistance)
{
    std::vector<Measure> measures;
    const vnItemRef focus = d.AddPoint(s_point(0, p), SCReal(0));
    const vnItemRef vertex = d.AddPoint(s_point(0, 0), SCReal(0));
    const vnItemRef parabola = d.AddParabola(focus, vertex);
    EXPECT_FALSE(parabola.expired());
    EXPECT_FALSE(d.AddDistanceConstraint(focus, vertex, olympiad::Named(L"p", p)).expired());
    vnItemRef point = PointOn(d, parabola, s_point(x, x * x / (4 * p)));
    const vnItemRef axis = d.AddLineSegment(focus, vertex);
    if (byDistance) {
        EXPECT_FALSE(d.AddDistanceConstraint(point, axis, olympiad::Named(L"t", std::abs(x))).expired());
    }
    const vnItemRef perpendicular = olympiad::LineMadeBy(d, [&] { d.AddPerpendicularLine(axis, point); });
    EXPECT_FALSE(perpendicular.expired());
    const vnItemRef foot = d.AddIntersection(perpendicular, axis);
    EXPECT_FALSE(foot.expired());
    const vnItemRef tangent = d.AddTangentToCurve(parabola, point);
    EXPECT_FALSE(tangent.expired());
    d.UpdateAll(false);
    Add(measures, "parabola: |PF|", d.AddDistanceMeasure(point, focus));
    Add(measures, "parabola: |PM|", d.AddDistanceMeasure(point, foot));
    Add(measures, "parabola: |MV|", d.AddDistanceMeasure(foot, vertex));
    Add(measures, "parabola: slope of the tangent", d.AddDirectionMeasure(tangent, 0));
    const vnItemRef toFocus = d.AddLineSegment(point, focus);
    const s_vector along(SCReal(1), SCReal(x / (2 * p)));
    const int q = olympiad::Quadrant(toFocus, At(focus) - At(point), tangent, along);
    Add(measures, "parabola: angle (PF, tangent)", d.AddAngleMeasure(q, toFocus, tangent));
    d.UpdateAll(false);
    return measures;
}

} // namespace conic
