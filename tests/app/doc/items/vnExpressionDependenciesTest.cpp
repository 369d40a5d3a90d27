/*
 * Checks how the names used in formulas become a dependency graph, how that graph orders a
 * recompilation and how cycles are found. The graph and the circular marks work from formulas that
 * have not been compiled yet, whereas DependsOn reads the names recorded by an expression's last
 * compile. Evaluation orders hold weak references, and a vertex without an expression behind it
 * leaves an expired entry, so a reader has to lock each one before use. When a cycle rules out a
 * dependency order, the graph falls back to the order of names.
 */
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "ExpressionFixture.h"
#include "doc/items/vnExpressionDependencies.h"

using ExpressionDependencies = ExpressionFixture;

namespace {

// The names of the expressions in an evaluation order, empty entries left out.
std::vector<std::wstring> Names(const std::list<vnItemRef>& order)
{
    std::vector<std::wstring> names;
    // Entries that do not lock are skipped, as the vertex of a measurement has no item. The cast
    // relies on the remaining entries being expressions.
    for (const vnItemRef& ref : order)
        if (auto item = ref.lock())
            names.push_back(static_cast<vnExpression&>(*item).GetNameText());
    return names;
}

} // namespace

TEST_F(ExpressionDependencies, NoExpressionsGiveNoGraphVerticesAndNoOrder)
{
    MarkCircularReferences(doc.get());
    vnExpression::DependencyGraph graph;
    graph.Build(doc.get());
    EXPECT_TRUE(graph.HasGraph());
    EXPECT_EQ(graph.GetVertexCount(), 0);
    std::list<vnItemRef> order;
    graph.GetEvaluationOrder(order);
    EXPECT_TRUE(order.empty());
    // With no vertices even index 0 is out of range; such an index gives an empty name instead of
    // failing.
    EXPECT_EQ(graph.GetVertexName(0), L"");
    EXPECT_EQ(graph.GetVertexName(-1), L"");
}

TEST_F(ExpressionDependencies, ChainIsOrderedAfterWhatItUses)
{
    // c is created before the expressions it builds on, so the order in the document cannot
    // produce the expected sequence.
    auto c = Expression(L"b*2", L"c");
    auto a = Expression(L"1", L"a");
    auto b = Expression(L"a+1", L"b");
    auto lone = Expression(L"5", L"lone");
    MarkCircularReferences(doc.get());
    for (const auto& e : {a, b, c, lone})
        EXPECT_FALSE(e->IsCircular());

    vnExpression::DependencyGraph graph;
    graph.Build(doc.get());
    std::list<vnItemRef> order;
    graph.GetEvaluationOrder(order);
    std::vector<std::wstring> names = Names(order);
    // An expression that neither uses nor is used by a name has a vertex only
    // when an edge end lies above its index; it may come anywhere.
    std::erase(names, L"lone");
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"c"}));

    // The document's recompilation follows that order in one go.
    EXPECT_TRUE(doc->RecompileExpressions(true));
    // a = 1 gives b = 1 + 1 = 2 and c = 2 * 2 = 4, a number c can reach in one pass only when a
    // and b are compiled before it.
    EXPECT_DOUBLE_EQ(Number(c->GetCurrentResult().value), 4);
}

// An expression need not lie on the cycle to be marked. In the second case a uses itself and b
// only uses a, yet both are circular while c is not. In the third, d hangs off the loop a, b, c
// and is marked, but m, which uses the undefined name q, is not.
TEST_F(ExpressionDependencies, CyclesMarkEverythingOnAndAfterThem)
{
    const struct
    {
        std::vector<std::pair<std::wstring, std::wstring>> expressions; // name, formula
        std::set<std::wstring> circular;
    } cases[] = {
        {{{L"a", L"b"}, {L"b", L"a"}}, {L"a", L"b"}},
        {{{L"a", L"a"}, {L"b", L"a+1"}, {L"c", L"7"}}, {L"a", L"b"}},
        {{{L"a", L"b+1"}, {L"b", L"c+1"}, {L"c", L"a+1"}, {L"d", L"c*2"}, {L"m", L"q"}},
         {L"a", L"b", L"c", L"d"}},
    };
    for (const auto& c : cases) {
        // The cases reuse the same names, so each needs a fresh document; leftovers would add
        // their own dependencies.
        doc = std::make_unique<vnDoc>();
        std::vector<std::shared_ptr<vnExpression>> items;
        for (const auto& [name, formula] : c.expressions)
            items.push_back(Expression(formula, name));
        MarkCircularReferences(doc.get());
        for (const auto& e : items)
            EXPECT_EQ(e->IsCircular(), c.circular.count(e->GetNameText()) != 0) << e->GetNameText();
    }
}

