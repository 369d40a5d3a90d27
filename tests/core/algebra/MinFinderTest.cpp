/*
 * Checks two searches for extrema of a numeric function on an interval. The golden section finder
 * takes a direction and reports one extremum with its place, along with a status that tells an
 * interior extremum from one at an end. The approximate finder samples the interval and gives
 * estimates of both smallest and largest value without places. Partly or wholly undefined
 * functions and a pole check that such samples do not spoil the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NumericFunctionTestSupport.h"
#include "algebra/ApproximateMaxMinFinder.h"
#include "algebra/MinFinder.h"

namespace {

TEST(GoldenSectionMinFinder, InteriorExtremaAndEnds)
{
    struct Case
    {
        const char* name;
        std::function<SCReal(SCReal)> f;
        double lo, hi;
        // 1 looks for a maximum, -1 for a minimum.
        int direction;
        // 2 for an extremum inside the interval, 1 for one at an end.
        int status;
        double x, value;
    };
    const auto sine = [](SCReal x) { return Sin(x); };
    const auto square = [](SCReal x) { return x * x; };
    const Case cases[] = {
        {"only interior peak of sin on [0, 7]", sine, 0, 7, 1, 2, M_PI / 2, 1},
        {"x^2 on [1, 2], minimum at the smaller end", square, 1, 2, -1, 1, 1, 1},
        {"x^2 on [1, 2], maximum at the larger end", square, 1, 2, 1, 1, 2, 4},
        // The first window must not see an unsampled 0 as a low neighbour.
        {"falling line: no interior maximum", [](SCReal x) { return SCReal(5) - x; }, 0, 1, 1, 1, 0, 5},
        // Windows reach past the end; the peak at pi/2 lies outside.
        {"sin on [0, 1.55]: the end beats the peak outside", sine, 0, 1.55, 1, 1, 1.55, std::sin(1.55)},
        {"two equal minima of x^4 - x^2", [](SCReal x) { return x * x * x * x - x * x; }, -2, 2, -1, 2,
         -std::sqrt(0.5), -0.25},
        {"defined part only: x(x - 2) for x >= 0",
         [](SCReal x) { return x.x < 0 ? Indeterminate() : x * (x - SCReal(2)); }, -3, 3, -1, 2, 1, -1},
    };
    for (const Case& c : cases) {
        LambdaFunction f(c.f);
        GoldenSectionMinFinder finder(&f, c.lo, c.hi, c.direction, 0.0005 * (c.hi - c.lo));
        SCReal x, value;
        EXPECT_EQ(finder.FindMin(x, value), c.status) << c.name;
        // Magnitudes are compared because x^4 - x^2 has equal minima at both -sqrt(0.5) and
        // sqrt(0.5), and either may be returned.
        EXPECT_NEAR(std::fabs(x.x), std::fabs(c.x), 0.01) << c.name;
        EXPECT_NEAR(value.x, c.value, 1e-4) << c.name;
    }
}

TEST(ApproximateMaxMinFinder, EstimatesFromFiniteMiddleSamples)
{
    LambdaFunction sine([](SCReal x) { return Sin(x); });
    ApproximateMaxMinFinder finder(&sine, 0, 7, 0.07, 0.007, 0.49, 0.001);
    // Seeds outside the range of sine on the wrong side, so outputs left unwritten would fail.
    SCReal smallest(99), largest(-99);
    finder.FindMinMax(smallest, largest);
    EXPECT_NEAR(smallest.x, -1, 0.01);
    EXPECT_NEAR(largest.x, 1, 0.01);

    LambdaFunction pole([](SCReal x) { return x.Reciprocal(); });
    ApproximateMaxMinFinder poleFinder(&pole, -1, 1, 0.02, 0.002, 0.14, 0.001);
    poleFinder.FindMinMax(smallest, largest);
    EXPECT_TRUE(smallest.IsFinite() && largest.IsFinite());
    // 1/x is unbounded at 0, so just the size and finiteness of the estimates are checked.
    EXPECT_LT(smallest.x, -10);
    EXPECT_GT(largest.x, 10);

    LambdaFunction nowhere([](SCReal) { return Indeterminate(); });
    ApproximateMaxMinFinder none(&nowhere, 0, 1, 0.01, 0.001, 0.07, 0.001);
    // With no finite sample the outputs must keep these values.
    smallest = 3;
    largest = 4;
    none.FindMinMax(smallest, largest);
    EXPECT_EQ(smallest.x, 3);
    EXPECT_EQ(largest.x, 4);
}

} // namespace
