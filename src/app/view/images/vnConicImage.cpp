/*
 * Turns a conic into polylines in device coordinates and records them on the drawing context.
 * DrawConicArc reads the numeric conic from the engine object and DrawWithValue builds a trial one
 * from three points; both hand it to DrawConicItem, which sets the pen and branches on the kind of
 * conic. Ellipses are walked by canonical angle, while hyperbolas and parabolas are sampled over a
 * visible parameter range and ask the engine object where a point lies on the arc. Throughout,
 * equal start and end parameters stand for the whole curve, and the engine is then not asked for
 * parameters.
 */
#include "view/images/vnConicImage.h"

#include <cmath>
#include <vector>

#include "doc/items/vnConic.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/construct/central_conic_routines.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymGCentralConic.h"
#include "geom/s_region.h"
#include "geom/s_segment.h"

namespace {

constexpr int kConicPart = 1;
// One side spans 2 degrees. The number is also the size of the point array in DrawEllipseArc.
constexpr int kEllipseSides = 180;
constexpr int kHyperbolaSteps = 16;
constexpr int kParabolaSteps = 32;
// The parabola is sampled apart below and above this parameter, where its
// curvature changes most.
constexpr double kParabolaBend = 3;
constexpr double kShortInterval = 1e-12;
constexpr double kTwoPi = 2 * M_PI;

// The helpers below for hyperbolas, parabolas and line pairs use the zoom without testing it, so
// both callers of DrawConicItem must pass this test first.
bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc != nullptr && zoom != nullptr && dc->GetDC() != nullptr;
}

s_point Device(const vnZoom* zoom, const s_point& p)
{
    return zoom ? zoom->ToDevice(p) : p;
}

// Keeps pen and brush; at the end selects the null pen and brush, then the
// kept ones.
class ConicPenScope
{
public:
    // The body of the destructor runs before m_keep is destroyed, which gives the order of null
    // tools first and kept ones second. The context must not be null and must outlive the scope.
    explicit ConicPenScope(vqDC* dc) : m_dc(dc), m_keep(dc) {}
    ~ConicPenScope()
    {
        m_dc->SetPen(*wxTRANSPARENT_PEN);
        m_dc->SetBrush(*wxTRANSPARENT_BRUSH);
    }
    ConicPenScope(const ConicPenScope&) = delete;
    ConicPenScope& operator=(const ConicPenScope&) = delete;

private:
    vqDC* m_dc;
    PenBrushScope m_keep;
};

// The arc parameter of a point of a hyperbola or parabola: what the engine
// conic answers for it.
SCReal ArcParameter(const gobject* engine, const s_point& p)
{
    // The parameter comes back through the second argument, so the result of the call is dropped.
    // Without an engine object the answer is 0.
    SCReal t(0);
    if (engine)
        engine->nearest_point(p, t);
    return t;
}

s_point PointAtParameter(const gobject* engine, const SCReal& t)
{
    return engine ? engine->point_at(t) : s_point();
}

// Whether the segment P-N (parameters alpha at P, beta at N) is drawn for the
// arc from start to end, its ends moved onto the arc's ends where they cut it.
bool ClipSegmentToArc(const gobject* engine, const SCReal& start, const SCReal& end, SCReal alpha,
                      SCReal beta, SCReal& nextAlpha, s_point& P, s_point& N)
{
    if (start == end)
        return false;
    // Taken before the swap below, so that the next segment starts from the parameter of N itself
    // and not from the larger of the two.
    nextAlpha = beta;
    bool reversed = false;
    // The comparisons below need alpha <= beta; `reversed` remembers that P is the end with the
    // larger parameter.
    if (alpha > beta) {
        std::swap(alpha, beta);
        reversed = true;
    }
    // The segment lies wholly inside the arc, so P and N stay as they are.
    if (start <= alpha && end >= beta)
        return true;
    bool drawn = false;
    // Tells whether the point the engine gives for a cut can be drawn; the last cut made decides
    // `drawn`. A segment that is neither inside the arc nor cut by one of its ends is left out.
    const auto finite = [](const s_point& p) { return !p.x.IsIndeterminate() && !p.y.IsIndeterminate(); };
    if (alpha < start && start < beta) {
        const s_point q = PointAtParameter(engine, start);
        if (start > SCReal(0) || !reversed)
            P = q;
        if (start <= SCReal(0) || reversed)
            N = q;
        drawn = finite(q);
    }
    if (alpha < end && end < beta) {
        const s_point q = PointAtParameter(engine, end);
        if (end > SCReal(0) || !reversed)
            N = q;
        if (end <= SCReal(0) || reversed)
            P = q;
        drawn = finite(q);
    }
    return drawn;
}

