// Loading 1,000 measurements with their stored values: a text of 1,000
// points, each with a symbolic coordinate measure whose complete result the
// text holds, read through the document format. No measurement may be
// evaluated during the load: the evaluator that holds every evaluation
// pending counts the ones started ("evaluations", expected 0).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/init.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocIO.h"
#include "encoding/TextEncoding.h"

namespace {

bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

// Counts the coordinate measures that hold a complete result.
class CompleteMeasures : public vnItemVisitor
{
public:
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&) override
    {
        if (item.GetCurrentResult().kind == kResultComplete)
            ++count;
    }
    int count = 0;
};

std::string MeasurementDocument(int count)
{
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<vn>\n\t<document>\n";
    for (int i = 0; i < count; ++i) {
        const std::wstring id = std::to_wstring(i + 1);
        text += L"\t\t<point id=\"" + id + L"\" x=\"" + std::to_wstring(i * 0.37) + L"\" y=\"" +
                std::to_wstring(i * 1.91) + L"\" draw_index=\"" + std::to_wstring(2 * i) + L"\"/>\n";
    }
    for (int i = 0; i < count; ++i) {
        text += L"\t\t<coordinate_measure id=\"" + std::to_wstring(count + i + 1) + L"\" name=\"c" +
                std::to_wstring(i) + L"\" x=\"1\" y=\"2\" draw_index=\"" + std::to_wstring(2 * i + 1) +
                L"\" type=\"0\" value_is_valid=\"1\" value_id=\"-1\">\n\t\t\t<parent id=\"" +
                std::to_wstring(i + 1) +
                L"\"/>\n\t\t\t<symscalar name=\"value\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" "
                L"encoding=\"UTF-16\"?><math><vector><apply><plus/><ci>c</ci><cn>" +
                std::to_wstring(i) + L"</cn></apply><cn>" + std::to_wstring(2 * i) +
                L"</cn></vector></math>]]></symscalar>\n\t\t</coordinate_measure>\n";
    }
    // The variable c of the stored values is the figure's own: a typed
    // distance between the first two points. As every written document:
    // the variables section after the items.
    text.insert(
        text.find(L"\t\t<coordinate_measure"),
        L"\t\t<distance_constraint id=\"" + std::to_wstring(3 * count) +
            L"\"><parent id=\"1\"/><parent id=\"2\"/><symscalar name=\"value\" "
            L"evaluate=\"0\"><![CDATA[<math><ci>c</ci></math>]]></symscalar></distance_constraint>\n");
    text += L"\t\t<variables/>\n\t</document>\n</vn>\n";
    std::string bytes;
    AppendUtf16LE(text, bytes);
    return bytes;
}

void BM_LoadMeasurementsWithStoredValues(benchmark::State& state)
{
    if (!StartToolkit()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const std::string bytes = MeasurementDocument(count);
    const auto evaluator = std::make_shared<vnPendingEvaluator>();
    vnBackgroundEvaluate::SetEvaluator(evaluator);
    vnDocIO io;
    int complete = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<vnDoc>();
        benchmark::DoNotOptimize(io.Read(*doc, bytes));
        state.PauseTiming();
        CompleteMeasures measures;
        doc->Accept(measures, false);
        complete = measures.count;
        doc.reset();
        state.ResumeTiming();
    }
    vnBackgroundEvaluate::SetEvaluator(nullptr);
    state.counters["evaluations"] = evaluator->started;
    state.counters["complete"] = complete;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadMeasurementsWithStoredValues)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
