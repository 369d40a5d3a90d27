// Exact results that take a background evaluation: every requested result
// is started and ends, with its value or with a message that says why not.
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "doc/BackgroundResultsFixture.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLocus.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

namespace {

class BackgroundResultsTest : public BackgroundResultsFixture<DocTestFixture>
{
protected:
    static vnValueRef Named(const wchar_t* name, double value)
    {
        return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
    }
    // The point's position in the figure.
    static s_point Position(const vnItemPtr& point)
    {
        s_point p;
        EXPECT_TRUE(point->GetPosition(p));
        return p;
    }
};

} // namespace

TEST_F(BackgroundResultsTest, TheEquationOfALocusAddedToAFigureThatDidNotChangeIsComputed)
{
    // A circle about L through M, N on it held by the direction φ of LN, a
    // free O and P the midpoint of NO: the locus of P over φ is a circle.
    auto l = AddPointStep(0, 0);
    auto m = AddPointStep(3, 0);
    const vnItemRef circle = doc->AddCircle(l, m);
    const vnItemRef n = doc->AddPointOnObjects(s_point(SCReal(0), SCReal(3)), circle, vnItemRef(), SCReal(0.5));
    ASSERT_FALSE(n.expired());
    const vnItemRef ln = doc->AddLineSegment(l, n);
    ASSERT_FALSE(doc->AddDirectionConstraint(ln, 1, Named(L"\u03c6", std::numbers::pi / 2)).expired());
    auto o = AddPointStep(5, 4);
    auto p = AddPointStep(2.5, 3.5);
    ASSERT_FALSE(doc->AddMidpointConstraint(n, o, p).expired());
    vnVariable phi;
    ASSERT_TRUE(Variables().Find(L"\u03c6", phi));
    const vnItemRef locus = doc->AddLocus(p, phi.value, SCReal(0), SCReal(2 * std::numbers::pi), true);
    ASSERT_FALSE(locus.expired());

    // The measure alone, as the command adds it: nothing else happens to
    // the figure afterwards.
    const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
        doc->AddEquationMeasure(locus, vnEquation::kImplicit, 0).lock());
    ASSERT_TRUE(item);
    const vnResult result = Finished(*item);
    ASSERT_EQ(result.kind, kResultComplete);
    ASSERT_TRUE(result.value2.HasExpression());
    EXPECT_TRUE(result.text.empty());
    EXPECT_FALSE(doc->NeedsSymbolicUpdate());

    // The equation holds at P wherever φ puts it, and not off the locus.
    const SymExpression equation = result.value2.GetExpression(0);
    for (const double angle : {std::numbers::pi / 2, 0.3, 2.0, 4.0}) {
        SCOPED_TRACE(angle);
        ASSERT_TRUE(doc->SetVariableValue(L"\u03c6", angle, "Set Variable Value"));
        const s_point at = Position(p);
        EXPECT_NEAR(At(equation, at.x.x, at.y.x), 0, 1e-9);
        EXPECT_GT(std::abs(At(equation, at.x.x + 0.5, at.y.x)), 0.1);
    }
}

