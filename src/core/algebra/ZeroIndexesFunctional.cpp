#include "algebra/ZeroIndexesFunctional.h"

#include "expr/core/RValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymFunction.h"

void ZeroIndexesFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    node->SetSerialisationIndex(0);
    if (node->Kind() == RValue::kFunctionApplication) {
        // The applied function is serialised once per document; its index too.
        SymFunction function = static_cast<const FunctionApplication*>(node)->GetFunction();
        function.ZeroIndexes();
    }
}
