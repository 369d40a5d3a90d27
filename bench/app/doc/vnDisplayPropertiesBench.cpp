// Pens and brushes of item records resolved against the per-kind defaults.

#include <benchmark/benchmark.h>

#include <vector>

#include "doc/items/vnDisplayProperties.h"

namespace {

constexpr int kRecordCount = 1000;

void BM_DisplayPropertiesPenAndBrush(benchmark::State& state)
{
    SetScreenDepthProbe([] { return 24; });
    vnDisplayProperties::InitDefaults();
    // Mostly empty records, as most items are, some with an own colour or width.
    std::vector<vnDisplayProperties> records(kRecordCount);
    for (int i = 0; i < kRecordCount; i += 3)
        records[static_cast<size_t>(i)].SetLineColour(wxColour(static_cast<unsigned char>(i), 0, 0));
    for (int i = 0; i < kRecordCount; i += 5)
        records[static_cast<size_t>(i)].SetLineWidth(3);
    const int kinds[] = {0, 1, 2, 3, 4, 25, 29};
    for (auto _ : state) {
        for (int i = 0; i < kRecordCount; ++i) {
            const vnDisplayProperties& record = records[static_cast<size_t>(i)];
            const int kind = kinds[i % 7];
            const wxPen pen = record.GetPen(kind);
            const wxBrush brush = record.GetBrush(kind);
            benchmark::DoNotOptimize(pen);
            benchmark::DoNotOptimize(brush);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecordCount);
    DestroyDefaultDisplayProperties();
    SetScreenDepthProbe(nullptr);
}
BENCHMARK(BM_DisplayPropertiesPenAndBrush);

} // namespace
