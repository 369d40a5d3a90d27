// The Variables pane's two hot paths: one animation step (the value moved by
// the time passed, the details refreshed and the variable handed to the
// engine, which resolves the figure; no repaint) on a figure of 100
// constrained objects, and rebuilding the lists for 200 variables. Needs a
// display (run under xvfb-run); without one the cases report an error.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "../view/ViewBenchSupport.h"
#include "../view/ZigzagFigure.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "shell/vnToolPanelVariables.h"

namespace {

// The pane with the controls the two paths use, made in code in place of
// its resource, on a document of its own.
struct Pane
{
    explicit Pane(vnDoc* doc) : doc(doc)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        panel = new vnToolPanelVariables;
        panel->Create(frame, wxID_ANY);
        auto id = [](const char* name) { return wxXmlResource::GetXRCID(name); };
        new wxListCtrl(panel, id("wxID_PV_LIST"), wxDefaultPosition, wxSize(240, 200),
                       wxLC_REPORT | wxLC_SINGLE_SEL);
        new wxListCtrl(panel, id("wxID_FUNCTION_LIST"), wxDefaultPosition, wxSize(240, 100), wxLC_REPORT);
        new wxStaticText(panel, id("wxID_PVD_NAME"), wxString());
        for (const char* name : {"wxID_PVD_VALUE", "wxID_PVD_VALUE_MIN", "wxID_PVD_VALUE_MAX"})
            new wxTextCtrl(panel, id(name), wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
        new wxSlider(panel, id("wxID_PVD_SLIDER"), 0, 0, 1000);
        panel->InitPanel();
        panel->SetDocument(doc);
        panel->SetClock([this] { return now; });
    }
    ~Pane()
    {
        frame->Destroy();
        delete doc;
    }
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    vnDoc* doc;
    wxFrame* frame = nullptr;
    vnToolPanelVariables* panel = nullptr;
    long long now = 0;
};

vnDoc* NewDocument()
{
    auto* doc = new vnDoc;
    doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
    return doc;
}

} // namespace

// 40 points on a zigzag, the 39 segments between neighbours and 21 stated
// distances along them; the first distance's variable bounces between its
// limits, 16 ms a step.
static void BM_VariablesAnimationStep(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Pane pane(NewDocument());
    vnDoc& doc = *pane.doc;
    GeometryEngine& engine = *doc.GetGeometryEngine();
    AddZigzagFigure(doc);
    if (engine.ResolveConstraints() != 0) {
        state.SkipWithError("the figure did not resolve");
        return;
    }
    engine.UpdateVariables(true);
    vnVariableContainer& variables = *doc.GetVariableContainer();
    if (variables.GetEntries().empty()) {
        state.SkipWithError("the figure has no variables");
        return;
    }
    const std::wstring name = variables.GetEntries().begin()->first;
    vnVariable& animated = variables.Get(name);
    animated.animationMode = 3;
    animated.animationDuration = 2;
    variables.SetSelectedName(name);
    pane.panel->RebuildLists(&doc);
    pane.panel->Play();
    for (auto _ : state) {
        pane.now += 16;
        pane.panel->StepAnimation();
    }
    state.counters["variables"] = double(variables.GetEntries().size());
    pane.panel->StopAnimation();
}
BENCHMARK(BM_VariablesAnimationStep)->Unit(benchmark::kMillisecond);

// 200 variables listed into an empty list (as after a view closed), and
// the same rebuild once the rows are there with a value changed.
static void BM_VariablesRebuildLists(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    Pane pane(NewDocument());
    vnVariableContainer& variables = *pane.doc->GetVariableContainer();
    for (int i = 0; i < 200; ++i) {
        vnVariable record(SCName(L"v", std::to_wstring(i)),
                          SymScalar(SCName(L"v", std::to_wstring(i)), SCReal(i)), i % 3 == 0);
        record.maximum = SCReal(1000);
        variables.Set(record);
    }
    const bool fromEmpty = state.range(0) != 0;
    vnToolPanelMessage closed;
    closed.kind = 3;
    pane.panel->RebuildLists(pane.doc);
    int i = 0;
    for (auto _ : state) {
        if (fromEmpty) {
            pane.panel->OnNotify(closed);
        } else {
            vnVariable& changed = variables.Get(SCName(L"v", std::to_wstring(i % 200)).GetText());
            changed.value.SetValue(SCReal(changed.value.GetValue().x + 1));
            ++i;
        }
        pane.panel->RebuildLists(pane.doc);
    }
}
BENCHMARK(BM_VariablesRebuildLists)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
