// Painting formulas of values onto an anti-aliasing canvas-sized surface.
// Needs a display: run under xvfb-run.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "../../BenchToolkit.h"
#include "draw/vnValueBufferSet.h"
#include "draw/vnValueRef.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "wxext/wxGCDCEx.h"

namespace {

// A 1000 x 800 canvas with a graphics context over it and 100 distinct values.
struct FormulaPaint
{
    FormulaPaint() : bitmap(1000, 800), memory(bitmap), gc(memory), dc(&gc)
    {
        gc.GetImplEx(&memory);
        for (int i = 0; i < 100; ++i)
            values.emplace_back(L"(a+" + std::to_wstring(i + 1) + L")/(b^2+" + std::to_wstring(i) + L")", 0);
    }

    void Paint()
    {
        for (int i = 0; i < 100; ++i)
            dc.DrawFormula(values[i], wxPoint(50 + 100 * (i % 10), 40 + 80 * (i / 10)), style);
    }

    wxBitmap bitmap;
    wxMemoryDC memory;
    wxGCDCEx gc;
    vqDC dc;
    vqMath2DStyle style;
    std::vector<vnValueRef> values;
};

void BM_FormulaPaintUncached(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    FormulaPaint paint;
    for (auto _ : state) {
        paint.dc.SetValueBufferSet(std::make_shared<vnValueBufferSet>(nullptr));
        paint.Paint();
    }
}

void BM_FormulaPaintCached(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    FormulaPaint paint;
    paint.dc.SetValueBufferSet(std::make_shared<vnValueBufferSet>(nullptr));
    paint.Paint();
    for (auto _ : state)
        paint.Paint();
}

// Export and printing: no buffer set, every formula laid out and drawn.
void BM_FormulaPaintDirect(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    FormulaPaint paint;
    for (auto _ : state)
        paint.Paint();
}

} // namespace

BENCHMARK(BM_FormulaPaintUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaPaintCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaPaintDirect)->Unit(benchmark::kMillisecond);
