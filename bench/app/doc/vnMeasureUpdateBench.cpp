// The document's results pass over 100 measures of a resolved figure of 100
// objects (50 points, 50 segments joining neighbours): real distance and
// angle measures brought up to date and read, and symbolic ones measured
// again through the engine and handed to the default evaluator.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "doc/items/vnAngle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kPointCount = 50;

struct MeasureFigure
{
    MeasureFigure()
    {
        for (int i = 0; i < kPointCount; ++i) {
            const double t = i * 0.3;
            points.push_back(std::make_shared<vnPoint>(
                engine.AddPoint(SymScalar(SCReal(i)), SymScalar(SCReal(t * t * 0.1 - t)))));
        }
        for (int i = 0; i < kPointCount; ++i) {
            const auto& a = points[static_cast<size_t>(i)];
            const auto& b = points[static_cast<size_t>((i + 1) % kPointCount)];
            segments.push_back(std::make_shared<vnLineSegment>(
                engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false)));
        }
        engine.ResolveConstraints();
    }

    // 50 distances between neighbouring points and 50 angles between
    // neighbouring segments.
    template <class Distance, class Angle> void AddMeasures(int valueType)
    {
        for (int i = 0; i < kPointCount; ++i) {
            const size_t next = static_cast<size_t>((i + 1) % kPointCount);
            distances.push_back(std::make_shared<Distance>(nullptr, nullptr, vnResultSettings(),
                                                           points[static_cast<size_t>(i)], points[next],
                                                           valueType, nullptr));
            angles.push_back(std::make_shared<Angle>(
                nullptr, nullptr, vnResultSettings(), vqAngleQuadrant(true, true),
                segments[static_cast<size_t>(i)], segments[next], valueType, nullptr));
        }
    }

    GeometryEngine engine;
    std::vector<std::shared_ptr<vnPoint>> points;
    std::vector<std::shared_ptr<vnLineSegment>> segments;
    std::vector<std::shared_ptr<vnDistanceMeasure>> distances;
    std::vector<std::shared_ptr<vnAngleMeasure>> angles;
};

void BM_RealMeasuresPass(benchmark::State& state)
{
    MeasureFigure figure;
    figure.AddMeasures<vnDistanceMeasure, vnAngleMeasure>(1);
    for (auto _ : state) {
        for (const auto& measure : figure.distances) {
            benchmark::DoNotOptimize(measure->Update(figure.engine));
            benchmark::DoNotOptimize(measure->GetCurrentResult());
        }
        for (const auto& measure : figure.angles) {
            benchmark::DoNotOptimize(measure->Update(figure.engine));
            benchmark::DoNotOptimize(measure->GetCurrentResult());
        }
    }
}
BENCHMARK(BM_RealMeasuresPass)->Unit(benchmark::kMicrosecond);

void BM_SymbolicMeasuresPass(benchmark::State& state)
{
    MeasureFigure figure;
    figure.AddMeasures<vnDistanceMeasure, vnAngleMeasure>(0);
    for (auto _ : state) {
        for (const auto& measure : figure.distances) {
            measure->SetDirty(true);
            benchmark::DoNotOptimize(measure->Update(figure.engine));
        }
        for (const auto& measure : figure.angles) {
            measure->SetDirty(true);
            benchmark::DoNotOptimize(measure->Update(figure.engine));
        }
    }
}
BENCHMARK(BM_SymbolicMeasuresPass)->Unit(benchmark::kMillisecond);

} // namespace
