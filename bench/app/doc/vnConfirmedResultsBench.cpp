// The check of exact results against the figure after a drag: a triangle
// with |AB| = a, |AC| = b and the angle θ at A, its orthocentre H and
// circumcentre O, and 46 exact results (the 10 distances and 5 coordinate
// pairs of A, B, C, H and O, the 30 angles between two of the segments
// joining them that meet at one of them, and the circumradius). Each result
// read compares its formula, at the variables' values, with the figure's
// measure of it. Timed: the drag of A with the update that follows and one
// read of every result; the reads alone, which are the check's cost; and a
// second read at the same figure, which the first one confirmed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDoc.h"
#include "engine/GeometryEngine.h"
#include "geom/vqAngleQuadrant.h"
#include "support/AtOnceEvaluator.h"

namespace {

// The toolkit, started once: the document object needs its modules.
bool StartToolkit()
{
    static wxInitializer initializer;
    wxLog::EnableLogging(false);
    return initializer.IsOk();
}

vnValueRef Named(const wchar_t* name, double value)
{
    return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
}

struct Figure
{
    Figure()
    {
        vnBackgroundEvaluate::SetEvaluator(std::make_shared<AtOnceEvaluator>());
        a = doc.AddPoint(s_point(-2, 1), SCReal(0));
        const vnItemRef b = doc.AddPoint(s_point(3, 0), SCReal(0));
        const vnItemRef c = doc.AddPoint(s_point(0, 4), SCReal(0));
        const vnItemRef ab = doc.AddLineSegment(a, b);
        doc.AddLineSegment(b, c);
        const vnItemRef ca = doc.AddLineSegment(c, a);
        doc.AddDistanceConstraint(a, b, Named(L"a", std::hypot(5.0, 1.0)));
        doc.AddDistanceConstraint(a, c, Named(L"b", std::hypot(2.0, 3.0)));
        doc.AddAngleConstraint(1, ab, ca, Named(L"\u03b8", 1.0));
        // The constructions answer their constraints; their points are
        // found by place.
        doc.AddPerpendicularLine(ab, c);
        const vnItemRef altitudeC = NewestLine();
        doc.AddPerpendicularLine(ca, b);
        const vnItemRef altitudeB = NewestLine();
        const vnItemRef h = doc.AddIntersection(altitudeC, altitudeB);
        doc.AddPerpendicularBisector(a, b);
        const vnItemRef bisectorAB = NewestLine();
        doc.AddPerpendicularBisector(a, c);
        const vnItemRef bisectorAC = NewestLine();
        const vnItemRef o = doc.AddIntersection(bisectorAB, bisectorAC);
        const vnItemRefList points = {a, b, c, h, o};
        doc.UpdateAll(false);
        // Every distance and coordinate pair of the five points, every
        // angle between two of the segments that meet at one of them, and
        // the circumradius.
        std::vector<std::vector<vnItemRef>> at(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            Keep(doc.AddCoordinateMeasure(points[i]));
            for (size_t j = i + 1; j < points.size(); ++j) {
                Keep(doc.AddDistanceMeasure(points[i], points[j]));
                const vnItemRef segment = doc.AddLineSegment(points[i], points[j]);
                at[i].push_back(segment);
                at[j].push_back(segment);
            }
        }
        for (const auto& segments : at)
            for (size_t i = 0; i < segments.size(); ++i)
                for (size_t j = i + 1; j < segments.size(); ++j)
                    Keep(doc.AddAngleMeasure(1, segments[i], segments[j]));
        Keep(doc.AddCircleRadiusMeasure(doc.AddCircle(o, a)));
        doc.UpdateAll(false);
    }
    ~Figure() { vnBackgroundEvaluate::SetEvaluator(nullptr); }

    vnItemRef NewestLine()
    {
        vnItemRef newest;
        for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnLineInfinite>(item) && lines.insert(item).second)
                newest = item;
        return newest;
    }
    void Keep(const vnItemRef& item)
    {
        if (const vnItemPtr locked = item.lock())
            results.push_back(locked);
    }
    // Drags A by a small step, back and forth.
    void Drag()
    {
        const vnItemPtr point = a.lock();
        s_point from;
        point->GetPosition(from);
        const s_point to(from.x.x + step, from.y.x - step);
        step = -step;
        doc.SelectItems({a}, true, true);
        doc.DragSelection(from, to, from, to);
        doc.ClearSelection();
    }
    // The results as they were read before the check: the holder's latest
    // result as it stands.
    int ReadUnchecked() const
    {
        int complete = 0;
        for (const vnItemPtr& item : results)
            if (const auto* holder = dynamic_cast<const vnItemSymbolicResult*>(item.get()))
                complete += holder->GetGenerator().GetResult(true).kind == kResultComplete ? 1 : 0;
        return complete;
    }
    int ReadAll() const
    {
        int complete = 0;
        for (const vnItemPtr& item : results)
            complete += item->GetResult(0).kind == kResultComplete ? 1 : 0;
        return complete;
    }

    bool toolkit = StartToolkit();
    vnDoc doc;
    vnItemRef a;
    std::vector<vnItemPtr> results;
    std::set<vnItemPtr> lines;
    double step = 0.01;
};

void BM_DragAndReadExactResults(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state) {
        figure.Drag();
        benchmark::DoNotOptimize(figure.ReadAll());
    }
    state.counters["results"] = static_cast<double>(figure.results.size());
}
BENCHMARK(BM_DragAndReadExactResults)->Unit(benchmark::kMillisecond);

// One read of every result after a drag: one comparison of each formula
// with the figure.
void BM_ConfirmExactResultsAfterDrag(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state) {
        state.PauseTiming();
        figure.Drag();
        state.ResumeTiming();
        benchmark::DoNotOptimize(figure.ReadAll());
    }
    state.counters["results"] = static_cast<double>(figure.results.size());
}
BENCHMARK(BM_ConfirmExactResultsAfterDrag)->Unit(benchmark::kMillisecond);

// A second read of every result at the same figure: each was confirmed by
// the first read and is taken as it stands.
void BM_ReadConfirmedExactResultsAgain(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state) {
        state.PauseTiming();
        figure.Drag();
        benchmark::DoNotOptimize(figure.ReadAll());
        state.ResumeTiming();
        benchmark::DoNotOptimize(figure.ReadAll());
    }
    state.counters["results"] = static_cast<double>(figure.results.size());
}
BENCHMARK(BM_ReadConfirmedExactResultsAgain)->Unit(benchmark::kMillisecond);

// The same reads without the check, for comparison.
void BM_ReadExactResultsUncheckedAfterDrag(benchmark::State& state)
{
    Figure figure;
    for (auto _ : state) {
        state.PauseTiming();
        figure.Drag();
        state.ResumeTiming();
        benchmark::DoNotOptimize(figure.ReadUnchecked());
    }
    state.counters["results"] = static_cast<double>(figure.results.size());
}
BENCHMARK(BM_ReadExactResultsUncheckedAfterDrag)->Unit(benchmark::kMillisecond);

} // namespace
