// The grid behind a full-HD view: a repaint that copies the kept cell across
// the window, and one whose changed pen makes the cell be drawn again first.

#include <memory>

#include <benchmark/benchmark.h>

#include "ViewBenchSupport.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A full-HD view with the grid on, drawn once; none without a display.
std::unique_ptr<BenchBitmapView> GridScene(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return nullptr;
    }
    auto scene = std::make_unique<BenchBitmapView>(kWidth, kHeight);
    scene->view->GetGridProperties().SetVisible(true);
    scene->Pass();
    return scene;
}

void BM_GridRepaintFromKeptCell(benchmark::State& state)
{
    const std::unique_ptr<BenchBitmapView> scene = GridScene(state);
    if (!scene)
        return;
    const vnDisplayProperties record;
    for (auto _ : state)
        scene->view->DrawGrid(&scene->memory, record, false);
}
BENCHMARK(BM_GridRepaintFromKeptCell)->Unit(benchmark::kMicrosecond);

void BM_GridRepaintWithCellRebuilt(benchmark::State& state)
{
    const std::unique_ptr<BenchBitmapView> scene = GridScene(state);
    if (!scene)
        return;
    const vnDisplayProperties record;
    bool grey = false;
    for (auto _ : state) {
        grey = !grey;
        scene->view->GetGridProperties().SetLineColour(grey ? wxColour(128, 128, 128) : wxColour(0, 0, 0));
        scene->view->DrawGrid(&scene->memory, record, false);
    }
}
BENCHMARK(BM_GridRepaintWithCellRebuilt)->Unit(benchmark::kMicrosecond);

} // namespace
