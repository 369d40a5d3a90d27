#include "view/images/vnLineCacheItemImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dialogs/vnEnvelopeDialog.h"
#include "dialogs/vnFunctionDialog.h"
#include "dialogs/vnLocusDialog.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/graph/gobject.h"
#include "engine/symbolic/SymExactRecipe.h"
#include "geom/numeric_primitives.h"
#include "geom/s_line.h"
#include "geom/s_region.h"
#include "geom/s_segment.h"
#include "view/vnDrawView.h"

namespace {

constexpr double kDegenerateSegment = 1e-8;
constexpr int kAxisPart = 0;
constexpr int kCurvePart = 1;
constexpr int kHorizontalTicks = 1;
constexpr int kVerticalTicks = 2;

// Engine kinds whose objects answer points by curve parameter: functions,
// polar functions, loci, envelopes and parametric curves.
bool IsParametricKind(int code)
{
    return code == 18 || code == 19 || (code >= 22 && code <= 26);
}

const gobject* ParametricCurveObject(const vnItem& item)
{
    const gobject* object = item.GetSCGObject().Get();
    return object && IsParametricKind(object->type_code()) ? object : nullptr;
}

bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc != nullptr && zoom != nullptr && dc->GetDC() != nullptr;
}

// Keeps pen and brush, records under part 1 with the item's pen, and puts
// the null pen and then the kept pen and brush back.
class CurvePenScope
{
public:
    CurvePenScope(vqDC& dc, const vnItem& item, const vnZoom* zoom) : m_dc(dc), m_keep(&dc)
    {
        dc.GetRecorder().SetTarget(kCurvePart);
        dc.SetPen(GetScaledPen(item.displayProperties, item.GetDisplayKind(), zoom));
    }
    ~CurvePenScope() { m_dc.SetPen(*wxTRANSPARENT_PEN); }
    CurvePenScope(const CurvePenScope&) = delete;
    CurvePenScope& operator=(const CurvePenScope&) = delete;

private:
    vqDC& m_dc;
    PenBrushScope m_keep;
};

bool SameDouble(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// What a cache was sampled for: the model region it covers, the pixel size
// and a few points of the curve. A cache stays usable while the visible
// region lies inside its region, the pixel size is the same and the curve
// still passes through the same points.
struct CacheKey
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double pixel = 0;
    std::vector<double> probes;
};

constexpr double kProbeFractions[] = {0.1234, 0.5, 0.8765};
constexpr double kProbeParameters[] = {-1.2345, 0.4321, 2.3456};

std::vector<double> CurveProbes(Graph& graph)
{
    std::vector<double> probes;
    const SCRealRange range = graph.ParameterRange();
    const bool finite = !graph.IsFunctionGraph() && range.min.IsFinite() && range.max.IsFinite();
    probes.push_back(finite ? range.min.x : 0);
    probes.push_back(finite ? range.max.x : 0);
    for (int i = 0; i < 3; ++i) {
        const SCReal t = finite ? range.min + (range.max - range.min) * SCReal(kProbeFractions[i])
                                : SCReal(kProbeParameters[i]);
        const SCReal x = graph.X(t), y = graph.Y(t);
        probes.push_back(x.IsFinite() ? x.x : std::numeric_limits<double>::quiet_NaN());
        probes.push_back(y.IsFinite() ? y.x : std::numeric_limits<double>::quiet_NaN());
    }
    return probes;
}

bool SameProbes(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameDouble(a[i], b[i]))
            return false;
    return true;
}

// The keys of the caches this program sampled, by item; entries of items
// that are gone are dropped as the table grows.
std::map<std::weak_ptr<vnItem>, CacheKey, std::owner_less<std::weak_ptr<vnItem>>>& CacheKeys()
{
    static std::map<std::weak_ptr<vnItem>, CacheKey, std::owner_less<std::weak_ptr<vnItem>>> keys;
    return keys;
}

void PruneCacheKeys()
{
    auto& keys = CacheKeys();
    if (keys.size() < 256)
        return;
    for (auto it = keys.begin(); it != keys.end();)
        it = it->first.expired() ? keys.erase(it) : std::next(it);
}

double PixelSizeOf(const vnZoom& zoom)
{
    return std::fabs(zoom.GetPixelSize().x.x);
}

