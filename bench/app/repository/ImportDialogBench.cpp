// The figure import dialog: the grid layout of a 500-tile page (the arithmetic
// alone, and the pass that moves the real tile windows), and category pages
// of 500 and 5,000 figures opened from a generated gallery, from the double
// click on the category's tile to the painted page. Needs a display (run
// under xvfb-run) and python3; scripts/import-dialog-time.sh runs these cases.
#include <benchmark/benchmark.h>

#include "../../BenchToolkit.h"
#include "repository/dialogs/TileLayout.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<TileLayout::Size> MixedTiles(size_t n)
{
    std::vector<TileLayout::Size> tiles;
    for (size_t i = 0; i < n; ++i)
        tiles.push_back({200 + static_cast<int>(i % 50), 120 + static_cast<int>((i * 37) % 90)});
    return tiles;
}

void BM_TileGridLayout500(benchmark::State& state)
{
    const std::vector<TileLayout::Size> tiles = MixedTiles(500);
    std::vector<TileLayout::Box> boxes;
    for (auto _ : state)
        benchmark::DoNotOptimize(TileLayout::LayoutGrid(840, tiles, boxes));
}
BENCHMARK(BM_TileGridLayout500)->Unit(benchmark::kMicrosecond);

// The layout pass over 500 real figure tiles with 96 x 72 pictures.
void BM_TileGridLayoutPanels500(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    wxInitAllImageHandlers();
    auto* dialog = new vnLoadFigureFromDBDialog(nullptr, 0, true);
    dialog->Show();
    const wxBitmap picture(wxImage(96, 72));
    vnRepositoryList categories;
    vnRepositoryList figures;
    for (int i = 0; i < 500; ++i) {
        auto figure = std::make_unique<vnRepositoryFigure>();
        figure->id = i + 1;
        figure->name = wxString::Format("Figure %d", i);
        figure->image = picture;
        figures.push_back(std::move(figure));
    }
    dialog->GetMainPanel()->PushPage(categories, figures, true);
    dialog->GetMainPanel()->FinishPage();
    for (auto _ : state)
        dialog->GetMainPanel()->LayoutPanels();
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_TileGridLayoutPanels500)->Unit(benchmark::kMillisecond);

struct CategoryGallery
{
    CategoryGallery()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder = pattern;
        path = folder + "/FigureGallery.db";
        std::ofstream contents(folder + "/contents.json");
        // /Big: 500 figures with pictures; /Huge: 5,000 without; /Pictured:
        // 5,000 with pictures (thumbnails of 24 x 18 pixels).
        contents << "{\"categories\": [\"/Big\", \"/Huge\", \"/Pictured\"], \"figures\": [";
        for (int i = 0; i < 500; ++i)
            contents << (i ? "," : "") << "{\"name\": \"Figure " << i
                     << "\", \"path\": \"/Big/\", \"picture\": [96, 72], \"xml\": \"<figure/>\"}";
        for (int i = 0; i < 5000; ++i)
            contents << ",{\"name\": \"Figure " << i << "\", \"path\": \"/Huge/\", \"xml\": \"<figure/>\"}";
        for (int i = 0; i < 5000; ++i)
            contents << ",{\"name\": \"Figure " << i
                     << "\", \"path\": \"/Pictured/\", \"picture\": [96, 72], \"xml\": \"<figure/>\"}";
        contents << "]}";
        contents.close();
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        const std::string script =
            std::string(source != nullptr ? source : CORVANE_BENCH_SOURCE_DIR) + "/scripts/make-gallery.py";
        ready =
            std::system(("python3 '" + script + "' '" + path + "' --contents '" + folder + "/contents.json'")
                            .c_str()) == 0;
    }
    ~CategoryGallery()
    {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string path;
    bool ready = false;
};

// The import dialog of the generated gallery, shown on its home page, and
// the home page's tile of one category; the error to report when any of it
// cannot be had.
struct HomePageDialog
{
    HomePageDialog(const wxString& category, const wxSize& size)
    {
        if (!StartBenchWindowToolkit()) {
            error = "no display";
            return;
        }
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        static CategoryGallery gallery;
        if (!gallery.ready) {
            error = "the gallery could not be made";
            return;
        }
        dialog = new vnLoadFigureFromDBDialog(nullptr, 0, false, gallery.path);
        if (size != wxDefaultSize)
            dialog->SetSize(size);
        dialog->Show();
        dialog->OpenCategory(0, 0);
        dialog->LayoutAll();
        wxTheApp->ProcessIdle();
        const auto* home = dialog->GetMainPanel()->CurrentPage();
        for (auto* candidate : home != nullptr ? *home : vnLoadFigureFromDBDialog::Page())
            if (candidate->GetObject()->name == category)
                tile = candidate;
        if (tile == nullptr)
            error = "no such category on the home page";
    }
    ~HomePageDialog()
    {
        if (dialog == nullptr)
            return;
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    HomePageDialog(const HomePageDialog&) = delete;
    HomePageDialog& operator=(const HomePageDialog&) = delete;

    // Opens the category's page, as a double click on its tile does.
    void OpenCategory() const
    {
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetEventObject(tile);
        tile->GetEventHandler()->ProcessEvent(click);
        dialog->GetMainPanel()->Update();
    }

    vnLoadFigureFromDBDialog* dialog = nullptr;
    vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel* tile = nullptr;
    const char* error = nullptr;
};

// From the double click on a category's tile on the home page to its painted
// page: /Big (500 figures with pictures) or /Huge (5,000 without); Back
// between the runs.
void BM_ImportDialogCategoryPage(benchmark::State& state)
{
    const HomePageDialog home(state.range(0) == 500 ? "Big" : "Huge", wxDefaultSize);
    if (home.error != nullptr) {
        state.SkipWithError(home.error);
        return;
    }
    vnLoadFigureFromDBDialog* dialog = home.dialog;
    size_t tiles = 0;
    for (auto _ : state) {
        home.OpenCategory();
        state.PauseTiming();
        tiles = dialog->GetMainPanel()->CurrentPage()->size();
        wxTheApp->ProcessIdle();
        dialog->GoBack();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_ImportDialogCategoryPage)->Arg(500)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDialogCategoryPage)->Arg(5000)->Iterations(2)->Unit(benchmark::kMillisecond);

// /Pictured's 5,000 figures with thumbnails: the time from the double click to
// the painted first view (the iteration's time), then, as counters, the time
// until the last tile stands in the grid and the longest the event loop was
// held meanwhile (the longest wait for a repaint).
void BM_ImportDialogLongPageInSteps(benchmark::State& state)
{
    const HomePageDialog home("Pictured", wxSize(1200, 900));
    if (home.error != nullptr) {
        state.SkipWithError(home.error);
        return;
    }
    vnLoadFigureFromDBDialog* dialog = home.dialog;
    using Clock = std::chrono::steady_clock;
    double fullMs = 0;
    double longestMs = 0;
    size_t tiles = 0;
    for (auto _ : state) {
        home.OpenCategory();
        state.PauseTiming();
        const auto start = Clock::now();
        auto before = Clock::now();
        while (dialog->GetMainPanel()->HasPendingTiles()) {
            wxTheApp->Yield(true);
            const auto after = Clock::now();
            longestMs =
                std::max(longestMs, std::chrono::duration<double, std::milli>(after - before).count());
            before = after;
        }
        fullMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        tiles = dialog->GetMainPanel()->CurrentPage()->size();
        dialog->GoBack();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["rest_ms"] = fullMs;
    state.counters["longest_hold_ms"] = longestMs;
}
BENCHMARK(BM_ImportDialogLongPageInSteps)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