TEST_F(BackgroundResultsTest, AResultPastALimitEndsWithAMessageAndNoValue)
{
    // The exact equation of an ellipse takes some thousands of steps and
    // megabytes: under smaller limits it ends at once, said in words.
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 0);
    auto c = AddPointStep(2, 2);
    const vnItemRef ellipse = doc->AddEllipse(a, b, c);
    ASSERT_FALSE(ellipse.expired());
    struct Case
    {
        const char* limit;
        vnBackgroundEvaluate::Limits limits;
        std::int64_t processMemory;
        std::wstring text;
    };
    const std::int64_t processMemory = vnBackgroundEvaluate::GetProcessMemoryLimit();
    const Case cases[] = {
        {"memory", {std::int64_t(1) << 20, vnBackgroundEvaluate::kDefaultWork}, processMemory,
         L"(Result too large: its simplification may use at most 1 MB)"},
        {"work", {vnBackgroundEvaluate::kDefaultMemoryBytes, 2000}, processMemory,
         L"(Result too large: its simplification may take at most 2000 steps)"},
        // The whole program's memory, whatever the run's own count says.
        {"process memory", {}, std::int64_t(1) << 20,
         L"(Result too large: the program may use at most 1 MB while it calculates)"},
        // The formula handed over, written out, before any run starts.
        {"formula", {vnBackgroundEvaluate::kDefaultMemoryBytes, vnBackgroundEvaluate::kDefaultWork, 10},
         processMemory, L"(Result too large: its formula may have at most 10 symbols)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.limit);
        vnBackgroundEvaluate::SetLimits(test.limits);
        vnBackgroundEvaluate::SetProcessMemoryLimit(test.processMemory);
        const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(ellipse, vnEquation::kImplicit, 0).lock());
        ASSERT_TRUE(item);
        doc->UpdateItemSymbolicResult(item, true);
        const vnResult result = Finished(*item);
        EXPECT_EQ(result.kind, kResultComplete);
        EXPECT_EQ(result.text, test.text);
        EXPECT_FALSE(result.value2.HasExpression());
        // Final: not started again by the next update, and shown as said.
        EXPECT_FALSE(item->NeedsUpdate());
        item->UpdateFormula();
        EXPECT_EQ(item->GetShownResult().text, test.text);
        EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 0);
        doc->DeleteItemsKeepingSelection({item});
    }
    vnBackgroundEvaluate::SetProcessMemoryLimit(processMemory);
}

TEST_F(BackgroundResultsTest, AResultTooLargeToWriteOutEndsWithAMessageAndNoValue)
{
    // A last pass whose result shares its parts: a hundred nodes more that
    // written out, as a file or a text holds the result, would be 2^40
    // times the equation. It is not kept.
    vnBackgroundEvaluate::SetPass([](const SymExpression& e, const vnSubstituteOptions&, int pass) {
        if (pass != 4 || !e.IsScalar())
            return e;
        SymScalar doubled = e.ToScalar();
        for (int i = 0; i < 40; ++i)
            doubled = Sqrt(doubled + doubled);
        return SymExpression(doubled);
    });
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 0);
    auto c = AddPointStep(2, 2);
    const vnItemRef ellipse = doc->AddEllipse(a, b, c);
    ASSERT_FALSE(ellipse.expired());
    const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
        doc->AddEquationMeasure(ellipse, vnEquation::kImplicit, 0).lock());
    ASSERT_TRUE(item);
    doc->UpdateItemSymbolicResult(item, true);
    const vnResult result = Finished(*item);
    vnBackgroundEvaluate::SetPass(nullptr);
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_EQ(result.text, L"(Result too large: its formula may have at most 4194304 symbols)");
    EXPECT_FALSE(result.value2.HasExpression());
    // Saved, the figure holds no formula of it.
    std::string bytes;
    ASSERT_TRUE(doc->WriteBytes(bytes, false));
    EXPECT_LT(bytes.size(), std::size_t(1) << 20);
}

TEST_F(BackgroundResultsTest, StopEndsEveryCalculationAndCalculateStartsThemAgain)
{
    // Two exact ellipse equations, each tenths of a second of work, one at a
    // time: one simplifies, the other waits its turn.
    const int concurrentRuns = vnBackgroundEvaluate::GetConcurrentRuns();
    vnBackgroundEvaluate::SetConcurrentRuns(1);
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 0);
    auto c = AddPointStep(2, 2);
    const vnItemRef ellipse = doc->AddEllipse(a, b, c);
    ASSERT_FALSE(ellipse.expired());
    std::vector<std::shared_ptr<vnEquationMeasure>> items;
    for (int i = 0; i < 2; ++i) {
        items.push_back(std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(ellipse, vnEquation::kImplicit, 0).lock()));
        ASSERT_TRUE(items.back());
        doc->UpdateItemSymbolicResult(items.back(), true);
    }
    EXPECT_GT(vnBackgroundEvaluate::GetRunningCount(), 0);
    for (const auto& item : items)
        EXPECT_EQ(item->GetCurrentResult().kind, kResultPending);

    // Calculate > Stop Calculating.
    vnBackgroundEvaluate::CancelAll();
    for (const auto& item : items) {
        const vnResult stopped = Finished(*item);
        EXPECT_TRUE(stopped.kind == kResultPartial || stopped.kind == kResultNone) << stopped.kind;
        EXPECT_TRUE(stopped.text.empty());
    }
    EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 0);
    EXPECT_TRUE(doc->NeedsSymbolicUpdate());

    // Calculate: both start again.
    doc->UpdateAll(false);
    EXPECT_GT(vnBackgroundEvaluate::GetRunningCount(), 0);
    for (const auto& item : items)
        EXPECT_EQ(item->GetCurrentResult().kind, kResultPending);
    vnBackgroundEvaluate::CancelAll();
    for (const auto& item : items)
        EXPECT_NE(Finished(*item).kind, kResultPending);
    vnBackgroundEvaluate::SetConcurrentRuns(concurrentRuns);
}

