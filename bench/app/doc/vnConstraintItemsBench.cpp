// The point-on-curve report over 1,000 items, the outline of a 100-side
// polygon and the parts of a congruence group of 200 members.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "doc/items/vnIncidence.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPolygon.h"
#include "engine/graph/gcongruence.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"

namespace {

// Times three read passes over prebuilt geometry items. Each benchmark first builds its graph
// objects from PointAt points and wraps them in items, so that only the pass itself runs in the
// timed loop: a visitor sent through Accept, an outline written to a vector, or a group's parts
// written to a list. The vector and the list are declared outside the loops and handed to each
// call again.
SCGObject PointAt(double x, double y)
{
    SCGObject point(new gpoint(s_point(x, y)));
    point->set_display(gobject::kHasValue);
    return point;
}

class Counter : public vnItemAllIncidenceVisitor
{
public:
    void OnIncidence(const SCGObject&, const SCGObject&) override { ++count; }
    long count = 0;
};

void BM_AllIncidenceVisitor1000Items(benchmark::State& state)
{
    // The graph constructors below receive plain pointers, so these handles keep a reference to
    // every point and segment until the loop is over.
    std::vector<SCGObject> objects;
    std::vector<vnItemPtr> items;
    // Each pass adds two items, a segment and an incidence of its first end point on it, so 500
    // passes make the 1,000 items.
    for (int i = 0; i < 500; ++i) {
        const SCGObject a = PointAt(i, 0);
        const SCGObject b = PointAt(i, 1);
        const SCGObject segment(new gsegment(a.Get(), b.Get()));
        objects.insert(objects.end(), {a, b, segment});
        items.push_back(std::make_shared<vnLineSegment>(segment));
        items.push_back(std::make_shared<vnIncidence>(SCGObject(new gincidence(a.Get(), segment.Get()))));
    }
    for (auto _ : state) {
        Counter counter;
        for (const vnItemPtr& item : items)
            item->Accept(counter, item);
        benchmark::DoNotOptimize(counter.count);
    }
}
BENCHMARK(BM_AllIncidenceVisitor1000Items)->Unit(benchmark::kMicrosecond);

void BM_PolygonOutline100Sides(benchmark::State& state)
{
    std::vector<SCGObject> points;
    for (int i = 0; i < 100; ++i)
        points.push_back(PointAt(i, i % 7));
    auto* polygon = new gcurvilinear_polygon();
    const SCGObject handle(polygon);
    // The modulus closes the outline: side 98 joins points 98 and 99, and side 99 joins point 99
    // back to point 0.
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon->add_side(gcurvilinear_polygon::make_side(points[i].Get(), points[(i + 1) % 100].Get()));
    const vnPolygon item(handle);
    // The vertices have x from 0 to 99 and y from 0 to 6, so the whole polygon lies inside this
    // region.
    const s_region visible(s_point(0, 0), s_point(100, 10));
    std::vector<s_point> outline;
    for (auto _ : state) {
        item.GetOutline(outline, visible);
        benchmark::DoNotOptimize(outline.data());
    }
}
BENCHMARK(BM_PolygonOutline100Sides)->Unit(benchmark::kMicrosecond);

// A congruence of two segments.
class BenchCongruence : public gcongruence
{
public:
    BenchCongruence(const SCGObject& a, const SCGObject& b) : first(a), second(b) {}
    int type_code() const override { return 44; }
    // Index 0 gives the first segment and 1 the second; any other index, negative ones included,
    // gives null.
    gobject* part(int index) const override
    {
        return index == 0 ? first.Get() : index == 1 ? second.Get() : nullptr;
    }

    SCGObject first;
    SCGObject second;
};

void BM_CongruenceGroupObjects200Members(benchmark::State& state)
{
    std::vector<SCGObject> segments;
    // One more segment than members, because member i pairs segments i and i + 1: member 199 needs
    // segment 200. Neighbouring members therefore share a segment, and the 400 part references
    // name 201 different segments.
    for (int i = 0; i <= 200; ++i)
        segments.emplace_back(new gsegment(PointAt(i, 0).Get(), PointAt(i, 1).Get()));
    SCGObjectList members;
    for (int i = 0; i < 200; ++i)
        members.emplace_back(new BenchCongruence(segments[i], segments[i + 1]));
    vnCongruenceConstraint group(members.front());
    group.SetItems(members);
    SCGObjectList parts;
    for (auto _ : state) {
        group.GetObjects(parts, false);
        benchmark::DoNotOptimize(parts.data());
    }
}
BENCHMARK(BM_CongruenceGroupObjects200Members)->Unit(benchmark::kMicrosecond);

} // namespace
