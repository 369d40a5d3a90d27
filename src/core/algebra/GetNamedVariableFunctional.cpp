/*
 * Searches an expression tree for a variable by its text, testing a node before its operands and
 * keeping the handle of the first match.
 */
#include "algebra/GetNamedVariableFunctional.h"

#include "expr/core/RValue.h"

void GetNamedVariableFunctional::Apply(SymScalar& handle)
{
    // Once found is set, the remaining operands return here untouched.
    if (found || handle.GetNode() == nullptr)
        return;
    Visit(handle);
    if (!found)
        handle.GetNode()->VisitOperands(*this);
}

void GetNamedVariableFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node != nullptr && node->Kind() == RValue::kVariable && handle.GetText(15) == name) {
        variable = handle;
        found = true;
    }
}

bool FindVariableNamed(const SymScalar& expression, const std::wstring& name, SymScalar& out)
{
    GetNamedVariableFunctional search(name);
    SymScalar walk = expression;
    search.Apply(walk);
    // Without a match, out keeps its old value.
    if (search.IsFound())
        out = search.GetVariable();
    return search.IsFound();
}
