#pragma once
// Test doubles of the variable engine for the symbolic constraint values: a
// value node that holds the number the engine solves, and an engine that makes
// a node for every value that is not a plain number and records what it is
// asked (consolidations, and the nodes added in the order of their adding).

#include <vector>

#include "engine/VariableEngine.h"

class value_node : public vertex
{
public:
    SCReal numeric_value() const override { return x_; }
    void set_value(const SCReal& x) override { x_ = x; }
    SCReal x_;
};

class engine_double : public VariableEngine
{
public:
    void Consolidate(SymScalar&) override { ++consolidated; }
    bool MakeValueNode(const SymScalar& value, gobject_ptr& out) override
    {
        if (is_numeric_constant(value))
            return false;
        out = new value_node;
        return true;
    }
    void AddValueNode(const gobject_ptr& node) override { added.push_back(node.Get()); }

    int consolidated = 0;
    std::vector<const gobject*> added;
};
