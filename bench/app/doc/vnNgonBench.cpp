// Resizing a regular polygon item between 3 and 1,000 vertices through the
// document's count setter (each resize one undo step with its nested steps;
// the document has no snapshot writer, so no snapshot is taken), and one
// vertex more or less on a 1,000-vertex polygon.

#include <benchmark/benchmark.h>

#include <memory>

#include <wx/init.h>

#include "doc/items/vnNgon.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

namespace {

bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

vnValueRef Count(int n)
{
    return vnValueRef(SymExpression(SymScalar(n)), 0);
}

// A document holding one built polygon of `sides` sides.
std::shared_ptr<vnNgon> BuildNgon(vnDoc& doc, int sides)
{
    GeometryEngine& engine = *doc.GetGeometryEngine();
    auto centre = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0))));
    auto vertex = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(5)), SymScalar(SCReal(0))));
    doc.GetItemSet()->Add(centre);
    doc.GetItemSet()->Add(vertex);
    return std::dynamic_pointer_cast<vnNgon>(doc.AddNgon(centre, vertex, Count(sides), true).lock());
}

void Resize(benchmark::State& state, int from, int to)
{
    StartToolkit();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vnDoc>();
        const auto ngon = BuildNgon(*doc, from);
        state.ResumeTiming();
        doc->SetNgonValue(ngon, Count(to), false);
        state.PauseTiming();
        if (!ngon || static_cast<int>(ngon->GetVertices().size()) != to)
            state.SkipWithError("the polygon did not take the count");
        doc.reset();
        state.ResumeTiming();
    }
}

// The same resize with the update pipeline held back: the collection's own
// work (vertex and side items, ties, renumbering, undo steps) without the
// resolve of the figure that closes the edit.
void ResizeItems(benchmark::State& state, int from, int to)
{
    StartToolkit();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vnDoc>();
        const auto ngon = BuildNgon(*doc, from);
        auto batch = std::make_unique<vnDocResolveConstraints>(doc.get());
        state.ResumeTiming();
        doc->SetNgonValue(ngon, Count(to), false);
        state.PauseTiming();
        batch.reset();
        if (!ngon || static_cast<int>(ngon->GetVertices().size()) != to)
            state.SkipWithError("the polygon did not take the count");
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_NgonItemsGrowFrom3To1000(benchmark::State& state)
{
    ResizeItems(state, 3, 1000);
}
void BM_NgonItemsShrinkFrom1000To3(benchmark::State& state)
{
    ResizeItems(state, 1000, 3);
}
void BM_NgonItemsGrowFrom999To1000(benchmark::State& state)
{
    ResizeItems(state, 999, 1000);
}
void BM_NgonItemsShrinkFrom1000To999(benchmark::State& state)
{
    ResizeItems(state, 1000, 999);
}

void BM_NgonGrowFrom3To1000(benchmark::State& state)
{
    Resize(state, 3, 1000);
}
void BM_NgonShrinkFrom1000To3(benchmark::State& state)
{
    Resize(state, 1000, 3);
}
void BM_NgonGrowFrom999To1000(benchmark::State& state)
{
    Resize(state, 999, 1000);
}
void BM_NgonShrinkFrom1000To999(benchmark::State& state)
{
    Resize(state, 1000, 999);
}

} // namespace

BENCHMARK(BM_NgonGrowFrom3To1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonShrinkFrom1000To3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonGrowFrom999To1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonShrinkFrom1000To999)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonItemsGrowFrom3To1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonItemsShrinkFrom1000To3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonItemsGrowFrom999To1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NgonItemsShrinkFrom1000To999)->Unit(benchmark::kMillisecond)->Iterations(3);
