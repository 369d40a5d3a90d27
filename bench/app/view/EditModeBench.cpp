// One key in the in-place editor: the key is queued, then the box's drawing
// pass applies it to the formula and repaints the box, on a formula of about
// 200 layout nodes (a sum of 50 products). The pair insert / erase keeps the
// formula's size steady. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ViewBenchSupport.h"
#include "doc/vnDocUndo.h"
#include "layout/MUIString.h"
#include "view/images/vnItemImage.h"
#include "view/modes/EditMode.h"
#include "view/modes/EditSymbolicMode.h"

namespace {

// "a1*b1 + a2*b2 + ..." with `terms` products.
std::wstring LongSum(int terms)
{
    std::wstring text;
    for (int i = 1; i <= terms; ++i) {
        if (i > 1)
            text += L"+";
        text += L"a" + std::to_wstring(i) + L"*b" + std::to_wstring(i);
    }
    return text;
}

void BM_EditModeKeyAppliedAndBoxRepainted(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchBitmapView bench(800, 600);
    vnItemRef item;
    {
        vnDocUndo step(bench.doc, "Figure");
        item = bench.doc->AddExpression(s_point(SCReal(100), SCReal(100)),
                                        MUIString::CreateFromText(LongSum(50)), 0, nullptr, nullptr, false);
        step.Commit();
    }
    auto request = std::make_shared<vnEditRequestExpression>();
    request->item = item;
    request->box = wxRect(100, 250, 40, 16);
    auto mode = std::make_shared<vnDrawView::EditExpressionMode>(bench.view, request, false);
    bench.view->PushMode(mode);
    vnZoom& zoom = *bench.canvas->GetZoom();
    vqDC surface(&bench.memory);
    surface.SetVisibleRect(zoom.ToPixelRect(zoom.GetRegion()));
    // The first pass makes the box and selects the formula; a right arrow
    // puts the caret at its end.
    mode->DrawBox(surface, zoom, false);
    mode->QueueOperation(vnDrawView::EditMode::EditOperation(vnDrawView::EditMode::kMoveRight));
    mode->DrawBox(surface, zoom, false);
    if (mode->GetText().size() < 300) {
        state.SkipWithError("the formula did not load");
        return;
    }
    bool insert = true;
    for (auto _ : state) {
        mode->QueueOperation(insert
                                 ? vnDrawView::EditMode::EditOperation(vnDrawView::EditMode::kInsertChar, '7')
                                 : vnDrawView::EditMode::EditOperation(vnDrawView::EditMode::kEraseBack));
        mode->DrawBox(surface, zoom, false);
        insert = !insert;
    }
    state.SetItemsProcessed(state.iterations());
    bench.view->PopMode();
}
BENCHMARK(BM_EditModeKeyAppliedAndBoxRepainted)->Unit(benchmark::kMillisecond);

} // namespace
