// The command mask for a selection of two and of three items, and one drag
// step (resolve included) of ten selected points, in a figure of about 1,000
// items (points, segments between neighbours and distance annotations).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <wx/init.h>

#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

namespace {

// Times two reactions of a live document to its selection: working out the command mask and
// dragging points. Both benchmarks build an EditFigure, which puts its objects straight into the
// document's engine and item set, then select some of its points and repeat the action on that
// same document. The toolkit has to be started before the document is constructed, which the
// figure does through the order of its members.
bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

// A count of 1000 gives a third of 333, hence 333 points, 332 segments and 332 annotations, 997
// items in all.
struct EditFigure
{
    explicit EditFigure(int count)
    {
        GeometryEngine& engine = *doc.GetGeometryEngine();
        const int third = count / 3;
        for (int i = 0; i < third; ++i) {
            auto point =
                std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(i % 7))));
            doc.GetItemSet()->Add(point);
            points.push_back(point);
        }
        // Writing the test as i + 1 < third stops at the pair 331 and 332, and runs no pass when
        // there are fewer than two points.
        for (int i = 0; i + 1 < third; ++i) {
            auto segment = std::make_shared<vnLineSegment>(
                engine.AddSegment(points[i]->GetSCGObject(), points[i + 1]->GetSCGObject(), false));
            doc.GetItemSet()->Add(segment);
            segments.push_back(segment);
            doc.GetItemSet()->Add(
                std::make_shared<vnDistanceAnnotation>(points[i], points[i + 1], MUIObjectRef()));
        }
    }
    // Must stay above doc: members are initialised in the order of declaration, so this starts the
    // toolkit before the document is made.
    bool toolkit = StartToolkit();
    vnDoc doc;
    std::vector<vnItemPtr> points;
    std::vector<vnItemPtr> segments;
};

void BM_CommandMask(benchmark::State& state)
{
    EditFigure figure(1000);
    const auto count = static_cast<std::size_t>(state.range(0));
    vnItemRefList selection;
    for (std::size_t i = 0; i < count; ++i)
        selection.push_back(figure.points[10 + 7 * i]);
    figure.doc.SelectItems(selection, true, true);
    for (auto _ : state) {
        // Called again on every pass, so the reaction to a selection change is timed together with
        // reading the mask.
        figure.doc.SelectionChanged();
        benchmark::DoNotOptimize(figure.doc.GetCommandMasks().mask);
    }
}
BENCHMARK(BM_CommandMask)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_DragTenPoints(benchmark::State& state)
{
    // Declared before the gesture step below, so the document outlives the step that was given its
    // address.
    EditFigure figure(1000);
    vnItemRefList selection;
    // Takes points 5, 25 and so on up to 185. No two of them are neighbours, so each one moves two
    // segments whose other ends are not selected.
    for (std::size_t i = 0; i < 10; ++i)
        selection.push_back(figure.points[5 + 20 * i]);
    figure.doc.SelectItems(selection, true, true);
    figure.doc.SelectionChanged();
    // The gesture's own outer step, as the dragging mode holds it.
    vnDocUndo gesture(&figure.doc, "Drag");
    // Each step starts at the x where the last one ended, 0 to 0.01, then 0.01 to 0.02, while y
    // goes from 0 to 0.01 every time.
    double x = 0;
    for (auto _ : state) {
        figure.doc.DragSelection(s_point(x, 0), s_point(x + 0.01, 0.01), s_point(x, 0), s_point(x + 1, 1));
        x += 0.01;
    }
}
BENCHMARK(BM_DragTenPoints)->Unit(benchmark::kMillisecond);

} // namespace
