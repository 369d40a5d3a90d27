/*
 * Two visitors for variable nodes: one replaces each variable that compares equal to m_instance by
 * that instance, the other replaces each variable unlike m_kept by a constant of its handle's
 * present value.
 */
#include "algebra/UseVariableInstanceFunctional.h"

#include "expr/core/RValue.h"
#include "expr/nary/SymScalarComparison.h"

void UseVariableInstanceFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() == RValue::kVariable && CanonicalComparison().Compare(*node, *m_instance.GetNode()) == 0)
        handle = m_instance;
}

void SCReplaceVariablesExceptFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() == RValue::kVariable && CanonicalComparison().Compare(*node, *m_kept.GetNode()) != 0)
        handle = SymScalar(handle.GetValue());
}
