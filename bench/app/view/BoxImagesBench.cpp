// Copying the drawing and redrawing boxes: a 1280 x 1024 canvas of 1,000
// items copied as bitmap and SVG (target 200 ms), and one redraw of a
// 400 x 300 plot box and of a text box at zoom 2 (target 10 ms each).

#include <memory>

#include <benchmark/benchmark.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include "ViewBenchSupport.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnText.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "view/images/vnItemImage.h"

namespace {

// 500 points on a grid and 500 segments between neighbours.
void AddThousandItems(vnDoc& doc)
{
    // The grid has 25 columns and 20 rows: x runs from -7.5 to 6.9 and y from -5 to 4.5. Point 27,
    // for example, is column 2, row 1, at (-6.3, -4.5).
    GeometryEngine& engine = *doc.GetGeometryEngine();
    std::vector<std::shared_ptr<vnPoint>> points;
    for (int i = 0; i < 500; ++i) {
        points.push_back(std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal((i % 25) * 0.6 - 7.5)), SymScalar(SCReal((i / 25) * 0.5 - 5)))));
        doc.GetItemSet()->Add(points.back());
    }
    for (int i = 0; i < 500; ++i) {
        const auto& a = points[static_cast<size_t>(i)];
        // The modulo closes the chain, joining point 499 to point 0. Neighbours are by index, so
        // point 24 at the end of a row is joined to point 25 at the start of the next.
        const auto& b = points[static_cast<size_t>((i + 1) % 500)];
        // The segment is built on its end points' engine objects and names both points as parents,
        // so the points are added first.
        doc.GetItemSet()->AddWithParents(
            std::make_shared<vnLineSegment>(engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false)),
            {a, b});
    }
}

// Turns a pixel rectangle into page units by converting two corners. wxRect's bottom right is the
// last pixel inside, so a width of 400 from 100 spans 100 to 499. The sizes are plain differences
// and keep their sign.
RealRect PageRect(const vnZoom& zoom, const wxRect& pixels)
{
    const s_point a = zoom.FromPixelBase(pixels.GetTopLeft());
    const s_point b = zoom.FromPixelBase(pixels.GetBottomRight());
    return RealRect(a.x.x, a.y.x, b.x.x - a.x.x, b.y.x - a.y.x);
}

void BM_CopyDrawingOfThousandItems(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    // The clipboard's bitmap travels as PNG, as in the program.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    BenchBitmapView scene(1280, 1024);
    AddThousandItems(*scene.doc);
    scene.Pass();
    for (auto _ : state) {
        // A new composite each time, so every copy starts without formats; freeing the data is
        // timed as well.
        wxDataObjectComposite data;
        scene.view->FillCopyDataObjects(&data);
        benchmark::DoNotOptimize(data.GetFormatCount());
    }
}
BENCHMARK(BM_CopyDrawingOfThousandItems)->Unit(benchmark::kMillisecond);

void BM_PlotBoxRedraw(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchBitmapView scene(800, 600);
    // The pass comes before the zoom is used, as PageRect depends on the zoom's state.
    scene.Pass();
    vnZoom* zoom = scene.canvas->GetZoom();
    vnItemRef box;
    {
        vnDocUndo undo(scene.doc);
        box = scene.doc->AddPlotBox(PageRect(*zoom, wxRect(100, 100, 400, 300)),
                                    std::make_shared<vnPlotData>(), 400, 300);
    }
    vnItemImage* image = scene.view->GetImage(vnDrawView::kPlotBoxImage);
    // One surface over the scene's bitmap serves all iterations, so only Draw is timed.
    vqDC surface(&scene.memory);
    for (auto _ : state)
        image->Draw(&surface, zoom, box);
}
BENCHMARK(BM_PlotBoxRedraw)->Unit(benchmark::kMillisecond);

void BM_TextBoxRedrawAtZoomTwo(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchBitmapView scene(800, 600);
    scene.Pass();
    vnZoom* zoom = scene.canvas->GetZoom();
    // Must precede PageRect: the 400 x 200 pixels are converted at scale 2, so the box has that
    // size on the bitmap at the zoom it is drawn with. The pan is kept.
    zoom->SetScaleAndPan(SCReal(2), zoom->GetPan());
    vnItemRef box;
    {
        vnDocUndo undo(scene.doc);
        box = scene.doc->AddText(PageRect(*zoom, wxRect(100, 100, 400, 200)));
    }
    // The reference is weak and of the general item type, so it is locked and cast to reach
    // SetText. The text is set before the loop, and each iteration redraws the same content.
    std::dynamic_pointer_cast<vnText>(box.lock())
        ->SetText("<html><p>The <b>area</b> under the arc is <i>half</i> the circle.</p>"
                  "<p>A second paragraph of the note.</p></html>");
    vnItemImage* image = scene.view->GetImage(vnDrawView::kTextImage);
    vqDC surface(&scene.memory);
    for (auto _ : state)
        image->Draw(&surface, zoom, box);
}
BENCHMARK(BM_TextBoxRedrawAtZoomTwo)->Unit(benchmark::kMillisecond);

} // namespace
