/*
 * Traces function and parametric graphs into a target that records the segments instead of
 * painting them. Draw asks the target for its resolution and visible region and sends each piece
 * to AddSegment; Polylines then joins the pieces, so that the number of polylines tells how often
 * a curve was interrupted. The tests use this to check step widths, breaks at poles, clipping and
 * domain boundaries. Others cover the extents, fitting to a view and cloning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NumericFunctionTestSupport.h"
#include "algebra/Graph.h"
#include "algebra/GraphDrawTarget.h"
#include "algebra/SymScalarFunction.h"
#include "expr/core/SymScalar.h"

namespace {

// Runs from (ax, ay) to (bx, by); ta and tb are the curve parameters at the two ends.
struct Segment
{
    double ax, ay, bx, by, ta, tb;
};

// Collects what the tracer draws.
class RecordingTarget : public GraphDrawTarget
{
public:
    RecordingTarget(double resolution, const s_region& region) : m_resolution(resolution), m_region(region) {}

    void AddSegment(const s_point& a, const s_point& b, SCReal ta, SCReal tb) override
    {
        segments.push_back({a.x.x, a.y.x, b.x.x, b.y.x, ta.x, tb.x});
    }
    SCReal Resolution() const override { return m_resolution; }
    s_region VisibleRegion() const override { return m_region; }

    // The segments joined end to start into polylines.
    std::vector<std::vector<Segment>> Polylines() const
    {
        std::vector<std::vector<Segment>> lines;
        for (const Segment& s : segments) {
            // The comparison is deliberately exact. Pieces of an unbroken curve share their joint
            // to the last bit, while a tolerance could close the narrow gap left at a pole.
            if (lines.empty() || lines.back().back().bx != s.ax || lines.back().back().by != s.ay)
                lines.emplace_back();
            lines.back().push_back(s);
        }
        return lines;
    }

    std::vector<Segment> segments;

private:
    double m_resolution;
    s_region m_region;
};

constexpr double kPixel = 0.05;
// Half a pixel, 0.025, is the distance kept from a pole; the tolerance below then comes to 0.0075.
constexpr double kDetail = 0.5 * kPixel;
constexpr double kBreakTolerance = 0.3 * kDetail;

// A 400-pixel view of [-10, 10] in x, tall enough that nothing is clipped.
RecordingTarget TallView()
{
    return RecordingTarget(kPixel, s_region(-10, -1e7, 10, 1e7));
}

std::unique_ptr<SCFunction> Lambda(std::function<SCReal(SCReal)> f)
{
    return std::make_unique<LambdaFunction>(std::move(f));
}

TEST(Graph, ParabolaIsOneUnbrokenPolylineOfPixelAccurateSteps)
{
    const SymScalar x(L"x", SCReal(0));
    SimpleGraph graph(std::make_unique<SymScalarFunction>(x * x, x));
    RecordingTarget target = TallView();
    graph.Draw(target);

    // The initial step is two pixels: 2 · 0.05 = 0.1.
    EXPECT_NEAR(graph.DrawStep().x, 0.1, 1e-12);
    EXPECT_EQ(graph.DrawResolution().x, kPixel);
    const auto lines = target.Polylines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].front().ax, -10, 1e-12);
    // Only a lower bound, as the last step may carry the curve past the edge.
    EXPECT_GE(lines[0].back().bx, 10 - 1e-9);
    for (const Segment& s : lines[0]) {
        EXPECT_NEAR(s.bx - s.ax, 0.2, 1e-9); // doubled once from 0.1, then kept
        EXPECT_NEAR(s.ay, s.ax * s.ax, 1e-9);
        // For a function graph the parameter is x itself.
        EXPECT_EQ(s.ta, s.ax);
    }
}

struct BreakCase
{
    const char* name;
    std::function<SCReal(SCReal)> f;
};

TEST(Graph, BreaksAtPolesAndResumesHalfAPixelAway)
{
    // Half a pixel from its pole 1/x² is 1/0.025² = 1600, far inside the tall view, so the gaps
    // measured below come from the break and not from clipping.
    const BreakCase cases[] = {
        {"1/x (two-sided jump)", [](SCReal x) { return x.Reciprocal(); }},
        {"1/x^2 (infinite peak)", [](SCReal x) { return (x * x).Reciprocal(); }},
        {"-1/x (jump downwards)", [](SCReal x) { return -x.Reciprocal(); }},
    };
    for (const BreakCase& c : cases) {
        SimpleGraph graph(Lambda(c.f));
        RecordingTarget target = TallView();
        graph.Draw(target);
        const auto lines = target.Polylines();
        ASSERT_EQ(lines.size(), 2u) << c.name;
        const Segment& before = lines[0].back();
        const Segment& after = lines[1].front();
        EXPECT_NEAR(before.bx, -kDetail, kBreakTolerance + 1e-12) << c.name;
        EXPECT_NEAR(after.ax, kDetail, kBreakTolerance + 1e-12) << c.name;
        // Both partial pieces record the break as their parameter there.
        EXPECT_EQ(before.tb, after.ta) << c.name;
        EXPECT_NEAR(before.tb, 0, kBreakTolerance) << c.name;
        // No segment may bridge the pole, which would draw a steep line that is not part of the
        // curve.
        for (const Segment& s : target.segments)
            EXPECT_FALSE(s.ax < 0 && s.bx > 0) << c.name;
    }
}

TEST(Graph, FinitePeaksAndSmoothCurvesDoNotBreak)
{
    // These have corners or turning points with finite values, which must not be taken for poles.
    const BreakCase cases[] = {
        {"-|x|", [](SCReal x) { return -Fabs(x); }},
        {"sin 3x", [](SCReal x) { return Sin(SCReal(3) * x); }},
        {"x^3 - 20x", [](SCReal x) { return x * x * x - SCReal(20) * x; }},
    };
    for (const BreakCase& c : cases) {
        SimpleGraph graph(Lambda(c.f));
        RecordingTarget target = TallView();
        graph.Draw(target);
        EXPECT_EQ(target.Polylines().size(), 1u) << c.name;
    }
}

TEST(Graph, LogarithmStartsHalfAPixelRightOfItsDomainBoundary)
{
    const SymScalar x(L"x", SCReal(1));
    SimpleGraph graph(std::make_unique<SymScalarFunction>(Log(x), x));
    RecordingTarget target = TallView();
    graph.Draw(target);
    const auto lines = target.Polylines();
    ASSERT_EQ(lines.size(), 1u);
    // log(x) has no real value at or below 0, so the curve begins at about 0.025 instead of the
    // left edge.
    EXPECT_NEAR(lines[0].front().ax, kDetail, kBreakTolerance);
    EXPECT_NEAR(lines[0].front().ay, std::log(lines[0].front().ax), 1e-12);
    EXPECT_GE(lines[0].back().bx, 10 - 1e-9);
}

TEST(Graph, SegmentsAreClippedToTheVisibleRegion)
{
    SimpleGraph graph(Lambda([](SCReal x) { return x * x; }));
    RecordingTarget target(kPixel, s_region(-10, -10, 10, 10));
    graph.Draw(target);
    // y = x^2 leaves the box near x = +-sqrt(10); the cut is on the chord.
    double lo = 1e9, hi = -1e9;
    for (const Segment& s : target.segments) {
        // Only the upper edge needs a check, because x² never goes below 0.
        EXPECT_LE(std::max(s.ay, s.by), 10 + 1e-9);
        lo = std::min(lo, s.ax);
        hi = std::max(hi, s.bx);
    }
    // A chord of x² that is 0.2 wide lies at most 0.2²/4 = 0.01 above the curve. At a slope of
    // about 6.3 this moves the cut by some 0.0016, well within the tolerance.
    EXPECT_NEAR(lo, -std::sqrt(10.0), 0.01);
    EXPECT_NEAR(hi, std::sqrt(10.0), 0.01);
}

TEST(ParametricGraph, CircleIsTracedWithoutBreaks)
{
    ParametricGraph circle(Lambda([](SCReal t) { return Cos(t); }), Lambda([](SCReal t) { return Sin(t); }),
                           0, SCReal::kTwoPi);
    RecordingTarget target(0.01, s_region(-2, -2, 2, 2));
    circle.Draw(target);
    const auto lines = target.Polylines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].front().ta, 0.0);
    EXPECT_GE(lines[0].back().tb, SCReal::kTwoPi - 1e-9);
    for (const Segment& s : lines[0]) {
        // The chord's middle stays within 2.5 pixels of the arc.
        const double mx = 0.5 * (s.ax + s.bx), my = 0.5 * (s.ay + s.by);
        // On the unit circle the distance of a chord's middle from the origin falls short of 1 by
        // exactly the sag of the arc.
        EXPECT_LT(1 - std::hypot(mx, my), 2.5 * 0.01);
    }
    EXPECT_EQ(circle.Options() & Graph::kOptionParametric, Graph::kOptionParametric);
}

TEST(Graph, ExtentsAreSampledAndCut)
{
    SimpleGraph huge(Lambda([](SCReal x) { return SCReal(200000) + x; }));
    SCRealRange xExtent, yExtent;
    huge.GetExtents(xExtent, yExtent);
    EXPECT_EQ(xExtent.min.x, -10);
    EXPECT_EQ(xExtent.max.x, 10);
    // The values run from 199990 to 200010, so both ends are cut to the same limit of 100000.
    EXPECT_EQ(yExtent.min.x, 100000);
    EXPECT_EQ(yExtent.max.x, 100000);

    ParametricGraph circle(Lambda([](SCReal t) { return SCReal(2) * Cos(t); }),
                           Lambda([](SCReal t) { return Sin(t); }), 0, SCReal::kTwoPi);
    circle.GetExtents(xExtent, yExtent);
    EXPECT_NEAR(xExtent.min.x, -2, 1e-9);
    EXPECT_NEAR(xExtent.max.x, 2, 1e-9);
    // The tolerance is wider than for x, since a sampled maximum can miss the peak at t = π/2
    // slightly.
    EXPECT_NEAR(yExtent.max.x, 1, 0.01);

    SCRealRange r(0, 10);
    circle.PadExtent(r);
    // Each side gains 15 percent of the width: 0.15 · 10 = 1.5.
    EXPECT_NEAR(r.min.x, -1.5, 1e-12);
    EXPECT_NEAR(r.max.x, 11.5, 1e-12);
    huge.PadExtent(r);
    EXPECT_NEAR(r.max.x, 11.5, 1e-12); // a function graph keeps its extent
}

TEST(Graph, FitAndDrawFollowsTheViewAndClonesKeepSettings)
{
    SimpleGraph graph(Lambda([](SCReal x) { return x; }));
    RecordingTarget target(0.01, s_region(0, -1, 2, 1));
    graph.FitAndDraw(target);
    // Fitting takes the ranges from the target's visible region, here 0 to 2 and -1 to 1.
    EXPECT_EQ(graph.XRange().min.x, 0);
    EXPECT_EQ(graph.XRange().max.x, 2);
    EXPECT_EQ(graph.YRange().min.x, -1);
    ASSERT_FALSE(target.segments.empty());
    EXPECT_EQ(target.segments.front().ax, 0);

    const auto copy = graph.Clone();
    EXPECT_EQ(copy->XRange().max.x, 2);
    EXPECT_EQ(copy->DrawResolution().x, 0.01);
    // The clone can evaluate the function as well, here at a point outside the fitted range.
    EXPECT_EQ(copy->Y(3).x, 3);
}

TEST(Graph, UnusableResolutionDrawsNothing)
{
    SimpleGraph graph(Lambda([](SCReal x) { return x; }));
    // The step is derived from the resolution: zero would never advance x, and a negative one
    // would run backwards.
    for (const double resolution : {0.0, -1.0}) {
        RecordingTarget target(resolution, s_region(-10, -10, 10, 10));
        graph.Draw(target);
        EXPECT_TRUE(target.segments.empty());
    }
}

} // namespace
