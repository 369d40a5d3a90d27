// The figure repository's hot paths on a generated gallery of 10,000 figures
// (2 KB thumbnails) in 500 categories, made once by scripts/make-gallery.py in
// a temporary folder: a two-word search, counting the root's figures, listing
// the 500 figures of the fullest category, and reading a 1,000-figure reply
// of the online service. Needs a display (run under xvfb-run) and python3.
#include <benchmark/benchmark.h>

#include "../../BenchToolkit.h"
#include "repository/vnLocalFigureRepository.h"
#include "repository/vnRepositoryXMLParser.h"
#include "encoding/Base64.h"

#include <sqlite3.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Owns the temporary folder with the 10,000-figure database. The constructor sets `ready` only
// after the script has succeeded, so users must test it first, and the destructor deletes the
// folder with all that was put in it.
struct BenchGallery
{
    BenchGallery()
    {
        // mkdtemp writes the unique name over the six X's in place, hence the mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        // Set before the script runs, so the destructor also removes what a failed script left
        // behind.
        folder = pattern;
        path = folder + "/FigureGallery.db";
        // The environment variable, when set, takes precedence over the source path compiled in.
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        const std::string script =
            std::string(source != nullptr ? source : CORVANE_BENCH_SOURCE_DIR) + "/scripts/make-gallery.py";
        // 10,000 figures in 500 categories, then 500 of them moved into one category.
        if (std::system(("python3 '" + script + "' '" + path + "' --generate 10000 500").c_str()) != 0)
            return;
        sqlite3* db = nullptr;
        // Gives category 1 the figures with ids up to 500, for BM_GalleryFigures500 to list;
        // 10,000 figures in 500 categories average only 20 each.
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
            sqlite3_exec(db, "UPDATE figures SET categoryId = 1 WHERE id <= 500;", nullptr, nullptr, nullptr);
        // Called after a failed open too, since SQLite usually hands out a handle even then;
        // closing null does nothing.
        sqlite3_close(db);
        ready = true;
    }
    ~BenchGallery()
    {
        // With an error code remove_all reports a failed deletion instead of throwing
        // filesystem_error, which would terminate the program from a destructor.
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string path;
    bool ready = false;
};

BenchGallery& Gallery()
{
    // Built on the first call and shared by the later ones, so the script's cost is paid once; a
    // failure is kept too and not tried again. The folder goes at normal exit, when statics are
    // destroyed.
    static BenchGallery gallery;
    return gallery;
}

// Opens a new repository on the shared database. On null the state already carries its error, and
// the caller must return without entering its timing loop.
std::unique_ptr<vnLocalFigureRepository> OpenGallery(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return nullptr;
    }
    if (!Gallery().ready) {
        state.SkipWithError("the gallery could not be made");
        return nullptr;
    }
    auto repository = std::make_unique<vnLocalFigureRepository>(false, wxString::FromUTF8(Gallery().path));
    if (!repository->IsOpen()) {
        state.SkipWithError("the gallery did not open");
        return nullptr;
    }
    return repository;
}

void BM_GallerySearchTwoWords(benchmark::State& state)
{
    auto gallery = OpenGallery(state);
    if (!gallery)
        return;
    size_t found = 0;
    for (auto _ : state) {
        // A new list for each iteration keeps earlier results out; making and freeing it is part
        // of the time.
        vnRepositoryList list;
        gallery->Search(list, "kite  chord");
        found = list.size();
    }
    state.counters["figures"] = static_cast<double>(found);
}
BENCHMARK(BM_GallerySearchTwoWords)->Unit(benchmark::kMillisecond);

