/*
 * Wraps and unwraps subtrees in place by replacing handles; both walks descend only through
 * polynomial nodes and stop at an inert node.
 */
#include "algebra/MakeInertFunctional.h"

#include "expr/core/RValue.h"
#include "expr/operators/InertRValue.h"

void MakeInertFunctional::Apply(SymScalar& handle)
{
    // Wrapping comes before descending: a handle just wrapped now holds an inert node, so its
    // operand is left as it is instead of being wrapped inside too.
    Visit(handle);
    const SymScalar current(handle);
    RValue* node = current.GetNode();
    if (node->Kind() != RValue::kInert && node->IsPolynomialNode())
        node->VisitOperands(*this);
}

void MakeInertFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    const int kind = node->Kind();
    const bool opaque = kind == RValue::kReal || kind == RValue::kFabs || kind == RValue::kIndeterminate ||
                        (kind == RValue::kPower && !node->IsPolynomialNode());
    if (opaque)
        handle = SymScalar(new InertRValue(handle, m_tag), handle.GetValue());
}

void RemoveInertFunctional::Apply(SymScalar& handle)
{
    const SymScalar current(handle);
    RValue* node = current.GetNode();
    // The walk ends here whether or not the tag matches, so wrappers inside an unwrapped operand
    // stay.
    if (node->Kind() == RValue::kInert)
        Visit(handle);
    else if (node->IsPolynomialNode())
        node->VisitOperands(*this);
}

void RemoveInertFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kInert)
        return;
    const auto* inert = static_cast<const InertRValue*>(node);
    if (inert->GetTag() == m_tag) {
        const SymScalar operand = inert->GetOperand(); // the wrapper dies with the assignment
        handle = operand;
    }
}
