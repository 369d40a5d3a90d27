#pragma once
// How the document keeps its expressions consistent: which names each
// expression's formula uses, which expressions depend on a cycle of names
// (marked circular), and an order in which every expression is compiled
// after the expressions it uses. All of it lives for one call of the
// document; only the expressions' circular flags last.

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "doc/items/vnExpression.h"
#include "doc/items/vnItemVisitor.h"

class vnDoc;

using ExpressionNameLookup = std::map<std::wstring, std::set<std::wstring>>;

// Collects, per expression name, the names its entered formula uses; of two
// expressions under one name the first visited stays.
class CompileExpressionLookupVisitor : public vnItemVisitor
{
public:
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;

    ExpressionNameLookup lookup;
};

// Decides for each name whether it lies on a cycle of used names or depends
// on one. Every name is decided once per finder.
class CircularReferencesFinder : public vnItemVisitor
{
public:
    explicit CircularReferencesFinder(vnDoc* document);
    // For tests and callers that have the lookup already.
    explicit CircularReferencesFinder(ExpressionNameLookup lookup) : lookup(std::move(lookup)) {}

    void VisitExpression(vnExpression& item, const vnItemRef& self) override;
    bool IsCircular(const std::wstring& name);
    const std::set<std::wstring>& GetCircularNames() const { return circularNames; }

private:
    std::set<std::wstring> visiting;
    std::set<std::wstring> acyclic;
    std::set<std::wstring> circularNames;
    ExpressionNameLookup lookup;
};

// Sets each expression's circular flag to whether its name is in the set.
class CircularReferencesMarker : public vnItemVisitor
{
public:
    explicit CircularReferencesMarker(std::set<std::wstring> circularNames)
        : circularNames(std::move(circularNames))
    {
    }
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;

private:
    std::set<std::wstring> circularNames;
};

// Collects the references of the expressions in visiting order.
class GetExpressionsVisitor : public vnItemVisitor
{
public:
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;

    std::vector<vnItemRef> expressions;
};

// Sets or clears the circular flag of every expression of the document.
void MarkCircularReferences(vnDoc* document);

// A directed graph with a vertex per name and an edge from each expression's
// name to each name its simplified formula uses.
class vnExpression::DependencyGraph
{
public:
    DependencyGraph();
    virtual ~DependencyGraph();
    DependencyGraph(const DependencyGraph&) = delete;
    DependencyGraph& operator=(const DependencyGraph&) = delete;

    // Rebuilds the graph from the document's expressions; no graph without
    // a document or its engine.
    void Build(vnDoc* document);
    // Appends one reference per vertex (empty for names that are no
    // expression), each name after the names it uses; on a cycle, every
    // recorded expression in the order of their names instead.
    void GetEvaluationOrder(std::list<vnItemRef>& order);
    int AddVertex(const std::wstring& name);
    std::wstring GetVertexName(int index) const;
    // The reference recorded for the name; records an empty one when none.
    vnItemRef GetItem(const std::wstring& name);
    bool HasGraph() const { return graph != nullptr; }
    // The graph's vertices (only those reached by an edge count).
    int GetVertexCount() const;
    int GetNameCount() const { return static_cast<int>(names.size()); }

private:
    struct Graph;

    std::unique_ptr<Graph> graph;
    std::vector<std::wstring> names;
    std::map<std::wstring, int> nameIndex;
    std::map<std::wstring, vnItemRef> itemByName;
};

// Asks the expressions of the names in `follow` whether they depend on the
// name, each carrying the names already followed.
class vnExpression::DependsOnVisitor : public vnItemVisitor
{
public:
    DependsOnVisitor(vnDoc* document, const std::wstring& name, std::set<std::wstring> follow,
                     std::set<std::wstring>& followed)
        : document(document), name(name), follow(std::move(follow)), followed(followed)
    {
    }
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;

    vnDoc* document;
    std::wstring name;
    std::set<std::wstring> follow;
    std::set<std::wstring>& followed;
    bool found = false;
};
