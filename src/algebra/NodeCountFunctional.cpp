/*
 * Measures expression size by walking the tree and adding one per visited node, with special rules
 * for wrappers and alternatives. Subtrees under those are measured by a fresh counter, so their
 * counts stay apart from the running one.
 */
#include "algebra/NodeCountFunctional.h"

#include <algorithm>

#include "expr/core/RValue.h"

void NodeCountFunctional::Apply(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    switch (node->Kind()) {
    case RValue::kExpressionWithAssumptions:
        m_count = Measure(node->GetFirstOperand());
        return;
    case RValue::kEitherOr:
        // Alternatives count as the cheaper one: sizes 5 and 3 give 3.
        m_count = std::min(Measure(node->GetFirstOperand()), Measure(node->GetSecondOperand()));
        return;
    default:
        RecurseFirstSymScalarFunctional::Apply(handle);
    }
}

void NodeCountFunctional::Visit(SymScalar&)
{
    ++m_count;
}

int NodeCountFunctional::Measure(const SymScalar& subtree) const
{
    NodeCountFunctional counter;
    SymScalar copy(subtree);
    counter.Apply(copy);
    return counter.Count();
}

void ComputeComplexityFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    // A product ending in -1 adds nothing for itself, so negating a term costs less than
    // multiplying it by another factor.
    if (node->Kind() == RValue::kProduct && node->GetLastOperand().GetNode()->IsMinusOne())
        return;
    ++m_count;
}

int ComputeComplexityFunctional::Measure(const SymScalar& subtree) const
{
    ComputeComplexityFunctional counter;
    SymScalar copy(subtree);
    counter.Apply(copy);
    return counter.Count();
}
