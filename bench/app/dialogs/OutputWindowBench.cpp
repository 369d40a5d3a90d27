// The output window's costs on the drawing pass: offering a result that
// already has its page (100 pages open), and drawing a value's formula from
// its cached buffer. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../view/ViewBenchSupport.h"
#include "dialogs/vnOutputWindow.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "draw/vnImageBuffer.h"
#include "draw/vnValueBufferSet.h"
#include "draw/vnValueRef.h"
#include "draw/vqMath2DStyle.h"
#include "engine/GeometryEngine.h"

static void BM_AddMeasurementOver100Pages(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchView scene(400, 300);
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    vnDoc::ItemSet& items = *scene.doc->GetItemSet();
    std::vector<vnItemPtr> kept;
    const auto point = [&](double x, double y) {
        auto p = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        items.Add(p);
        kept.push_back(p);
        return p;
    };
    vnOutputWindow window(scene.doc->CreateItemLookup(), scene.frame, wxID_ANY);
    std::vector<vnItemRef> measures;
    for (int i = 0; i < 100; ++i) {
        const vnItemRef measure = scene.doc->AddDistanceMeasure(point(i, 0), point(i, 1));
        const vnItemPtr locked = measure.lock();
        vnResultSettings settings;
        locked->GetResultSettings(settings);
        settings.output = true;
        settings.tooBig = false;
        locked->SetResultSettings(settings);
        window.AddMeasurement(measure, 0);
        measures.push_back(measure);
    }
    if (window.GetNotebook()->GetPageCount() != 100) {
        state.SkipWithError("pages missing");
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.AddMeasurement(measures[i], 0));
        i = (i + 1) % measures.size();
    }
}
BENCHMARK(BM_AddMeasurementOver100Pages)->Unit(benchmark::kMicrosecond);

static void BM_DrawCachedFormulaBuffer(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    wxBitmap bitmap(300, 200, 24);
    wxMemoryDC memory(bitmap);
    vqDC dc(&memory);
    dc.SetValueBufferSet(std::make_shared<vnValueBufferSet>(nullptr));
    const vnValueRef value(L"sqrt(x^2+y^2)/(1+t)", 0);
    vqMath2DStyle style;
    style.font = wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS));
    dc.DrawFormula(value, wxPoint(150, 100), style);
    const auto buffer = std::dynamic_pointer_cast<vnMath2DImageBuffer>(dc.GetFormulaBuffer(value, style));
    if (!buffer || buffer->GetRenderCount() != 1) {
        state.SkipWithError("no cached buffer");
        return;
    }
    for (auto _ : state)
        dc.DrawFormula(value, wxPoint(150, 100), style);
    if (buffer->GetRenderCount() != 1)
        state.SkipWithError("the buffer was rendered again");
}
BENCHMARK(BM_DrawCachedFormulaBuffer)->Unit(benchmark::kMicrosecond);
