#include "algebra/UseVariableInstanceFunctional.h"

#include "expr/core/RValue.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/SymScalarComparison.h"

void UseVariableInstanceFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() == RValue::kVariable && CanonicalComparison().Compare(*node, *m_instance.GetNode()) == 0)
        handle = m_instance;
}

void SCReplaceVariablesExceptFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() == RValue::kVariable && CanonicalComparison().Compare(*node, *m_kept.GetNode()) != 0)
        handle = SymScalar(handle.GetValue());
}

namespace {

// A generic function may stand for another generic function; definitions
// are followed this far at most, which also ends a cycle of definitions.
constexpr int kResolveDepth = 16;

// The function an application resolves to, or an empty handle when it stays.
SymFunction ResolvedFunction(const SymFunction& function)
{
    SymFunction resolved;
    SymFunction current = function;
    for (int depth = 0; depth < kResolveDepth && current; ++depth) {
        const int kind = current->Kind();
        if (kind != SymBaseFunction::kGenericFunction && kind != SymBaseFunction::kDerivativeFunction)
            break;
        SymFunction definition = current->GetDefinition();
        if (!definition)
            break;
        resolved = definition;
        current = definition;
    }
    return resolved;
}

} // namespace

void ReplaceGenericFunctionsFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node == nullptr || node->Kind() != RValue::kFunctionApplication)
        return;
    const auto& application = static_cast<const FunctionApplication&>(*node);
    const SymFunction resolved = ResolvedFunction(application.GetFunction());
    if (!resolved)
        return;
    const SymScalar argument = application.GetFirstOperand();
    handle = SymScalar(new FunctionApplication(resolved, argument));
}
