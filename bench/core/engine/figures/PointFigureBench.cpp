#include <benchmark/benchmark.h>

#include "engine/construct/construction_list.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gpoint.h"

#include <vector>

namespace {

// A zigzag of n points: two free ones, then each at its current distances
// from the two before it, so the figure plans into a chain of
// construct_c_d_d.
struct point_figure
{
    explicit point_figure(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* p = new gpoint(s_point(i, (i % 2) * 1.5));
            if (i >= 2)
                p->set_placement(gobject::kHeld | gobject::kMayHold, false);
            engine.add_gobject(p);
            if (i >= 2) {
                for (gpoint* q : {points[i - 1], points[i - 2]})
                    engine.add_gobject(new gdistance(q, p, s_vector::Distance(q->as_point(), p->as_point())));
            }
            points.push_back(p);
        }
    }

    constraint_engine engine;
    std::vector<gpoint*> points;
};

} // namespace

// Planning the figure, as after an edit of the graph.
static void BM_PointFigurePlan(benchmark::State& state)
{
    point_figure figure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        figure.engine.set_changed();
        benchmark::DoNotOptimize(figure.engine.update());
    }
    if (!figure.points.back()->is_valid())
        state.SkipWithError("the figure did not resolve");
}
BENCHMARK(BM_PointFigurePlan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Re-resolving after a drag: the first free point moves, the plan stays.
static void BM_PointFigureDrag(benchmark::State& state)
{
    point_figure figure(static_cast<int>(state.range(0)));
    if (figure.engine.update() != 0)
        state.SkipWithError("the figure did not plan");
    gpoint* dragged = figure.points.front();
    const s_point home = dragged->as_point();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        dragged->set_point(away ? s_point(home + s_vector(0.01, -0.02)) : home);
        benchmark::DoNotOptimize(figure.engine.update());
    }
    if (!figure.points.back()->is_valid())
        state.SkipWithError("the figure did not resolve after the drag");
}
BENCHMARK(BM_PointFigureDrag)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
