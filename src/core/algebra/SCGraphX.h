#pragma once
// The x and y coordinates of a traced curve as functions of the curve
// parameter, for the searches of the curve tracer.

#include "algebra/SCFunction.h"

class Graph;

class SCGraphX : public SCFunction
{
public:
    // The graph is not owned; clones share it.
    explicit SCGraphX(Graph* graph) : m_graph(graph) {}
    SCReal Evaluate(SCReal t) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    Graph* m_graph;
};

class SCGraphY : public SCFunction
{
public:
    explicit SCGraphY(Graph* graph) : m_graph(graph) {}
    SCReal Evaluate(SCReal t) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    Graph* m_graph;
};
