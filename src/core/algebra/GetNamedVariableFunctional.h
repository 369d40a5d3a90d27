#pragma once
// A search of an expression tree for the variable node of a given name.

#include <string>
#include <utility>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/SymScalar.h"

// Finds the variable node of a name in an expression tree; the walk stops at
// the first one.
class GetNamedVariableFunctional : public SymScalarFunctional
{
public:
    explicit GetNamedVariableFunctional(std::wstring name) : name(std::move(name)) {}

    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

    bool IsFound() const { return found; }
    const SymScalar& GetVariable() const { return variable; }

private:
    std::wstring name;
    bool found = false;
    SymScalar variable;
};

// True, with `out` the node, when the expression holds a variable of the name.
bool FindVariableNamed(const SymScalar& expression, const std::wstring& name, SymScalar& out);
