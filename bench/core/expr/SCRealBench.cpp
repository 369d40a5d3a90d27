/*
 * Times SCReal arithmetic, sorting a list of pointers through a comparison object, and parsing
 * SCReal values from text. Random inputs use fixed seeds and are prepared before the timed loops,
 * so runs are comparable.
 */
#include "expr/base/EntityComparison.h"
#include "expr/base/SCList.h"
#include "expr/numbers/SCReal.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <random>
#include <string>
#include <vector>

namespace {

void BM_SCRealArithmetic(benchmark::State& state)
{
    SCReal a(1.25), b(-3.5), c(SCReal::kPlusInfinity);
    for (auto _ : state) {
        SCReal r = a * b + a / b - c * a;
        r = Sqrt(Fabs(r)) + Sin(a) * Pow(b, SCReal(2));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SCRealArithmetic);

class IntPtrList : public SCList
{
};

class ByValue : public EntityComparison
{
public:
    // The casts require list entries that point to int, as those appended by the sort benchmark
    // do. Comparing instead of subtracting avoids overflow.
    int Compare(const void* a, const void* b) const override
    {
        const int x = *static_cast<const int*>(a);
        const int y = *static_cast<const int*>(b);
        return x == y ? kCompareEqual : (x > y ? kCompareAfter : kCompareBefore);
    }
};

void BM_SCListSort(benchmark::State& state)
{
    std::mt19937 random(11);
    std::vector<int> values(static_cast<size_t>(state.range(0)));
    for (int& v : values)
        v = static_cast<int>(random() % 100000);
    const ByValue byValue;
    for (auto _ : state) {
        // The list is refilled on each pass, since a second sort would otherwise start from sorted
        // input. It holds pointers into values, which must therefore not be resized meanwhile.
        IntPtrList list;
        for (int& v : values)
            list.Append(&v);
        list.Sort(byValue);
        benchmark::DoNotOptimize(list.GetFirst());
    }
}
BENCHMARK(BM_SCListSort)->Arg(100)->Arg(1000);

// Reading numbers from text, as a file's values are read: with the process
// in the C locale (argument 0) and in a locale with a decimal comma
// (argument 1), which the reading must neither obey nor pay for.
void BM_SCRealReadText(benchmark::State& state)
{
    std::vector<std::wstring> texts;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    // std::to_wstring follows the current locale, so the texts must be made before the switch
    // below. A value of 1234.5 becomes 1234.500000e-3, which reads as 1.2345.
    for (int i = 0; i < 256; ++i)
        texts.push_back(std::to_wstring(value(random)) + L"e-3");
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the locale name differently, so both forms are tried. A failed call leaves the
    // locale unchanged, so the early return has nothing to restore.
    if (state.range(0) == 1 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr) {
        state.SkipWithError("no locale with a decimal comma (scripts/setup.sh generates de_DE.UTF-8)");
        return;
    }
    double sum = 0;
    for (auto _ : state) {
        for (const std::wstring& text : texts)
            sum += SCReal(text).x;
        benchmark::DoNotOptimize(sum);
    }
    // The locale belongs to the whole process and would otherwise carry over into later
    // benchmarks.
    std::setlocale(LC_NUMERIC, saved.c_str());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_SCRealReadText)->Arg(0)->Arg(1);

} // namespace
