#pragma once
// A corpus of figures built through the document's operations, as a person
// draws them from the Draw, Construct and Constrain menus and the Draw
// pane's Function: between them they hold every kind of item those menus
// make. Each figure has a name and a builder; a builder reports through
// gtest when the document refuses a step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "doc/items/vnFunction.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "draw/vnValueRef.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace figure_corpus {

inline vnValueRef Named(const wchar_t* name, double value)
{
    return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
}
inline vnValueRef Number(double value)
{
    return vnValueRef(SymExpression(SymScalar(SCReal(value))), 0);
}
inline vnValueRef Pair(double x, double y)
{
    return vnValueRef(SymExpression(SymVector(SymScalar(SCReal(x)), SymScalar(SCReal(y)))), 0);
}
inline SymScalar Var(const wchar_t* name, double value = 1)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Fails the test when the document refused the step.
inline vnItemRef Took(const vnItemRef& made, const char* what)
{
    EXPECT_FALSE(made.expired()) << "refused: " << what;
    return made;
}

inline vnItemRef At(vnDoc& d, double x, double y)
{
    return Took(d.AddPoint(s_point(x, y), SCReal(0)), "point");
}

// The Draw pane's Function f(X) over [-3, 3], its variables at the values.
inline vnItemRef Function(vnDoc& d, const SymScalar& f)
{
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    return Took(d.AddFunction(SymExpression(x), SymExpression(f), SymExpression(SymScalar(0)),
                              vnFunction::kCartesian, SymExpression(SymScalar(-3)), SymExpression(SymScalar(3))),
                "function");
}

// The item of the class T that the step adds (a construction answers its
// constraint, not the point or line it makes).
template <class T> vnItemRef Made(vnDoc& d, const std::function<void()>& step, const char* what)
{
    std::vector<vnItemPtr> before;
    for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
        if (std::dynamic_pointer_cast<T>(item))
            before.push_back(item);
    step();
    for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
        if (std::dynamic_pointer_cast<T>(item) && std::find(before.begin(), before.end(), item) == before.end())
            return item;
    ADD_FAILURE() << "nothing made: " << what;
    return {};
}

struct Figure
{
    const char* name;
    std::function<void(vnDoc&)> build;
};

// a X^2 + b X + c with a = 0.5, b = -1, c = -2, a point on it and the
// tangent there, its slope and the point's coordinates.
inline void FunctionWithTangent(vnDoc& d)
{
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    const vnItemRef f = Function(d, Var(L"a") * x * x + Var(L"b") * x + Var(L"c"));
    EXPECT_TRUE(d.SetVariableValue(L"a", 0.5));
    EXPECT_TRUE(d.SetVariableValue(L"b", -1));
    EXPECT_TRUE(d.SetVariableValue(L"c", -2));
    vnItemRef p = At(d, 2, -2);
    Took(d.AddIncidence(p, f), "point on the function");
    const vnItemRef tangent = Took(d.AddTangentToCurve(f, p), "tangent");
    Took(d.AddDirectionMeasure(tangent, 0), "slope");
    Took(d.AddCoordinateMeasure(p), "coordinates");
}

// Draw: segment, vector, polygon, infinite line, circle, arc, N-gon and a
// curve approximation; their area, perimeter, radius and equations.
inline void DrawnShapes(vnDoc& d)
{
    const vnItemRef a = At(d, 0, 0);
    const vnItemRef b = At(d, 4, 0);
    const vnItemRef c = At(d, 1, 3);
    Took(d.AddLineSegment(a, b), "segment");
    const vnItemRef v = Took(d.AddVector(b, c), "vector");
    Took(d.AddCoefficientMeasure(v), "vector coefficients");
    const vnItemRef triangle = Took(d.AddPolygon({a, b, c}), "polygon");
    Took(d.AddAreaMeasure(triangle), "area");
    Took(d.AddPerimeterMeasure(triangle), "perimeter");
    Took(d.AddLineInfinite(s_line(SCReal(0.3), SCReal(1), SCReal(-5)), {}), "infinite line");
    const vnItemRef o = At(d, 7, 1);
    const vnItemRef on = At(d, 9, 1);
    const vnItemRef circle = Took(d.AddCircle(o, on), "circle");
    Took(d.AddCircleRadiusMeasure(circle), "radius");
    Took(d.AddEquationMeasure(circle, 0), "circle equation");
    vnItemRef start, end;
    const vnItemRef arc = Took(d.AddArc(circle, SCReal(0.2), SCReal(1.7), false, start, end), "arc");
    Took(d.AddArcDistanceMeasure(arc), "arc length");
    const vnItemRef centre = At(d, -5, 5);
    const vnItemRef corner = At(d, -3, 5);
    Took(d.AddNgon(centre, corner, Number(5), true), "N-gon");
    Took(d.AddCurveApproximation(circle, SymExpression(SymScalar(0)), SymExpression(SymScalar(2)), Number(6),
                                 false, true, vnItemRef(), vnItemRef()),
         "curve approximation");
}

