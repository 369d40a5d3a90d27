// The searches before an item is added, over figures of 100 and 1,000 items
// (points, segments between neighbours and distance annotations), each
// looking for what the figure does not hold so that every item is visited;
// and the rebuild of a selection list over 1,000 items with 100 selected.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <wx/init.h>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSelection.h"
#include "engine/GeometryEngine.h"

#include "NeighbourChainFigure.h"

namespace {

// The toolkit, started once: the document object needs its modules.
bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

// A document of about count items (NeighbourChainFigure.h).
struct Figure
{
    explicit Figure(int count) { AddNeighbourChainFigure(doc, count, points); }
    bool toolkit = StartToolkit();
    vnDoc doc;
    std::vector<vnItemPtr> points;
};

void BM_FindEquivalentDistance(benchmark::State& state)
{
    Figure figure(static_cast<int>(state.range(0)));
    const SCGObject a = figure.points.front()->GetSCGObject();
    const SCGObject b = figure.points.back()->GetSCGObject();
    for (auto _ : state) {
        vnDoc::FindEquivalentDistanceVisitor visitor(&figure.doc, a, b);
        figure.doc.Accept(visitor, false);
        benchmark::DoNotOptimize(visitor.GetFoundItem());
    }
}
BENCHMARK(BM_FindEquivalentDistance)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindEquivalentSegment(benchmark::State& state)
{
    Figure figure(static_cast<int>(state.range(0)));
    const SCGObject a = figure.points.front()->GetSCGObject();
    const SCGObject b = figure.points.back()->GetSCGObject();
    for (auto _ : state)
        benchmark::DoNotOptimize(figure.doc.FindEquivalentLineSegment(a, b));
}
BENCHMARK(BM_FindEquivalentSegment)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindEquivalentHiddenPoint(benchmark::State& state)
{
    Figure figure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vnDoc::FindEquivalentHiddenPointVisitor visitor(s_point(0.5, 0.5), SCReal(0.01));
        figure.doc.Accept(visitor, false);
        benchmark::DoNotOptimize(visitor.GetFoundItem());
    }
}
BENCHMARK(BM_FindEquivalentHiddenPoint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SelectionListRebuild(benchmark::State& state)
{
    Figure figure(1000);
    for (std::size_t i = 0; i < figure.points.size() && i < 300; i += 3)
        figure.points[i]->SetSelected(true);
    figure.doc.SelectionChanged();
    const int selected = figure.doc.GetSelectionCount();
    for (auto _ : state) {
        figure.doc.GetSelectionList()->MarkStale();
        benchmark::DoNotOptimize(figure.doc.GetSelectionCount());
    }
    state.counters["selected"] = selected;
}
BENCHMARK(BM_SelectionListRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
