// A person's window of the program on a shared workbook, as a process of its
// own, for the racing test (vnWorkbookRaceTest.cpp). No window is shown: the
// document manager is the program's own, its figures have views that draw
// nothing, and the questions are answered from the command line.
//
//   workbook_race_writer make <workbook>...
//       writes each workbook: three figures of one point each.
//   workbook_race_writer race <plan> <folder> <writer>
//       for each line "<round> <workbook> <entry> <x> <route> <answer>" of
//       the plan: opens the workbook, adds the point (x, 5) to the figure of
//       the entry, says it is ready (<folder>/ready-<round>-<writer>), waits
//       for the start (<folder>/start-<round>), saves by the route
//       ("workbook": Save Workbook, "figure": the figure's own save, Ctrl+S),
//       answering the question "changed by another program" with the answer
//       ("merge" or "cancel"), and reports (<folder>/result-<round>-<writer>):
//       "saved <0|1> modified <0|1> asked <n>", then the figure's bytes as
//       its save writes them into its entry.

#include "doc/vnWorkbookFigure.h"
#include "doc/vnWorkspace.h"
#include "shell/wxDocManagerEx.h"
#include "support/TestPrompts.h"
#include "wxext/vnCustomDialog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(PlainView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainView, wxView);

class Window : public wxDocManagerEx
{
public:
    Window()
    {
        new wxDocTemplate(this, "Corvane Files", "*.cvn", wxString(), "cvn", "CV Doc", "CV View",
                          wxCLASSINFO(vnWorkbookFigure), wxCLASSINFO(PlainView));
        new vnWorkspaceTemplate(this, "Corvane Workbook Files", "*.cvnw", wxString(), "cvnw", "CV Doc",
                                "CV View", wxCLASSINFO(vnDoc), wxCLASSINFO(PlainView));
    }
};

void AddPoint(vnDoc& doc, double x)
{
    doc.BeginUndo("Add Point");
    doc.AddPoint(s_point(SCReal(x), SCReal(5)), SCReal(0));
    doc.EndUndo(0);
}

// Written whole or not at all: the test reads it once it is there.
void Publish(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path part = path.string() + ".part";
    std::ofstream(part, std::ios::binary) << text;
    std::filesystem::rename(part, path);
}

bool WaitFor(const std::filesystem::path& path)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

int Make(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        Window window;
        std::vector<vnDoc*> figures;
        for (int n = 0; n < 3; ++n) {
            auto* doc = dynamic_cast<vnDoc*>(window.CreateDocument(wxString(), wxDOC_NEW));
            if (!doc)
                return 2;
            doc->SetTitle(wxString::Format("lesson%d", n + 1));
            AddPoint(*doc, n);
            figures.push_back(doc);
        }
        if (!vnWorkspace::Save(wxString::FromUTF8(argv[i]), figures))
            return 2;
        for (vnDoc* doc : figures)
            doc->Modify(false);
        window.CloseDocuments(true);
    }
    return 0;
}

int Race(const std::string& plan, const std::filesystem::path& folder, const std::string& writer)
{
    auto owned = std::make_unique<TestPrompts>();
    TestPrompts* prompts = owned.get();
    vnPrompts::Set(std::move(owned));
    std::ifstream lines(plan);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string round, workbook, entry, route, answer;
        double x = 0;
        if (!(fields >> round >> workbook >> entry >> x >> route >> answer))
            return 2;
        const wxString path = wxString::FromUTF8(workbook);
        auto window = std::make_unique<Window>();
        if (!window->CreateDocument(path, wxDOC_SILENT))
            return 3;
        vnWorkbookFigure* figure = nullptr;
        for (wxDocument* doc : window->GetDocumentsVector())
            if (auto* member = dynamic_cast<vnWorkbookFigure*>(doc);
                member && member->GetEntryName() == wxString::FromUTF8(entry))
                figure = member;
        if (!figure)
            return 4;
        AddPoint(*figure, x);
        prompts->boxes.clear();
        for (int i = 0; i < 8; ++i)
            prompts->customAnswers.push_back(answer == "merge" ? int(vnCustomDialog::FirstButtonId)
                                                               : int(wxID_CANCEL));

        // The figure as its save writes it.
        std::string bytes;
        if (!figure->SaveBytes(bytes, true))
            return 6;
        Publish(folder / ("ready-" + round + "-" + writer), "");
        if (!WaitFor(folder / ("start-" + round)))
            return 5;
        const bool saved = route == "workbook" ? window->SaveWorkbook(path, nullptr) : figure->Save();
        prompts->customAnswers.clear();

        std::ostringstream result;
        result << "saved " << saved << " modified " << figure->IsModified() << " asked "
               << prompts->boxes.size() << "\n"
               << bytes;
        for (const TestPrompts::Box& box : prompts->boxes)
            std::fprintf(stderr, "writer %s round %s was told: %s\n", writer.c_str(), round.c_str(),
                         box.text.utf8_string().c_str());
        for (wxDocument* doc : window->GetDocumentsVector())
            doc->Modify(false);
        window->CloseDocuments(true);
        window.reset();
        Publish(folder / ("result-" + round + "-" + writer), result.str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 7;
    // A toolkit assertion would wait for a person: it ends the writer.
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                          const wxString& msg) {
        std::fprintf(stderr, "assertion %s at %s:%d: %s\n", cond.utf8_string().c_str(),
                     file.utf8_string().c_str(), line, msg.utf8_string().c_str());
        std::_Exit(8);
    });
    int code = 2;
    const std::string mode = argv[1];
    if (mode == "make")
        code = Make(argc, argv);
    else if (mode == "race" && argc == 5)
        code = Race(argv[2], argv[3], argv[4]);
    vnPrompts::Set(nullptr);
    wxEntryCleanup();
    return code;
}
