// The document's item set over 1,000 items (adding them, walking them in
// priority and in drawing order) and the compression of a 1 MB snapshot text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

namespace {

// Times the item set and the snapshot compression on data built once and shared. Points and
// SnapshotText keep their results in function statics, so the first caller pays for them before
// its timed loop and later benchmarks read the same objects. The set benchmarks add those points
// to sets of their own, while the inflate benchmark first compresses the text to get its input.
constexpr int kItemCount = 1000;

// Both overrides raise the same counter, so a point is counted whichever of the two it is sent to.
class CountingVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem&, const vnItemRef&) override { ++count; }
    void VisitPoint(vnPoint&, const vnItemRef&) override { ++count; }
    int count = 0;
};

// Points of one engine, made once.
const std::vector<vnItemPtr>& Points()
{
    // Declared before the points so that it is destroyed after them: function statics go in
    // reverse order of construction.
    static GeometryEngine engine;
    static std::vector<vnItemPtr> points = [] {
        std::vector<vnItemPtr> items;
        // Point i lies at (i, -i), so no two points coincide.
        for (int i = 0; i < kItemCount; ++i)
            items.push_back(std::make_shared<vnPoint>(engine.AddPoint(SymScalar(i), SymScalar(-i))));
        return items;
    }();
    return points;
}

void BM_ItemSetAdd(benchmark::State& state)
{
    const auto& points = Points();
    for (auto _ : state) {
        vnDoc::ItemSet set;
        for (const vnItemPtr& item : points)
            set.Add(item);
        benchmark::DoNotOptimize(set.Size());
        // Emptying the set is kept out of the timing; its destructor, which runs after the timer
        // resumes, then finds no items left.
        state.PauseTiming();
        set.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ItemSetAdd)->Unit(benchmark::kMicrosecond);

void BM_ItemSetWalk(benchmark::State& state)
{
    vnDoc::ItemSet set;
    for (const vnItemPtr& item : Points())
        set.Add(item);
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CountingVisitor visitor;
        set.Accept(visitor, mode);
        benchmark::DoNotOptimize(visitor.count);
    }
}
BENCHMARK(BM_ItemSetWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A snapshot-like text: repetitive markup with varying numbers, 1 MB.
const std::string& SnapshotText()
{
    static const std::string text = [] {
        std::string t;
        // The loop ends once the text has at least 1,048,576 bytes, so the last line usually runs
        // over.
        for (int i = 0; t.size() < (1u << 20); ++i)
            t += "<point index=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i * 0.37) + "\" y=\"" +
                 std::to_string(i * 1.91) + "\" draw_index=\"" + std::to_string(i) + "\"/>\n";
        // Cuts the text to exactly 1 MB, possibly in the middle of an element; it serves as bytes
        // to compress, not as markup to parse.
        t.resize(1u << 20);
        return t;
    }();
    return text;
}

void BM_SnapshotCompress(benchmark::State& state)
{
    const std::string& text = SnapshotText();
    for (auto _ : state) {
        std::string compressed;
        benchmark::DoNotOptimize(vnDocXmlCommand::Compress(text, compressed));
    }
}
BENCHMARK(BM_SnapshotCompress)->Unit(benchmark::kMillisecond);

void BM_SnapshotInflate(benchmark::State& state)
{
    const std::string& text = SnapshotText();
    std::string compressed;
    vnDocXmlCommand::Compress(text, compressed);
    for (auto _ : state) {
        std::string raw;
        // The raw size is passed along with the compressed bytes, as a 32-bit number; 1,048,576
        // fits easily.
        benchmark::DoNotOptimize(
            vnDocXmlCommand::Inflate(compressed, static_cast<std::uint32_t>(text.size()), raw));
    }
}
BENCHMARK(BM_SnapshotInflate)->Unit(benchmark::kMillisecond);

} // namespace
