/*
 * Adds the name of each generic function applied in a tree to the caller's list, skipping built-in
 * or otherwise defined kinds.
 */
#include "algebra/FunctionNameListFunctional.h"

#include "expr/base/CEStringList.h"
#include "expr/core/RValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"

void FunctionNameListFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() != RValue::kFunctionApplication)
        return;
    const SymFunction& function = static_cast<const FunctionApplication*>(node)->GetFunction();
    if (function->Kind() != SymBaseFunction::kGenericFunction)
        return;
    const std::wstring name = function->GetName().GetText();
    // Names already in the list before the walk count too, so one list can serve several trees
    // without repeats.
    if (!m_names->Contains(name))
        m_names->Add(name);
}
