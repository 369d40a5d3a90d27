// A large figure through the document's whole round, as a person meets it:
// the file of a staircase chain (StaircaseChainFile.h) opened, its exact
// distance results calculated to the end, a drag of the chain's last point
// (its first move, a second move and the end of the drag) with its results
// calculated again, and the figure saved. Each case runs once and reports the
// process's CPU time of each phase (the workers' included) and its resident
// memory: before the open (the program without the figure), after it, and the
// peak of the whole case.
//
// Cases: 100 items with 8 results, 1,000 items with 100 results, and 10,000
// items with 1,000 results, the largest (leave it out with
// --benchmark_filter=-/10000). Each result runs on a thread of its own: a
// cap on virtual memory (ulimit -v) below a few GB stops their start.
//
// Run under xvfb-run: the open goes through the toolkit's busy cursor.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../BenchToolkit.h"
#include "ProcessMeasures.h"
#include "StaircaseChainFile.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocIO.h"
#include "engine/graph/gobject.h"

namespace {

using process_measures::ResetPeakResidentSize;
using process_measures::StatusMegabytes;
using process_measures::WaitForResults;

double ProcessCpuSeconds()
{
    return process_measures::CpuSeconds();
}

// The chain's points in the order of the file, and its distance results.
class ChainItems : public vnItemVisitor
{
public:
    void VisitPoint(vnPoint&, const vnItemRef& self) override { points.push_back(self); }
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override
    {
        ++results;
        if (item.GetCurrentResult().kind == kResultComplete)
            ++complete;
    }
    vnItemRefList points;
    int results = 0;
    int complete = 0;
};

void BM_StaircaseChain(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const int items = static_cast<int>(state.range(0));
    const int results = static_cast<int>(state.range(1));
    const int segments = staircase::SegmentsFor(items, results);
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "corvane-chain-" + std::to_string(getpid()) + "-" + std::to_string(items);
    const std::filesystem::path file = folder / (stem + ".xml");
    const std::filesystem::path saved = folder / (stem + "-saved.xml");
    std::ofstream(file, std::ios::binary) << staircase::ChainFileText(segments, results);
    vnDoc::SetDefaultCodec(std::make_shared<vnDocIO>());

    for (auto _ : state) {
        ResetPeakResidentSize();
        const double emptyRss = StatusMegabytes("VmRSS");
        const double start = ProcessCpuSeconds();
        auto doc = std::make_unique<vnDoc>();
        if (!doc->OnOpenDocument(file.string())) {
            state.SkipWithError("the chain did not open");
            break;
        }
        WaitForResults();
        const double opened = ProcessCpuSeconds();
        const double openRss = StatusMegabytes("VmRSS");

        ChainItems chain;
        doc->VisitItems(chain, 0);
        state.counters["results"] = chain.complete;
        if (chain.points.empty()) {
            state.SkipWithError("no points");
            break;
        }
        // A drag of the last point, with its results. The first move leaves
        // the first segment's direction, which lies exactly on the boundary
        // of one of its formula's choices, so it builds every formula again.
        doc->SelectItems({chain.points.back()}, true, true);
        const double dragStart = ProcessCpuSeconds();
        {
            vnDocUndo step(doc.get(), "Drag");
            doc->DragSelection(s_point(0, 0), s_point(0.05, 0.02), s_point(0, 0), s_point(0.05, 0.02));
            step.Commit();
        }
        const double firstMoved = ProcessCpuSeconds();
        // The next move of the same gesture: the formulas the first move
        // built stand, and only their numbers follow.
        {
            vnDocUndo step(doc.get(), "Drag");
            doc->DragSelection(s_point(0.05, 0.02), s_point(0.1, 0.04), s_point(0.05, 0.02),
                               s_point(0.1, 0.04));
            step.Commit();
        }
        const double moved = ProcessCpuSeconds();
        doc->DragSelectedItems();
        const double ended = ProcessCpuSeconds();
        WaitForResults();
        const double dragged = ProcessCpuSeconds();
        state.counters["drag_move_ms"] = (firstMoved - dragStart) * 1e3;
        state.counters["drag_next_move_ms"] = (moved - firstMoved) * 1e3;
        state.counters["drag_end_ms"] = (ended - moved) * 1e3;
        ChainItems after;
        doc->VisitItems(after, 0);
        state.counters["results_after_drag"] = after.complete;

        const double saveStart = ProcessCpuSeconds();
        const bool savedOk = doc->OnSaveDocument(saved.string());
        const double savedAt = ProcessCpuSeconds();
        if (!savedOk)
            state.SkipWithError("the chain was not saved");

        doc.reset();
        state.counters["open_cpu_s"] = opened - start;
        state.counters["drag_cpu_ms"] = (dragged - dragStart) * 1e3;
        state.counters["save_cpu_ms"] = (savedAt - saveStart) * 1e3;
        state.counters["rss_empty_MB"] = emptyRss;
        state.counters["rss_open_MB"] = openRss;
        state.counters["rss_peak_MB"] = StatusMegabytes("VmHWM");
    }
    std::filesystem::remove(file);
    std::filesystem::remove(saved);
}
BENCHMARK(BM_StaircaseChain)
    ->ArgNames({"items", "results"})
    ->Args({100, 8})
    ->Args({1000, 100})
    ->Args({10000, 1000})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
