#include "geom/s_ellipse.h"
#include "geom/s_region.h"
#include "geom/s_segment.h"

#include <benchmark/benchmark.h>

// Clipping runs for every line and segment the drawing surface draws.
static void BM_ClipSegmentToRegion(benchmark::State& state)
{
    const s_region box(0, 0, 1, 1);
    const s_segment segments[] = {
        s_segment(-1, 0.5, 2, 0.5), s_segment(-1, -1, 2, 2),    s_segment(0.2, 0.3, 0.4, 0.5),
        s_segment(-1, 2, 2, 2),     s_segment(-1, 0.5, 0.5, 3),
    };
    for (auto _ : state) {
        for (const s_segment& s : segments) {
            bool accepted = false;
            benchmark::DoNotOptimize(s.ClipToRegion(box, accepted));
            benchmark::DoNotOptimize(accepted);
        }
    }
}
BENCHMARK(BM_ClipSegmentToRegion);

// Classification runs whenever a conic given by its equation is rebuilt,
// e.g. at every drag step of a conic construction.
static void BM_ClassifyConic(benchmark::State& state)
{
    const double coefficients[][6] = {
        {1, 1, 0, 0, 0, -1},   {0.25, 1, 0.3, -1, 2, -3}, {1, -1, 0, 0, 0, -1},
        {1, 0, 0, 0, -0.5, 0}, {1, 1, -1, -2, -2, 0},     {1, -1, 0, 0, 0, 0},
    };
    for (auto _ : state) {
        for (const auto& k : coefficients)
            benchmark::DoNotOptimize(s_ellipse(k[0], k[1], k[2], k[3], k[4], k[5]));
    }
}
BENCHMARK(BM_ClassifyConic);
