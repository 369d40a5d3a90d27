#include "expr/names/FunctionConsolidationFunctional.h"

#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"

void FunctionConsolidationFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode()->Kind() != RValue::kFunctionApplication)
        return;
    auto& application = static_cast<FunctionApplication&>(*handle.GetNode());
    const SymFunction function = application.GetFunction();
    if (function)
        application.SetFunction(function->Consolidate(*m_map));
}
