// The display-properties editors' building costs: the Properties submenus of
// the context menu for 100 selected items of mixed kinds, and the grid
// category with the most rows (the plot box's: axes rows and ten curve rows
// with their children). Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <wx/menu.h>

#include "../view/ViewBenchSupport.h"
#include "dialogs/vnDisplayPropertiesGrid.h"
#include "dialogs/vnDisplayPropertiesMenuManager.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "engine/GeometryEngine.h"

// 40 segments, 30 circles and 30 infinite lines, all selected: they share
// the line properties.
static void BM_PropertiesSubmenusOf100MixedItems(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    BenchView scene(400, 300);
    GeometryEngine& engine = *scene.doc->GetGeometryEngine();
    vnDoc::ItemSet& items = *scene.doc->GetItemSet();
    std::vector<vnItemPtr> kept;
    vnItemRefList selection;
    const auto point = [&](double x, double y) {
        auto p = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        items.Add(p);
        kept.push_back(p);
        return p;
    };
    for (int i = 0; i < 100; ++i) {
        vnItemPtr item;
        if (i < 40) {
            auto a = point(i, 0), b = point(i, 1);
            item = std::make_shared<vnLineSegment>(
                engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false));
        } else if (i < 70) {
            auto a = point(i, 2), b = point(i, 3);
            item = std::make_shared<vnCircle>(engine.AddCircle(a->GetSCGObject(), b->GetSCGObject(), false));
        } else {
            item = std::make_shared<vnLineInfinite>(
                engine.AddLine(SymScalar(SCReal(1)), SymScalar(SCReal(i)), SymScalar(SCReal(-i)), false));
        }
        items.Add(item);
        kept.push_back(item);
        selection.push_back(item);
    }
    vnDisplayPropertiesMenuManager manager(scene.view);
    for (auto _ : state) {
        wxMenu menu;
        manager.AddPropertiesMenus(&menu, 0, selection);
        benchmark::DoNotOptimize(menu.GetMenuItemCount());
    }
}
BENCHMARK(BM_PropertiesSubmenusOf100MixedItems)->Unit(benchmark::kMillisecond);

static void BM_GridCategoryOfThePlotBox(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid");
    auto* grid = new vnDisplayPropertiesGrid;
    grid->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    const vnDisplayProperties record;
    for (auto _ : state) {
        grid->AddCategoryForKind(record, 30);
        state.PauseTiming();
        grid->Clear();
        state.ResumeTiming();
    }
    frame->Destroy();
}
BENCHMARK(BM_GridCategoryOfThePlotBox)->Unit(benchmark::kMillisecond);
