// The grid behind a full-HD view: a repaint that copies the kept cell across
// the window, and one whose changed pen makes the cell be drawn again first.
// The scroll bars of a view of 1,000 items, set after a zoom.

#include <memory>

#include <benchmark/benchmark.h>

#include "ViewBenchSupport.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"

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

void BM_UpdateScrollbarsThousandItems(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchBitmapView scene(1280, 1024);
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    for (int i = 0; i < 1000; ++i)
        scene.doc->GetItemSet()->Add(std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal((i % 40) * 0.5 - 10)), SymScalar(SCReal((i / 40) * 0.4 - 5)))));
    scene.Pass();
    for (auto _ : state)
        scene.view->UpdateScrollbars();
}
BENCHMARK(BM_UpdateScrollbarsThousandItems)->Unit(benchmark::kMillisecond);

} // namespace
