#include "algebra/SCRealReevaluateFunctional.h"

#include "expr/base/AlgebraCancel.h"
#include "expr/base/ShapeEpoch.h"
#include "expr/core/RValue.h"
#include "expr/core/VariableChanges.h"
#include "expr/nary/NaryRValue.h"

void SCRealReevaluateFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    if (node->OperandValuesFresh()) {
        // What Visit would give: the node's value is made from its operand
        // handles alone, and setting it tells a node of such a kind nothing.
        m_gathered |= node->OperandValueDependencies();
        handle.SetCachedValue(node->RecordedOperandValue());
        return;
    }
    if (node->Kind() == RValue::kIntermediateVariable && m_enteredVariables.Contains(handle)) {
        // Entered earlier in this walk, which recorded its dependencies.
        m_gathered |= node->OperandValueDependencies();
        AlreadyVisited(handle);
        return;
    }
    // Read before the descent, so that a change made meanwhile counts as
    // later than the values recorded.
    const std::int64_t clock = VariableClockNow();
    const std::uint64_t shape = ShapeEpoch;
    const std::uint64_t outer = m_gathered;
    m_gathered = 0;
    const int kind = node->Kind();
    if (kind == RValue::kSum || kind == RValue::kProduct) {
        // The terms of a sum or the factors of a product are walked straight
        // through their list: the walk only sets values and never replaces an
        // operand, so the node's simplified-form mark stays as it is.
        AlgebraCancel::CheckCancel();
        const SymScalarList& operands = static_cast<const NaryRValue*>(node)->GetOperands();
        SCListNode* link = operands.GetFirstNode();
        for (int i = operands.GetCount(); i > 0; --i, link = link->next)
            Apply(*static_cast<SymScalar*>(link->element));
        Visit(handle);
    } else {
        OnceIntoEachIVRecurseFirstSymScalarFunctional::Apply(handle);
    }
    node->RecordOperandValues(m_gathered, clock, shape, handle.GetValue());
    m_gathered = outer | node->OperandValueDependencies();
}

void SCRealReevaluateFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    // A variable keeps its own number: a marked one reads as zero, and
    // giving it that zero would leave it there once the mark is cleared.
    if (node->Kind() == RValue::kVariable)
        handle.SetCachedValue(node->NumericValue());
    else
        handle.SetValue(node->NumericValue());
}
