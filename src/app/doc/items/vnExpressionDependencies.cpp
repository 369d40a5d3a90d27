/*
 * Finds expressions whose names lead into a circle, orders expressions so that those used come
 * before their users, and tests whether an expression depends on a name. MarkCircularReferences
 * walks the document three times: to collect the names used, to search them for cycles, and to set
 * or clear the marks. The dependency graph needs Build before GetEvaluationOrder and links items
 * by name text alone. The cycle search goes by the entered formulas, the graph by the simplified
 * ones, and the dependency test by the names the last Update recorded.
 */
#include "doc/items/vnExpressionDependencies.h"

#include <algorithm>
#include <iterator>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/exception.hpp>
#include <boost/graph/topological_sort.hpp>

#include "doc/vnDoc.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/OrderedSymScalarList.h"

namespace {

// The same value as in vnExpression.cpp, so that a variable is spelled alike in both places.
constexpr int kNameTextFlags = 15;

// Calls f with the text of each variable of e, in the set's order.
template <class F> void ForEachVariableText(const SymExpression& e, F&& f)
{
    if (e.IsEmpty())
        return;
    OrderedSymScalarSet variables;
    e.Get()->GetVariables(variables);
    SymScalarListIterator walk(variables);
    while (const SymScalar* v = walk.NextScalar())
        f(v->GetText(kNameTextFlags));
}

// Deepest chain of expressions a dependency test follows.
constexpr size_t kMaxFollowedNames = 100000;

} // namespace

// ---- Name lookup and circular references ----

void CompileExpressionLookupVisitor::VisitExpression(vnExpression& item, const vnItemRef&)
{
    const SymExpression e = item.GetExpression();
    if (e.IsEmpty())
        return;
    std::set<std::wstring> used;
    ForEachVariableText(e, [&used](std::wstring text) { used.insert(std::move(text)); });
    // An expression without variables is left out, since the search takes a missing name as the
    // end of a path. When two expressions share a name, emplace keeps the first.
    if (!used.empty())
        lookup.emplace(item.GetNameText(), std::move(used));
}

CircularReferencesFinder::CircularReferencesFinder(vnDoc* document)
{
    if (document == nullptr)
        return;
    CompileExpressionLookupVisitor names;
    // The lookup has to be complete before the first search, because a formula may use expressions
    // that are visited later.
    document->Accept(names, false);
    lookup = std::move(names.lookup);
}

void CircularReferencesFinder::VisitExpression(vnExpression& item, const vnItemRef&)
{
    // visiting holds the current path only; circularNames and acyclic carry over between items, so
    // a path stops at names already settled.
    visiting.clear();
    IsCircular(item.GetNameText());
}

bool CircularReferencesFinder::IsCircular(const std::wstring& name)
{
    if (!visiting.insert(name).second) {
        circularNames.insert(name);
        return true;
    }
    // A depth-first search with its own stack, so that long chains of names
    // cannot exhaust the call stack.
    struct Frame
    {
        std::wstring name;
        const std::set<std::wstring>* used;
        std::set<std::wstring>::const_iterator next;
        bool circular;
    };
    auto frameOf = [this](const std::wstring& n) {
        const auto it = lookup.find(n);
        const std::set<std::wstring>* used = it == lookup.end() ? nullptr : &it->second;
        return Frame{n, used, used ? used->begin() : std::set<std::wstring>::const_iterator(), false};
    };
    std::vector<Frame> stack;
    stack.push_back(frameOf(name));
    bool answer = false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (!top.circular && top.used != nullptr && top.next != top.used->end()) {
            const std::wstring& d = *top.next++;
            if (acyclic.count(d) != 0)
                continue;
            // With a using b and b using a, the search from a pushes b, which finds a still in
            // visiting: a is recorded, then b and a end as circular. A name c that merely uses a
            // also counts as circular.
            if (circularNames.count(d) != 0 || !visiting.insert(d).second) {
                circularNames.insert(d);
                top.circular = true;
                continue;
            }
            // May move the stack's storage, so top is not used after it.
            stack.push_back(frameOf(d));
            continue;
        }
        const bool circular = top.circular;
        visiting.erase(top.name);
        (circular ? circularNames : acyclic).insert(top.name);
        stack.pop_back();
        // Overwriting the flag of the frame below loses nothing, as a frame pushes a name only
        // while its own flag is false.
        if (stack.empty())
            answer = circular;
        else
            stack.back().circular = circular;
    }
    return answer;
}