// Draw: ellipse and hyperbola through a point, parabola, each measured.
inline void Conics(vnDoc& d)
{
    const vnItemRef f1 = At(d, -2, 0);
    const vnItemRef f2 = At(d, 2, 0);
    const vnItemRef p = At(d, 0, 3);
    const vnItemRef ellipse = Took(d.AddEllipse(f1, f2, p), "ellipse");
    Took(d.AddEquationMeasure(ellipse, 0), "ellipse equation");
    const vnItemRef h1 = At(d, 6, 0);
    const vnItemRef h2 = At(d, 10, 0);
    const vnItemRef q = At(d, 7, 1);
    const vnItemRef hyperbola = Took(d.AddHyperbola(h1, h2, q), "hyperbola");
    Took(d.AddEquationMeasure(hyperbola, 0), "hyperbola equation");
    const vnItemRef focus = At(d, 0, -5);
    const vnItemRef vertex = At(d, 0, -6);
    const vnItemRef parabola = Took(d.AddParabola(focus, vertex), "parabola");
    Took(d.AddEquationMeasure(parabola, 0), "parabola equation");
}

// Construct: midpoint, intersection, perpendicular and parallel lines,
// perpendicular and angle bisectors, a locus and a trace.
inline void Constructions(vnDoc& d)
{
    const vnItemRef a = At(d, 0, 0);
    const vnItemRef b = At(d, 5, 0);
    const vnItemRef c = At(d, 1, 4);
    const vnItemRef ab = Took(d.AddLineSegment(a, b), "AB");
    const vnItemRef ac = Took(d.AddLineSegment(a, c), "AC");
    const vnItemRef bc = Took(d.AddLineSegment(b, c), "BC");
    Took(d.AddDistanceConstraint(a, b, Named(L"s", 5)), "|AB| = s");
    const vnItemRef m = Made<vnPoint>(d, [&] { Took(d.AddMidpoint(a, b), "midpoint"); }, "midpoint");
    Took(d.AddPerpendicularLine(ab, c), "perpendicular line");
    Took(d.AddParallelLine(bc, a), "parallel line");
    const vnItemRef bisector = Made<vnLineInfinite>(
        d, [&] { Took(d.AddPerpendicularBisector(a, c), "perpendicular bisector"); }, "perpendicular bisector");
    Took(d.AddAngleBisector(ab, ac, 3), "angle bisector");
    Took(d.AddIntersection(bisector, ab), "intersection");
    Took(d.AddDistanceMeasure(m, c), "|MC|");
    Took(d.AddLocus(m, Var(L"s", 5), SCReal(1), SCReal(6), true), "locus");
    Took(d.AddTrace(Var(L"s", 5), SCReal(2), SCReal(6), SCReal(4), {bc}, true), "trace");
}

// Construct: translation, rotation, reflection and dilation of a point and
// a segment.
inline void Transformations(vnDoc& d)
{
    const vnItemRef a = At(d, 1, 1);
    const vnItemRef b = At(d, 3, 2);
    const vnItemRef ab = Took(d.AddLineSegment(a, b), "AB");
    const vnItemRef o = At(d, 0, 0);
    const vnItemRef u = At(d, 0, -2);
    const vnItemRef w = At(d, 1, -3);
    const vnItemRef v = Took(d.AddVector(u, w), "vector");
    const vnItemRef mirror = Took(d.AddLineInfinite(s_line(SCReal(1), SCReal(0), SCReal(4)), {}), "mirror");
    Took(d.AddTranslation({a}, v), "translation");
    Took(d.AddRotation({ab}, o, Named(L"\u03b8", 1)), "rotation");
    Took(d.AddReflection({a, b}, mirror), "reflection");
    Took(d.AddDilation({b}, o, Named(L"k", 1.5)), "dilation");
}

