// Two interactive hot paths of the drawing tools: one motion step of a curve
// trace (the nearest point of the curve, its parameter and the preview of
// the traced piece) on an ellipse and on a function graph, and one trial
// relaxation in an over-constrained figure of 100 objects (the re-solve and
// the repaint). Needs a display (run under xvfb-run); without one the cases
// report an error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <wx/log.h>

#include "ViewBenchSupport.h"
#include "ZigzagFigure.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "engine/GeometryEngine.h"
#include "view/modes/ResolveConstraintConflictMode.h"
#include "view/modes/TraceCurveMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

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
    void Motion(const wxPoint& at)
    {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(at);
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
};

// A trace mode that makes nothing when the trace ends.
class BenchTrace : public vnDrawView::TraceCurveMode
{
public:
    using TraceCurveMode::TraceCurveMode;
    int GetKind() const override { return 38; }
    void CreateFromTrace(const vnItemRef&, const SCReal&, const SCReal&, bool, const vnItemRef&,
                         const vnItemRef&) override
    {
    }
};

// Moves the pointer to and fro along the curve's points; each step is the
// motion event and the overlay drawn over the last picture.
void TraceSteps(benchmark::State& state, Scene& scene, const vnItemRef& curve,
                const std::vector<s_point>& path)
{
    auto mode = std::make_shared<BenchTrace>(scene.view);
    scene.view->SetMode(mode);
    scene.Pass();
    if (!mode->BeginTrace(curve, path.front())) {
        state.SkipWithError("the curve cannot be traced");
        return;
    }
    vnZoom* zoom = scene.canvas->GetZoom();
    vqDC surface(&scene.memory);
    surface.SetVisibleRect(zoom->ToPixelRect(zoom->GetRegion()));
    std::size_t i = 1;
    int direction = 1;
    for (auto _ : state) {
        scene.Motion(zoom->ToPixel(path[i]));
        mode->DrawOverlay(surface, zoom);
        if (i + 1 == path.size() || i == 0)
            direction = -direction;
        i += direction;
    }
}

} // namespace

static void BM_TraceStepOnEllipse(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene;
    const vnItemRef ellipse =
        scene.doc->AddEllipse(scene.AddPoint(-3, 0), scene.AddPoint(3, 0), scene.AddPoint(0, 2.5));
    if (ellipse.expired()) {
        state.SkipWithError("no ellipse");
        return;
    }
    std::vector<s_point> path;
    for (int k = 0; k < 64; ++k) {
        const double a = k * 0.04;
        path.emplace_back(SCReal(std::sqrt(9 + 6.25) * std::cos(a)), SCReal(2.5 * std::sin(a)));
    }
    TraceSteps(state, scene, ellipse, path);
}
BENCHMARK(BM_TraceStepOnEllipse)->Unit(benchmark::kMillisecond);

static void BM_TraceStepOnFunctionGraph(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene;
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    const SCGObject graph =
        scene.doc->GetGeometryEngine()->AddFunction(x * x * SymScalar(SCReal(0.2)) - SymScalar(SCReal(2)), x);
    auto function = std::make_shared<vnCartesianFunction>(graph, SCReal(-8), SCReal(8));
    scene.doc->GetItemSet()->Add(function);
    std::vector<s_point> path;
    for (int k = 0; k < 64; ++k) {
        const double px = -6 + k * 0.2;
        path.emplace_back(SCReal(px), SCReal(0.2 * px * px - 2));
    }
    TraceSteps(state, scene, function, path);
}
BENCHMARK(BM_TraceStepOnFunctionGraph)->Unit(benchmark::kMillisecond);

// The zigzag figure with its two end points fixed and a distance between
// them that cannot hold; each click relaxes the added distance on trial or
// enforces it again, then the view repaints.
static void BM_ConflictTrialRelaxation(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene;
    vnDoc& doc = *scene.doc;
    const std::vector<std::shared_ptr<vnPoint>> points = AddZigzagFigure(doc);
    doc.ResolveAndUpdate();
    const auto value = [](const SymExpression& e) { return vnValueRef(e, 0); };
    const s_point first = GetPointLocation(points.front()->GetSCGObject());
    const s_point last = GetPointLocation(points.back()->GetSCGObject());
    doc.AddCoordinateConstraint(points.front(),
                                value(SymExpression(SymVector(SymScalar(first.x), SymScalar(first.y)))));
    doc.AddCoordinateConstraint(points.back(),
                                value(SymExpression(SymVector(SymScalar(last.x), SymScalar(last.y)))));
    doc.TakeConflictReport();
    vnItemRef added;
    {
        vnDocUndo step(&doc, "Add Distance Constraint");
        added = doc.AddDistanceConstraint(points.front(), points.back(),
                                          value(SymExpression(SymScalar(SCReal(1)))));
        step.Commit();
    }
    const auto conflict = doc.TakeConflictReport();
    if (!conflict) {
        state.SkipWithError("the figure was not over-constrained");
        return;
    }
    {
        // No dialog resources here: the mode runs without its dialog.
        wxLogNull quiet;
        scene.view->StartConflictResolution(conflict);
    }
    auto mode = std::dynamic_pointer_cast<vnDrawView::ResolveConstraintConflictMode>(scene.view->GetMode());
    if (!mode || !mode->CanRelaxAdded()) {
        state.SkipWithError("no conflict mode");
        return;
    }
    bool relax = !mode->IsAddedRelaxed();
    for (auto _ : state) {
        mode->SetRelaxed(added, relax);
        scene.Pass();
        relax = !relax;
    }
    state.counters["conflicts"] = mode->GetConflictCount();
    mode.reset();
    scene.view->ClearModes();
}
BENCHMARK(BM_ConflictTrialRelaxation)->Unit(benchmark::kMillisecond);
