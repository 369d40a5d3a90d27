// Large figures of several shapes through the document's whole round, as a
// person meets them: built by tests/support's generators (FigureLattices.h)
// and saved, then opened from the file with every exact result calculated,
// a new value of the variable a with its results, a drag of the figure's
// first point (a first move, a second move and the end of the drag) with
// its results, and a save. Each case runs once and reports each phase's
// process CPU time (the workers' included) and its peak resident memory,
// and how many constraints the drag left unmet (0 when the drag keeps them).
//
// Shapes: the rhombus tessellation by translations at about 500 and 2,000
// items, a rosette by rotations and dilations and a grid of intersections.
// Run under xvfb-run: the open goes through the toolkit's busy cursor.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../BenchToolkit.h"
#include "ProcessMeasures.h"
#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocIO.h"
#include "support/FigureLattices.h"

namespace {

enum Shape {
    kTessellation = 0,
    kRosette = 1,
    kGrid = 2,
};

lattice::Figure BuildShape(vnDoc& doc, int shape, int size, int results)
{
    switch (shape) {
    case kRosette:
        return lattice::BuildRosette(doc, size, size / 2, results);
    case kGrid:
        return lattice::BuildIntersectionGrid(doc, size, size, results);
    default:
        return lattice::BuildRhombusTessellationOfSize(doc, size, results);
    }
}

int CompleteResults(vnDoc& doc)
{
    int complete = 0;
    for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder())
        if (const auto* result = dynamic_cast<const vnItemSymbolicResult*>(item.get()))
            complete += result->GetCurrentResult().kind == kResultComplete;
    return complete;
}

void BM_FigureRound(benchmark::State& state)
{
    namespace pm = process_measures;
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const int shape = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const int results = static_cast<int>(state.range(2));
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string stem = "corvane-figure-" + std::to_string(getpid()) + "-" + std::to_string(shape) +
                             "-" + std::to_string(size);
    const std::filesystem::path file = folder / (stem + ".xml");
    const std::filesystem::path saved = folder / (stem + "-saved.xml");
    vnDoc::SetDefaultCodec(std::make_shared<vnDocIO>());

    // The figure as built, and its file.
    auto built = std::make_unique<vnDoc>();
    const lattice::Figure figure = BuildShape(*built, shape, size, results);
    if (!figure.complete || !built->OnSaveDocument(file.string())) {
        state.SkipWithError("the figure was not built");
        return;
    }
    pm::WaitForResults();
    const std::vector<lattice::Place> places = lattice::PlacesOf(*built, figure);
    built.reset();

    for (auto _ : state) {
        pm::ResetPeakResidentSize();
        const double emptyRss = pm::StatusMegabytes("VmRSS");
        const double start = pm::CpuSeconds();
        auto doc = std::make_unique<vnDoc>();
        if (!doc->OnOpenDocument(file.string())) {
            state.SkipWithError("the figure did not open");
            break;
        }
        pm::WaitForResults();
        const double opened = pm::CpuSeconds();
        state.counters["open_cpu_s"] = opened - start;
        state.counters["open_peak_MB"] = pm::StatusMegabytes("VmHWM");
        state.counters["rss_open_MB"] = pm::StatusMegabytes("VmRSS");
        state.counters["rss_empty_MB"] = emptyRss;
        state.counters["items"] = static_cast<double>(doc->GetItemSet()->Size());
        state.counters["results"] = CompleteResults(*doc);
        const lattice::Figure reopened = lattice::PlacedIn(*doc, figure, places);

        // A new value of a, with its results.
        pm::ResetPeakResidentSize();
        const double valueStart = pm::CpuSeconds();
        const double a = figure.variables.at(L"a");
        doc->SetVariableValue(L"a", a * 1.05, "Set Variable Value");
        pm::WaitForResults();
        state.counters["value_cpu_ms"] = (pm::CpuSeconds() - valueStart) * 1e3;
        state.counters["value_peak_MB"] = pm::StatusMegabytes("VmHWM");

        // A drag of the first point: two moves of about 8 px and the end.
        pm::ResetPeakResidentSize();
        doc->SelectItems({reopened.dragged}, true, true);
        const double dragStart = pm::CpuSeconds();
        {
            vnDocUndo step(doc.get(), "Drag");
            doc->DragSelection(s_point(0, 0), s_point(0.2, 0.1), s_point(0, 0), s_point(0.2, 0.1));
            step.Commit();
        }
        const double firstMoved = pm::CpuSeconds();
        {
            vnDocUndo step(doc.get(), "Drag");
            doc->DragSelection(s_point(0.2, 0.1), s_point(0.4, 0.2), s_point(0.2, 0.1), s_point(0.4, 0.2));
            step.Commit();
        }
        const double moved = pm::CpuSeconds();
        doc->DragSelectedItems();
        const double ended = pm::CpuSeconds();
        pm::WaitForResults();
        const double dragged = pm::CpuSeconds();
        state.counters["drag_move_ms"] = (firstMoved - dragStart) * 1e3;
        state.counters["drag_next_move_ms"] = (moved - firstMoved) * 1e3;
        state.counters["drag_end_ms"] = (ended - moved) * 1e3;
        state.counters["drag_cpu_ms"] = (dragged - dragStart) * 1e3;
        state.counters["drag_peak_MB"] = pm::StatusMegabytes("VmHWM");
        state.counters["unmet_after_drag"] = lattice::CountMisses(reopened, doc->GetVariableValueMap(), 1e-7);
        state.counters["results_after_drag"] = CompleteResults(*doc);

        pm::ResetPeakResidentSize();
        const double saveStart = pm::CpuSeconds();
        const bool savedOk = doc->OnSaveDocument(saved.string());
        state.counters["save_cpu_ms"] = (pm::CpuSeconds() - saveStart) * 1e3;
        state.counters["save_peak_MB"] = pm::StatusMegabytes("VmHWM");
        if (!savedOk)
            state.SkipWithError("the figure was not saved");
        doc.reset();
    }
    std::filesystem::remove(file);
    std::filesystem::remove(saved);
}
// Arguments: shape, size (items for the tessellation; petals, with half as
// many rings, for the rosette; segments each way for the grid), results.
// Each shape runs at two sizes, so that its growth with the figure shows.
// The grid of intersections runs twice: 10 x 10 segments without results,
// and 2 x 2 with the one distance between crossings, whose exact result
// alone takes seconds to simplify (a distance between two crossings of four
// segments with free ends).
BENCHMARK(BM_FigureRound)
    ->ArgNames({"shape", "size", "results"})
    ->Args({kTessellation, 469, 50})
    ->Args({kTessellation, 1981, 183})
    ->Args({kRosette, 16, 60})
    ->Args({kRosette, 32, 60})
    ->Args({kGrid, 10, 0})
    ->Args({kGrid, 20, 0})
    ->Args({kGrid, 2, 1})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
