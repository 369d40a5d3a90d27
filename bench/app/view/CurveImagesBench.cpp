// Curves and envelopes on a 1280x1024 memory bitmap: the view's passes over a
// function whose line cache holds 10,000 segments (drawn from the cache, not
// sampled again), and an envelope of three lines over 200 values, rendered
// into a new buffer and re-blitted from the kept one. Needs a display (run
// under xvfb-run); without one the cases report an error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ViewBenchSupport.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "view/images/vnEnvelopeImage.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kSegments = 10000;
constexpr int kEnvelopeSteps = 200;

// A function whose cache is filled by hand: it gives no graph, so the image
// draws the cache as it stands.
class CachedFunction : public vnCartesianFunction
{
public:
    using vnCartesianFunction::vnCartesianFunction;
    std::unique_ptr<Graph> CreateGraph() const override { return nullptr; }
};

struct CurveScene : BenchBitmapView
{
    CurveScene() : BenchBitmapView(kWidth, kHeight) { Pass(); }

    // One pass as the canvas paints it: with the canvas's envelope buffers.
    void BufferedPass()
    {
        vqDC surface(&memory);
        surface.SetEnvelopeBufferSet(canvas->GetEnvelopeBufferSet());
        vnZoom* zoom = canvas->GetZoom();
        surface.SetVisibleRect(zoom->ToPixelRect(zoom->GetRegion()));
        view->Draw(surface);
    }
};

} // namespace

static void BM_RedrawCachedFunction(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    CurveScene scene;
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    auto function = std::make_shared<CachedFunction>(engine.AddFunction(x * x, x), SCReal(0), SCReal(0));
    PointList cache;
    const s_region visible = scene.canvas->GetZoom()->GetRegion();
    const double left = visible.minX.x, width = visible.maxX.x - visible.minX.x;
    const double height = visible.maxY.x - visible.minY.x;
    const auto at = [&](int i) {
        const double u = left + width * i / kSegments;
        return s_point(SCReal(u), SCReal(0.4 * height * std::sin(u * 3)));
    };
    for (int i = 0; i < kSegments; ++i)
        cache.push_back(CurveSegment{at(i), at(i + 1), SCReal(i), SCReal(i + 1)});
    function->SetCachedSegments(cache);
    scene.doc->GetItemSet()->Add(function);
    for (auto _ : state)
        scene.Pass();
    state.counters["segments"] = static_cast<double>(function->CachedSegments().size());
}
BENCHMARK(BM_RedrawCachedFunction)->Unit(benchmark::kMillisecond);

static void BM_Envelope(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    CurveScene scene;
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    SymScalar a(std::wstring(L"a"), SCReal(1));
    engine.GetVariableEngine().Consolidate(a);
    gobject_ptr node;
    engine.GetVariableEngine().MakeValueNode(a, node);
    const SymScalar zero(SCReal(0)), one(SCReal(1)), four(SCReal(4));
    vnItemRefList lines;
    for (const auto& [p, q, r] : {std::make_tuple(a, zero - one, zero - a * a / four),
                                  std::make_tuple(one, a, zero - one - a), std::make_tuple(a, one, a * a)}) {
        auto line = std::make_shared<vnLineInfinite>(engine.AddLine(p, q, r, false));
        scene.doc->GetItemSet()->Add(line);
        lines.push_back(line);
    }
    scene.doc->GetVariableContainer()->UpdateFromEngine();
    if (scene.doc->AddTrace(a, SCReal(-3), SCReal(3), SCReal(kEnvelopeSteps), lines, false).expired()) {
        state.SkipWithError("no trace");
        return;
    }
    vnEnvelopeBufferSet& buffers = *scene.canvas->GetEnvelopeBufferSet();
    const bool render = state.range(0) == 1;
    scene.BufferedPass();
    for (auto _ : state) {
        if (render)
            buffers.Clear();
        scene.BufferedPass();
    }
    state.counters["renders"] = buffers.GetRenderCount();
}
BENCHMARK(BM_Envelope)->ArgName("render")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
