// The view's clipboard and printing commands: Copy and Paste of 1,000 items
// (targets 100 ms and 300 ms), and an A4 page with semi-transparent items
// printed through bitmaps at 600 dpi (target 3 s, and at most 100 MB for the
// printout's own bitmaps; the page device itself is the printer's). Run the
// printout case alone to read its memory counter: it is the growth of the
// process's peak resident size.

#include <sys/resource.h>

#include <memory>

#include <benchmark/benchmark.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include "ViewBenchSupport.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"
#include "view/vnDrawViewPrintout.h"

namespace {

// 500 points on a grid and 500 segments between neighbours; with
// transparency, every tenth segment's neighbour gets a filled circle at
// transparency 50.
void AddThousandItems(vnDoc& doc, bool transparency = false)
{
    GeometryEngine& engine = *doc.GetGeometryEngine();
    std::vector<std::shared_ptr<vnPoint>> points;
    for (int i = 0; i < 500; ++i) {
        points.push_back(std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal((i % 25) * 0.6 - 7.5)), SymScalar(SCReal((i / 25) * 0.5 - 5)))));
        doc.GetItemSet()->Add(points.back());
    }
    for (int i = 0; i < 500; ++i) {
        const auto& a = points[static_cast<size_t>(i)];
        const auto& b = points[static_cast<size_t>((i + 1) % 500)];
        if (transparency && i % 10 == 0) {
            auto circle =
                std::make_shared<vnCircle>(engine.AddCircle(a->GetSCGObject(), b->GetSCGObject(), false));
            vnDisplayProperties properties = *circle->GetDisplayProperties();
            properties.SetTransparency(50);
            circle->SetDisplayProperties(properties);
            doc.GetItemSet()->AddWithParents(circle, {a, b});
            continue;
        }
        doc.GetItemSet()->AddWithParents(
            std::make_shared<vnLineSegment>(engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false)),
            {a, b});
    }
}

bool Start()
{
    if (!StartBenchToolkit())
        return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return true;
}

void BM_CopyThousandItems(benchmark::State& state)
{
    if (!Start()) {
        state.SkipWithError("no display");
        return;
    }
    BenchBitmapView scene(1280, 1024);
    AddThousandItems(*scene.doc);
    scene.Pass();
    scene.doc->SelectAll();
    for (auto _ : state) {
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        scene.view->OnEditCopy(copy);
    }
}
BENCHMARK(BM_CopyThousandItems)->Unit(benchmark::kMillisecond);

void BM_PasteThousandItems(benchmark::State& state)
{
    if (!Start()) {
        state.SkipWithError("no display");
        return;
    }
    {
        BenchBitmapView source(1280, 1024);
        AddThousandItems(*source.doc);
        source.Pass();
        source.doc->SelectAll();
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        source.view->OnEditCopy(copy);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BenchBitmapView>(1280, 1024);
        scene->Pass();
        state.ResumeTiming();
        wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
        scene->view->OnEditPaste(paste);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteThousandItems)->Unit(benchmark::kMillisecond);

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_BandedA4PrintoutAt600Dpi(benchmark::State& state)
{
    if (!Start()) {
        state.SkipWithError("no display");
        return;
    }
    BenchBitmapView scene(1280, 1024);
    AddThousandItems(*scene.doc, true);
    scene.doc->GetPageSetupData().SetPaperSize(wxSize(210, 297));
    scene.Pass();
    // The printable area of A4 less 5 mm margins at 600 dpi.
    constexpr int kDpi = 600;
    const wxSize page(200 * kDpi * 10 / 254, 287 * kDpi * 10 / 254);
    wxBitmap device(page.x, page.y, 24);
    wxMemoryDC memory(device);
    // The device's own pixels exist before the printout starts.
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    memory.DrawBitmap(wxBitmap(8, 8), 0, 0, false);
    const std::unique_ptr<vnDrawView::Printout> printout(
        scene.view->CreatePrintout(scene.view->GetOutputMode()));
    printout->SetDC(&memory);
    printout->SetPPIScreen(96, 96);
    printout->SetPPIPrinter(kDpi, kDpi);
    printout->SetPageSizePixels(page.x, page.y);
    printout->SetPageSizeMM(200, 287);
    const long before = PeakResidentKilobytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(printout->OnPrintPage(1));
    printout->SetDC(nullptr);
    state.counters["mode"] = printout->GetMode();
    state.counters["bands"] = printout->GetBandCount() / static_cast<double>(state.iterations());
    state.counters["peak_growth_MB"] = (PeakResidentKilobytes() - before) / 1024.0;
}
BENCHMARK(BM_BandedA4PrintoutAt600Dpi)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
