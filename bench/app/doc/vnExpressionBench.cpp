// The document's expressions: the circular-reference marking and the
// dependency graph with its evaluation order over 1,000 expressions, once in
// one chain and once in ten cycles of 100; and the compile of one expression
// against the 1,000 results of a document.

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>

#include "../../BenchToolkit.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnExpressionDependencies.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "layout/MUIString.h"

namespace {

constexpr int kExpressionCount = 1000;

class BenchNames : public vnResultGenerator::Manager
{
public:
    SCName MakeResultName(const SCName& requested, bool) override { return requested; }
    bool ReserveName(const SCName&) override { return true; }
    void NoteUsedName(const SCName&) override {}
    int MaxResultWeight() override { return 1000000; }
};

class NoHandler : public vnBackgroundEvaluate::Handler
{
public:
    void OnResult(int, int, vnResultValue) override {}
};

// Completes every evaluation at once with the value given.
class AtOnce : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions&) override
    {
        return vnResult(value, kResultComplete);
    }
};

struct ExpressionDocument
{
    // cycleLength 0: one chain e0 <- e1 <- ...; else cycles of that length.
    explicit ExpressionDocument(int cycleLength, bool stored = false)
    {
        vnBackgroundEvaluate::SetEvaluator(std::make_shared<AtOnce>());
        for (int i = 0; i < kExpressionCount; ++i) {
            std::wstring formula = L"1";
            if (cycleLength == 0 && i > 0)
                formula = L"e" + std::to_wstring(i - 1) + L"+1";
            else if (cycleLength > 0)
                formula =
                    L"e" + std::to_wstring(i / cycleLength * cycleLength + (i + 1) % cycleLength) + L"+1";
            Add(L"e" + std::to_wstring(i), formula, stored);
        }
    }
    ~ExpressionDocument() { vnBackgroundEvaluate::SetEvaluator(nullptr); }

    std::shared_ptr<vnExpression> Add(const std::wstring& name, const std::wstring& formula, bool stored)
    {
        vnResultSettings settings;
        settings.name = SCName(name);
        const SymExpression value = SymScalar(2);
        auto item = std::make_shared<vnExpression>(0, 0, MUIString::CreateFromText(formula), names, handler,
                                                   settings, 0, stored ? &value : nullptr, false);
        doc.GetItemSet()->Add(item);
        return item;
    }

    bool toolkit = StartBenchWindowToolkit(); // before the document
    std::shared_ptr<BenchNames> names = std::make_shared<BenchNames>();
    std::shared_ptr<NoHandler> handler = std::make_shared<NoHandler>();
    vnDoc doc;
};

void BM_ExpressionMarking(benchmark::State& state)
{
    ExpressionDocument figure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        MarkCircularReferences(&figure.doc);
}
BENCHMARK(BM_ExpressionMarking)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExpressionGraphAndOrder(benchmark::State& state)
{
    ExpressionDocument figure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        vnExpression::DependencyGraph graph;
        graph.Build(&figure.doc);
        std::list<vnItemRef> order;
        graph.GetEvaluationOrder(order);
        benchmark::DoNotOptimize(order.size());
    }
}
BENCHMARK(BM_ExpressionGraphAndOrder)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExpressionCompile(benchmark::State& state)
{
    ExpressionDocument figure(0, true);
    auto sum = figure.Add(L"sum", L"e1+e500+e999", false);
    for (auto _ : state) {
        sum->SetDirty(true);
        benchmark::DoNotOptimize(sum->Update(&figure.doc, figure.doc.GetGeometryEngine()));
    }
}
BENCHMARK(BM_ExpressionCompile)->Unit(benchmark::kMicrosecond);

} // namespace
