// A plot of ten trigonometric results: painting it at 800 x 600 (what the
// window does on every repaint and drag step of a mode) and rebuilding its
// layers (what a removed result or new plot data costs).

#include <memory>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "../../BenchToolkit.h"
#include "plots/vnPlot.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCurves = 10;

struct PlotScene
{
    PlotScene()
    {
        const SymScalar x(L"x", SCReal(0));
        data = std::make_shared<vnPlotData>();
        data->SetVariable(vnVariable(SCName(L"x"), x, false));
        data->start = -10;
        data->end = 10;
        for (int k = 1; k <= kCurves; ++k) {
            const SymScalar angle = x * SymScalar(k) / SymScalar(3);
            vnResult result(k % 2 ? Sin(angle) * SymScalar(k) : Cos(angle) + Tan(x / SymScalar(7)), 3);
            result.name = SCName(L"f" + std::to_wstring(k));
            data->AddResult(result);
        }
        data->SetViewRect(-10, -12, 20, 24, kWidth, kHeight);
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        frame->SetClientSize(kWidth, kHeight);
        plot = new vnPlot(frame, data, wxDefaultPosition, wxSize(kWidth, kHeight));
    }
    ~PlotScene() { frame->Destroy(); }

    std::shared_ptr<vnPlotData> data;
    wxFrame* frame = nullptr;
    vnPlot* plot = nullptr;
};

void BM_PlotPaintTenCurves(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    PlotScene scene;
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC memory(bitmap);
    for (auto _ : state)
        scene.plot->Render(memory);
}
BENCHMARK(BM_PlotPaintTenCurves)->Unit(benchmark::kMillisecond);

void BM_PlotRebuildTenCurves(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    PlotScene scene;
    for (auto _ : state)
        scene.plot->Rebuild();
}
BENCHMARK(BM_PlotRebuildTenCurves)->Unit(benchmark::kMillisecond);

} // namespace
