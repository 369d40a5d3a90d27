// The document reader's frame over 1,000 and 10,000 items: a parse in which a
// handler makes a point per element through the engine and the item set and
// registers it with an id, an engine position and a draw index, against the
// same point adds without any XML. The difference is what the frame adds.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/init.h>

#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/xml/vnDocXmlParser.h"
#include "engine/GeometryEngine.h"
#include "encoding/TextEncoding.h"

namespace {

// The toolkit, started once: the document object needs its modules. The XML
// library starts itself with the first parser.
bool StartToolkit()
{
    static wxInitializer initializer;
    return initializer.IsOk();
}

void AddPoint(vnDoc& doc, double x, double y, vnItemPtr& made)
{
    made = std::make_shared<vnPoint>(
        doc.GetGeometryEngine()->AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
    doc.GetItemSet()->Add(made);
}

// "point": what a start-tag element handler does with its item.
class PointHandler : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        const s_point at = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        vnItemPtr point;
        AddPoint(*parser->GetDocument(), at.x.x, at.y.x, point);
        parser->RegisterItem(GetAttribute(attributes, L"id"), point,
                             ParseInt(GetAttribute(attributes, L"index")));
        parser->SetDrawIndex(ParseInt(GetAttribute(attributes, L"draw_index")));
    }
};

// A document text of count points as the writer lays them out, with draw
// indexes in reverse so that the draw-order pass works, and, when asked,
// stored engine positions in reverse too.
std::string DocumentBytes(int count, bool withIndexes)
{
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<vn>\n\t<document>\n";
    for (int i = 0; i < count; ++i) {
        const std::wstring reversed = std::to_wstring(count - 1 - i);
        const std::wstring index = withIndexes ? L"\" index=\"" + reversed : std::wstring();
        text += L"\t\t<point id=\"" + std::to_wstring(i + 1) + index + L"\" x=\"" +
                std::to_wstring(i * 0.37) + L"\" y=\"" + std::to_wstring(i * 1.91) + L"\" draw_index=\"" +
                reversed + L"\"/>\n";
    }
    text += L"\t</document>\n</vn>\n";
    std::string bytes;
    AppendUtf16LE(text, bytes);
    return bytes;
}

void BM_DocReaderFrame(benchmark::State& state)
{
    if (!StartToolkit()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const std::string bytes = DocumentBytes(count, state.range(1) != 0);
    for (auto _ : state) {
        auto doc = std::make_unique<vnDoc>();
        vnDocXmlParser reader(doc.get());
        reader.RegisterHandler(L"point", std::make_shared<PointHandler>(&reader));
        benchmark::DoNotOptimize(reader.ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size())));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Second argument: 1 with stored engine positions, 0 without.
BENCHMARK(BM_DocReaderFrame)->ArgsProduct({{1000, 10000}, {1, 0}})->Unit(benchmark::kMillisecond);

// The item adds alone, as the handler makes them.
void BM_DocReaderItemAddsOnly(benchmark::State& state)
{
    if (!StartToolkit()) {
        state.SkipWithError("the toolkit did not start");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<vnDoc>();
        for (int i = 0; i < count; ++i) {
            vnItemPtr point;
            AddPoint(*doc, i * 0.37, i * 1.91, point);
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DocReaderItemAddsOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