// The visible region grown by half its width and height on each side: a
// pan within it does not sample the curve again.
s_region SampledRegion(const vnZoom& zoom)
{
    const s_region visible = zoom.GetRegion();
    const SCReal w = (visible.maxX - visible.minX) * SCReal(0.5);
    const SCReal h = (visible.maxY - visible.minY) * SCReal(0.5);
    return s_region(visible.minX - w, visible.minY - h, visible.maxX + w, visible.maxY + h);
}

bool CoversVisible(const CacheKey& key, const vnZoom& zoom)
{
    const s_region visible = zoom.GetRegion();
    return visible.minX.x >= key.minX && visible.maxX.x <= key.maxX && visible.minY.x >= key.minY &&
           visible.maxY.x <= key.maxY;
}

void RenderGraph(Graph& graph, vnLineCacheGraphDrawTarget& target)
{
    // A function over its whole domain is sampled across the region.
    if (graph.IsFunctionGraph())
        graph.FitAndDraw(target);
    else
        graph.Draw(target);
}

// The device polylines of a curve: their points one after another, and the
// number of points of each.
struct DeviceRuns
{
    std::vector<wxPoint> points;
    std::vector<int> sizes;

    void Clear()
    {
        points.clear();
        sizes.clear();
    }
    void Draw(vqDC& dc) const
    {
        const wxPoint* run = points.data();
        for (const int n : sizes) {
            dc.DrawDeviceLines(n, run, 0, 0);
            run += n;
        }
    }
};

// The runs of the curve being drawn now, kept between frames: once they have
// grown to a curve's size, drawing a curve from its segments allocates
// nothing.
DeviceRuns& RunScratch()
{
    thread_local DeviceRuns runs;
    return runs;
}

// Cuts the segment to the box (Liang-Barsky): false when nothing of it is
// inside, else the parameters of the part inside.
bool ClipToBox(double ax, double ay, double bx, double by, const double box[4], double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box[0], box[2] - ax, ay - box[1], box[3] - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Cuts joined device segments as the surface's clipped polylines do: each
// stretch inside the clip region becomes one polyline of the runs.
class ClippedRuns
{
public:
    ClippedRuns(const vqDC& dc, DeviceRuns& runs) : m_runs(runs), m_clip(dc.IsClipToVisible())
    {
        m_runs.Clear();
        if (m_clip) {
            s_region region;
            dc.GetClipRegion(region);
            m_box[0] = DeviceValue(region.minX);
            m_box[1] = DeviceValue(region.minY);
            m_box[2] = DeviceValue(region.maxX);
            m_box[3] = DeviceValue(region.maxY);
        }
    }
    ~ClippedRuns() { Flush(); }
    ClippedRuns(const ClippedRuns&) = delete;
    ClippedRuns& operator=(const ClippedRuns&) = delete;

    // The segment a-b; `joined` when a is where the last segment ended.
    void Add(double ax, double ay, double bx, double by, bool joined)
    {
        if (!joined)
            Flush();
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
            Flush();
            return;
        }
        double t0 = 0, t1 = 1;
        if (m_clip && !ClipToBox(ax, ay, bx, by, m_box, t0, t1)) {
            Flush();
            return;
        }
        if (t0 > 0)
            Flush();
        if (PieceSize() == 0)
            Push(ax + t0 * (bx - ax), ay + t0 * (by - ay));
        Push(t1 < 1 ? ax + t1 * (bx - ax) : bx, t1 < 1 ? ay + t1 * (by - ay) : by);
        if (t1 < 1)
            Flush();
    }
    void Flush()
    {
        std::vector<wxPoint>& points = m_runs.points;
        // A piece whose points all fell on one pixel is still drawn, as a dot.
        if (PieceSize() == 1 && m_pushed > 1)
            points.push_back(points.back());
        const std::size_t size = PieceSize();
        if (size > 1)
            m_runs.sizes.push_back(static_cast<int>(size));
        else
            points.resize(m_start);
        m_start = points.size();
        m_pushed = 0;
    }

private:
    std::size_t PieceSize() const { return m_runs.points.size() - m_start; }

    // Points on the pixel of the last one add nothing; a point that goes on
    // straight in the last step's direction only moves the last point along.
    // The stroke is the same with far fewer joins.
    void Push(double x, double y)
    {
        std::vector<wxPoint>& points = m_runs.points;
        const wxPoint p(DeviceRound(x), DeviceRound(y));
        ++m_pushed;
        const std::size_t n = PieceSize();
        if (n > 0 && points.back() == p)
            return;
        if (n > 1) {
            const wxPoint& a = points[points.size() - 2];
            const wxPoint& b = points.back();
            const long long ux = b.x - a.x, uy = b.y - a.y, vx = p.x - b.x, vy = p.y - b.y;
            if (ux * vy == uy * vx && ux * vx + uy * vy > 0) {
                points.back() = p;
                return;
            }
        }
        points.push_back(p);
    }

    DeviceRuns& m_runs;
    bool m_clip;
    double m_box[4] = {0, 0, 0, 0};
    // Where the piece being collected starts in the points.
    std::size_t m_start = 0;
    int m_pushed = 0;
};

