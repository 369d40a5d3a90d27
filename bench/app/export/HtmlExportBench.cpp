// The text of a web page of 200 results in every output form (target: under
// 200 ms), and the same page with its 200 row pictures written. Needs a
// display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>

#include "../view/ViewBenchSupport.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "draw/vnValueRef.h"
#include "engine/GeometryEngine.h"
#include "export/html/HtmlExpressionExport.h"

namespace {

constexpr int kResults = 200;

// 200 distance measures with complete results, all chosen for the page.
struct PageScene
{
    PageScene() : scene(400, 300)
    {
        GeometryEngine& engine = *scene.doc->GetGeometryEngine();
        vnDoc::ItemSet& items = *scene.doc->GetItemSet();
        for (int i = 0; i < kResults; ++i) {
            auto a = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(0))));
            auto b =
                std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(i + 1))));
            auto measure = std::make_shared<vnDistanceMeasure>(scene.doc->GetResultManager(),
                                                               scene.doc->GetBackgroundEvaluateHandler(),
                                                               vnResultSettings(), a, b, 1, nullptr);
            measure->GetGenerator().SetResult(
                vnValueRef(L"sqrt(" + std::to_wstring(i + 2) + L")*x^2/(1+y)+" + std::to_wstring(i), 0));
            for (const vnItemPtr& item : {vnItemPtr(a), vnItemPtr(b), vnItemPtr(measure)}) {
                items.Add(item);
                kept.push_back(item);
            }
            const std::wstring name = measure->GetGenerator().GetName().GetText();
            settings.SetOutput({name, name, 0, true});
        }
        folder = wxFileName::CreateTempFileName("corvane-page-bench");
        wxRemoveFile(folder);
        wxMkdir(folder);
        settings.SetFile(wxFileName(folder, "page.html"));
        settings.SetPageTitle(L"Results");
    }
    ~PageScene() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    BenchBitmapView scene;
    std::vector<vnItemPtr> kept;
    vnHtmlSettings settings;
    wxString folder;
};

} // namespace

static void BM_HtmlPageTextOf200Results(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    PageScene page;
    size_t length = 0;
    for (auto _ : state) {
        HtmlExpressionExport html(page.scene.view, page.settings, wxRect(0, 0, 100, 100));
        html.SetWritePictures(false);
        html.WriteHead();
        html.WriteExpressionTable();
        length = html.GetPage().size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(BM_HtmlPageTextOf200Results)->Unit(benchmark::kMillisecond);

static void BM_HtmlPageWithPicturesOf200Results(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    wxInitAllImageHandlers();
    PageScene page;
    for (auto _ : state) {
        HtmlExpressionExport html(page.scene.view, page.settings, wxRect(0, 0, 100, 100));
        if (!html.Write()) {
            state.SkipWithError("not written");
            return;
        }
    }
}
BENCHMARK(BM_HtmlPageWithPicturesOf200Results)->Unit(benchmark::kMillisecond)->Iterations(3);
