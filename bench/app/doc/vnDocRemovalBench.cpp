// Deleting a free point that 1,000 segments rest on (remover, managers and
// update pipeline; the document has no snapshot writer, so no snapshot is
// taken), and 200 complete results handed to a document of 1,000 items.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../../BenchToolkit.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocCodec.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kDependents = 1000;

// A free point with a segment to each of count other points.
void BuildStar(vnDoc& doc, int count, vnItemPtr& hub)
{
    GeometryEngine& engine = *doc.GetGeometryEngine();
    hub = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0))));
    doc.GetItemSet()->Add(hub);
    for (int i = 0; i < count; ++i) {
        auto point =
            std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(i + 1)), SymScalar(SCReal(i % 7))));
        doc.GetItemSet()->Add(point);
        doc.GetItemSet()->Add(std::make_shared<vnLineSegment>(
            engine.AddSegment(hub->GetSCGObject(), point->GetSCGObject(), false)));
    }
}

void BM_DeletePointWithDependents(benchmark::State& state)
{
    // A GUI application: undo steps ask it for its top window.
    StartBenchWindowToolkit();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vnDoc>();
        vnItemPtr hub;
        BuildStar(*doc, kDependents, hub);
        hub->SetSelected(true);
        doc->SelectionChanged();
        state.ResumeTiming();
        doc->DeleteSelectedItems();
        state.PauseTiming();
        benchmark::DoNotOptimize(doc->GetItemSet()->Size());
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeletePointWithDependents)->Unit(benchmark::kMillisecond);

// Stores a star by its number of outer points and rebuilds it, so that
// undoing a deletion measures the restore and the pipeline, not a file format.
class StarCodec : public vnDocCodec
{
public:
    bool Write(vnDoc& doc, bool, std::string& bytes) override
    {
        class Points : public vnItemVisitor
        {
        public:
            void VisitPoint(vnPoint&, const vnItemRef&) override { ++count; }
            int count = 0;
        } points;
        doc.Accept(points, false);
        // A star without its hub has no segments: its points only.
        bytes = std::to_string(points.count - 1);
        return true;
    }
    bool Read(vnDoc& doc, const std::string& bytes) override
    {
        vnItemPtr hub;
        BuildStar(doc, std::stoi(bytes), hub);
        return true;
    }
};

void BM_UndoDeletePointWithDependents(benchmark::State& state)
{
    StartBenchWindowToolkit();
    const auto codec = std::make_shared<StarCodec>();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vnDoc>();
        doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
        doc->SetCodec(codec);
        vnItemPtr hub;
        BuildStar(*doc, kDependents, hub);
        hub->SetSelected(true);
        doc->SelectionChanged();
        doc->DeleteSelectedItems();
        state.ResumeTiming();
        doc->GetCommandProcessor()->Undo();
        state.PauseTiming();
        benchmark::DoNotOptimize(doc->GetItemSet()->Size());
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoDeletePointWithDependents)->Unit(benchmark::kMillisecond);

void BM_CompleteResultEvents(benchmark::State& state)
{
    StartBenchWindowToolkit();
    vnDoc doc;
    vnItemPtr hub;
    BuildStar(doc, kDependents / 2, hub);
    const vnResultValue value(vnValueRef(SymExpression(SymScalar(SCReal(1.5))), 0));
    constexpr int kEvents = 200;
    for (auto _ : state)
        for (int id = 1; id <= kEvents; ++id) {
            vnResultChangedEvent event(id, kResultComplete, value);
            doc.ProcessEvent(event);
        }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_CompleteResultEvents)->Unit(benchmark::kMillisecond);

} // namespace
