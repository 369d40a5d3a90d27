/*
 * Samples curved items into straight pieces and caches them under a version number. A fill asks
 * the item for a graph, lets the graph draw into a target that collects the drawable pieces, then
 * hands the list to the item, which marks its cache valid. The arc builds its graph from the curve
 * it lies on, limited to the parameters of its two end points. Item references are resolved on
 * each request, so a vanished curve or point yields no graph.
 */
#include "doc/items/vnLineCacheItem.h"

#include <atomic>
#include <cmath>

#include "algebra/SCFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "engine/graph/gobject.h"

namespace {

// One coordinate of a curve object's numeric point at a parameter. The arc
// samples the curve it lies on through these.
class CurveCoordinateFunction : public SCFunction
{
public:
    CurveCoordinateFunction(const SCGObject& curve, bool y) : curve(curve), y(y) {}

    SCReal Evaluate(SCReal t) override
    {
        const s_point p = curve->point_at(t);
        return y ? p.y : p.x;
    }
    std::unique_ptr<SCFunction> Clone() const override
    {
        return std::make_unique<CurveCoordinateFunction>(*this);
    }

private:
    SCGObject curve;
    bool y;
};

// Finite values must be exactly equal, with no tolerance. Non-finite ones match by kind alone,
// since their stored number is not compared.
bool SameReal(const SCReal& a, const SCReal& b)
{
    return a.kind == b.kind && (!a.IsFinite() || a.x == b.x);
}

} // namespace

bool CurveSegment::operator==(const CurveSegment& other) const
{
    return SameReal(start.x, other.start.x) && SameReal(start.y, other.start.y) &&
           SameReal(end.x, other.end.x) && SameReal(end.y, other.end.y) &&
           SameReal(startParameter, other.startParameter) && SameReal(endParameter, other.endParameter);
}

// ---- vnLineCacheItem ----

vnLineCacheItem::~vnLineCacheItem()
{
    segments.clear();
}

std::unique_ptr<Graph> vnLineCacheItem::CreateGraphWithValue(const SymScalar&, const SCReal&) const
{
    return nullptr;
}

void vnLineCacheItem::SetCachedSegments(const PointList& list)
{
    // Set before the early return, so passing the item's own list revalidates a stale cache while
    // keeping its version.
    cacheValid = true;
    if (&list == &segments)
        return;
    segments = list;
    // A stored list takes a new number even if its contents equal the old ones, so readers may
    // rebuild needlessly but cannot keep outdated results.
    segmentsVersion = NextSegmentsVersion();
}

std::uint64_t vnLineCacheItem::NextSegmentsVersion()
{
    // One counter serves all items, and the atomic increment gives concurrent callers different
    // numbers. A copied item keeps its source's number along with the same segments.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// ---- vnLineCacheGraphDrawTarget ----

vnLineCacheGraphDrawTarget::vnLineCacheGraphDrawTarget(const s_region& region, const SCReal& resolution)
    : region(region), resolution(resolution)
{
}

namespace {

// Finite, with a finite double, and within +-1e7: farther points would
// overflow the device coordinates of any zoom the view allows.
bool IsDrawablePoint(const s_point& p)
{
    return p.x.IsWithinRange() && p.y.IsWithinRange() && std::isfinite(p.x.x) && std::isfinite(p.y.x);
}

} // namespace

void vnLineCacheGraphDrawTarget::AddSegment(const s_point& a, const s_point& b, SCReal ta, SCReal tb)
{
    // One undrawable end drops the whole piece without clipping it, which leaves a gap in the
    // polyline.
    if (!IsDrawablePoint(a) || !IsDrawablePoint(b))
        return;
    segments.push_back(CurveSegment{a, b, ta, tb});
}

bool vnLineCacheGraphDrawTarget::Fill(vnLineCacheItem& item, const s_region& region, const SCReal& resolution)
{
    const std::unique_ptr<Graph> graph = item.CreateGraph();
    // Without a graph the item keeps its old segments and validity flag. A graph that draws
    // nothing still succeeds and stores an empty, valid list.
    if (!graph)
        return false;
    vnLineCacheGraphDrawTarget target(region, resolution);
    graph->Draw(target);
    item.SetCachedSegments(target.segments);
    return true;
}

// ---- vnArc ----

vnArc::vnArc(const SCGObject& engineObject, const vnItemRef& curve, const vnItemRef& firstPoint,
             const vnItemRef& secondPoint)
    : engineObject(engineObject), curve(curve), firstPoint(firstPoint), secondPoint(secondPoint)
{
}

void vnArc::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitArc(*this, self);
}

wxString vnArc::GetTypeName() const
{
    return wxString("arc");
}

namespace {

bool PointOf(const vnItemRef& ref, s_point& point)
{
    const vnItemPtr item = ref.lock();
    const auto* p = dynamic_cast<const vnPoint*>(item.get());
    if (p == nullptr)
        return false;
    // Read into a local first so the caller's point stays untouched when the position query fails.
    s_point position;
    if (!p->GetPosition(position))
        return false;
    point = position;
    return true;
}

} // namespace

bool vnArc::GetStartPoint(s_point& point) const
{
    return PointOf(firstPoint, point);
}

bool vnArc::GetEndPoint(s_point& point) const
{
    return PointOf(secondPoint, point);
}

bool vnArc::GetParameterRange(SCReal& t1, SCReal& t2) const
{
    if (engineObject.Get() == nullptr)
        return false;
    const vnItemPtr curveItem = curve.lock();
    s_point first, second;
    if (!curveItem || !GetStartPoint(first) || !GetEndPoint(second))
        return false;
    const SCGObject curveObject = curveItem->GetSCGObject();
    if (curveObject.Get() == nullptr)
        return false;
    t1 = SCReal(0);
    t2 = SCReal(0);
    curveObject->nearest_point(first, t1);
    curveObject->nearest_point(second, t2);
    // Parameters 5 and 1 become 5 and about 7.28, so the arc runs on through the full turn. Equal
    // parameters stay equal and give an empty range, not a whole circle.
    if (t2 < t1)
        t2 = t2 + SCReal(2 * SCReal::kPi);
    return true;
}

std::unique_ptr<Graph> vnArc::CreateGraph() const
{
    SCReal t1, t2;
    if (!GetParameterRange(t1, t2))
        return nullptr;
    // The lock is used without a null check because the successful range query has just
    // established that the curve item and its object exist.
    const SCGObject curveObject = curve.lock()->GetSCGObject();
    // The graph's functions hold the curve object themselves, so sampling does not go back through
    // the arc item.
    return std::make_unique<ParametricGraph>(std::make_unique<CurveCoordinateFunction>(curveObject, false),
                                             std::make_unique<CurveCoordinateFunction>(curveObject, true), t1,
                                             t2);
}
