/*
 * Adapts the two coordinates of a graph to the function interface by forwarding each evaluation to
 * the shared graph.
 */
#include "algebra/SCGraphX.h"

#include "algebra/Graph.h"

SCReal SCGraphX::Evaluate(SCReal t)
{
    return m_graph->X(t);
}

std::unique_ptr<SCFunction> SCGraphX::Clone() const
{
    return std::make_unique<SCGraphX>(m_graph);
}

SCReal SCGraphY::Evaluate(SCReal t)
{
    return m_graph->Y(t);
}

std::unique_ptr<SCFunction> SCGraphY::Clone() const
{
    return std::make_unique<SCGraphY>(m_graph);
}
