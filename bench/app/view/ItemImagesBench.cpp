// The view's recording and draw passes over 1,000 points, 1,000 segments and
// 100 circles on a 1280x1024 memory bitmap, a pick over them, the pass of an
// empty document, a motion event routed to a picking mode and to the segment
// tool, the availability of the generator commands, a pass over 200 distance
// measures and the measuring of result labels. Needs a display (run under xvfb-run); without
// one the cases report an error.
#include <benchmark/benchmark.h>

#include <memory>

#include <wx/dcmemory.h>
#include <wx/xrc/xmlres.h>

#include "ViewBenchSupport.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "engine/GeometryEngine.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DrawLineMode.h"
#include "view/modes/vnDrawViewMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// A view of a document on a canvas the size of the bitmap.
struct Scene : BenchBitmapView
{
    explicit Scene(bool populated) : BenchBitmapView(kWidth, kHeight)
    {
        if (populated)
            Populate();
        Pass(); // the first pass sets the zoom up
    }

    void Populate()
    {
        GeometryEngine& engine = *doc->GetGeometryEngine();
        std::vector<vnItemPtr> points;
        for (int i = 0; i < 1000; ++i) {
            const double x = (i % 40) * 0.9 - 18, y = (i / 40) * 0.6 - 7;
            auto p = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
            doc->GetItemSet()->Add(p);
            points.push_back(p);
        }
        for (int i = 0; i < 1000; ++i) {
            const vnItemPtr& a = points[i];
            const vnItemPtr& b = points[(i + 1) % 1000];
            auto s = std::make_shared<vnLineSegment>(
                engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false));
            doc->GetItemSet()->AddWithParents(s, {a, b});
        }
        for (int i = 0; i < 100; ++i) {
            const vnItemPtr& a = points[i * 10];
            const vnItemPtr& b = points[i * 10 + 1];
            auto c =
                std::make_shared<vnCircle>(engine.AddCircle(a->GetSCGObject(), b->GetSCGObject(), false));
            doc->GetItemSet()->AddWithParents(c, {a, b});
        }
    }
};

} // namespace

