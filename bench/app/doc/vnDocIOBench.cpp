// The document file format over whole figures: writing the text, saving it
// compressed to memory and loading it into an empty document, for 1,000 and
// 10,000 items (half points, half segments), and a round trip of a figure of
// 1,000 points, 1,000 segments, 500 distance constraints and 500 distance
// annotations. Loads hold the update lock throughout, as a file load does.
// A labelled figure of 1,000 and 10,000 items (points with their labels,
// segments, circles and distance constraints in the proportions 32:32:16:16:4)
// shows how a load grows with the figure, and five loads of the same 10,000
// items in one process, each reported, show that a load does not slow the
// next one down.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/mstream.h>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocIO.h"
#include "engine/GeometryEngine.h"
#include "layout/MUIString.h"

namespace {

bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

// points points on a grid, each joined to the next by a segment; with
// constraints, a distance constraint and a distance annotation on every
// other pair.
std::unique_ptr<vnDoc> MakeFigure(int points, int segments, int constraints)
{
    auto doc = std::make_unique<vnDoc>();
    GeometryEngine& engine = *doc->GetGeometryEngine();
    vnDoc::ItemSet& items = *doc->GetItemSet();
    // One open step: the adds below store no snapshot each.
    vnDocUndo step(doc.get());
    std::vector<vnItemPtr> made;
    made.reserve(points);
    for (int i = 0; i < points; ++i) {
        auto point = std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal(i % 100)), SymScalar(SCReal(i / 100))));
        items.Add(point);
        made.push_back(point);
    }
    for (int i = 0; i < segments && i + 1 < points; ++i)
        items.Add(std::make_shared<vnLineSegment>(
            engine.AddSegment(made[i]->GetSCGObject(), made[i + 1]->GetSCGObject(), false)));
    const MUIObjectRef formula = MUIString::CreateFromText(L"d");
    for (int i = 0; i < constraints && 2 * i + 1 < points; ++i) {
        const vnItemPtr& a = made[2 * i];
        const vnItemPtr& b = made[2 * i + 1];
        bool ok = false;
        const SCGObject edge =
            engine.AddDistance(a->GetSCGObject(), b->GetSCGObject(), SymScalar(SCReal(1)), &ok);
        items.Add(std::make_shared<vnDistanceConstraint>(edge, a, b,
                                                         vnValueRef(SymExpression(SymScalar(SCReal(1))), 0)));
        doc->AddDistanceAnnotation(made[2 * i + 1], made[2 * i + 2 < points ? 2 * i + 2 : 0], formula);
    }
    return doc;
}

std::string TextOf(vnDoc& doc)
{
    std::string bytes;
    vnDocIO::WriteText(doc, bytes, true, false, true, true, true);
    return bytes;
}

void BM_WriteDocument(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    const int count = static_cast<int>(state.range(0));
    auto doc = MakeFigure(count / 2, count / 2, 0);
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(vnDocIO::WriteText(*doc, bytes, true, false, true, true, true));
    }
}
BENCHMARK(BM_WriteDocument)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveToMemory(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    const int count = static_cast<int>(state.range(0));
    auto doc = MakeFigure(count / 2, count / 2, 0);
    vnDocIO io;
    for (auto _ : state) {
        wxMemoryOutputStream memory;
        benchmark::DoNotOptimize(io.Save(*doc, memory, true));
    }
}
BENCHMARK(BM_SaveToMemory)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void Load(benchmark::State& state, const std::string& bytes)
{
    vnDocIO io;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<vnDoc>();
        state.ResumeTiming();
        {
            // Released here: the one resolve after the load is timed too.
            vnDocUpdateLock lock(target.get());
            benchmark::DoNotOptimize(io.Read(*target, bytes));
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

void BM_Load(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    const int count = static_cast<int>(state.range(0));
    auto doc = MakeFigure(count / 2, count / 2, 0);
    Load(state, TextOf(*doc));
}
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadConstrainedFigure(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    auto doc = MakeFigure(1000, 1000, 500);
    Load(state, TextOf(*doc));
}
BENCHMARK(BM_LoadConstrainedFigure)->Unit(benchmark::kMillisecond);

// items / 100 * 32 points through the document (each with its label), then
// half as many segments and circles and an eighth as many distance
// constraints, each constraint holding the distance its points have.
std::unique_ptr<vnDoc> MakeLabelledFigure(int items)
{
    const int points = items / 100 * 32;
    auto doc = std::make_unique<vnDoc>();
    vnDocUndo step(doc.get());
    vnDocResolveConstraints batch(doc.get());
    std::vector<vnItemRef> made;
    made.reserve(points);
    for (int i = 0; i < points; ++i)
        made.push_back(doc->AddPoint(s_point(i % 80 + 0.25 * (i / 80 % 2), i / 80), SCReal(0)));
    for (int i = 0; i < points / 2; ++i)
        doc->AddLineSegment(made[i], made[i + 1]);
    for (int i = 0; i < points / 2; ++i)
        doc->AddCircle(made[points / 2 + i], made[i]);
    for (int i = 0; i < points / 8; ++i) {
        const vnItemRef& a = made[8 * i + 3];
        const vnItemRef& b = made[8 * i + 7];
        const s_point pa = GetPointLocation(a.lock()->GetSCGObject());
        const s_point pb = GetPointLocation(b.lock()->GetSCGObject());
        const double d = std::hypot(pa.x.x - pb.x.x, pa.y.x - pb.y.x);
        doc->AddDistanceConstraint(a, b, vnValueRef(SymExpression(SymScalar(SCReal(d))), 0));
    }
    return doc;
}

// The text of a labelled figure, made once per size.
const std::string& LabelledFigureText(int items)
{
    static std::map<int, std::string> texts;
    std::string& text = texts[items];
    if (text.empty())
        text = TextOf(*MakeLabelledFigure(items));
    return text;
}

void BM_LoadLabelledFigure(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    const int items = static_cast<int>(state.range(0));
    Load(state, LabelledFigureText(items));
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_LoadLabelledFigure)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One load per repetition, five in a row in one process.
void BM_LoadSameFileFiveTimes(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    Load(state, LabelledFigureText(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadSameFileFiveTimes)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);

} // namespace
