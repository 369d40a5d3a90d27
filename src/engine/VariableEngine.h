#pragma once
// The engine of the figure's variables: a second, small constraint graph of
// value nodes (one per constraint formula) and variable nodes, solved so
// that each formula takes the number its constraint measures. The
// constraint value parts use the operations below; the node kinds, the
// variable map and the solver come with the engine itself.

#include "engine/graph/constraint_engine.h"

class SymScalar;

class VariableEngine : public constraint_engine
{
public:
    VariableEngine() = default;
    ~VariableEngine() override = default;

    // Makes `value` use the engine's own instance of each of its variables.
    virtual void Consolidate(SymScalar& value);
    // False when `value` has no variables; otherwise a new value node for it,
    // entered in the engine with its dependencies on the variables, in out.
    virtual bool MakeValueNode(const SymScalar& value, gobject_ptr& out);
    // Adds a bound value node as a marked object and marks the engine changed.
    virtual void AddValueNode(const gobject_ptr& node);
    // The current number of a value node.
    virtual SCReal NodeValue(const gobject& node) const { return node.numeric_value(); }
};
