// The gallery's dialogs at their heaviest: importing a figure of 200 items
// as the view's import command does (merge, label reset, one undo step),
// saving a figure of 200 items with
// its pictures through the save dialog, and deleting a category holding
// 2,000 figures in its subtree with progress reported. Needs a display (run
// under xvfb-run) and python3.
#include <benchmark/benchmark.h>

#include "../view/ViewBenchSupport.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "export/vnDataObjectFactory.h"
#include "repository/dialogs/vnResetLabelLocationVisitor.h"
#include "repository/dialogs/vnSaveFigureToDBDialog.h"
#include "repository/vnLocalFigureRepository.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxXmlResourceEx.h"

#include <sqlite3.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string SourceDir()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return source != nullptr ? source : CORVANE_BENCH_SOURCE_DIR;
}

// A private folder removed with its contents.
struct BenchFolder
{
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    bool MakeGallery(const std::string& name, const std::string& arguments) const
    {
        return !path.empty() && std::system(("python3 '" + SourceDir() + "/scripts/make-gallery.py' '" +
                                             path + "/" + name + "' " + arguments)
                                                .c_str()) == 0;
    }
    std::string path;
};

// Names the figure and presses Save; agrees to every replacement.
class BenchPrompts : public vnPrompts
{
public:
    int Message(const wxString&, const wxString&, long style, wxWindow*) override
    {
        return (style & wxYES_NO) != 0 ? wxYES : wxOK;
    }
    int ShowDialog(wxDialog& dialog) override
    {
        if (auto* name = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID("EXPORT_TITLE_TEXT"))))
            name->SetValue("Bench");
        return wxID_OK;
    }
};

// 100 points on a grid and 100 segments between neighbours.
void AddTwoHundredItems(vnDoc& doc)
{
    GeometryEngine& engine = *doc.GetGeometryEngine();
    std::vector<std::shared_ptr<vnPoint>> points;
    for (int i = 0; i < 100; ++i) {
        points.push_back(std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal((i % 10) * 0.8 - 4)), SymScalar(SCReal((i / 10) * 0.6 - 3)))));
        doc.GetItemSet()->Add(points.back());
    }
    for (int i = 0; i < 100; ++i)
        doc.GetItemSet()->AddWithParents(
            std::make_shared<vnLineSegment>(
                engine.AddSegment(points[static_cast<size_t>(i)]->GetSCGObject(),
                                  points[static_cast<size_t>((i + 1) % 100)]->GetSCGObject(), false)),
            {points[static_cast<size_t>(i)], points[static_cast<size_t>((i + 1) % 100)]});
}

void BM_SaveTwoHundredItemFigureToGallery(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    const BenchFolder folder;
    if (!folder.MakeGallery("gallery.db", "")) {
        state.SkipWithError("the gallery could not be made");
        return;
    }
    const wxString resource = wxString::FromUTF8(SourceDir()) + "/res/vn_test_save_figure_to_db.xrc";
    wxXmlResourceEx::Get()->InitAllHandlers();
    wxXmlResourceEx::Get()->Load(resource);
    auto previous = vnPrompts::Set(std::make_unique<BenchPrompts>());
    BenchView scene(800, 600);
    AddTwoHundredItems(*scene.doc);
    scene.canvas->GetZoom()->UpdateRegion();
    const wxString gallery = wxString::FromUTF8(folder.path + "/gallery.db");
    for (auto _ : state) {
        vnSaveFigureToDBDialog dialog(scene.view, gallery);
        if (!dialog.Run())
            state.SkipWithError("the save did not run");
    }
    vnPrompts::Set(std::move(previous));
    wxXmlResourceEx::Get()->Unload(resource);
}
BENCHMARK(BM_SaveTwoHundredItemFigureToGallery)->Unit(benchmark::kMillisecond);

void BM_ImportTwoHundredItemFigure(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    std::unique_ptr<wxCustomDataObject> xml;
    {
        BenchView source(800, 600);
        AddTwoHundredItems(*source.doc);
        source.doc->SelectAll();
        xml.reset(vnDataObjectFactory::CreateXMLData(*source.doc));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BenchView>(800, 600);
        scene->doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
        state.ResumeTiming();
        vnPointVisitor before;
        scene->doc->Accept(before, false);
        {
            vnDocUndo undo(scene->doc, "Import Figure");
            if (scene->view->PasteXml(*xml) == vnDrawView::kPasted)
                undo.Commit();
            vnResetLabelLocationVisitor reset(scene->view, before.points);
            scene->doc->Accept(reset, false);
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportTwoHundredItemFigure)->Unit(benchmark::kMillisecond);

void BM_DeleteCategoryOfTwoThousandFigures(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const BenchFolder folder;
    long reports = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder.path + "/gallery.db");
        // 2,000 figures in 100 categories, then every category moved below
        // the first one, which thus holds the whole tree.
        if (!folder.MakeGallery("gallery.db", "--generate 2000 100")) {
            state.SkipWithError("the gallery could not be made");
            return;
        }
        sqlite3* db = nullptr;
        if (sqlite3_open((folder.path + "/gallery.db").c_str(), &db) == SQLITE_OK)
            sqlite3_exec(db, "UPDATE categories SET parentId = 1 WHERE id > 1 AND parentId = 0;", nullptr,
                         nullptr, nullptr);
        sqlite3_close(db);
        vnLocalFigureRepository gallery(false, wxString::FromUTF8(folder.path + "/gallery.db"));
        state.ResumeTiming();
        if (!gallery.DeleteCategory(1, [&reports](long, long) {
                ++reports;
                return true;
            }))
            state.SkipWithError("the delete failed");
    }
    state.counters["reports"] = static_cast<double>(reports) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DeleteCategoryOfTwoThousandFigures)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
