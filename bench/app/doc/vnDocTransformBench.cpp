// Rotating selected items: 200 points and the 100 segments between them
// (engine images and the items made for them), and 200 selected points of a
// 1,000-item document with the resolve batch and its update pipeline around
// the rotation. The documents have no snapshot writer, so no snapshot is
// taken.

#include <benchmark/benchmark.h>

#include <memory>

#include <wx/init.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"

namespace {

constexpr int kPoints = 200;
constexpr int kDocumentItems = 1000;

bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

std::shared_ptr<vnPoint> AddPoint(vnDoc& doc, int x, int y)
{
    auto point = std::make_shared<vnPoint>(doc.GetGeometryEngine()->AddPoint(SymScalar(x), SymScalar(y)));
    doc.GetItemSet()->Add(point);
    return point;
}

// The centre, then pairs of points with a segment between each pair; every
// point and segment goes into the list.
vnItemPtr BuildPairs(vnDoc& doc, int pairs, vnItemRefList& list)
{
    const vnItemPtr centre = AddPoint(doc, 0, 0);
    for (int i = 0; i < pairs; ++i) {
        auto a = AddPoint(doc, i, 1);
        auto b = AddPoint(doc, i, 3);
        auto segment = std::make_shared<vnLineSegment>(
            doc.GetGeometryEngine()->AddSegment(a->GetSCGObject(), b->GetSCGObject(), false));
        doc.GetItemSet()->AddWithParents(segment, {a, b});
        list.insert(list.end(), {a, b, segment});
    }
    return centre;
}

void BM_RotatePointsAndSegments(benchmark::State& state)
{
    StartToolkit();
    const vnValueRef angle(SymExpression(SymScalar(SCReal(0.5))), 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vnDoc>();
        vnItemRefList list;
        const vnItemPtr centre = BuildPairs(*doc, kPoints / 2, list);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->AddRotation(list, centre, angle));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RotatePointsAndSegments)->Unit(benchmark::kMillisecond);

void BM_RotateSelectedPointsInLargeDocument(benchmark::State& state)
{
    StartToolkit();
    const vnValueRef angle(SymExpression(SymScalar(SCReal(0.5))), 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vnDoc>();
        const vnItemPtr centre = AddPoint(*doc, 0, 0);
        vnItemRefList list;
        for (int i = 1; i < kDocumentItems; ++i) {
            auto point = AddPoint(*doc, i % 40, i / 40);
            if (i <= kPoints)
                list.push_back(point);
        }
        state.ResumeTiming();
        {
            vnDocResolveConstraints batch(doc.get());
            benchmark::DoNotOptimize(doc->AddRotation(list, centre, angle));
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RotateSelectedPointsInLargeDocument)->Unit(benchmark::kMillisecond);

} // namespace
