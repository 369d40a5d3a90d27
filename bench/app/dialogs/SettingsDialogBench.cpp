// The preferences dialog's time to its first paint: made, shown, and the
// event loop run until the grid of the page it opens on has painted. The
// command runs in a program whose main window is up, so a shown frame stands
// for it first: the toolkit's own start-up (the first top-level window)
// is not the dialog's. Needs a display (run under xvfb-run); the target is
// under 300 ms, "first_ms" being the first dialog of the run.
#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "../view/ViewBenchSupport.h"
#include "dialogs/vnDisplayPropertiesGrid.h"
#include "dialogs/vnSettingsDialog.h"

static void BM_PreferencesDialogFirstPaint(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    using Clock = std::chrono::steady_clock;
    static wxFrame* const mainWindow = [] {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "main window", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        wxTheApp->Yield(true);
        return frame;
    }();
    double first = -1; // the first dialog of the run, in milliseconds
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto* dialog = new vnSettingsDialog(mainWindow);
        bool painted = false;
        dialog->GetGrid(vnSettingsDialog::kSelectionPage)->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        dialog->Centre(wxBOTH);
        dialog->Show();
        // Bounded: a display that never paints ends the wait after 10 s.
        while (!painted && Clock::now() - start < std::chrono::seconds(10)) {
            wxTheApp->Yield(true);
            if (!painted)
                wxMilliSleep(1);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (first < 0)
            first = seconds * 1000;
        if (!painted)
            state.SkipWithError("the dialog did not paint");
        dialog->Destroy();
        wxTheApp->Yield(true);
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(BM_PreferencesDialogFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
