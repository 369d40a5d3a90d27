/*
 * Predicates for finding a node in an expression tree: three match when canonical comparison with
 * the target gives 0, two when the node's kind equals the wanted one. The target must hold a node,
 * since it is dereferenced unchecked.
 */
#include "algebra/ContainsFunctional.h"

#include "expr/core/RValue.h"
#include "expr/nary/SymScalarComparison.h"

bool ContainsFunctional::Test(const RValue& node)
{
    return CanonicalComparison().Compare(node, *m_target.GetNode()) == 0;
}

bool PolyContainsFunctional::Test(const RValue& node)
{
    return CanonicalComparison().Compare(node, *m_target.GetNode()) == 0;
}

bool RecursiveContainsFunctional::Test(const RValue& node)
{
    return CanonicalComparison().Compare(node, *m_target.GetNode()) == 0;
}

bool ContainsTypeFunctional::Test(const RValue& node)
{
    return node.Kind() == m_kind;
}

bool PolyContainsTypeFunctional::Test(const RValue& node)
{
    return node.Kind() == m_kind;
}
