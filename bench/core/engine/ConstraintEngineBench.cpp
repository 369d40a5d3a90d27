#include <benchmark/benchmark.h>

#include "../../../tests/core/engine/graph/GraphTestKinds.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"

namespace {

// A chain of n points: two free ones, then each built from the two before it.
void build_chain(constraint_engine& engine, int n)
{
    std::vector<graph_test::test_point*> points;
    for (int i = 0; i < n; ++i) {
        auto* p = new graph_test::test_point(s_point(i, i % 3));
        p->derived = i >= 2;
        p->set_placement(gobject::kMayHold, i < 2);
        engine.add_gobject(p);
        if (i >= 2) {
            engine.add_gobject(new gincidence(points[i - 1], p));
            engine.add_gobject(new gincidence(points[i - 2], p));
        }
        points.push_back(p);
    }
}

} // namespace

// Planning the whole figure, as after every edit of the graph.
static void BM_Replan(benchmark::State& state)
{
    constraint_engine engine;
    build_chain(engine, static_cast<int>(state.range(0)));
    engine.hold_free_points_now(true);
    if (engine.replan(false) != 0)
        state.SkipWithError("the chain did not plan");
    for (auto _ : state) {
        engine.hold_free_points_now(true);
        benchmark::DoNotOptimize(engine.replan(false));
    }
}
BENCHMARK(BM_Replan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Running the existing plan, as at every drag step.
static void BM_UpdateWithoutReplan(benchmark::State& state)
{
    constraint_engine engine;
    build_chain(engine, static_cast<int>(state.range(0)));
    if (engine.update() != 0)
        state.SkipWithError("the chain did not plan");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.update());
}
BENCHMARK(BM_UpdateWithoutReplan)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
