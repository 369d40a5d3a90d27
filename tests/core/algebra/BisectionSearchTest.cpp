/*
 * Runs bisection searches with different evaluators and checks how they end and where. At each
 * step the evaluator judges the midpoint and the half to keep: status 0 goes on, 1 is failure and
 * 2 success, and Run steps until one of the last two. The evaluators seek a root, a pole or the
 * edge of a domain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NumericFunctionTestSupport.h"
#include "algebra/BisectionSearch.h"

namespace {

TEST(RootEvaluator, SucceedsOnlyOnARoot)
{
    struct Case
    {
        const char* name;
        std::function<SCReal(SCReal)> f;
        double lo, hi;
        int status;
        double root;
    };
    const Case cases[] = {
        {"sign change", [](SCReal x) { return x * x - SCReal(2); }, 0, 2, 2, std::sqrt(2.0)},
        {"touching zero within the y tolerance", [](SCReal x) { return (x - SCReal(1)) * (x - SCReal(1)); },
         0, 1, 2, 1},
        // A bracket that merely shrank onto an end is not a root.
        {"no sign change", [](SCReal x) { return x * x + SCReal(1); }, 0, 2, 1, 0},
        {"infinite midpoint fails at once", [](SCReal x) { return (x - SCReal(1)).Reciprocal(); }, 0, 2, 1,
         0},
    };
    for (const Case& c : cases) {
        LambdaFunction f(c.f);
        RootEvaluator evaluator(1e-8, 1e-8);
        BisectionSearch search(c.lo, c.hi, &f, &evaluator);
        EXPECT_EQ(search.Run(), c.status) << c.name;
        if (c.status == 2) {
            // The loose tolerance suits the touching root: (x - 1)² is below 1e-8 as soon as x is
            // within 1e-4 of 1.
            EXPECT_NEAR(search.xm.x, c.root, 1e-4) << c.name;
        }
    }

    LambdaFunction pole([](SCReal x) { return (x - SCReal(1)).Reciprocal(); });
    RootEvaluator evaluator(1e-8, 1e-8);
    BisectionSearch search(0, 2, &pole, &evaluator);
    // The first midpoint of 0 and 2 is 1, the pole itself, so a single step fails.
    EXPECT_EQ(search.Step(), 1);
}

TEST(RootEvaluator, SignChangeNarrowsToTheXTolerance)
{
    LambdaFunction f([](SCReal x) { return x * x - SCReal(2); });
    // The y tolerance is far below the rounding error of x² near 2, which leaves the bracket's
    // width to end the search.
    RootEvaluator evaluator(1e-8, 1e-30);
    BisectionSearch search(0, 2, &f, &evaluator);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.xm.x, 1.41421356, 2e-8);
    EXPECT_LE(search.x0.x, std::sqrt(2.0));
    EXPECT_GE(search.x1.x, std::sqrt(2.0));
}

TEST(TwoSidedAsymptoteEvaluator, NarrowsOntoAPoleAndRejectsASlope)
{
    LambdaFunction pole([](SCReal x) { return (SCReal(1) - x).Reciprocal(); });
    // Left of 1 the function runs to plus infinity, right of it to minus infinity, hence the
    // direction -1.
    TwoSidedAsymptoteEvaluator downwards(0, 1e-6, -1);
    BisectionSearch search(0.6, 1.5, &pole, &downwards);
    int status = 0;
    while ((status = search.Step()) == 0)
        EXPECT_TRUE(search.x0.x <= 1 && 1 <= search.x1.x); // the half holding 1 is kept
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(search.xm.x, 1.0, 1e-6);

    LambdaFunction line([](SCReal x) { return x; });
    TwoSidedAsymptoteEvaluator upwards(0, 1e-6, 1);
    BisectionSearch rising(0, 1, &line, &upwards);
    EXPECT_EQ(rising.Step(), 1);
}

TEST(DomainBoundaryEvaluator, KeepsOneDefinedAndOneUndefinedEnd)
{
    LambdaFunction log([](SCReal x) { return x.x <= 0.3 ? Indeterminate() : Log(x); });
    DomainBoundaryEvaluator evaluator(1e-9);
    BisectionSearch search(-1, 1, &log, &evaluator);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.xm.x, 0.3, 1e-8);
    // The flags must differ: one end is still undefined and the other defined, with 0.3 between
    // them.
    EXPECT_NE(search.f0.IsIndeterminate(), search.f1.IsIndeterminate());
}

} // namespace