// Constrain: every kind of constraint on a few free objects.
inline void Constraints(vnDoc& d)
{
    const vnItemRef a = At(d, 0, 0);
    const vnItemRef b = At(d, 4, 1);
    const vnItemRef c = At(d, 1, 3);
    const vnItemRef ab = Took(d.AddLineSegment(a, b), "AB");
    const vnItemRef ac = Took(d.AddLineSegment(a, c), "AC");
    Took(d.AddCoordinateConstraint(a, Pair(0, 0)), "coordinates of A");
    Took(d.AddDistanceConstraint(a, b, Named(L"d", 4.5)), "distance");
    Took(d.AddDirectionConstraint(ab, 1, Named(L"\u03c6", 0.25)), "direction");
    Took(d.AddAngleConstraint(3, ab, ac, Named(L"\u03b1", 1.2)), "angle");
    const vnItemRef p = At(d, 8, 0);
    const vnItemRef q = At(d, 10, 0);
    const vnItemRef circle = Took(d.AddCircle(p, q), "circle");
    Took(d.AddCircleRadiusConstraint(circle, Named(L"r", 2)), "radius");
    Took(d.AddCoordinateConstraint(p, Pair(8, 0)), "coordinates of the centre");
    const vnItemRef e = At(d, 7, 5);
    const vnItemRef f = At(d, 9, 6);
    const vnItemRef ef = Took(d.AddLineSegment(e, f), "EF");
    Took(d.AddDirectionConstraint(ef, 0, Number(0.5)), "slope");
    Took(d.AddTangency(circle, ef), "tangency");
    const vnItemRef g = At(d, -4, 0);
    const vnItemRef h = At(d, -2, -1);
    const vnItemRef gh = Took(d.AddVector(g, h), "vector");
    Took(d.AddCoefficientConstraint(gh, Pair(2, -1)), "vector coefficients");
    const vnItemRef k = At(d, 2, 0.5);
    Took(d.AddPointProportionality(ab, k, Named(L"t", 0.5)), "point proportional");
    const vnItemRef r = At(d, 0, -4);
    const vnItemRef s = At(d, 3, -4.5);
    const vnItemRef rs = Took(d.AddLineSegment(r, s), "RS");
    Took(d.AddParallelConstraint(ab, rs, true), "parallel");
    const vnItemRef t = At(d, -3, 3);
    const vnItemRef u = At(d, -2, 5);
    const vnItemRef tu = Took(d.AddLineSegment(t, u), "TU");
    Took(d.AddPerpendicularConstraint(ac, tu), "perpendicular");
    Took(d.AddCongruenceConstraint(ac, rs, true), "congruence");
    const vnItemRef onCircle = At(d, 8, 2);
    Took(d.AddIncidence(onCircle, circle), "incidence");
    const vnItemRef line = Took(d.AddLineInfinite(s_line(SCReal(0), SCReal(1), SCReal(6)), {}), "line");
    Took(d.AddEquationConstraint(line, 1, vnValueRef(L"y+6", 0)), "equation");
}

// The triangle of the olympiad lesson: |AB| = a, |AC| = b, the angle θ at
// A, the altitudes from B and C meeting at H, and what is calculated of it.
inline void Triangle(vnDoc& d)
{
    const vnItemRef a = At(d, 0, 0);
    const vnItemRef b = At(d, 3, 0);
    const vnItemRef c = At(d, 4.5 * std::cos(1.2), 4.5 * std::sin(1.2));
    const vnItemRef ab = Took(d.AddLineSegment(a, b), "AB");
    const vnItemRef bc = Took(d.AddLineSegment(b, c), "BC");
    const vnItemRef ca = Took(d.AddLineSegment(c, a), "CA");
    Took(d.AddDistanceConstraint(a, b, Named(L"a", 3)), "a");
    Took(d.AddDistanceConstraint(a, c, Named(L"b", 4.5)), "b");
    Took(d.AddAngleConstraint(3, ab, ca, Named(L"\u03b8", 1.2)), "θ");
    const vnItemRef fromB = Took(d.AddPerpendicularLine(ca, b), "altitude from B");
    const vnItemRef fromC = Took(d.AddPerpendicularLine(ab, c), "altitude from C");
    const vnItemRef h = Took(d.AddIntersection(fromB, fromC), "H");
    Took(d.AddDistanceMeasure(b, c), "|BC|");
    Took(d.AddDistanceMeasure(a, h), "|AH|");
    Took(d.AddCoordinateMeasure(h), "H");
    (void)bc;
}

inline const std::vector<Figure>& Figures()
{
    static const std::vector<Figure> figures = {
        {"function with its tangent", FunctionWithTangent},
        {"drawn shapes", DrawnShapes},
        {"conics", Conics},
        {"constructions", Constructions},
        {"transformations", Transformations},
        {"constraints", Constraints},
        {"triangle", Triangle},
    };
    return figures;
}

} // namespace figure_corpus
