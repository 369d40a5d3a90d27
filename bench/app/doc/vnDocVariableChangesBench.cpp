// A value given to a figure's variable through the one variable operation, as
// the link's Set Input gives it: taken (one undo step), refused (its own step
// rolls back), and refused inside a step of other edits, as during a drag
// (the figure kept before the value and put back at once). Figures of 1 and 20
// triangles, each with AB = a_i, AC = 5 and the angle 1.1 at A; the value is
// given to a_0. The undo steps need the application object: run under
// xvfb-run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <wx/log.h>

#include "../../BenchToolkit.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

namespace {

bool StartToolkit()
{
    wxLog::EnableLogging(false);
    return StartBenchWindowToolkit();
}

struct Triangles
{
    explicit Triangles(int count)
    {
        if (!toolkit)
            return;
        vnDoc::SetMessageSink([](const wxString&, const wxString&) {});
        doc.SetCommandProcessor(doc.OnCreateCommandProcessor());
        for (int i = 0; i < count; ++i) {
            const double x = 10.0 * i;
            const vnItemRef a = doc.AddPoint(s_point(x, 0), SCReal(0));
            const vnItemRef b = doc.AddPoint(s_point(x + 3, 0), SCReal(0));
            const vnItemRef c = doc.AddPoint(s_point(x + 5 * std::cos(1.1), 5 * std::sin(1.1)), SCReal(0));
            const vnItemRef ab = doc.AddLineSegment(a, b);
            const vnItemRef ac = doc.AddLineSegment(a, c);
            doc.AddLineSegment(b, c);
            const std::wstring name = L"a_" + std::to_wstring(i);
            doc.AddDistanceConstraint(a, b, vnValueRef(SymExpression(SymScalar(name, SCReal(3))), 0));
            doc.AddDistanceConstraint(a, c, vnValueRef(L"5", 0));
            doc.AddAngleConstraint(0, ab, ac, vnValueRef(L"1.1", 0));
        }
        doc.UpdateAll(true);
    }
    ~Triangles() { vnDoc::SetMessageSink(nullptr); }
    bool toolkit = StartToolkit();
    vnDoc doc;
};

void BM_VariableValueTaken(benchmark::State& state)
{
    Triangles figure(static_cast<int>(state.range(0)));
    if (!figure.toolkit) {
        state.SkipWithError("no display");
        return;
    }
    double value = 3;
    for (auto _ : state) {
        value = value == 3 ? 4 : 3;
        benchmark::DoNotOptimize(
            figure.doc.SetVariableValue(L"a_0", value, "Set Input", vnDoc::VariableRoute::kRequested));
    }
}
BENCHMARK(BM_VariableValueTaken)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_VariableValueRefused(benchmark::State& state)
{
    Triangles figure(static_cast<int>(state.range(0)));
    if (!figure.toolkit) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            figure.doc.SetVariableValue(L"a_0", -2, "Set Input", vnDoc::VariableRoute::kRequested));
}
BENCHMARK(BM_VariableValueRefused)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_VariableValueRefusedInAStep(benchmark::State& state)
{
    Triangles figure(static_cast<int>(state.range(0)));
    if (!figure.toolkit) {
        state.SkipWithError("no display");
        return;
    }
    const vnDocUndo drag(&figure.doc, "Drag");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            figure.doc.SetVariableValue(L"a_0", -2, wxString(), vnDoc::VariableRoute::kRequested));
}
BENCHMARK(BM_VariableValueRefusedInAStep)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
