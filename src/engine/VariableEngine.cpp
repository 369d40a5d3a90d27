/*
 * Supplies neutral defaults: formulas stay as they are, no value node is made, and a null node is
 * ignored.
 */
#include "engine/VariableEngine.h"

#include "expr/core/SymScalar.h"

void VariableEngine::Consolidate(SymScalar&) {}

bool VariableEngine::MakeValueNode(const SymScalar&, gobject_ptr&)
{
    return false;
}

void VariableEngine::AddValueNode(const gobject_ptr& node)
{
    if (!node)
        return;
    add_marked_object(node.Get());
    set_changed();
}
