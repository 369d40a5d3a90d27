#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "applet/AppletModel.h"
#include "applet/JavaAppletWriter.h"
#include "applet/SymScalarJavaGeometry.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "expr/core/SymScalar.h"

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

namespace {

// 600 points whose coordinates depend on the 50 variables, 400 segments
// between neighbours, and one control per variable (25 sliders, 25 text
// fields).
void FillLargeApplet(AppletModel& model)
{
    constexpr int kVariables = 50;
    std::vector<SymScalar> variables;
    for (int i = 0; i < kVariables; ++i)
        variables.emplace_back(L"v" + std::to_wstring(i), SCReal(i));
    std::vector<const JavaGeometryPoint*> points;
    for (int i = 0; i < 600; ++i) {
        const SymScalar& a = variables[static_cast<std::size_t>(i % kVariables)];
        const SymScalar& b = variables[static_cast<std::size_t>((i + 7) % kVariables)];
        points.push_back(static_cast<const JavaGeometryPoint*>(model.GetObjects().Append(
            std::make_unique<SymScalarJavaGeometryPoint>(a + SymScalar(i), b * SymScalar(2)))));
    }
    for (int i = 0; i < 400; ++i)
        model.GetObjects().Append(std::make_unique<JavaGeometrySegment>(
            points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i + 1)]));
    for (int i = 0; i < kVariables; ++i) {
        const SymScalar& v = variables[static_cast<std::size_t>(i)];
        if (i % 2 == 0)
            model.AddSliderInput(v, SCReal(0), SCReal(100), L"v");
        else
            model.AddTextInput(v, L"v");
    }
}

} // namespace

// Writing the Java applet of 1,000 figure objects and 50 inputs (target:
// under 50 ms).
static void BM_WriteJavaApplet(benchmark::State& state)
{
    AppletModel model;
    FillLargeApplet(model);
    for (auto _ : state) {
        JavaAppletWriter writer(model, L"Figure");
        std::wstring text;
        writer.WriteJavaProgram(text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_WriteJavaApplet)->Unit(benchmark::kMillisecond);

// The Mathematica module of the same model.
static void BM_WriteMathematicaModule(benchmark::State& state)
{
    AppletModel model;
    FillLargeApplet(model);
    for (auto _ : state) {
        JavaAppletWriter writer(model, std::wstring());
        std::wstring text;
        writer.WriteMathematicaModule(text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_WriteMathematicaModule)->Unit(benchmark::kMillisecond);
