#include <gtest/gtest.h>

#include <vector>

#include "NumericFunctionTestSupport.h"
#include "algebra/FunctionWalker.h"

namespace {

struct Window
{
    double t[3];
    double y[3];
};

std::vector<Window> Windows(FunctionWalker& walker, int limit = 100)
{
    std::vector<Window> windows;
    while (walker.Walk() == 1 && static_cast<int>(windows.size()) < limit)
        windows.push_back(
            {{walker.T(0).x, walker.T(1).x, walker.T(2).x}, {walker.Y(0).x, walker.Y(1).x, walker.Y(2).x}});
    return windows;
}

TEST(FunctionWalker, FirstWindowIsSampledAndWindowsShareOneOrTwoPoints)
{
    // Without adaptation (FunctionWalker accepts every window) the windows
    // show the stepping itself. The line stays away from zero so that a
    // value of 0 could only be an unsampled point.
    LambdaFunction line([](SCReal x) { return x + SCReal(5); });
    for (const bool jump : {true, false}) {
        FunctionWalker walker(&line, 0, 1, 0.1, jump);
        const std::vector<Window> w = Windows(walker);
        ASSERT_GE(w.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w[0].t[i], 0.1 * i, 1e-12) << "jump " << jump;
        }
        for (const Window& window : w)
            for (int i = 0; i < 3; ++i)
                EXPECT_DOUBLE_EQ(window.y[i], window.t[i] + 5) << "jump " << jump;
        for (std::size_t k = 1; k < w.size(); ++k) {
            if (jump) {
                EXPECT_EQ(w[k].t[0], w[k - 1].t[2]);
            } else {
                EXPECT_EQ(w[k].t[0], w[k - 1].t[1]);
                EXPECT_EQ(w[k].t[1], w[k - 1].t[2]);
            }
        }
        EXPECT_GE(w.back().t[2], 1 - 1e-9); // the windows cover the range
    }
}

TEST(FinderWalker, SmoothLineGrowsTheStepToEightTimes)
{
    LambdaFunction line([](SCReal x) { return x + SCReal(5); });
    FinderWalker walker(&line, 0, 10, 0.01, true, 0.01, 0.1, 1e-6);
    int windows = 0;
    while (walker.Walk() == 1)
        ++windows;
    EXPECT_NEAR(walker.Step().x, 0.08, 1e-12); // doubled while below 5 times
    EXPECT_LT(windows, 10 / 0.08);
}

TEST(FinderWalker, ZeroMiddleValueRefinesToTheMinimumStep)
{
    // y = (1, 0, 0) in every refined window: infinite relative deviation.
    LambdaFunction drop([](SCReal x) { return x.x <= 0 ? SCReal(1) : SCReal(0); });
    FinderWalker walker(&drop, 0, 1, 0.1, true, 0.01, 0.1, 1e-6);
    ASSERT_EQ(walker.Walk(), 1);
    EXPECT_LE(walker.Step().x, walker.MinimumStep().x);
    EXPECT_GT(walker.Step().x, 0.5 * walker.MinimumStep().x);
}

TEST(FinderWalker, DoublingIsUndoneOnlyWhenItSpoilsTheWindow)
{
    // Flat up to 0.35, then a jump: doubling the smooth first window takes
    // in the jump, so it is taken back.
    LambdaFunction step([](SCReal x) { return x.x < 0.35 ? SCReal(1) : SCReal(3); });
    FinderWalker spoiled(&step, 0, 1, 0.1, true, 0.01, 0.1, 1e-6);
    ASSERT_EQ(spoiled.Walk(), 1);
    EXPECT_NEAR(spoiled.Step().x, 0.1, 1e-12);
    EXPECT_NEAR(spoiled.T(2).x, 0.2, 1e-12);
    EXPECT_EQ(spoiled.Y(2).x, 1.0);

    // 1 + x^2: the doubled window is merely acceptable, and is kept.
    LambdaFunction bowl([](SCReal x) { return SCReal(1) + x * x; });
    FinderWalker kept(&bowl, 0, 1, 0.1, true, 0.01, 0.1, 1e-6);
    ASSERT_EQ(kept.Walk(), 1);
    EXPECT_NEAR(kept.Step().x, 0.2, 1e-12);
    EXPECT_NEAR(kept.T(2).x, 0.4, 1e-12);
    EXPECT_NEAR(kept.Y(2).x, 1.16, 1e-12);
}

TEST(FunctionWalker, RangeShorterThanTheEndSlackEndsAtOnce)
{
    LambdaFunction line([](SCReal x) { return x; });
    FunctionWalker walker(&line, 1, 1 + 5e-9, 0.1, true);
    EXPECT_EQ(walker.Walk(), 0);
}

} // namespace