// Samples one branch piece t0..t1 of the standard curve `at` mapped by q into
// `points` (device), `steps` pieces, clipped to the arc when start != end.
template <class Curve>
void SampleBranch(std::vector<s_point>& points, const vnZoom* zoom, const gobject* engine, const transform& q,
                  Curve&& at, const SCReal& t0, const SCReal& t1, int steps, const SCReal& start,
                  const SCReal& end)
{
    // Empty, reversed and very short intervals add no points, which also keeps the step from
    // becoming zero or negative.
    if (!((t1 - t0) > SCReal(kShortInterval)))
        return;
    const bool full = start == end;
    const SCReal step = (t1 - t0) * SCReal(1.0 / steps);
    SCReal t = t0;
    s_point P = transform::ApplyToPoint(q, at(t));
    // The engine is asked for parameters only when an arc is cut; for the whole curve alpha is not
    // used.
    SCReal alpha = full ? SCReal(0) : ArcParameter(engine, P);
    for (int i = 0; i < steps; ++i) {
        t += step;
        s_point N = transform::ApplyToPoint(q, at(t));
        // Clipping may move N onto an end of the arc. The unclipped point is kept so that the next
        // segment starts at the true sample.
        const s_point next = N;
        bool drawn = true;
        if (!full) {
            SCReal beta = ArcParameter(engine, N);
            // The parameter may jump by a full turn between two samples. With alpha = 3.1 and beta
            // = -3.1, alpha becomes about -3.183, so the segment covers 0.083 instead of seeming
            // to span 6.2.
            if (alpha > SCReal(0) && beta < SCReal(0))
                alpha -= SCReal(kTwoPi);
            SCReal nextAlpha = beta;
            drawn = ClipSegmentToArc(engine, start, end, alpha, beta, nextAlpha, P, N);
            alpha = nextAlpha;
        }
        if (drawn) {
            // A start point is stored just for the first drawn segment, since later ones begin
            // where the previous one ended. An uncut curve of 16 steps thus gives 17 points.
            if (points.empty())
                points.push_back(Device(zoom, P));
            points.push_back(Device(zoom, N));
        }
        P = next;
    }
}

s_point Hyperbolic(const SCReal& t)
{
    return s_point(std::cosh(t.x), std::sinh(t.x));
}

s_point Parabolic(const SCReal& t)
{
    return s_point(t, t * t);
}

void DrawHyperbolaQuarter(vqDC* dc, const vnZoom* zoom, const gobject* engine, const transform& q,
                          const SCReal& start, const SCReal& end)
{
    SCReal t0, t1;
    // The range is the part of this quarter that the view shows; when there is none, nothing is
    // sampled.
    if (!gellipse::hyperbola_parameter_range(zoom->GetRegion(), q, t0, t1))
        return;
    std::vector<s_point> points;
    SampleBranch(points, zoom, engine, q, Hyperbolic, t0, t1, kHyperbolaSteps, start, end);
    if (points.size() >= 2)
        dc->DrawClippedPolyline(points);
}

void DrawParabolaHalf(vqDC* dc, const vnZoom* zoom, const gobject* engine, const transform& q,
                      const SCReal& start, const SCReal& end)
{
    SCReal t0, t1;
    if (!gellipse::parabola_parameter_range(zoom->GetRegion(), q, t0, t1))
        return;
    std::vector<s_point> points;
    const SCReal bend(kParabolaBend);
    // With t0 = 0 and t1 = 20 the pieces are about 0.094 long up to 3 and 0.53 beyond it, where a
    // single pass would use 0.625 throughout. With t1 = 4 the range is sampled in one pass of
    // 0.125 steps.
    if (t0 < bend && t1 > SCReal(5)) {
        SampleBranch(points, zoom, engine, q, Parabolic, t0, bend, kParabolaSteps, start, end);
        t0 = bend;
    }
    // The second piece continues the first without repeating the point at
    // the bend.
    std::vector<s_point> more;
    SampleBranch(more, zoom, engine, q, Parabolic, t0, t1, kParabolaSteps, start, end);
    // If the arc left nothing of the first piece, there is no point to repeat and the second piece
    // keeps its first one.
    if (!points.empty() && !more.empty())
        more.erase(more.begin());
    points.insert(points.end(), more.begin(), more.end());
    if (points.size() >= 2)
        dc->DrawClippedPolyline(points);
}

