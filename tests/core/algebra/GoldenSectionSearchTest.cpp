/*
 * Runs GoldenSectionSearch on small functions with evaluators that look for an optimum, a sign
 * change or an infinite peak. The search keeps four ordered points x0 to x3, and its evaluator
 * decides when Run ends; the tests check the code that Run returns and where the points then lie.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NumericFunctionTestSupport.h"
#include "algebra/GoldenSectionSearch.h"

namespace {

TEST(GoldenSectionSearch, SectionPointsUseTheRoundedConstants)
{
    LambdaFunction f([](SCReal x) { return x; });
    OptimumEvaluator evaluator(1e-6, 1);
    GoldenSectionSearch search(0, 1, &f, &evaluator);
    EXPECT_DOUBLE_EQ(search.x1.x, 0.38197);
    // x2 is derived from x1, not as 1 - x1, which gives 0.618039 instead of 0.61803.
    EXPECT_DOUBLE_EQ(search.x2.x, 0.61803 * 0.38197 + 0.38197);
    EXPECT_EQ(f.evaluations, 4);

    LambdaFunction g([](SCReal x) { return x; });
    GoldenSectionSearch given(0, 0.5, 1, 0, 0.5, 1, &g, &evaluator);
    // The values at three points are handed in, so only the fourth has to be computed.
    EXPECT_EQ(g.evaluations, 1);
}

TEST(OptimumEvaluator, FindsMaximumAndMinimum)
{
    LambdaFunction sine([](SCReal x) { return Sin(x); });
    // The second argument sets the direction: 1 seeks a maximum, -1 a minimum.
    OptimumEvaluator maximum(1e-7, 1);
    GoldenSectionSearch up(0, 3, &sine, &maximum);
    EXPECT_EQ(up.Run(), 2);
    EXPECT_NEAR(up.x1.x, M_PI / 2, 1e-6);

    LambdaFunction bowl([](SCReal x) { return (x - SCReal(0.3)) * (x - SCReal(0.3)); });
    OptimumEvaluator minimum(1e-7, -1);
    GoldenSectionSearch down(-1, 0.5, 2, &bowl, &minimum);
    EXPECT_EQ(down.Run(), 2);
    EXPECT_NEAR(down.x1.x, 0.3, 1e-6);
}

TEST(SignChangeEvaluator, SucceedsWhenTheMinimumReachesZero)
{
    LambdaFunction touching([](SCReal x) { return x * x; });
    SignChangeEvaluator evaluator(1e-6, -1);
    GoldenSectionSearch search(-1, 1, &touching, &evaluator);
    EXPECT_EQ(search.Run(), 2);
    const GoldenSectionChoice choice(search, -1);
    EXPECT_LT(std::fabs(choice.x.x), 1e-4);

    LambdaFunction above([](SCReal x) { return x * x + SCReal(1); });
    SignChangeEvaluator missing(1e-6, -1);
    GoldenSectionSearch none(-1, 1, &above, &missing);
    // x² + 1 never reaches zero: the bracket shrinks to nothing and Run answers 1 instead of 2.
    EXPECT_EQ(none.Run(), 1);
    EXPECT_LT((none.x3 - none.x0).x, 1e-5);
}

TEST(OneSidedAsymptoteEvaluator, FollowsAnInfinitePeak)
{
    // Tolerances as the curve tracer uses them: a fraction of a pixel.
    LambdaFunction spike([](SCReal x) { return (x * x).Reciprocal(); });
    OneSidedAsymptoteEvaluator infinite(0, 1e-3, 1);
    GoldenSectionSearch search(-1, 1.3, &spike, &infinite);
    EXPECT_EQ(search.Run(), 2);
    EXPECT_NEAR(search.x1.x, 0.0, 1e-3);
}

} // namespace
