/*
 * Tests the numeric tools for functions of one real variable: interpolation, chord slopes,
 * approximate derivatives, limits, and the searches for where a function is defined and what
 * values it takes. A function comes from a lambda or from an expression with a chosen variable,
 * and the tools evaluate it at points they pick. A point outside the domain yields an
 * indeterminate value, and many cases check how the tools react to that. Status results follow one
 * pattern here: 2 for success and 1 for nothing found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NumericFunctionTestSupport.h"
#include "algebra/SCApproximateDerivative.h"
#include "algebra/SCChordGradient.h"
#include "algebra/SCFunctionLimit.h"
#include "algebra/SCLagrange.h"
#include "algebra/SymScalarFunction.h"
#include "expr/core/SymScalar.h"

namespace {

// Zero itself is defined, so the domain is closed at its left end; the exact check on DefinedRange
// below relies on this.
SCReal SqrtOrUndefined(SCReal x)
{
    return x.x < 0 ? Indeterminate() : SCReal(std::sqrt(x.x));
}

TEST(SCLagrange, InterpolatesTheParabolaThroughThreeSamples)
{
    const SCReal xs[] = {0, 1, 2};
    const SCReal ys[] = {1, 3, 7};
    SCLagrange p(xs, ys, 3);
    EXPECT_NEAR(p.Evaluate(0.5).x, 1.75, 1e-12);
    EXPECT_NEAR(p.Evaluate(-1).x, 1.0, 1e-12); // x^2 + x + 1
    EXPECT_NEAR(p.Evaluate(1).x, 3.0, 1e-12);
    EXPECT_EQ(p.NearestSample(0.5), 0); // halfway: the lower index
    // The distances from 1.6 are 0.6 to sample 1 and 0.4 to sample 2.
    EXPECT_EQ(p.NearestSample(1.6), 2);

    // The error estimate belongs to the latest evaluation, and other points were evaluated in
    // between, so 0.5 has to be evaluated again.
    p.Evaluate(0.5);
    // The line through the first two samples gives 2 at 0.5, and the third sample adds 0.5·(0.5 -
    // 1) = -0.25, which makes 1.75.
    EXPECT_NEAR(p.ErrorEstimate().x, -0.25, 1e-12); // the quadratic term's share at 0.5
    auto copy = p.Clone();
    // A clone takes over the samples but not the error estimate, which starts at 0.
    EXPECT_EQ(static_cast<SCLagrange&>(*copy).ErrorEstimate().x, 0.0);
    EXPECT_NEAR(copy->Evaluate(0.5).x, 1.75, 1e-12);
}

TEST(SCLagrange, SingleSampleAndCoincidingAbscissae)
{
    const SCReal one[] = {3};
    const SCReal value[] = {4};
    EXPECT_EQ(SCLagrange(one, value, 1).Evaluate(10).x, 4.0);

    const SCReal xs[] = {1, 1};
    const SCReal ys[] = {2, 5};
    // With both samples at 1 the interpolation divides by 1 - 1 = 0; this shows as a result that
    // is not finite.
    EXPECT_FALSE(SCLagrange(xs, ys, 2).Evaluate(0).IsFinite());
}

TEST(SCChordGradient, IsIndeterminateAtItsBasePoint)
{
    LambdaFunction square([](SCReal x) { return x * x; });
    SCChordGradient chord(&square, 1);
    // At the base point the slope is 0/0. At 3 it is (9 - 1)/(3 - 1) = 4.
    EXPECT_TRUE(chord.Evaluate(1).IsIndeterminate());
    EXPECT_NEAR(chord.Evaluate(3).x, 4.0, 1e-12);
}

TEST(SCApproximateDerivative, FirstDerivatives)
{
    struct Case
    {
        const char* name;
        std::function<SCReal(SCReal)> f;
        double at;
        double expected; // NaN: indeterminate
    };
    // The derivative needs both sides: for |x| the two slopes average to 0 although the function
    // has a kink, while sqrt has no left side at 0 and so gives no result.
    const Case cases[] = {
        {"x^2 at 1", [](SCReal x) { return x * x; }, 1, 2},
        {"|x| at 0: mean of -1 and 1", [](SCReal x) { return Fabs(x); }, 0, 0},
        {"sin at 0", [](SCReal x) { return Sin(x); }, 0, 1},
        {"sqrt at 0: undefined on the left", SqrtOrUndefined, 0, NAN},
        {"1/x at 0: no limit", [](SCReal x) { return x.Reciprocal(); }, 0, NAN},
    };
    for (const Case& c : cases) {
        LambdaFunction f(c.f);
        const SCReal d = SCApproximateDerivative(&f, 1).Evaluate(c.at);
        // NaN compares unequal to everything, itself included, so it has to be recognised with
        // isnan.
        if (std::isnan(c.expected))
            EXPECT_TRUE(d.IsIndeterminate()) << c.name;
        else
            EXPECT_NEAR(d.x, c.expected, 1e-5) << c.name;
    }
}

TEST(SCApproximateDerivative, SecondOrderSurvivesCloning)
{
    LambdaFunction cube([](SCReal x) { return x * x * x; });
    SCApproximateDerivative second(&cube, 2);
    // The exact value is 6x = 6. The tolerance is wider than for first derivatives because
    // differencing twice magnifies rounding errors.
    EXPECT_NEAR(second.Evaluate(1).x, 6.0, 1e-3);
    auto copy = second.Clone();
    EXPECT_NEAR(copy->Evaluate(1).x, 6.0, 1e-3);
}

TEST(SCFunctionLimit, RemovableSingularityAndPole)
{
    LambdaFunction sinc([](SCReal x) { return Sin(x) / x; });
    SCReal result;
    // The extra parentheses are needed: without them the preprocessor would split the macro
    // argument at the comma inside the braces. At 0 the function itself is 0/0, so the limit must
    // come from nearby points.
    EXPECT_EQ((SCFunctionLimit{&sinc, 0}.Evaluate(result)), 2);
    EXPECT_NEAR(result.x, 1.0, 1e-6);

    LambdaFunction pole([](SCReal x) { return x.Reciprocal(); });
    EXPECT_EQ((SCFunctionLimit{&pole, 0}.Evaluate(result)), 1);
    EXPECT_TRUE(result.IsIndeterminate());
}

TEST(SymScalarFunction, EvaluatesItsBodyAtTheArgument)
{
    const SymScalar x(L"x", SCReal(0));
    SymScalarFunction f(x * x + SymScalar(1), x);
    // These values are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(f.Evaluate(2).x, 5.0);
    EXPECT_EQ(f.Evaluate(-3).x, 10.0);
    auto copy = f.Clone();
    EXPECT_EQ(copy->Evaluate(0.5).x, 1.25);

    // The derivative machinery works on expressions too.
    EXPECT_NEAR(SCApproximateDerivative(&f, 1).Evaluate(3).x, 6.0, 1e-5);
}

TEST(SCFunction, DefinedRangeFindsTheDefinedPiece)
{
    struct Case
    {
        const char* name;
        std::function<SCReal(SCReal)> f;
        double lo, hi;
        double expectedLo, expectedHi;
    };
    // Defined on the open interval only: at -1 and 1 themselves it is indeterminate.
    const auto insideUnit = [](SCReal x) {
        return std::fabs(x.x) < 1 ? SCReal(1 - x.x * x.x) : Indeterminate();
    };
    const Case cases[] = {
        {"undefined below 0", SqrtOrUndefined, -1, 1, 0, 1},
        {"undefined above 0.5", [](SCReal x) { return x.x > 0.5 ? Indeterminate() : x; }, -1, 1, -1, 0.5},
        {"defined on (-1, 1) only", insideUnit, -2, 2, -1, 1},
        {"defined everywhere, poles count as defined", [](SCReal x) { return x.Reciprocal(); }, -1, 1, -1, 1},
        {"defined nowhere", [](SCReal) { return Indeterminate(); }, -1, 1, -1, 1},
    };
    for (const Case& c : cases) {
        LambdaFunction f(c.f);
        // A function defined nowhere gets its range back unchanged, so the result alone does not
        // prove that a defined piece exists.
        const SCRealRange r = f.DefinedRange(c.lo, c.hi, 0.001);
        EXPECT_NEAR(r.min.x, c.expectedLo, 0.001) << c.name;
        EXPECT_NEAR(r.max.x, c.expectedHi, 0.001) << c.name;
    }

    LambdaFunction sqrtLike(SqrtOrUndefined);
    // The new end is a defined sample: the bracket end x1 = 0 exactly.
    EXPECT_EQ(sqrtLike.DefinedRange(-1, 1, 0.001).min.x, 0.0);
    LambdaFunction open(insideUnit);
    const SCRealRange r = open.DefinedRange(-2, 2, 0.001);
    // The range must end on defined points, so its ends lie slightly inside -1 and 1, within the
    // accuracy of 0.001.
    EXPECT_FALSE(open.Evaluate(r.min).IsIndeterminate());
    EXPECT_FALSE(open.Evaluate(r.max).IsIndeterminate());
}

TEST(SCFunction, FirstDefinedSampleAndSampledRange)
{
    LambdaFunction insideUnit([](SCReal x) { return std::fabs(x.x) < 1 ? SCReal(1) : Indeterminate(); });
    int status = 0;
    // 50 inner points divide [-2, 2] into 51 steps of 4/51. Step 12 lands at about -1.059, still
    // undefined, and step 13 at about -0.980, the first defined one.
    EXPECT_NEAR(insideUnit.FirstDefinedSample(-2, 2, 50, status).x, -2 + 52.0 / 51, 1e-12);
    EXPECT_EQ(status, 2);
    LambdaFunction nowhere([](SCReal) { return Indeterminate(); });
    nowhere.FirstDefinedSample(-2, 2, 50, status);
    EXPECT_EQ(status, 1);

    LambdaFunction sine([](SCReal x) { return Sin(x); });
    // A step of 0 makes the method use 40 steps. Sample 20 then falls on pi/2, which is why the
    // maximum 1 is met so closely.
    const SCRealRange r = sine.SampledRange(SCRealRange(0, SCReal::kPi), 0);
    EXPECT_NEAR(r.min.x, 0.0, 1e-9);
    EXPECT_NEAR(r.max.x, 1.0, 1e-9);
    EXPECT_EQ(sine.evaluations, 41); // 40 steps, both ends included
    // Without any defined sample the result is [0, 0], the same as for a function that is zero
    // throughout.
    const SCRealRange none = nowhere.SampledRange(SCRealRange(0, 1), 0.1);
    EXPECT_EQ(none.min.x, 0.0);
    EXPECT_EQ(none.max.x, 0.0);
}

} // namespace