void DrawLinePair(vqDC* dc, const vnZoom* zoom, const s_ellipse& conic)
{
    for (const s_line* line : {&conic.line1, &conic.line2}) {
        // A line with a coefficient that is not finite cannot be cut to the window; the other line
        // of the pair is still drawn.
        if (!line->n.x.IsFinite() || !line->n.y.IsFinite() || !line->c.IsFinite())
            continue;
        const wxRect window = dc->IsClipToVisible() ? dc->GetClipRect() : zoom->GetPixelRect();
        bool crosses = false;
        // The line is in document coordinates, so the pixel window is converted to them for the
        // cut and the two ends are converted back to device points.
        const s_segment piece = zoom->FromPixelRect(window).ClipLine(*line, crosses);
        if (crosses)
            dc->DrawLine(zoom->ToDevice(piece.GetPoint1()), zoom->ToDevice(piece.GetPoint2()));
    }
}

} // namespace

void vnConicImage::DrawEllipseArc(vqDC* dc, const vnZoom* zoom, const s_ellipse& conic, const SCReal& start,
                                  const SCReal& end, const wxPen& pen, const wxBrush& brush)
{
    if (!dc)
        return;
    // DrawConicItem holds such a scope too; this one serves callers that come here directly, and
    // leaves the outer pen in place for the others.
    ConicPenScope keep(dc);
    const transform frame = conic.GetTransform();
    const auto pointAt = [&](double angle) {
        return transform::ApplyToPoint(frame, s_point(std::cos(angle), std::sin(angle)));
    };
    dc->SetPen(pen);
    dc->SetBrush(brush);
    const bool full = start == end;
    if (full) {
        s_point points[kEllipseSides];
        // The points run from 0 to 358 degrees; the first is not repeated at the end.
        for (int i = 0; i < kEllipseSides; ++i)
            points[i] = Device(zoom, pointAt(i * kTwoPi / kEllipseSides));
        // A transparent or invalid brush gives an outline without fill, which is how the noFill
        // case of DrawConicItem takes effect.
        const bool filled = brush.IsOk() && brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
        dc->DrawClippedCurve(kEllipseSides, points, 0, 0, filled, wxODDEVEN_RULE);
        return;
    }
    // At most two runs: an arc that passes angle 0 is drawn from 0 to its
    // end and from its start to 2 pi.
    std::vector<s_point> setAside, run;
    bool previousDrawn = false;
    s_point lastEnd;
    for (int i = 0; i < kEllipseSides; ++i) {
        const double a = i * kTwoPi / kEllipseSides, b = (i + 1) * kTwoPi / kEllipseSides;
        SCReal lo = start, hi = end;
        const SCReal wrapped = end - SCReal(kTwoPi);
        // With start = 5.5 and end = 7, wrapped is about 0.717. Sides that begin below it are
        // tested against 0 to 0.717, later ones against 5.5 to 7. The sides cover just 0 to 2 pi,
        // so without this the part past angle 0 would be lost.
        if (end > SCReal(kTwoPi) && wrapped < start && wrapped > SCReal(a)) {
            lo = SCReal(0);
            hi = wrapped;
        }
        s_point P = pointAt(a), N = pointAt(b);
        bool drawn = lo <= SCReal(a) && hi >= SCReal(b);
        if (!drawn) {
            // The side is cut by an end of the arc, and that end is computed on the ellipse
            // itself, not on the chord. When both ends fall in one side, both points move and the
            // arc becomes one short line.
            if (SCReal(a) < lo && lo < SCReal(b)) {
                P = pointAt(lo.x);
                drawn = true;
            }
            if (SCReal(a) < hi && hi < SCReal(b)) {
                N = pointAt(hi.x);
                drawn = true;
            }
        }
        if (!drawn) {
            // The run holds only the starts of its sides, so the end of the last one is added
            // before the run is set aside. In the example above this happens at the side that
            // begins near 0.733.
            if (previousDrawn) {
                run.push_back(lastEnd);
                setAside.swap(run);
                run.clear();
            }
            previousDrawn = false;
            continue;
        }
        run.push_back(Device(zoom, P));
        lastEnd = Device(zoom, N);
        previousDrawn = true;
    }
    // A run that reaches 2 pi meets no gap to close it, so its last point is added here.
    if (previousDrawn)
        run.push_back(lastEnd);
    if (setAside.size() >= 2)
        dc->DrawClippedPolyline(setAside);
    if (run.size() >= 2)
        dc->DrawClippedPolyline(run);
}

