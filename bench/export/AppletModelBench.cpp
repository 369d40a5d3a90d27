#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "export/applet/AppletModel.h"

// Filling a model as the applet generator does, one call per item: 1,000
// points, then 500 segments between neighbours, whose endpoints are the
// points made before (target: under 50 ms).
static void BM_FillAppletModel(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    GeometryEngine engine;
    std::vector<SCGObject> p;
    for (int i = 0; i < points; ++i)
        p.push_back(engine.AddPoint(SCReal(i % 40), SCReal(i / 40)));
    std::vector<SCGObject> segments;
    for (int i = 0; i + 1 < points; i += 2)
        segments.push_back(
            engine.AddSegment(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i + 1)], false));
    engine.ResolveConstraints();
    for (auto _ : state) {
        std::unique_ptr<GeometryAppletModel> model(engine.CreateAppletModel());
        for (const SCGObject& point : p)
            model->AddPoint(point.Get(), std::wstring());
        for (const SCGObject& segment : segments)
            model->AddSegment(segment.Get());
        benchmark::DoNotOptimize(model->GetObjects().GetCount());
    }
}
BENCHMARK(BM_FillAppletModel)->Arg(1000)->Unit(benchmark::kMillisecond);
