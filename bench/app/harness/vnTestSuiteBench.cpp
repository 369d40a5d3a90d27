// The suite runner's own work on one document of 200 measures (100 distances
// and 100 angles of a resolved figure): recording every result, then
// comparing every one with the recorded one.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "doc/items/vnAngle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "engine/GeometryEngine.h"
#include "harness/vnTestSuite.h"

namespace {

constexpr int kPointCount = 100;

void BM_CompareTwoHundredResults(benchmark::State& state)
{
    GeometryEngine engine;
    std::vector<std::shared_ptr<vnPoint>> points;
    std::vector<std::shared_ptr<vnLineSegment>> segments;
    std::vector<vnItemPtr> measures;
    for (int i = 0; i < kPointCount; ++i) {
        const double t = i * 0.3;
        points.push_back(std::make_shared<vnPoint>(
            engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(t * t * 0.1 - t)))));
    }
    for (int i = 0; i < kPointCount; ++i)
        segments.push_back(std::make_shared<vnLineSegment>(
            engine.AddSegment(points[static_cast<size_t>(i)]->GetSCGObject(),
                              points[static_cast<size_t>((i + 1) % kPointCount)]->GetSCGObject(), false)));
    engine.ResolveConstraints();
    for (int i = 0; i < kPointCount; ++i) {
        const size_t next = static_cast<size_t>((i + 1) % kPointCount);
        auto distance = std::make_shared<vnDistanceMeasure>(
            nullptr, nullptr, vnResultSettings(), points[static_cast<size_t>(i)], points[next], 1, nullptr);
        auto angle = std::make_shared<vnAngleMeasure>(
            nullptr, nullptr, vnResultSettings(), vqAngleQuadrant(true, true),
            segments[static_cast<size_t>(i)], segments[next], 1, nullptr);
        distance->Update(engine);
        angle->Update(engine);
        measures.push_back(distance);
        measures.push_back(angle);
    }
    vnTestSuite runner; // no log: error lines are dropped
    for (auto _ : state) {
        vnTestSuite::TestSuiteVisitor visitor(&runner);
        for (const vnItemPtr& item : measures)
            item->Accept(visitor, item);
        visitor.SetMode(1);
        for (const vnItemPtr& item : measures)
            item->Accept(visitor, item);
    }
}
BENCHMARK(BM_CompareTwoHundredResults)->Unit(benchmark::kMillisecond);

} // namespace
