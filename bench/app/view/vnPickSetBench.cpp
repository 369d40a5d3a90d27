#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "view/vnPickSet.h"

namespace {

// 10,000 items in a 100 x 100 grid, 20 pixels apart, each with three targets:
// a point's disc, a segment and a circle.
struct PickFixture
{
    PickFixture()
    {
        for (int i = 0; i < 10000; ++i) {
            const int x = (i % 100) * 20, y = (i / 100) * 20;
            auto storage = std::make_shared<int>(i);
            items.emplace_back(storage, reinterpret_cast<vnItem*>(storage.get()));
            ShapeRecorder shapes;
            shapes.Start(1);
            shapes.AddSolidCircle(x, y, 3, 1);
            shapes.SetTarget(2);
            shapes.AddSegment(x, y, x + 15, y + 7, 1);
            shapes.SetTarget(3);
            shapes.AddCircle(x + 8, y + 8, 6, 1);
            shapes.Stop();
            set.Add(items.back(), shapes);
        }
    }
    std::vector<std::shared_ptr<vnItem>> items;
    vnPickSet set;
};

const PickFixture& Fixture()
{
    static const PickFixture fixture;
    return fixture;
}

// A 10-pixel pick box in the middle of the set, and a rectangle over its
// upper half.
const wxRect kPickBox(1000 - 5, 1000 - 5, 10, 10);
const wxRect kHalf(-10, -10, 2020, 1010);

} // namespace

static void BM_vnPickSetFindTouchingPickBox(benchmark::State& state)
{
    const vnPickSet& set = Fixture().set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.FindTouching(kPickBox));
}
BENCHMARK(BM_vnPickSetFindTouchingPickBox)->Unit(benchmark::kMicrosecond);

static void BM_vnPickSetFindTouchingHalf(benchmark::State& state)
{
    const vnPickSet& set = Fixture().set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.FindTouching(kHalf));
}
BENCHMARK(BM_vnPickSetFindTouchingHalf)->Unit(benchmark::kMicrosecond);

static void BM_vnPickSetFindInsidePickBox(benchmark::State& state)
{
    const vnPickSet& set = Fixture().set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.FindInside(kPickBox));
}
BENCHMARK(BM_vnPickSetFindInsidePickBox)->Unit(benchmark::kMicrosecond);

static void BM_vnPickSetFindInsideHalf(benchmark::State& state)
{
    const vnPickSet& set = Fixture().set;
    for (auto _ : state)
        benchmark::DoNotOptimize(set.FindInside(kHalf));
}
BENCHMARK(BM_vnPickSetFindInsideHalf)->Unit(benchmark::kMicrosecond);

// The same queries through Pick into a list kept between queries, as a view
// that holds its hit buffer does: the walk without the allocation.
static void BM_vnPickSetPickKeptList(benchmark::State& state)
{
    const vnPickSet& set = Fixture().set;
    const wxRect r = state.range(0) == 0 ? kPickBox : kHalf;
    const int mode = static_cast<int>(state.range(1));
    std::vector<vnPickHit> hits;
    for (auto _ : state) {
        hits.clear();
        set.Pick(hits, r, mode);
        benchmark::DoNotOptimize(hits.data());
    }
}
// Arguments: rectangle (0 pick box, 1 half), mode (0 touching, 1 inside).
BENCHMARK(BM_vnPickSetPickKeptList)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);
