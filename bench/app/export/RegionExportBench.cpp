// Rendering and exporting an 800 by 600 canvas region at 300 dots per inch
// (about 9,400 by 7,100 pixels) with a figure of 200 segments. Needs a
// display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "../view/ViewBenchSupport.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"

namespace {

// The figure: 200 segments spread over an 800 by 600 canvas at zoom factor 1,
// drawn once so that the view holds its shapes.
struct SegmentScene
{
    SegmentScene() : scene(800, 600)
    {
        GeometryEngine& engine = *scene.doc->GetGeometryEngine();
        vnDoc::ItemSet& items = *scene.doc->GetItemSet();
        for (int i = 0; i < 200; ++i) {
            const SCGObject a =
                engine.AddPoint(SymScalar(SCReal(i % 20 - 10)), SymScalar(SCReal(i / 20 - 5)));
            const SCGObject b = engine.AddPoint(SymScalar(SCReal(i % 20 - 9)), SymScalar(SCReal(i / 20 - 4)));
            auto pa = std::make_shared<vnPoint>(a);
            auto pb = std::make_shared<vnPoint>(b);
            auto segment = std::make_shared<vnLineSegment>(engine.AddSegment(a, b, false));
            for (const vnItemPtr& item : {vnItemPtr(pa), vnItemPtr(pb), vnItemPtr(segment)}) {
                items.Add(item);
                kept.push_back(item);
            }
        }
        scene.Pass();
        scene.canvas->GetZoom()->ZoomBy(1 / scene.canvas->GetZoom()->GetScale().x);
    }

    vnDrawView& View() const { return *scene.view; }

    BenchBitmapView scene;
    std::vector<vnItemPtr> kept;
};

// The region the cases export: the whole canvas.
const wxRect kRegion(0, 0, 800, 600);

} // namespace

// The whole export a person waits for: the render, the PNG encoding and the
// file written.
static void BM_ExportPng800x600At300Dpi(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const SegmentScene segments;
    const wxString path = wxFileName::CreateTempFileName("corvane-bench");
    for (auto _ : state) {
        if (!segments.View().ExportBitmap(path, 300, vnDrawView::kImagePng, nullptr, kRegion)) {
            state.SkipWithError("not written");
            break;
        }
    }
    state.counters["bytes"] = double(wxFileName::GetSize(path).GetValue());
    wxRemoveFile(path);
}
BENCHMARK(BM_ExportPng800x600At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_RenderImage800x600At300Dpi(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const SegmentScene segments;
    wxSize size;
    for (auto _ : state) {
        wxImage image;
        if (!segments.View().RenderImage(image, 300, vnDrawView::kImagePng, kRegion)) {
            state.SkipWithError("not rendered");
            return;
        }
        size = image.GetSize();
    }
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
}
BENCHMARK(BM_RenderImage800x600At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);