// The same search over a gallery of 5,000 figures in 250 categories.
void BM_GallerySearchTwoWords5000(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    // The lambda runs once per process, however often the benchmark function is called. The file
    // lies in the shared gallery's folder and is removed with it, so this case also builds the
    // 10,000-figure gallery first.
    static const std::string path = [] {
        const std::string file = Gallery().folder + "/Gallery5000.db";
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        const std::string script =
            std::string(source != nullptr ? source : CORVANE_BENCH_SOURCE_DIR) + "/scripts/make-gallery.py";
        return std::system(("python3 '" + script + "' '" + file + "' --generate 5000 250").c_str()) == 0
                   ? file
                   : std::string();
    }();
    if (path.empty()) {
        state.SkipWithError("the gallery could not be made");
        return;
    }
    vnLocalFigureRepository gallery(false, wxString::FromUTF8(path));
    size_t found = 0;
    for (auto _ : state) {
        vnRepositoryList list;
        gallery.Search(list, "kite  chord");
        found = list.size();
    }
    state.counters["figures"] = static_cast<double>(found);
}
BENCHMARK(BM_GallerySearchTwoWords5000)->Unit(benchmark::kMillisecond);

// The same scans with words that match nothing: what the search costs before
// its results are read.
void BM_GallerySearchTwoUnmatchedWords(benchmark::State& state)
{
    auto gallery = OpenGallery(state);
    if (!gallery)
        return;
    for (auto _ : state) {
        vnRepositoryList list;
        gallery->Search(list, "zebra  quokka");
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_GallerySearchTwoUnmatchedWords)->Unit(benchmark::kMillisecond);

void BM_GalleryCountRoot(benchmark::State& state)
{
    auto gallery = OpenGallery(state);
    if (!gallery)
        return;
    // Made before the loop, so that its cost stays out of the timing of CountFigures(0).
    gallery->CountAllFigures();
    int count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = gallery->CountFigures(0));
    state.counters["figures"] = count;
}
BENCHMARK(BM_GalleryCountRoot)->Unit(benchmark::kMillisecond);

void BM_GalleryFigures500(benchmark::State& state)
{
    auto gallery = OpenGallery(state);
    if (!gallery)
        return;
    size_t listed = 0;
    for (auto _ : state) {
        vnRepositoryList list;
        // Category 1 is the one the BenchGallery constructor filled.
        gallery->GetFigures(list, 1);
        listed = list.size();
    }
    state.counters["figures"] = static_cast<double>(listed);
}
BENCHMARK(BM_GalleryFigures500)->Unit(benchmark::kMillisecond);

void BM_ParseFigureList1000(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    // Thumbnails of about 2 KB each, as the service sends them.
    wxImage noise(26, 26);
    // A fixed seed gives the same pixels on every run. Noise hardly compresses, so the 26 * 26 * 3
    // = 2,028 bytes stay near 2 KB as PNG. The unsigned product wraps by definition, and the shift
    // skips the generator's low bits, which repeat soonest.
    unsigned seed = 1;
    for (int i = 0; i < 26 * 26 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.GetData()[i] = static_cast<unsigned char>(seed >> 16);
    }
    std::string png;
    EncodePngBytes(noise, png);
    // Encoded once and repeated in all 1,000 figures; Base64 makes 4 characters of 3 bytes, so
    // each copy takes about 2.7 KB.
    const wxString thumbnail(Base64Encode(png.data(), static_cast<long long>(png.size())));
    wxString reply = "<figures>";
    for (int i = 0; i < 1000; ++i)
        reply << "<figure id='" << i << "'><name>Figure " << i << "</name><header>A figure</header><footer>"
              << "Footer</footer><hashCode>" << wxString::Format("%08x", i) << "</hashCode><fullPath>/A/B/"
              << "</fullPath><thumbnail>" << thumbnail << "</thumbnail></figure>";
    reply << "</figures>";
    vnRepositoryXMLParser parser;
    for (auto _ : state) {
        parser.Parse(reply, 1, 0);
        benchmark::DoNotOptimize(parser.figures.size());
    }
    // length() counts characters, which equal bytes here because the reply is plain ASCII.
    state.counters["reply_kb"] = static_cast<double>(reply.length()) / 1024.0;
}
BENCHMARK(BM_ParseFigureList1000)->Unit(benchmark::kMillisecond);

} // namespace