void vnConicImage::DrawConicItem(vqDC* dc, vnZoom* zoom, const vnConic& item, const s_ellipse& conic,
                                 const gobject* engine, const SCReal& start, const SCReal& end, bool noFill)
{
    if (!dc)
        return;
    ConicPenScope keep(dc);
    // Must come before any drawing, so that what follows is recorded under the part.
    dc->GetRecorder().SetTarget(kConicPart);
    const int kind = item.GetDisplayKind();
    const wxPen pen = GetScaledPen(item.displayProperties, kind, zoom);
    dc->SetPen(pen);
    switch (conic.kind) {
    case s_ellipse::kEllipse:
        DrawEllipseArc(dc, zoom, conic, start, end, pen,
                       noFill ? *wxTRANSPARENT_BRUSH : item.displayProperties.GetBrush(kind));
        break;
    case s_ellipse::kHyperbola: {
        const transform frame = conic.GetTransform();
        const transform mirrorY = transform::ReflectionInXAxis();
        const transform mirrorX = transform::ReflectionInYAxis();
        // The quarter (x, y) with t >= 0 is carried to (x, y), (x, -y), (-x, -y) and (-x, y) in
        // the canonical frame, which makes up both branches.
        for (const transform& q :
             {frame, frame * mirrorY, frame * mirrorY * mirrorX, frame * mirrorY * mirrorX * mirrorY})
            DrawHyperbolaQuarter(dc, zoom, engine, q, start, end);
        break;
    }
    case s_ellipse::kParabola: {
        const transform frame = conic.GetTransform();
        DrawParabolaHalf(dc, zoom, engine, frame, start, end);
        // The mirrored half supplies the points (-t, t^2), so the sampler needs to handle only t
        // >= 0.
        DrawParabolaHalf(dc, zoom, engine, frame * transform::ReflectionInYAxis(), start, end);
        break;
    }
    case s_ellipse::kLinePair:
        // The arc limits are not used here: a line pair is drawn whole even when an arc is asked
        // for.
        DrawLinePair(dc, zoom, conic);
        break;
    default:
        break;
    }
}

void vnConicImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    // Any equal pair would do; it asks for the whole conic.
    DrawConicArc(dc, zoom, item, SCReal(0), SCReal(0));
}

void vnConicImage::DrawConicArc(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                                const SCReal& end)
{
    const auto conic = std::dynamic_pointer_cast<vnConic>(item.lock());
    if (!conic || !Usable(dc, zoom))
        return;
    const gobject* engine = conic->GetSCGObject().Get();
    s_ellipse numeric;
    // A conic whose numeric form cannot be obtained from the engine draws nothing.
    if (!engine || !GetEngineConicEllipse(*engine, numeric))
        return;
    DrawConicItem(dc, zoom, *conic, numeric, engine, start, end, false);
}

void vnConicImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                 const SymScalar& variable, const SCReal& value)
{
    const auto conic = std::dynamic_pointer_cast<vnConic>(item.lock());
    if (!conic || !Usable(dc, zoom))
        return;
    // Trial values work only for this engine type, the one asked for its defining points; other
    // conics draw nothing here.
    const auto* engine = dynamic_cast<const SymGCentralConic*>(conic->GetSCGObject().Get());
    if (!engine)
        return;
    s_point first, second, third;
    if (!engine->ValueAt(variable, value, first, second, third))
        return;
    // The trial conic is drawn as it is; the engine's own conic is not touched.
    s_ellipse trial;
    // The type comes from the item, so the trial curve keeps the item's kind. The last argument, 0
    // or 1, selects ellipse or hyperbola for the same foci and point; a parabola uses the first
    // two points, in swapped order, and leaves the third alone.
    switch (conic->GetConicType()) {
    case s_ellipse::kEllipse:
        trial = central_conic_from_foci_and_point(first, second, third, 0);
        break;
    case s_ellipse::kHyperbola:
        trial = central_conic_from_foci_and_point(first, second, third, 1);
        break;
    case s_ellipse::kParabola:
        trial = s_ellipse(second, first);
        break;
    default:
        return;
    }
    // Equal limits matter here: the engine object still describes the untried conic, and its
    // parameters would not fit the trial curve.
    DrawConicItem(dc, zoom, *conic, trial, engine, SCReal(0), SCReal(0), true);
}