void CircularReferencesMarker::VisitExpression(vnExpression& item, const vnItemRef&)
{
    // Also clears the mark when the name is not in the set, including one that Update has set.
    item.SetCircular(circularNames.count(item.GetNameText()) != 0);
}

void GetExpressionsVisitor::VisitExpression(vnExpression&, const vnItemRef& self)
{
    expressions.push_back(self);
}

void MarkCircularReferences(vnDoc* document)
{
    if (document == nullptr)
        return;
    CircularReferencesFinder finder(document);
    document->Accept(finder, false);
    CircularReferencesMarker marker(finder.GetCircularNames());
    document->Accept(marker, false);
}

// ---- Dependency graph ----

struct vnExpression::DependencyGraph::Graph
{
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> g;
};

// Defined after Graph, because deleting the owned graph needs the complete type.
vnExpression::DependencyGraph::DependencyGraph() = default;
vnExpression::DependencyGraph::~DependencyGraph() = default;

int vnExpression::DependencyGraph::GetVertexCount() const
{
    return graph ? static_cast<int>(boost::num_vertices(graph->g)) : 0;
}

void vnExpression::DependencyGraph::Build(vnDoc* document)
{
    graph.reset();
    if (document == nullptr || document->GetGeometryEngine() == nullptr)
        return;
    names.clear();
    nameIndex.clear();
    GetExpressionsVisitor collect;
    document->Accept(collect, false);
    itemByName.clear();
    graph = std::make_unique<Graph>();
    for (const vnItemRef& reference : collect.expressions) {
        const vnItemPtr item = reference.lock();
        if (!item)
            continue;
        const auto& expression = static_cast<const vnExpression&>(*item);
        const std::wstring name = expression.GetNameText();
        itemByName[name] = reference;
        const int u = AddVertex(name);
        // The edge runs from the user to the used name. With vecS storage add_edge enlarges the
        // graph to fit the larger index, so a vertex number is also the position in names.
        ForEachVariableText(expression.GetSimplifiedExpression(), [this, u](const std::wstring& used) {
            boost::add_edge(u, AddVertex(used), graph->g);
        });
    }
}

void vnExpression::DependencyGraph::GetEvaluationOrder(std::list<vnItemRef>& order)
{
    if (!graph)
        return;
    std::list<int> sorted;
    try {
        boost::topological_sort(graph->g, std::front_inserter(sorted));
    } catch (const boost::not_a_dag&) {
        // A cycle, even a formula using its own name, has no order; the partial list is dropped
        // and the items follow in name order.
        for (const auto& entry : itemByName)
            order.push_back(entry.second);
        return;
    }
    // For a using b the edge is a to b, so sorted holds a, b; read backwards, b comes before a. A
    // plain variable has no item and adds an empty reference, which the caller has to expect.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        order.push_back(GetItem(GetVertexName(*it)));
}

int vnExpression::DependencyGraph::AddVertex(const std::wstring& name)
{
    const auto [it, added] = nameIndex.try_emplace(name, static_cast<int>(names.size()));
    if (added)
        names.push_back(name);
    return it->second;
}

std::wstring vnExpression::DependencyGraph::GetVertexName(int index) const
{
    if (index < 0 || index >= static_cast<int>(names.size()))
        return std::wstring();
    return names[index];
}

vnItemRef vnExpression::DependencyGraph::GetItem(const std::wstring& name)
{
    return itemByName[name];
}

// ---- Dependency test ----

bool vnExpression::DependsOn(vnDoc* document, const std::wstring& name) const
{
    std::set<std::wstring> followed;
    return DependsOn(document, name, followed);
}

bool vnExpression::DependsOn(vnDoc* document, const std::wstring& name,
                             std::set<std::wstring>& followed) const
{
    if (!compiled)
        return false;
    if (dependsOn.count(name) != 0)
        return true;
    // The limit counts all names followed in this test and bounds the recursion through
    // VisitExpression.
    if (document == nullptr || followed.size() >= kMaxFollowedNames)
        return false;
    followed.insert(GetNameText());
    DependsOnVisitor visitor(document, name, dependsOn, followed);
    document->Accept(visitor, false);
    return visitor.found;
}

void vnExpression::DependsOnVisitor::VisitExpression(vnExpression& item, const vnItemRef&)
{
    // Without this, a later item could overwrite a positive answer with false.
    if (found)
        return;
    const std::wstring itemName = item.GetNameText();
    // followed is shared by the whole recursion, so a name is followed once and circular names
    // cannot keep the test running.
    if (follow.count(itemName) == 0 || !followed.insert(itemName).second)
        return;
    found = item.DependsOn(document, name, followed);
}
