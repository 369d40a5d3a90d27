#include <gtest/gtest.h>

#include <cmath>

#include "NumericFunctionTestSupport.h"
#include "algebra/RootFinder.h"
#include "algebra/SymScalarFunction.h"
#include "algebra/UnknownDomainRootFinder.h"
#include "expr/core/SymScalar.h"

namespace {

TEST(UnknownDomainBisectionRootFinder, WidensAndClipsToTheDomain)
{
    struct Case
    {
        const char* name;
        std::function<SCReal(SCReal)> f;
        double lo, hi;
        int attempts;
        int domainKind;
        int status;
        double root;
        double tolerance; // as widened by the attempts
    };
    const auto twoMinusSquare = [](SCReal x) { return x * x - SCReal(2); };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"second attempt walks [-49.5, 50.5] from below", twoMinusSquare, 0, 1, 3, 0, 2, -r2, 0.01},
        {"non-negative: [-3, -1] clips to [0, 1], then [0, 50.5]", twoMinusSquare, -3, -1, 3, 1, 2, r2, 0.01},
        {"non-positive: [1, 3] clips to [-1, 0], then [-50.5, 0]", twoMinusSquare, 1, 3, 3, 2, 2, -r2, 0.01},
        {"[0, pi] once, whatever the range", [](SCReal x) { return Cos(x); }, 5, 6, 1, 3, 2, M_PI / 2, 1e-4},
        {"first attempt suffices", twoMinusSquare, 1, 2, 3, 0, 2, r2, 1e-4},
        {"no root anywhere", [](SCReal x) { return x * x + SCReal(1); }, 0, 1, 3, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        LambdaFunction f(c.f);
        UnknownDomainBisectionRootFinder finder(&f, c.lo, c.hi, 0.0001, 0.0001, c.attempts, 100,
                                                c.domainKind);
        SCReal root(-99);
        EXPECT_EQ(finder.FindRoot(root), c.status) << c.name;
        if (c.status == 2) {
            EXPECT_NEAR(root.x, c.root, c.tolerance) << c.name;
            EXPECT_LT(std::fabs(f.Evaluate(root).x), 2 * c.tolerance + 1e-3) << c.name;
        } else {
            EXPECT_EQ(root.x, -99) << c.name; // left as it was
        }
    }
}

TEST(UnknownDomainBisectionRootFinder, NoAttemptsEvaluatesNothing)
{
    LambdaFunction f([](SCReal x) { return x; });
    UnknownDomainBisectionRootFinder finder(&f, -1, 1, 0.0001, 0.0001, 0, 10, 0);
    SCReal root(7);
    EXPECT_EQ(finder.FindRoot(root), 1);
    EXPECT_EQ(root.x, 7);
    EXPECT_EQ(f.evaluations, 0);
}

TEST(UnknownDomainBisectionRootFinder, SolvesAnExpression)
{
    // As a solve node hands it over: [p - 1, p + 1] about its reference value.
    const SymScalar x(L"x", SCReal(0));
    SymScalarFunction f(Exp(x) - SymScalar(3), x);
    UnknownDomainBisectionRootFinder finder(&f, -1, 1, 0.0001, 0.0001, 5, 10, 0);
    SCReal root;
    ASSERT_EQ(finder.FindRoot(root), 2);
    EXPECT_NEAR(root.x, std::log(3.0), 1e-3);
}

TEST(BisectionRootFinder, FindsZerosTouchedBetweenSamples)
{
    // None of these changes sign; the walk sees a local extremum on the
    // wrong side of zero and the golden-section check finds the touch. At
    // 0.5822 the check succeeds on its second inner point, so the bracket
    // must end there rather than at the first.
    struct Case
    {
        double touch;
        int sign;
    };
    for (const Case c : {Case{1, 1}, Case{1, -1}, Case{0.5822, 1}}) {
        LambdaFunction f(
            [c](SCReal x) { return SCReal(c.sign) * (x - SCReal(c.touch)) * (x - SCReal(c.touch)); });
        BisectionRootFinder finder(&f, -0.3, 2.7, 1e-6, 1e-6);
        SCRealRange bracket;
        ASSERT_EQ(finder.FindBracket(bracket), 2) << c.touch;
        EXPECT_LE(bracket.min.x, c.touch);
        EXPECT_NEAR(bracket.max.x, c.touch, 1e-3); // ends at the touching point
        SCReal root;
        ASSERT_EQ(finder.FindRootInRange(root), 2) << c.touch;
        EXPECT_LT(std::fabs(f.Evaluate(root).x), 1e-6);
    }
}

TEST(BisectionRootFinder, CutsAwayUndefinedStretches)
{
    // ln x - 1 is undefined on the left half: the walk starts at the domain
    // boundary and finds e.
    LambdaFunction f([](SCReal x) { return x.x <= 0 ? Indeterminate() : Log(x) - SCReal(1); });
    BisectionRootFinder finder(&f, -5, 5, 1e-6, 1e-9);
    SCReal root;
    ASSERT_EQ(finder.FindRootInRange(root), 2);
    EXPECT_NEAR(root.x, std::exp(1.0), 1e-6);
}

} // namespace