// The segments as device polylines: a segment whose start is not the last
// point reached starts a new one.
template <class Segments, class Cut>
void CollectSegmentRuns(const vqDC& dc, const vnZoom& zoom, const Segments& segments, Cut&& cut,
                        DeviceRuns& out)
{
    ClippedRuns runs(dc, out);
    s_point lastModel, lastDevice;
    bool haveLast = false;
    for (const CurveSegment& segment : segments) {
        s_point a = segment.start, b = segment.end;
        if (!cut(segment, a, b))
            continue;
        const bool continues = haveLast && a == lastModel;
        const s_point da = continues ? lastDevice : zoom.ToDevice(a);
        const s_point db = zoom.ToDevice(b);
        runs.Add(DeviceValue(da.x), DeviceValue(da.y), DeviceValue(db.x), DeviceValue(db.y),
                 haveLast && (continues || lastDevice == da));
        lastModel = b;
        lastDevice = db;
        haveLast = true;
    }
}

template <class Segments, class Cut>
void DrawSegmentRuns(vqDC& dc, const vnZoom& zoom, const Segments& segments, Cut&& cut)
{
    DeviceRuns& runs = RunScratch();
    CollectSegmentRuns(dc, zoom, segments, std::forward<Cut>(cut), runs);
    runs.Draw(dc);
}

// What a whole curve's device runs were worked out for: the item's cache
// contents, the zoom's mapping and the clip box. A repaint recording and
// then drawing the same curve, or repainting it unchanged, takes the runs
// as they stand instead of mapping every segment again.
struct RunsKey
{
    std::uint64_t segmentsVersion = 0;
    transform::Matrix mapping;
    bool clip = false;
    s_region box;

    bool operator==(const RunsKey& other) const
    {
        const auto same = &SymExactRecipe::SameNumber;
        if (segmentsVersion != other.segmentsVersion || clip != other.clip)
            return false;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                if (!same(mapping[i][j], other.mapping[i][j]))
                    return false;
        return !clip || (same(box.minX, other.box.minX) && same(box.minY, other.box.minY) &&
                         same(box.maxX, other.box.maxX) && same(box.maxY, other.box.maxY));
    }
};

RunsKey MakeRunsKey(const vqDC& dc, const vnZoom& zoom, const vnLineCacheItem& item)
{
    RunsKey key;
    key.segmentsVersion = item.CachedSegmentsVersion();
    key.mapping = zoom.GetModelToDevice().GetForward();
    key.clip = dc.IsClipToVisible();
    if (key.clip)
        dc.GetClipRegion(key.box);
    return key;
}

struct KeptRuns
{
    RunsKey key;
    DeviceRuns runs;
};

// The runs of the curves drawn last, by item. The segments' version is unique
// to one filling of one item's cache, so an entry of an item that is gone
// can never match again; the table is emptied when it grows.
std::unordered_map<const vnLineCacheItem*, KeptRuns>& KeptCurveRuns()
{
    static std::unordered_map<const vnLineCacheItem*, KeptRuns> kept;
    return kept;
}

} // namespace

// ---- Drawing from the cache ----

