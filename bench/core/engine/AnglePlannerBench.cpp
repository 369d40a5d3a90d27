#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graph/SymbolicEdgeReplacer.h"
#include "engine/graph/angle_constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"

namespace {

// A graph whose counters stand as at the start of a planning run.
class open_graph : public constraint_engine
{
public:
    void reset() { reset_graph(false); }
};

// n lines in a fan, each turned from the one before by a stated angle and
// meeting it at a point incident to both.
struct line_chain
{
    explicit line_chain(int n)
    {
        for (int i = 0; i < n; ++i) {
            const double a = 0.3 * i;
            lines.push_back(new gline(s_line(s_vector(std::cos(a), std::sin(a)), SCReal(-i))));
            graph.add_gobject(lines.back());
        }
        for (int i = 1; i < n; ++i) {
            const SymScalar step(SCName(L"a", std::to_wstring(i)), SCReal(0.3));
            graph.add_gobject(new SymAngle(lines[i - 1], lines[i], SymAngleValue(step, false, false)));
            gobject* p = new gpoint(s_point(i, i));
            graph.add_gobject(p);
            graph.add_gobject(new gincidence(p, lines[i - 1]));
            graph.add_gobject(new gincidence(p, lines[i]));
        }
    }

    open_graph graph;
    std::vector<gobject*> lines;
};

} // namespace

// One measurement as the facade makes it: build the angle graph of the
// figure, plan and run it, and simplify the difference.
static void BM_MeasureAngleOverLineChain(benchmark::State& state)
{
    line_chain chain(static_cast<int>(state.range(0)));
    bool known = true;
    for (auto _ : state) {
        angle_constraint_engine angles(nullptr);
        angles.build_from_incidences(chain.graph);
        SymScalar value;
        known = angles.measure_angle(chain.lines.front(), chain.lines.back(), value) && known;
        benchmark::DoNotOptimize(value);
    }
    if (!known)
        state.SkipWithError("the angle was not determined");
}
BENCHMARK(BM_MeasureAngleOverLineChain)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A stuck pass of the edge replacer over 100 constraints where no rule
// fires: 40 points, the 39 lines joining neighbours (78 incidences) and 22
// distances between neighbours.
static void BM_ReplaceWithoutRewrite(benchmark::State& state)
{
    open_graph graph;
    std::vector<gobject*> points;
    for (int i = 0; i < 40; ++i) {
        points.push_back(new gpoint(s_point(i, (i % 3) * 1.5)));
        graph.add_gobject(points.back());
    }
    int constraints = 0;
    for (int i = 1; i < 40; ++i) {
        gobject* l = new gline(s_line(points[i - 1]->as_point(), points[i]->as_point()));
        graph.add_gobject(l);
        graph.add_gobject(new gincidence(points[i - 1], l));
        graph.add_gobject(new gincidence(points[i], l));
        constraints += 2;
    }
    for (int i = 1; constraints < 100; i += 1, ++constraints)
        graph.add_gobject(new SymDistance(points[i - 1], points[i], SymScalar(SCReal(1)), true));
    graph.reset();
    SymbolicEdgeReplacer replacer;
    bool fired = false;
    for (auto _ : state)
        fired = replacer.Replace(graph) || fired;
    if (fired)
        state.SkipWithError("a rule fired");
}
BENCHMARK(BM_ReplaceWithoutRewrite)->Unit(benchmark::kMicrosecond);
