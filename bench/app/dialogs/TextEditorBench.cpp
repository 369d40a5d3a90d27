// Opening the text editor: from its creation to the first paint of its text
// control, with its toolbars and symbol notebook from the resources. The
// system's font list is enumerated once for the run, by the first editor; the
// "cold" counter is that first opening, after a main window like the
// program's has been shown. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "../../BenchToolkit.h"
#include "dialogs/vnTextEditor.h"
#include "wxext/wxXmlResourceEx.h"

namespace {

bool LoadEditorResources()
{
    static const bool loaded = [] {
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        const std::string root = source != nullptr ? source : CORVANE_BENCH_SOURCE_DIR;
        wxXmlResourceEx* resources = wxXmlResourceEx::Get();
        resources->InitAllHandlers();
        return resources->Load(root + "/res/vn_symbols_dialog.xrc");
    }();
    return loaded;
}

// Milliseconds from creating an editor to its text control's first paint;
// negative when it never painted.
double OpenUntilFirstPaint()
{
    const auto start = std::chrono::steady_clock::now();
    auto* editor = new vnTextEditor;
    editor->Create(nullptr, wxID_ANY, "Edit Text", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                   "dialogBox", 320, 120);
    const auto painted = std::make_shared<bool>(false);
    editor->GetTextCtrl()->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
        *painted = true;
        event.Skip();
    });
    editor->Show();
    for (int i = 0; i < 2000 && !*painted; ++i) {
        wxTheApp->Yield(true);
        if (!*painted)
            wxMilliSleep(1);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    editor->Destroy();
    wxTheApp->Yield(true);
    return *painted ? ms : -1;
}

// What the program has shown before anyone opens an editor: a main window
// with a toolbar, a combo box, a notebook and buttons, so that the toolkit's
// one-off set-up of those controls is not counted as the editor's.
void ShowMainWindowLikeTheProgram()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    wxToolBar* tools = frame->CreateToolBar();
    tools->AddControl(
        new wxComboBox(tools, wxID_ANY, "10", wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY));
    tools->Realize();
    auto* notebook = new wxNotebook(frame, wxID_ANY);
    notebook->AddPage(new wxButton(notebook, wxID_ANY, "button"), "page");
    frame->Show();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    frame->Destroy();
    wxTheApp->Yield(true);
}

} // namespace

static void BM_TextEditorFirstPaint(benchmark::State& state)
{
    if (!StartBenchWindowToolkit() || !LoadEditorResources()) {
        state.SkipWithError("no display or resources");
        return;
    }
    static const double cold = [] {
        ShowMainWindowLikeTheProgram();
        return OpenUntilFirstPaint();
    }();
    for (auto _ : state) {
        const double ms = OpenUntilFirstPaint();
        if (ms < 0) {
            state.SkipWithError("the editor never painted");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    state.counters["cold_ms"] = cold;
}
BENCHMARK(BM_TextEditorFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
