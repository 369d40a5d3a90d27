// The command language on a document of 10,000 arithmetic commands (sums,
// products, differences and quotients over a running value and a named
// variable): the whole parse, which must stay under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "links/commands/vnCommandParser.h"

namespace {

std::wstring ArithmeticDocument(int commands)
{
    static const wchar_t* const kElements[] = {L"Add", L"Mult", L"Sub", L"Div"};
    std::wstring text = L"<commands><SymScalar name=\"a\" value=\"1.5\"/>";
    for (int r = 0; r < 50; ++r)
        text +=
            L"<Add src1=\"" + std::to_wstring(r) + L"\" src2=\"0\" dest=\"r" + std::to_wstring(r) + L"\"/>";
    for (int i = 0; i < commands; ++i) {
        text += L"<";
        text += kElements[i % 4];
        text += L" src1=\"r" + std::to_wstring(i % 50) + L"\" src2=\"" + std::to_wstring(i % 7 + 1) +
                L"\" dest=\"r" + std::to_wstring((i + 1) % 50) + L"\"/>";
        if (i % 50 == 0)
            text += L"<Add src1=\"a\" src2=\"3\" dest=\"r" + std::to_wstring(i % 50) + L"\"/>";
    }
    return text + L"</commands>";
}

void BM_CommandParserArithmetic(benchmark::State& state)
{
    const std::wstring document = ArithmeticDocument(10000);
    for (auto _ : state) {
        vnCommandParser parser;
        benchmark::DoNotOptimize(parser.ParseCommands(document));
    }
}
BENCHMARK(BM_CommandParserArithmetic)->Unit(benchmark::kMillisecond);

} // namespace
