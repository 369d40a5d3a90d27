// Saving a workbook: 20 figures of 200 items each (100 points on a grid, each
// joined to the next by a segment) written as one archive to a file, as
// Save Workbook does.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <wx/init.h>
#include <wx/string.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnWorkspace.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kWorkbookFigures = 20;
constexpr int kWorkbookFigurePoints = 100;

bool StartWorkbookBenchToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

std::unique_ptr<vnDoc> MakeWorkbookFigure(int number)
{
    auto doc = std::make_unique<vnDoc>();
    doc->SetFilename(wxString::Format("figure%d.cvn", number), false);
    GeometryEngine& engine = *doc->GetGeometryEngine();
    vnDoc::ItemSet& items = *doc->GetItemSet();
    vnDocUndo step(doc.get());
    std::vector<vnItemPtr> points;
    for (int i = 0; i < kWorkbookFigurePoints; ++i) {
        auto point =
            std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(i % 10)), SymScalar(SCReal(i / 10))));
        items.Add(point);
        points.push_back(point);
    }
    for (int i = 0; i < kWorkbookFigurePoints; ++i)
        items.Add(std::make_shared<vnLineSegment>(engine.AddSegment(
            points[i]->GetSCGObject(), points[(i + 1) % kWorkbookFigurePoints]->GetSCGObject(), false)));
    return doc;
}

void BM_WorkbookSave20FiguresOf200Items(benchmark::State& state)
{
    if (!StartWorkbookBenchToolkit()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    std::vector<std::unique_ptr<vnDoc>> figures;
    std::vector<vnDoc*> list;
    for (int i = 0; i < kWorkbookFigures; ++i) {
        figures.push_back(MakeWorkbookFigure(i));
        list.push_back(figures.back().get());
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "corvane-bench-workbook.cvnw";
    const wxString target = wxString::FromUTF8(path.string());
    for (auto _ : state) {
        if (!vnWorkspace::Save(target, list)) {
            state.SkipWithError("the workbook was not written");
            break;
        }
    }
    std::error_code ignored;
    state.counters["bytes"] = double(std::filesystem::file_size(path, ignored));
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_WorkbookSave20FiguresOf200Items)->Unit(benchmark::kMillisecond);

} // namespace
