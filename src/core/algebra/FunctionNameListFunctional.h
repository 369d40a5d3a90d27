#pragma once
// Collects the names of the generic user functions (known by name only) that
// a tree applies, each name once.

#include "algebra/SymScalarFunctional.h"

class CEStringList;

class FunctionNameListFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit FunctionNameListFunctional(CEStringList& names) : m_names(&names) {}
    void Visit(SymScalar& handle) override;

private:
    CEStringList* m_names; // not owned
};
