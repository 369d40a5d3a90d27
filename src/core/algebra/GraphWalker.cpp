/*
 * Traces a curve window by window, with three sampled points per window. Test tells the base
 * walker whether to grow, keep or halve the step, and DrawStep then draws the accepted window.
 * Before drawing, FindBreak looks for a domain edge or pole in y, and in x for parametric curves,
 * by running bisection and golden-section searches on the coordinate functions. Pieces next to a
 * break stop short of it, and every piece is clipped to the visible region before it reaches the
 * target.
 */
#include "algebra/GraphWalker.h"

#include "algebra/BisectionSearch.h"
#include "algebra/GoldenSectionSearch.h"
#include "algebra/Graph.h"
#include "algebra/GraphDrawTarget.h"
#include "geom/s_segment.h"

namespace {
// Breaks are located to this fraction of the detail length.
constexpr double kAnalysisToleranceFactor = 0.3;
// Chord deviations, in pixels, below which the step grows and above which
// it is halved.
constexpr double kGrowPixels = 0.5;
constexpr double kRefinePixels = 2.5;
// A turn of the sampled curve is sharp when its change of slope exceeds this
// multiple of the mean magnitude of the samples (at least 1).
constexpr double kFlatness = 10.0;
} // namespace

// With a resolution of 0.1 the step grows below a deviation of 0.05 and is halved above 0.25; a
// detail length of 0.05 puts the break tolerance at 0.015.
GraphWalker::GraphWalker(Graph* graph, SCReal start, SCReal end, SCReal step, SCReal d,
                         const GraphDrawTarget& target)
    : VariableStepWalker(start, end, step, true), m_graph(graph), m_x(graph), m_y(graph),
      m_checkX(!graph->IsFunctionGraph()), m_detail(d),
      m_analysisTolerance(SCReal(kAnalysisToleranceFactor) * d),
      m_growThreshold(SCReal(kGrowPixels) * target.Resolution()),
      m_refineThreshold(SCReal(kRefinePixels) * target.Resolution()), m_visibleRegion(target.VisibleRegion())
{
    // Sampling waits for the body because PointAt needs m_graph, and virtual calls made from the
    // base constructor would not reach the overrides of this class.
    SampleStart();
}

GraphWalker::CurvePoint GraphWalker::PointAt(SCReal t)
{
    return CurvePoint{t, m_graph->X(t), m_graph->Y(t)};
}

