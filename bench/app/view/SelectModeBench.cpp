// The selection mode's two hot paths: one idle step of a drag (the move, the
// resolve it runs and the repaint's recording and drawing pass) on a figure
// of 100 constrained objects, and the rebuild of the selection from a rubber
// band over 5,000 items. Needs a display (run under xvfb-run); without one
// the cases report an error.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewBenchSupport.h"
#include "ZigzagFigure.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "draw/vnZoom.h"
#include "engine/GeometryEngine.h"
#include "view/modes/DragMode.h"
#include "view/modes/SelectMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// A view of an empty document on a canvas the size of the bitmap.
struct Scene : BenchBitmapView
{
    Scene() : BenchBitmapView(kWidth, kHeight) {}

    std::shared_ptr<vnPoint> AddPoint(double x, double y)
    {
        auto p = std::make_shared<vnPoint>(
            doc->GetGeometryEngine()->AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        doc->GetItemSet()->Add(p);
        return p;
    }

    void Mouse(wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
};

} // namespace

// 40 points on a zigzag, the 39 segments between neighbours and 21 stated
// distances along them; the middle point is dragged one pixel at a time.
static void BM_SelectModeDragStep(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene;
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    const std::vector<std::shared_ptr<vnPoint>> points = AddZigzagFigure(*scene.doc);
    if (engine.ResolveConstraints() != 0) {
        state.SkipWithError("the figure did not resolve");
        return;
    }
    scene.Pass();
    scene.doc->SelectItems({points[20]}, true, true);
    const wxPoint start = scene.canvas->GetZoom()->ToPixel(GetPointLocation(points[20]->GetSCGObject()));
    vnDrawView::DragMode drag(scene.view, start);
    wxPoint at = start;
    int step = 1;
    for (auto _ : state) {
        const wxPoint next = at + wxPoint(step, 0);
        benchmark::DoNotOptimize(drag.DragBy(at, next));
        scene.Pass();
        at = next;
        step = -step;
    }
}
BENCHMARK(BM_SelectModeDragStep)->Unit(benchmark::kMillisecond);

// 5,000 points on a grid; a band over a quarter of them grows and shrinks by
// a pixel at each motion, each motion rebuilding the selection.
static void BM_SelectModeRubberBand(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene;
    for (int i = 0; i < 5000; ++i)
        scene.AddPoint((i % 100) * 0.3 - 15, (i / 100) * 0.4 - 10);
    scene.Pass();
    const wxPoint from(2, 2);
    const wxPoint to(kWidth / 2, kHeight / 2);
    scene.Mouse(wxEVT_LEFT_DOWN, from, true);
    scene.Mouse(wxEVT_MOTION, to, true);
    int step = 1;
    for (auto _ : state) {
        scene.Mouse(wxEVT_MOTION, to + wxPoint(step, step), true);
        step = step == 1 ? 2 : 1;
    }
    state.counters["selected"] = scene.doc->GetSelectionCount();
    scene.Mouse(wxEVT_LEFT_UP, to, false);
}
BENCHMARK(BM_SelectModeRubberBand)->Unit(benchmark::kMillisecond);