bool vnFunctionImage::RefreshCache(const std::shared_ptr<vnLineCacheItem>& curve, const vnZoom& zoom)
{
    vnLineCacheItem& item = *curve;
    const std::unique_ptr<Graph> graph = item.CreateGraph();
    if (!graph)
        return false;
    std::vector<double> probes = CurveProbes(*graph);
    const double pixel = PixelSizeOf(zoom);
    auto& keys = CacheKeys();
    const std::weak_ptr<vnItem> self = curve;
    if (item.IsCacheValid()) {
        const auto found = keys.find(self);
        if (found != keys.end() && found->second.pixel == pixel && CoversVisible(found->second, zoom) &&
            SameProbes(found->second.probes, probes))
            return true;
    }
    const s_region region = SampledRegion(zoom);
    vnLineCacheGraphDrawTarget target(region, SCReal(pixel));
    RenderGraph(*graph, target);
    item.SetCachedSegments(target.Segments());
    if (!self.expired()) {
        PruneCacheKeys();
        keys[self] =
            CacheKey{region.minX.x, region.minY.x, region.maxX.x, region.maxY.x, pixel, std::move(probes)};
    }
    return true;
}

void vnFunctionImage::DrawCachedSegments(vqDC* dc, const vnZoom& zoom, const vnLineCacheItem& item,
                                         const SCReal& start, const SCReal& end)
{
    const PointList& cache = item.CachedSegments();
    if (start == end) {
        constexpr std::size_t kKeptCurves = 64;
        auto& kept = KeptCurveRuns();
        RunsKey key = MakeRunsKey(*dc, zoom, item);
        auto found = kept.find(&item);
        if (found == kept.end()) {
            if (kept.size() >= kKeptCurves)
                kept.clear();
            // A new entry's key matches no drawing: segment versions start at 1.
            found = kept.try_emplace(&item).first;
        }
        KeptRuns& entry = found->second;
        if (!(entry.key == key)) {
            CollectSegmentRuns(
                *dc, zoom, cache, [](const CurveSegment&, s_point&, s_point&) { return true; }, entry.runs);
            entry.key = std::move(key);
        }
        entry.runs.Draw(*dc);
        return;
    }
    const gobject* curve = ParametricCurveObject(item);
    if (!curve)
        return;
    DrawSegmentRuns(*dc, zoom, cache, [&](const CurveSegment& segment, s_point& a, s_point& b) {
        const SCReal& t0 = segment.startParameter;
        const SCReal& t1 = segment.endParameter;
        if (t0 >= start && t1 <= end)
            return true;
        bool touched = false;
        if (t0 < start && start < t1) {
            a = curve->point_at(start);
            touched = true;
        }
        if (t0 < end && end < t1) {
            b = curve->point_at(end);
            touched = true;
        }
        return touched && !a.x.IsIndeterminate() && !a.y.IsIndeterminate() && !b.x.IsIndeterminate() &&
               !b.y.IsIndeterminate();
    });
}

void vnFunctionImage::DrawRange(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal& start,
                                const SCReal& end)
{
    const auto curve = std::dynamic_pointer_cast<vnLineCacheItem>(item.lock());
    if (!curve || !Usable(dc, zoom))
        return;
    CurvePenScope pen(*dc, *curve, zoom);
    if (!RefreshCache(curve, *zoom) && !curve->IsCacheValid())
        return;
    DrawCachedSegments(dc, *zoom, *curve, start, end);
}

void vnFunctionImage::UpdateLineCache(vqDC* dc, vnZoom* zoom, const vnItemRef& item, const SCReal&,
                                      const SCReal&)
{
    const auto curve = std::dynamic_pointer_cast<vnLineCacheItem>(item.lock());
    if (!curve || !Usable(dc, zoom))
        return;
    RefreshCache(curve, *zoom);
}

void vnFunctionImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawRange(dc, zoom, item, SCReal(0), SCReal(0));
}

void vnFunctionImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                    const SymScalar& variable, const SCReal& value)
{
    const auto curve = std::dynamic_pointer_cast<vnLineCacheItem>(item.lock());
    if (!curve || !Usable(dc, zoom))
        return;
    const std::unique_ptr<Graph> graph = curve->CreateGraphWithValue(variable, value);
    if (!graph)
        return;
    CurvePenScope pen(*dc, *curve, zoom);
    vnLineCacheGraphDrawTarget target(zoom->GetRegion(), SCReal(PixelSizeOf(*zoom)));
    RenderGraph(*graph, target);
    DrawSegmentRuns(*dc, *zoom, target.Segments(),
                    [](const CurveSegment&, s_point&, s_point&) { return true; });
}

std::shared_ptr<vnItemTarget> vnFunctionImage::CreateTarget(const vnItemRef& item, const wxRect&, int)
{
    if (!std::dynamic_pointer_cast<vnFunction>(item.lock()))
        return nullptr;
    return std::make_shared<vnFunctionItemTarget>(item);
}

