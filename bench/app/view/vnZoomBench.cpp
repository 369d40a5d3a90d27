#include <benchmark/benchmark.h>

#include "draw/vnZoom.h"

// One million model points converted to pixels through a zoomed, panned view
// with a moved and scaled geometry.
static void BM_vnZoomToPixel(benchmark::State& state)
{
    vnZoom zoom(nullptr);
    zoom.SetResolution(96, 96);
    zoom.ZoomBy(1.7);
    zoom.SetPan(s_vector(SCReal(12), SCReal(-5)));
    zoom.MoveGeometry(s_vector(SCReal(30), SCReal(40)));
    zoom.SetGeometryScale(9.5);
    constexpr int kPoints = 1000000;
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kPoints; ++i) {
            const wxPoint p = zoom.ToPixel(s_point(SCReal(i * 1e-3), SCReal(-i * 2e-3)));
            sum += p.x + p.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_vnZoomToPixel)->Unit(benchmark::kMillisecond);
