// The grid's page breaking for printing a 1,000 x 30 grid on an A4-sized page
// at the screen's scale, and the HTML copy of a selection of 10,000 cells.
// Needs a display (run under xvfb-run); without one the cases report an error.
#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "../../BenchToolkit.h"
#include "wxext/wxGridEx.h"

namespace {

// A grid of the given size in a frame, every cell holding a short number.
struct BenchGrid
{
    BenchGrid(int rows, int cols)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        grid = new wxGridEx(frame, wxID_ANY);
        grid->CreateGrid(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid->SetCellValue(r, c, wxString::Format("%d.%d", r, c));
    }
    ~BenchGrid() { frame->Destroy(); }
    BenchGrid(const BenchGrid&) = delete;
    BenchGrid& operator=(const BenchGrid&) = delete;

    wxFrame* frame = nullptr;
    wxGridEx* grid = nullptr;
};

void BM_GridPrintoutPreparation(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchGrid scene(1000, 30);
    // A4 at 96 pixels per inch.
    const wxSize page(794, 1123);
    wxBitmap bitmap(page.x, page.y, 24);
    wxMemoryDC dc(bitmap);
    int pages = 0;
    for (auto _ : state) {
        wxGridPrintout printout(scene.grid, "wxGridPrintout", wxGridPrintout::kAllLabels);
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        printout.SetPageSizePixels(page.x, page.y);
        printout.OnPreparePrinting();
        pages = printout.GetPageCount();
        printout.SetDC(nullptr);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GridPrintoutPreparation)->Unit(benchmark::kMillisecond);

void BM_GridSelectionAsHtml(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchGrid scene(1000, 30);
    scene.grid->SelectBlock(0, 0, 999, 9);
    size_t length = 0;
    for (auto _ : state) {
        const wxString html = scene.grid->GetSelectionAsHtml();
        length = html.length();
        benchmark::DoNotOptimize(length);
    }
    state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_GridSelectionAsHtml)->Unit(benchmark::kMillisecond);

} // namespace
