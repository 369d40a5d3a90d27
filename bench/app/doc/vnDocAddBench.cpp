// Adding a point and a distance measurement to documents of 100 and 1,000
// items (points, segments between neighbours and distance annotations): the
// equivalence search, the add and the update pipeline. The documents have no
// command processor, so no snapshot is taken. What each iteration added is
// taken out again outside the timing, so the document keeps its size.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"

#include "NeighbourChainFigure.h"

namespace {

class IgnoreRemoved : public RemovedObjectCollector
{
public:
    void Collect(const gobject_ptr&) override {}
};

// The toolkit, started once: the document object needs its modules.
bool StartToolkit()
{
    static wxInitializer initializer;
    // Without a codec the snapshot is not written; say nothing about it.
    wxLog::EnableLogging(false);
    return initializer.IsOk();
}

// A document of about count items (NeighbourChainFigure.h), brought up to
// date.
struct Figure
{
    explicit Figure(int count)
    {
        AddNeighbourChainFigure(doc, count, points);
        doc.UpdateAll(true);
    }
    bool toolkit = StartToolkit();
    vnDoc doc;
    std::vector<vnItemPtr> points;
};

// Times adding a point to the figure; the point is taken away again outside
// the timing, with or without resolving the figure after the removal.
void TimeAddPoint(benchmark::State& state, bool resolveRemoval)
{
    Figure figure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const vnItemRef added = figure.doc.AddPoint(s_point(SCReal(0.5), SCReal(100)), SCReal(0.01));
        state.PauseTiming();
        if (const vnItemPtr point = added.lock()) {
            figure.doc.GetItemSet()->Remove(figure.doc.FindLabelForPoint(point).lock());
            figure.doc.GetItemSet()->Remove(point);
            IgnoreRemoved ignore;
            figure.doc.GetGeometryEngine()->RemoveObject(point->GetSCGObject(), &ignore, resolveRemoval);
        }
        state.ResumeTiming();
    }
}

void BM_AddPoint(benchmark::State& state)
{
    TimeAddPoint(state, false);
}
BENCHMARK(BM_AddPoint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same add, with the removal resolved outside the timing: the figure was
// last resolved without the point, as after a click that adds a new one. The
// new point draws its names before the segments' lines, so every line's
// constant takes a new name.
void BM_AddPointAfterResolve(benchmark::State& state)
{
    TimeAddPoint(state, true);
}
BENCHMARK(BM_AddPointAfterResolve)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_AddDistanceMeasure(benchmark::State& state)
{
    Figure figure(static_cast<int>(state.range(0)));
    const vnItemPtr first = figure.points.front();
    const vnItemPtr last = figure.points.back();
    for (auto _ : state) {
        const vnItemRef added = figure.doc.AddDistanceMeasure(first, last, 1);
        state.PauseTiming();
        if (const vnItemPtr measure = added.lock())
            figure.doc.GetItemSet()->Remove(measure);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddDistanceMeasure)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
