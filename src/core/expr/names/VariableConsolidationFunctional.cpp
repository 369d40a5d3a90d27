#include "expr/names/VariableConsolidationFunctional.h"

#include "expr/core/RValue.h"
#include "expr/names/SymScalarLookupMap.h"

void VariableConsolidationFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (!node->IsVariableOrIntermediate())
        return;
    bool found = false;
    const SymScalar kept = m_map->Find(handle.GetText(15), found);
    if (!found) {
        m_map->Add(handle);
        return;
    }
    RValue* keptNode = kept.GetNode();
    if (keptNode->GetSignClass() == RValue::kSignUnknown && node->GetSignClass() != RValue::kSignUnknown)
        keptNode->SetSignClass(node->GetSignClass());
    handle = kept;
}
