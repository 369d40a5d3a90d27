// A table of 5,000 rows and ten results: rebuilding every cell (what a
// changed variable, a new definition or new properties cost the grid).

#include <memory>

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include "../../BenchToolkit.h"
#include "plots/vnTable.h"

namespace {

constexpr int kRows = 5000;
constexpr int kResults = 10;

void BM_TableRebuild5000RowsTenResults(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const SymScalar x(L"x", SCReal(0));
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(vnVariable(SCName(L"x"), x, false));
    data->rowCount = kRows;
    data->start = -10;
    data->end = 10;
    for (int k = 1; k <= kResults; ++k) {
        const SymScalar angle = x * SymScalar(k) / SymScalar(3);
        vnResult result(k % 2 ? Sin(angle) * SymScalar(k) : Cos(angle) + x * x, 3);
        result.name = SCName(L"f" + std::to_wstring(k));
        data->AddResult(result);
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* table = new vnTable(data, frame, true, false);
    for (auto _ : state)
        table->Rebuild();
    state.counters["cells"] = static_cast<double>(kRows) * (kResults + 1);
    frame->Destroy();
}
BENCHMARK(BM_TableRebuild5000RowsTenResults)->Unit(benchmark::kMillisecond);

} // namespace
