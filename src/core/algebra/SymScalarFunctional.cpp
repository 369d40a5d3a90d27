/*
 * Walks expression trees in several orders and hands nodes to a visitor. Control alternates
 * between Apply and RValue::VisitOperands, which gets the visitor itself and so leads back to
 * Apply for the operands. The once-per-pass walks share the global EvaluationCounter and the
 * stamps on the nodes, so a second Apply with the same visitor skips what the first one stamped,
 * unless the counter has moved on.
 */
#include "algebra/SymScalarFunctional.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"

namespace {

RVIntermediateVariable* AsIntermediateVariable(RValue* node)
{
    if (node == nullptr || node->Kind() != RValue::kIntermediateVariable)
        return nullptr;
    return static_cast<RVIntermediateVariable*>(node);
}

} // namespace

void RecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    node->VisitOperands(*this);
    if (RVIntermediateVariable* iv = AsIntermediateVariable(node);
        iv != nullptr && EnterIntermediateVariables()) {
        // The walk rewrites local handles, so the results have to be stored back; otherwise a
        // replaced definition or symbol would be lost.
        SymScalar definition = iv->GetDefinition();
        Apply(definition);
        iv->SetDefinition(definition);
        if (EnterIntermediateVariableSymbol()) {
            SymScalar symbol = iv->GetVariable();
            Apply(symbol);
            iv->SetVariable(symbol);
        }
    }
    Visit(handle);
}

ConservativeRecurseFirstSymScalarFunctional::ConservativeRecurseFirstSymScalarFunctional()
{
    // Stamps left by earlier passes no longer match the counter, so their nodes count as not yet
    // met.
    ++EvaluationCounter;
}

void ConservativeRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    if (node->GetEvaluationStamp() == EvaluationCounter) {
        AlreadyVisited(handle);
        return;
    }
    // Stamped before descending: a node shared by two operands is entered through the first
    // handle, and the second gets only AlreadyVisited. A replacement assigned to the first handle
    // does not reach the second by itself.
    node->SetEvaluationStamp(EvaluationCounter);
    RecurseFirstSymScalarFunctional::Apply(handle);
}

void OnceIntoEachIVRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (AsIntermediateVariable(node) == nullptr) {
        RecurseFirstSymScalarFunctional::Apply(handle);
        return;
    }
    // Visit may assign another node to the handle, so this copy keeps the variable that was
    // entered for the list.
    const SymScalar entered(handle);
    if (m_enteredVariables.Contains(entered)) {
        AlreadyVisited(handle);
        return;
    }
    RecurseFirstSymScalarFunctional::Apply(handle);
    m_enteredVariables.Append(entered);
}

void PolyRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    // In sin(x) + y the walk visits sin(x), y and then the sum, but not x.
    if (node->IsPolynomialNode())
        node->VisitOperands(*this);
    Visit(handle);
}

void NonPolyRecurseFirstSymScalarFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    node->VisitOperands(*this);
    // The operands were walked above; the forwarder now gives each one a single Visit without
    // descending again. For sin(x + y), Visit receives x + y.
    if (!node->IsPolynomialNode()) {
        NonRecursiveHelperFunctional forwarder(*this);
        node->VisitOperands(forwarder);
    }
}

void RecurseLastSymScalarFunctional::Apply(SymScalar& handle)
{
    Visit(handle);
    // Walk the node that the handle holds now; keep it alive meanwhile.
    SymScalar current(handle);
    RValue* node = current.GetNode();
    if (node == nullptr)
        return;
    node->VisitOperands(*this);
    if (RVIntermediateVariable* iv = AsIntermediateVariable(node);
        iv != nullptr && EnterIntermediateVariables()) {
        SymScalar definition = iv->GetDefinition();
        Apply(definition);
        SymScalar symbol = iv->GetVariable();
        Apply(symbol);
    }
}

void OrSymScalarFunctional::Apply(SymScalar& handle)
{
    if (m_found)
        return;
    // Keeps the node alive if Visit reassigns the handle; the operands searched are those of the
    // original node.
    const SymScalar visited(handle);
    Visit(handle);
    if (m_found || visited.GetNode() == nullptr)
        return;
    visited.GetNode()->VisitOperands(*this);
}

void OrSymScalarFunctional::Visit(SymScalar& handle)
{
    // Once m_found is set, Test is not called again, so a later node cannot reset the result.
    if (handle.GetNode() != nullptr)
        m_found = m_found || Test(*handle.GetNode());
}

void PolyOrSymScalarFunctional::Apply(SymScalar& handle)
{
    if (m_found)
        return;
    const SymScalar visited(handle);
    Visit(handle);
    if (m_found || visited.GetNode() == nullptr)
        return;
    if (visited.GetNode()->IsPolynomialNode())
        visited.GetNode()->VisitOperands(*this);
}

void RecursiveOrSymScalarFunctional::Apply(SymScalar& handle)
{
    if (m_found) {
        AlreadyVisited(handle);
        return;
    }
    const SymScalar visited(handle);
    RValue* node = visited.GetNode();
    // A node already searched in this pass without success need not be searched again.
    if (node == nullptr || node->GetEvaluationStamp() == EvaluationCounter)
        return;
    node->SetEvaluationStamp(EvaluationCounter);
    Visit(handle);
    if (!m_found)
        node->VisitOperands(*this);
}

void RecursiveOrSymScalarFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode() != nullptr)
        m_found = m_found || Test(*handle.GetNode());
}
