// Writing a figure as EPS: line segments and short labels drawn through the
// drawing context onto the PostScript surface, to a file.
// Needs a display for the toolkit's start: run under xvfb-run.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include "../../BenchToolkit.h"
#include "draw/vqDC.h"
#include "wxext/wxPostScriptDCEx.h"

namespace {

// 10,000 segments and 1,000 labels, a tenth of them with Greek letters or signs.
void BM_PostScriptFigure(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("the toolkit cannot start (no display?)");
        return;
    }
    wxPrintData data;
    data.SetFilename(wxFileName::CreateTempFileName("corvane-bench"));
    std::vector<wxString> labels;
    for (int i = 0; i < 1000; ++i)
        labels.push_back(i % 10 == 0 ? wxString::Format(L"\u03b1%d = %d\u00b0", i, i % 360)
                                     : wxString::Format("P%d", i));
    const wxPen pen(wxColour(0, 0, 160), 1);
    const wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    for (auto _ : state) {
        wxPostScriptDCEx surface(data);
        vqDC dc(&surface);
        dc.StartDoc("figure");
        dc.SetPen(pen);
        dc.SetFont(font);
        for (int i = 0; i < 10000; ++i)
            dc.DrawDeviceLine(i % 500, i / 20, (i * 7) % 500, i / 20 + 3);
        for (int i = 0; i < 1000; ++i)
            dc.DrawDeviceText(labels[i], (i * 13) % 500, i % 800);
        dc.EndDoc();
    }
    wxRemoveFile(data.GetFilename());
}
BENCHMARK(BM_PostScriptFigure)->Unit(benchmark::kMillisecond);

} // namespace