std::shared_ptr<vnItemTarget> vnLocusImage::CreateTarget(const vnItemRef& item, const wxRect&, int)
{
    if (!std::dynamic_pointer_cast<vnLocus>(item.lock()))
        return nullptr;
    return std::make_shared<vnLocusItemTarget>(item);
}

// ---- Nearest points ----

bool NearestPointOnLineCache(const PointList& segments, const s_point& p, s_point* nearest, s_line* line)
{
    double best = std::numeric_limits<double>::infinity();
    const CurveSegment* found = nullptr;
    const double px = p.x.x, py = p.y.x;
    for (const CurveSegment& segment : segments) {
        const double ax = segment.start.x.x, ay = segment.start.y.x;
        const double bx = segment.end.x.x, by = segment.end.y.x;
        const double dx = bx - ax, dy = by - ay;
        if (std::fabs(dx) < kDegenerateSegment && std::fabs(dy) < kDegenerateSegment)
            continue;
        const double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
        double d = 0;
        if (t <= 0)
            d = std::hypot(px - ax, py - ay);
        else if (t >= 1)
            d = std::hypot(px - bx, py - by);
        else
            d = std::fabs((px - ax) * dy - (py - ay) * dx) / std::hypot(dx, dy);
        if (d < best) {
            best = d;
            found = &segment;
        }
    }
    if (!found)
        return false;
    const s_line through = line_through_points(found->start, found->end, s_line());
    if (line)
        *line = through;
    if (nearest)
        *nearest = foot_of_perpendicular(through, p);
    return true;
}

bool NearestPointOnItem(const vnItemRef& item, const s_point& p, s_point* nearest, s_line* line)
{
    const auto curve = std::dynamic_pointer_cast<vnLineCacheItem>(item.lock());
    return curve && NearestPointOnLineCache(curve->CachedSegments(), p, nearest, line);
}

// ---- Targets ----

// The curve dialogs edit in place and answer no request of their own.
std::shared_ptr<vnEditRequest> vnFunctionItemTarget::CreateEditRequest(vnDoc* doc)
{
    if (doc && !item.expired()) {
        vnFunctionDialog dialog(doc);
        bool applied = false;
        dialog.EditFunction(item, &applied);
    }
    return nullptr;
}

std::shared_ptr<vnEditRequest> vnLocusItemTarget::CreateEditRequest(vnDoc* doc)
{
    if (doc && !item.expired()) {
        vnLocusDialog dialog(doc);
        dialog.EditAndApply(item);
    }
    return nullptr;
}

std::shared_ptr<vnEditRequest> vnEnvelopeItemTarget::CreateEditRequest(vnDoc* doc)
{
    if (doc && !item.expired()) {
        vnEnvelopeDialog dialog(doc);
        dialog.EditTraceParameters(item);
    }
    return nullptr;
}

// ---- Axis lines ----

void vnLineAxisImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto axis = std::dynamic_pointer_cast<vnLineAxis>(item.lock());
    if (!axis || !Usable(dc, zoom))
        return;
    dc->GetRecorder().SetTarget(kAxisPart);
    const s_line line = axis->GetNumericLine();
    if (!line.n.x.IsFinite() || !line.n.y.IsFinite() || !line.c.IsFinite())
        return;
    const s_region region = zoom->FromPixelRect(zoom->GetPixelRect());
    bool crosses = false;
    const s_segment piece = region.ClipLine(line, crosses);
    if (!crosses)
        return;
    PenBrushScope keep(dc);
    const s_point a = zoom->ToDevice(piece.GetPoint1());
    const s_point b = zoom->ToDevice(piece.GetPoint2());
    dc->SetPen(GetScaledPen(axis->displayProperties, axis->GetDisplayKind(), zoom));
    dc->DrawLine(a, b);
    if (m_view) {
        const wxPoint pa = DeviceRound(a), pb = DeviceRound(b);
        if (pa.y == pb.y)
            m_view->DrawAxisTicks(*dc, axis->displayProperties, m_view->IsPrinting(), kHorizontalTicks);
        else if (pa.x == pb.x)
            m_view->DrawAxisTicks(*dc, axis->displayProperties, m_view->IsPrinting(), kVerticalTicks);
    }
    dc->SetPen(*wxTRANSPARENT_PEN);
}