static void BM_DrawViewPass(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(state.range(0) != 0);
    for (auto _ : state)
        scene.Pass();
    benchmark::DoNotOptimize(scene.view->GetPickSet().GetCount());
}
BENCHMARK(BM_DrawViewPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_DrawViewPickItemTarget(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(true);
    const wxPoint at = scene.canvas->GetZoom()->ToPixel(s_point(SCReal(0.45), SCReal(0.0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->PickItemTarget(at, 5, 0));
}
BENCHMARK(BM_DrawViewPickItemTarget)->Unit(benchmark::kMicrosecond);

namespace {

// A mode that picks what lies under the pointer at every mouse event, as the
// drawing tools do.
class PickingMode : public vnDrawView::Mode
{
public:
    explicit PickingMode(vnDrawView* view) : m_view(view) {}
    int GetKind() const override { return 4; }
    void OnMouseEvent(wxMouseEvent& event) override
    {
        benchmark::DoNotOptimize(m_view->PickClosestItemsTargets(event.GetPosition(), 10, 0));
    }

private:
    vnDrawView* m_view;
};

// The generator commands whose availability is asked at every idle step.
const char* const kGeneratorCommands[] = {
    "CREATE_ANGLE_ANNOTATION",
    "CREATE_CIRCLE_RADIUS_ANNOTATION",
    "CREATE_COORDINATE_ANNOTATION",
    "CREATE_DIRECTION_ANNOTATION",
    "CREATE_DISTANCE_ANNOTATION",
    "CREATE_SLOPE_ANNOTATION",
    "CREATE_VECTOR_COEFFICIENT_ANNOTATION",
    "CREATE_CONGRUENCE_ANNOTATION",
    "CREATE_PARALLEL_ANNOTATION",
    "DRAW_EXPRESSION_ANNOTATION_MODE",
    "CONSTRAIN_TANGENCY",
    "CONSTRAIN_SLOPE",
    "CONSTRAIN_PERPENDICULAR",
    "CONSTRAIN_INCIDENCE",
    "CONSTRAIN_DIRECTION",
    "CONSTRAIN_DISTANCE",
    "CONSTRAIN_ANGLE",
    "CONSTRAIN_CONGRUENCE",
    "CONSTRAIN_COORDINATE",
    "CONSTRAIN_CIRCLE_RADIUS",
    "CONSTRAIN_EQUATION_IMPLICIT",
    "CONSTRAIN_PARALLEL",
    "CONSTRAIN_POINT_PROPORTIONAL",
    "CONSTRAIN_VECTOR_COEFFICIENT",
    "CONSTRUCT_ANGLE_BISECTOR",
    "CONSTRUCT_DILATION",
    "CONSTRUCT_INTERSECTION",
    "CONSTRUCT_MIDPOINT",
    "CONSTRUCT_PARALLEL",
    "CONSTRUCT_PERP_BISECTOR",
    "CONSTRUCT_POLYGON",
    "CONSTRUCT_PERPENDICULAR",
    "CONSTRUCT_REFLECTION",
    "CONSTRUCT_ROTATION",
    "CONSTRUCT_TANGENT_TO_CURVE",
    "CONSTRUCT_TRANSLATION",
    "CALC_ANGLE_SYMBOLIC",
    "CALC_ANGLE_REAL",
    "CALC_AREA_SYMBOLIC",
    "CALC_AREA_REAL",
    "CALC_CIRCLE_RADIUS_SYMBOLIC",
    "CALC_CIRCLE_RADIUS_REAL",
    "CALC_COORDINATE_SYMBOLIC",
    "CALC_COORDINATE_REAL",
    "CALC_DIRECTION_SYMBOLIC",
    "CALC_DIRECTION_REAL",
    "CALC_SLOPE_SYMBOLIC",
    "CALC_SLOPE_REAL",
    "CALC_DISTANCE_SYMBOLIC",
    "CALC_DISTANCE_REAL",
    "CALC_EQUATION_IMPLICIT_SYMBOLIC",
    "CALC_EQUATION_IMPLICIT_REAL",
    "CALC_EQUATION_PARAMETRIC_SYMBOLIC",
    "CALC_EQUATION_PARAMETRIC_REAL",
    "CALC_PERIMETER_SYMBOLIC",
    "CALC_PERIMETER_REAL",
    "CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC",
    "CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL",
    "DRAW_LOCUS",
    "DRAW_ENVELOPE",
};

} // namespace

// One motion event through the canvas to a mode that picks over the 2,100
// items.
static void BM_DrawViewMotionToPickingMode(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(true);
    scene.view->SetMode(std::make_shared<PickingMode>(scene.view));
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(scene.canvas->GetZoom()->ToPixel(s_point(SCReal(0.45), SCReal(0.0))));
    motion.SetEventObject(scene.canvas);
    for (auto _ : state)
        scene.canvas->GetEventHandler()->ProcessEvent(motion);
}
BENCHMARK(BM_DrawViewMotionToPickingMode)->Unit(benchmark::kMicrosecond);

// One pointer motion in the segment tool with a piece under way over the
// 2,100 items: pick, classify, snap and move the preview.
static void BM_DrawViewMotionInSegmentMode(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(true);
    scene.view->SetMode(std::make_shared<vnDrawView::DrawLineMode>(scene.view));
    const auto send = [&](wxEventType type, const s_point& at) {
        wxMouseEvent event(type);
        event.SetPosition(scene.canvas->GetZoom()->ToPixel(at));
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(scene.canvas);
        scene.canvas->GetEventHandler()->ProcessEvent(event);
    };
    // The first end on a free spot between the rows of points.
    const s_point start(SCReal(0.45), SCReal(0.3));
    send(wxEVT_MOTION, start);
    send(wxEVT_LEFT_DOWN, start);
    send(wxEVT_LEFT_UP, start);
    const s_point near(SCReal(2.2), SCReal(0.05));
    const s_point far(SCReal(3.1), SCReal(0.3));
    bool flip = false;
    for (auto _ : state) {
        send(wxEVT_MOTION, flip ? near : far);
        flip = !flip;
    }
}
BENCHMARK(BM_DrawViewMotionInSegmentMode)->Unit(benchmark::kMicrosecond);

// The update-UI of all 60 generator commands in the selection mode, as one
// idle step asks them.
static void BM_DrawViewGeneratorUpdateUI(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(true);
    std::vector<int> ids;
    for (const char* name : kGeneratorCommands)
        ids.push_back(wxXmlResource::GetXRCID(name));
    for (auto _ : state) {
        for (const int id : ids) {
            wxUpdateUIEvent update(id);
            scene.view->ProcessEvent(update);
            benchmark::DoNotOptimize(update.GetEnabled());
        }
    }
}
BENCHMARK(BM_DrawViewGeneratorUpdateUI)->Unit(benchmark::kMicrosecond);

// The view's pass over 200 real distance measures (and their 400 points),
// each with its dimension and numeric label.
static void BM_DrawViewPassDistances(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Scene scene(false);
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    for (int i = 0; i < 200; ++i) {
        const double x = (i % 10) * 3.5 - 17, y = (i / 10) * 1.2 - 11;
        auto a = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        auto b = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x + 2.5)), SymScalar(SCReal(y))));
        scene.doc->GetItemSet()->Add(a);
        scene.doc->GetItemSet()->Add(b);
        auto d = std::make_shared<vnDistanceMeasure>(scene.doc->GetResultManager(),
                                                     scene.doc->GetBackgroundEvaluateHandler(),
                                                     vnResultSettings(), a, b, 1, nullptr);
        d->SetAttachedPosition(s_point(SCReal(x + 1.25), SCReal(y + 0.5)), 0);
        scene.doc->GetItemSet()->Add(d);
    }
    scene.Pass();
    for (auto _ : state)
        scene.Pass();
    benchmark::DoNotOptimize(scene.view->GetPickSet().GetCount());
}
BENCHMARK(BM_DrawViewPassDistances)->Unit(benchmark::kMillisecond);

// Measuring 1,000 output labels of a named numeric result.
static void BM_MeasureOutputLabels(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    wxBitmap bitmap(64, 64, 24);
    wxMemoryDC memory(bitmap);
    vqDC surface(&memory);
    vnResult result(SymExpression(SymScalar(SCReal(2.718281828))), kResultComplete);
    result.name = SCName(L"d1");
    vqMath2DStyle style;
    style.displayMode = vqMath2DStyle::kNumericValue;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(MeasureOutputLabel(&surface, result, wxPoint(i, i), style, 3));
}
BENCHMARK(BM_MeasureOutputLabels)->Unit(benchmark::kMillisecond);
