// Positions of 1,000 attached marks after a drag, and one equivalence search
// for a new point and a new infinite line among 1,000 items of their kind.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "doc/items/vnPoint.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kItemCount = 1000;

class BenchMark : public vnAttachedItem
{
public:
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override { visitor.VisitItem(*this, self); }
    int GetDisplayKind() const override { return 9; }
    wxString GetTypeName() const override { return "mark"; }
    s_vector GetBoxExtent() const override { return s_vector(1, 0.5); }
};

SCGObject AddPoint(GeometryEngine& engine, double x, double y)
{
    return engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)));
}

SCGObject AddLine(GeometryEngine& engine, double a, double b, double c)
{
    return engine.AddLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)), false);
}

void BM_AttachedPositionsAfterDrag(benchmark::State& state)
{
    GeometryEngine engine;
    auto a = std::make_shared<vnPoint>(AddPoint(engine, 0, 0));
    auto b = std::make_shared<vnPoint>(AddPoint(engine, 4, 1));
    auto centre = std::make_shared<vnPoint>(AddPoint(engine, 1, 1));
    auto through = std::make_shared<vnPoint>(AddPoint(engine, 3, 1));
    auto first = std::make_shared<vnLineInfinite>(AddLine(engine, 0, 1, 0));
    auto second = std::make_shared<vnLineInfinite>(AddLine(engine, -1, 2, 1));
    auto circle =
        std::make_shared<vnCircle>(engine.AddCircle(centre->GetSCGObject(), through->GetSCGObject(), false));
    engine.ResolveConstraints();

    std::vector<std::shared_ptr<BenchMark>> marks;
    for (int i = 0; i < kItemCount; ++i) {
        auto mark = std::make_shared<BenchMark>();
        switch (i % 3) {
        case 0:
            mark->SetParentItem(a, 0);
            mark->SetParentItem(b, 1);
            mark->SetBehavior(std::make_shared<vnTwoPointAttachment>());
            break;
        case 1:
            mark->SetParentItem(circle, 0);
            mark->SetBehavior(std::make_shared<vnCircleAttachment>());
            break;
        default:
            mark->SetParentItem(first, 0);
            mark->SetParentItem(second, 1);
            mark->SetBehavior(std::make_shared<vnLineLineAngleAttachment>(vqAngleQuadrant(true, true)));
            break;
        }
        mark->SetAttachedPosition(s_point(2 + 0.001 * i, 3), 0);
        marks.push_back(mark);
    }
    double step = 0;
    for (auto _ : state) {
        step += 0.001;
        b->SetPosition(s_point(4 + step, 1));
        through->SetPosition(s_point(3 + step, 1));
        for (const auto& mark : marks)
            benchmark::DoNotOptimize(mark->ComputeAttachedPosition(0));
    }
}
BENCHMARK(BM_AttachedPositionsAfterDrag)->Unit(benchmark::kMicrosecond);

void BM_PointEquivalenceSearch(benchmark::State& state)
{
    GeometryEngine engine;
    std::vector<vnItemPtr> points;
    for (int i = 0; i < kItemCount; ++i)
        points.push_back(std::make_shared<vnPoint>(AddPoint(engine, i, 0.5 * i)));
    const vnPoint candidate(AddPoint(engine, -1, -1));
    for (auto _ : state) {
        int found = 0;
        for (const vnItemPtr& point : points)
            found += candidate.IsEquivalent(point) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PointEquivalenceSearch)->Unit(benchmark::kMicrosecond);

void BM_InfiniteLineEquivalenceSearch(benchmark::State& state)
{
    GeometryEngine engine;
    std::vector<vnItemPtr> lines;
    for (int i = 0; i < kItemCount; ++i)
        lines.push_back(std::make_shared<vnLineInfinite>(AddLine(engine, 1, 0.001 * i, -i)));
    engine.ResolveConstraints();
    const vnLineInfinite candidate(AddLine(engine, 1, 1, 5));
    for (auto _ : state) {
        int found = 0;
        for (const vnItemPtr& line : lines)
            found += candidate.IsEquivalent(line) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_InfiniteLineEquivalenceSearch)->Unit(benchmark::kMicrosecond);

} // namespace
