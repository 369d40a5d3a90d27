#include "expr/base/EntityComparison.h"
#include "expr/base/SCList.h"
#include "expr/numbers/SCReal.h"

#include <benchmark/benchmark.h>

#include <random>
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
        IntPtrList list;
        for (int& v : values)
            list.Append(&v);
        list.Sort(byValue);
        benchmark::DoNotOptimize(list.GetFirst());
    }
}
BENCHMARK(BM_SCListSort)->Arg(100)->Arg(1000);

} // namespace
