/*
 * Replaces a conditional node by one of its own operands and leaves other kinds alone.
 */
#include "algebra/RemoveEitherOrFunctional.h"

#include "expr/core/RValue.h"

void RemoveEitherOrFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kEitherOr)
        return;
    // Both operands are held in locals, so the assignment below does not read through the node it
    // replaces.
    const SymScalar first = node->GetFirstOperand();
    const SymScalar second = node->GetSecondOperand();
    handle = first.NodeCount() < second.NodeCount() ? first : second;
}

void RemoveIfZeroFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() == RValue::kIfZero)
        handle = node->GetThirdOperand();
}
