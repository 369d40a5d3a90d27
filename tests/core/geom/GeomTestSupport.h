/*
 * Builds non-finite SCReal values and compares numeric points and lines with expected doubles
 * inside a tolerance. The comparisons answer an AssertionResult, so a test wraps them in
 * EXPECT_TRUE and a failure prints the actual numbers. NearPoint judges both coordinates through
 * NearValue, so a non-finite coordinate fails it too.
 */
#pragma once

#include "geom/s_line.h"
#include "geom/s_point.h"

#include <gtest/gtest.h>

#include <cmath>

inline SCReal PlusInfinity()
{
    return SCReal(SCReal::kPlusInfinity);
}

inline SCReal Indeterminate()
{
    return SCReal(SCReal::kIndeterminate);
}

// Finite and within tol of the expected double.
inline ::testing::AssertionResult NearValue(const SCReal& actual, double expected, double tol = 1e-9)
{
    // The kind is tested first because a NaN in x would make the comparison below false and so
    // pass as a match.
    if (!actual.IsFinite())
        return ::testing::AssertionFailure() << "kind " << actual.kind << ", expected finite " << expected;
    if (std::abs(actual.x - expected) > tol)
        return ::testing::AssertionFailure() << actual.x << " differs from " << expected;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearPoint(const s_vector& actual, double x, double y, double tol = 1e-9)
{
    auto rx = NearValue(actual.x, x, tol);
    auto ry = NearValue(actual.y, y, tol);
    if (!rx || !ry)
        return ::testing::AssertionFailure()
               << "(" << actual.x.x << ", " << actual.y.x << ") is not (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// The same point set: coefficients proportional (up to sign) to (a, b, c).
inline ::testing::AssertionResult SameLine(const s_line& line, double a, double b, double c, double tol = 1e-9)
{
    const double la = line.n.x.x, lb = line.n.y.x, lc = line.c.x;
    // The cross product of two triples vanishes when they are proportional: (2, 4, 6) against (1,
    // 2, 3) gives 2*2 - 4*1 = 0, 2*3 - 6*1 = 0 and 4*3 - 6*2 = 0.
    const double cross1 = la * b - lb * a, cross2 = la * c - lc * a, cross3 = lb * c - lc * b;
    // A zero normal needs its own test, since an all-zero triple has zero cross products with any
    // line.
    if (std::abs(cross1) > tol || std::abs(cross2) > tol || std::abs(cross3) > tol ||
        (la == 0 && lb == 0))
        return ::testing::AssertionFailure()
               << "(" << la << ", " << lb << ", " << lc << ") is not the line (" << a << ", " << b << ", " << c
               << ")";
    return ::testing::AssertionSuccess();
}
