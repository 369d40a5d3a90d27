/*
 * Comparison helpers for tests on conics: whether a point lies on a conic, whether two conics are
 * the same curve, and whether the defining points match. The first two ignore the factor by which
 * the equation is scaled.
 */
#pragma once

#include "geom/s_ellipse.h"

#include "geom/GeomTestSupport.h"

#include <cmath>

// The conic's equation, scaled to unit coefficient length, vanishes at p.
inline ::testing::AssertionResult OnConic(const s_ellipse& conic, double x, double y, double tol = 1e-9)
{
    double norm = 0;
    for (int i = 0; i < 6; ++i)
        norm += conic.GetCoefficient(i).x * conic.GetCoefficient(i).x;
    const SCReal value = conic.GetQuadraticForm().Evaluate(s_point(x, y));
    // Non-finite values and a zero norm are tested first, because a NaN compared with tol is false
    // and would pass as a match.
    if (!value.IsFinite() || norm == 0 || std::abs(value.x) / std::sqrt(norm) > tol)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") gives " << value.x;
    return ::testing::AssertionSuccess();
}

// The coefficient vectors are proportional: one conic written twice.
inline ::testing::AssertionResult SameConic(const s_ellipse& a, const s_ellipse& b, double tol = 1e-9)
{
    double na = 0, nb = 0, dot = 0;
    for (int i = 0; i < 6; ++i) {
        const double x = a.GetCoefficient(i).x, y = b.GetCoefficient(i).x;
        na += x * x;
        nb += y * y;
        dot += x * y;
    }
    // The dot product reaches the product of the lengths only for proportional vectors. The
    // absolute value admits a negative factor: (1, 0) and (-2, 0) give |-2| = sqrt(1 * 4).
    if (na == 0 || nb == 0 || std::abs(std::abs(dot) - std::sqrt(na * nb)) > tol * std::sqrt(na * nb))
        return ::testing::AssertionFailure() << "the coefficients are not proportional";
    return ::testing::AssertionSuccess();
}

// Centre (or vertex), second point and kind word.
inline ::testing::AssertionResult ConicPoints(const s_ellipse& c, double x1, double y1, double x2, double y2,
                                              int kind, double tol = 1e-9)
{
    // The kind is checked first, since the two points mean different things for different kinds.
    if (c.kind != kind)
        return ::testing::AssertionFailure() << "kind " << c.kind << " is not " << kind;
    auto first = NearPoint(c.point1, x1, y1, tol);
    if (!first)
        return first;
    return NearPoint(c.point2, x2, y2, tol);
}