TEST_F(ExpressionDependencies, CycleFallsBackToNameOrderAndCompilesEachOnce)
{
    auto b = Expression(L"a", L"b");
    auto a = Expression(L"b", L"a");
    auto z = Expression(L"3", L"z");
    vnExpression::DependencyGraph graph;
    graph.Build(doc.get());
    std::list<vnItemRef> order;
    graph.GetEvaluationOrder(order);
    // b was created before a, so this is name order rather than document order. z is listed as
    // well although it has no tie to the cycle.
    EXPECT_EQ(Names(order), (std::vector<std::wstring>{L"a", L"b", L"z"}));

    doc->RecompileExpressions(true);
    EXPECT_TRUE(a->IsCircular());
    EXPECT_EQ(a->GetCurrentResult().text, L"Circular Reference");
    EXPECT_FALSE(z->IsCircular());
}

TEST_F(ExpressionDependencies, MeasurementNameIsAVertexWithoutItem)
{
    RealDistance(L"d");
    auto e = Expression(L"d*2", L"e");
    MarkCircularReferences(doc.get());
    EXPECT_FALSE(e->IsCircular());
    CircularReferencesFinder finder(doc.get());
    EXPECT_FALSE(finder.IsCircular(L"d"));

    vnExpression::DependencyGraph graph;
    graph.Build(doc.get());
    // The two vertices are d, known only as a name in the formula of e, and e itself.
    EXPECT_EQ(graph.GetVertexCount(), 2);
    EXPECT_TRUE(graph.GetItem(L"d").expired());
    std::list<vnItemRef> order;
    graph.GetEvaluationOrder(order);
    ASSERT_EQ(order.size(), 2u);
    // The place of d is kept in the order as an expired entry ahead of e, which uses it.
    EXPECT_TRUE(order.front().expired());
    EXPECT_EQ(order.back().lock(), e);
}

TEST_F(ExpressionDependencies, SameNameLookupKeepsFirstVisitedGraphTheLast)
{
    Expression(L"p", L"n");
    Expression(L"q", L"n");
    GetExpressionsVisitor visits;
    doc->Accept(visits, false);
    ASSERT_EQ(visits.expressions.size(), 2u);
    // Which of the two is visited first is read from the document rather than assumed from the
    // order of creation.
    auto first = std::static_pointer_cast<vnExpression>(visits.expressions.front().lock());
    auto last = std::static_pointer_cast<vnExpression>(visits.expressions.back().lock());

    CompileExpressionLookupVisitor lookup;
    doc->Accept(lookup, false);
    // Each formula is a single name, so its text is also the one name the expression uses and can
    // be compared with the lookup's set.
    const std::wstring firstUses = first->GetFormulaText();
    EXPECT_EQ(lookup.lookup.at(L"n"), (std::set<std::wstring>{firstUses}));

    vnExpression::DependencyGraph graph;
    graph.Build(doc.get());
    EXPECT_EQ(graph.GetItem(L"n").lock(), last);
}

TEST_F(ExpressionDependencies, DependsOnReadsTheLastCompile)
{
    auto a = Expression(L"2", L"a");
    auto b = Expression(L"a+1", L"b");
    auto c = Expression(L"b*2", L"c");
    EXPECT_FALSE(c->DependsOn(nullptr, L"b")); // not compiled yet
    for (const auto& e : {a, b, c})
        ASSERT_TRUE(Update(*e));
    // Without a document only the names in the expression's own formula count: c uses b directly
    // but reaches a only through b.
    EXPECT_TRUE(c->DependsOn(nullptr, L"b"));
    EXPECT_FALSE(c->DependsOn(nullptr, L"a"));
    EXPECT_FALSE(c->DependsOn(doc.get(), L"zz"));
}

// Compiled dependencies that form a cycle (each compiled while the others
// were elsewhere): the transitive test ends.
TEST_F(ExpressionDependencies, TransitiveDependsOnEndsOnACycle)
{
    std::vector<std::shared_ptr<vnExpression>> items;
    for (const auto& [name, formula] : {std::pair{L"a", L"b+1"}, {L"b", L"c+1"}, {L"c", L"a+1"}}) {
        auto e = Expression(formula, name, 0, nullptr, false);
        // In an empty document the other names have no result and stay variables, so each compile
        // succeeds and records one name: b for a, c for b and a for c. Adding the items afterwards
        // closes the cycle.
        vnDoc alone;
        ASSERT_TRUE(e->Update(&alone, alone.GetGeometryEngine()));
        doc->GetItemSet()->Add(e);
        items.push_back(e);
    }
    EXPECT_TRUE(items[0]->DependsOn(doc.get(), L"c"));
    // Following the names from a leads through b and c back to a, so an expression on a cycle
    // depends on itself.
    EXPECT_TRUE(items[0]->DependsOn(doc.get(), L"a"));
    // A name that is not found forces the search through the whole cycle, where it must stop at
    // names already seen instead of going round again.
    EXPECT_FALSE(items[0]->DependsOn(doc.get(), L"nowhere"));
}