TEST_F(BackgroundResultsTest, TheEquationOfAFreeConicByItsFociIsComputedAndHoldsOnTheCurve)
{
    // Draw > Ellipse and Draw > Hyperbola on free points, the axis tilted by
    // alpha about the centre M: foci M -/+ c u, then a point at the end of
    // the minor axis (ellipse) or the vertex M + a u (hyperbola). The curve
    // is M + (a x(t)) u + (b y(t)) n, with (x, y) = (cos t, sin t) on the
    // ellipse and (+/-cosh t, sinh t) on the two branches.
    struct Case
    {
        const char* what;
        bool hyperbola;
        double a, b, c;
    };
    const Case cases[] = {{"ellipse", false, 5, 4, 3}, {"hyperbola", true, 1.5, 2, 2.5}};
    const double mx = 0.7, my = -0.4, alpha = 0.6;
    const s_vector u(SCReal(std::cos(alpha)), SCReal(std::sin(alpha)));
    const s_vector n(SCReal(-std::sin(alpha)), SCReal(std::cos(alpha)));
    const auto at = [&](double along, double across) {
        return s_point(SCReal(mx), SCReal(my)) + u * SCReal(along) + n * SCReal(across);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        delete std::exchange(doc, NewDocument());
        const s_point p1 = at(-test.c, 0), p2 = at(test.c, 0);
        const s_point p3 = test.hyperbola ? at(test.a, 0) : at(0, test.b);
        auto f1 = AddPointStep(p1.x.x, p1.y.x);
        auto f2 = AddPointStep(p2.x.x, p2.y.x);
        auto third = AddPointStep(p3.x.x, p3.y.x);
        const vnItemRef conic = test.hyperbola ? doc->AddHyperbola(f1, f2, third) : doc->AddEllipse(f1, f2, third);
        ASSERT_FALSE(conic.expired());
        const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(conic, vnEquation::kImplicit, 0).lock());
        ASSERT_TRUE(item);
        doc->UpdateItemSymbolicResult(item, true);
        const vnResult result = Finished(*item);
        ASSERT_EQ(result.kind, kResultComplete);
        EXPECT_EQ(result.text, L"");
        ASSERT_TRUE(result.value2.HasExpression());

        // Zero on the curve (both branches of the hyperbola), measured
        // against its value at the centre, which is off the curve.
        const SymExpression equation = result.value2.GetExpression(0);
        const double atCentre = At(equation, mx, my);
        ASSERT_TRUE(std::isfinite(atCentre));
        ASSERT_GT(std::abs(atCentre), 1e-6);
        for (const double t : {0.0, 0.7, -1.2, 2.5}) {
            for (const int branch : {1, -1}) {
                SCOPED_TRACE(testing::Message() << "t = " << t << ", branch " << branch);
                const double x = test.hyperbola ? branch * std::cosh(t) : std::cos(branch * t);
                const double y = test.hyperbola ? std::sinh(t) : std::sin(branch * t);
                const s_point on = at(test.a * x, test.b * y);
                EXPECT_NEAR(At(equation, on.x.x, on.y.x) / atCentre, 0, 1e-9);
                const s_point off = at(1.2 * test.a * x, 1.2 * test.b * y);
                EXPECT_GT(std::abs(At(equation, off.x.x, off.y.x) / atCentre), 1e-3);
            }
        }
    }
}
