#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"

namespace {

// A free point and a free base line, then n lines, each at its current angle
// to the line before it and its current distance from the point, so the
// figure plans into a chain of construct_l_a_d.
struct line_figure
{
    explicit line_figure(int n)
    {
        centre = new gpoint(s_point(0, 0));
        engine.add_gobject(centre);
        auto* base = new gline(s_line(0, 1, -1));
        engine.add_gobject(base);
        lines.push_back(base);
        for (int i = 1; i <= n; ++i) {
            const double theta = 0.05 * i;
            const double d = 1 + i % 3;
            auto* l = new gline(s_line(std::sin(theta), std::cos(theta), -d));
            l->set_placement(gobject::kHeld | gobject::kMayHold, false);
            engine.add_gobject(l);
            engine.add_gobject(new gangle(lines.back(), l, SCReal(0.05)));
            engine.add_gobject(new gdistance(centre, l, SCReal(d)));
            lines.push_back(l);
        }
    }

    constraint_engine engine;
    gpoint* centre = nullptr;
    std::vector<gline*> lines;
};

} // namespace

// Planning the figure, as after an edit of the graph.
static void BM_LineFigurePlan(benchmark::State& state)
{
    line_figure figure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        figure.engine.set_changed();
        benchmark::DoNotOptimize(figure.engine.update());
    }
    if (!figure.lines.back()->is_valid())
        state.SkipWithError("the figure did not resolve");
}
BENCHMARK(BM_LineFigurePlan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Re-resolving after a drag: the point moves, the plan stays.
static void BM_LineFigureDrag(benchmark::State& state)
{
    line_figure figure(static_cast<int>(state.range(0)));
    if (figure.engine.update() != 0)
        state.SkipWithError("the figure did not plan");
    const s_point home = figure.centre->as_point();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        figure.centre->set_point(away ? s_point(home + s_vector(0.01, -0.02)) : home);
        benchmark::DoNotOptimize(figure.engine.update());
    }
    if (!figure.lines.back()->is_valid())
        state.SkipWithError("the figure did not resolve after the drag");
}
BENCHMARK(BM_LineFigureDrag)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