bool GraphWalker::IsFinitePoint(const CurvePoint& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

void GraphWalker::CopyPoint(int from, int to)
{
    VariableStepWalker::CopyPoint(from, to);
    // The samples run parallel to the base class parameters, so each override that moves, sets,
    // saves or restores a point must update both.
    m_points[to] = m_points[from];
}

void GraphWalker::SetPoint(int index, SCReal t)
{
    VariableStepWalker::SetPoint(index, t);
    m_points[index] = PointAt(t);
}

void GraphWalker::SaveState()
{
    VariableStepWalker::SaveState();
    for (int i = 0; i < 3; ++i)
        m_savedPoints[i] = m_points[i];
}

void GraphWalker::RestoreState()
{
    VariableStepWalker::RestoreState();
    // Restoring the stored samples avoids evaluating the graph again.
    for (int i = 0; i < 3; ++i)
        m_points[i] = m_savedPoints[i];
}

int GraphWalker::Test()
{
    int finite = 0;
    for (const CurvePoint& p : m_points)
        finite += IsFinitePoint(p) ? 1 : 0;
    if (finite == 0)
        return 1; // stride across undefined stretches
    if (finite < 3)
        return -1; // close in on the edge of the domain
    const CurvePoint& p0 = m_points[0];
    const CurvePoint& p1 = m_points[1];
    const CurvePoint& p2 = m_points[2];
    // Distance of the middle sample from the midpoint of the chord between the outer two: y values
    // 0, 1, 1 give 0.5. For a parametric curve the larger of the x and y deviations decides.
    SCReal deviation = Fabs(p1.y - (p0.y + p2.y) * SCReal(0.5));
    if (m_checkX) {
        const SCReal deviationX = Fabs(p1.x - (p0.x + p2.x) * SCReal(0.5));
        if (deviationX > deviation)
            deviation = deviationX;
    }
    if (deviation < m_growThreshold)
        return 1;
    if (deviation > m_refineThreshold)
        return -1;
    return 0;
}

void GraphWalker::DrawStep(GraphDrawTarget& target)
{
    bool anyFinite = false;
    for (const CurvePoint& p : m_points)
        anyFinite = anyFinite || IsFinitePoint(p);
    if (!anyFinite)
        return;
    SCReal s;
    if (FindBreak(s)) {
        // Stay in jump mode: the next window starts at t2.
        DrawAroundBreak(target, s);
        return;
    }
    // Only the first half of the window is drawn, so the walker has to slide; a jump would leave
    // out the curve between points 1 and 2.
    DrawPiece(target, m_points[0], m_points[1]);
    SetAdvanceMode(kSlide);
}

bool GraphWalker::FindBreak(SCReal& s)
{
    if (AnalyseWindow(m_y, m_points[0].y, m_points[1].y, m_points[2].y, s))
        return true;
    return m_checkX && AnalyseWindow(m_x, m_points[0].x, m_points[1].x, m_points[2].x, s);
}

bool GraphWalker::AnalyseWindow(SCFunction& g, SCReal w0, SCReal w1, SCReal w2, SCReal& s)
{
    const SCReal t0 = T(0), t1 = T(1), t2 = T(2);
    // Exactly one undefined end means the domain boundary lies between them, so the window counts
    // as broken whatever status the search ends with.
    if (w0.IsIndeterminate() != w2.IsIndeterminate()) {
        DomainBoundaryEvaluator evaluator(m_analysisTolerance);
        BisectionSearch search(t0, t2, w0, w2, &g, &evaluator);
        search.Run();
        s = search.xm;
        return true;
    }

    // A break needs a sharp turn: a large change of slope, the slopes of
    // opposite signs.
    const SCReal slope1 = (w1 - w0) * (t1 - t0).Reciprocal();
    // Example: values 1, 3, 1 at spacing 0.1 give slopes 20 and -20, so c is -20. The scale is 5/3
    // and the limit about 16.7, so this counts as a sharp peak.
    const SCReal slope2 = (w2 - w1) * (t2 - t1).Reciprocal();
    const SCReal c = SCReal(0.5) * (slope2 - slope1);
    SCReal scale = (Fabs(w0) + Fabs(w1) + Fabs(w2)) * SCReal(3).Reciprocal();
    if (scale < SCReal(1))
        scale = SCReal(1);
    if (Fabs(c) < SCReal(kFlatness) * scale || slope1 * slope2 > SCReal(0))
        return false;
    const int direction = c < SCReal(0) ? 1 : -1; // +1 a peak, -1 a trough
    const SCReal sharpness = Fabs(c);

    if (w0.IsInfinite()) {
        s = t0;
        return true;
    }
    if (w2.IsInfinite()) {
        s = t2;
        return true;
    }

    // A pole whose sides run to opposite infinities is tried first. Only if that fails does the
    // golden-section search follow a peak or trough whose sides go the same way, reusing the three
    // window samples.
    TwoSidedAsymptoteEvaluator twoSided(w2 - w1, m_analysisTolerance, w2 > w0 ? 1 : -1);
    BisectionSearch bisection(t0, t2, w0, w2, &g, &twoSided);
    if (bisection.Run() == 2) {
        s = bisection.xm;
        return true;
    }

    OneSidedAsymptoteEvaluator oneSided(sharpness, m_analysisTolerance, direction);
    GoldenSectionSearch golden(t0, t1, t2, w0, w1, w2, &g, &oneSided);
    if (golden.Run() == 2) {
        s = golden.x1;
        return true;
    }
    return false;
}

void GraphWalker::DrawAroundBreak(GraphDrawTarget& target, SCReal s)
{
    // A side is drawn only if the window reaches more than the detail length past the break. The
    // curve is sampled that far away, but the end is labelled with s, so the parameters of the two
    // pieces meet at the break.
    if (s - m_detail > T(0)) {
        CurvePoint end = PointAt(s - m_detail);
        end.t = s;
        DrawPiece(target, m_points[0], end);
    }
    if (s + m_detail < T(2)) {
        CurvePoint begin = PointAt(s + m_detail);
        begin.t = s;
        DrawPiece(target, begin, m_points[2]);
    }
}

// The points are passed by value, so moving an end inward leaves the window's own samples intact.
void GraphWalker::DrawPiece(GraphDrawTarget& target, CurvePoint a, CurvePoint b)
{
    // A non-finite end is moved inward once by the detail length. If a coordinate is still
    // indeterminate after that, the piece is dropped.
    if (!IsFinitePoint(a))
        a = PointAt(a.t + m_detail);
    if (!IsFinitePoint(b))
        b = PointAt(b.t - m_detail);
    if (a.x.IsIndeterminate() || a.y.IsIndeterminate() || b.x.IsIndeterminate() || b.y.IsIndeterminate())
        return;
    bool accepted = false;
    const s_segment clipped = s_segment(a.x, a.y, b.x, b.y).ClipToRegion(m_visibleRegion, accepted);
    if (accepted)
        target.AddSegment(clipped.GetPoint1(), clipped.GetPoint2(), a.t, b.t);
}
