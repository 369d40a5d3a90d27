#include "engine/symbolic/ReplayEvaluation.h"

#include "expr/base/ShapeEpoch.h"
#include "expr/core/RValue.h"
#include "expr/core/VariableChanges.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"

void ReplayEvaluation::Begin()
{
    m_pass = ++EvaluationCounter;
    m_gathered = 0;
}

void ReplayEvaluation::Stamp(RValue& node, const SCReal& value) const
{
    node.SetCachedValue(value);
    node.SetEvaluationStamp(m_pass);
}

void ReplayEvaluation::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    if (m_pass != 0 && node->GetEvaluationStamp() == m_pass) {
        m_gathered |= node->OperandValueDependencies();
        handle.SetCachedValue(node->GetCachedValue());
        return;
    }
    if (node->OperandValuesFresh()) {
        m_gathered |= node->OperandValueDependencies();
        handle.SetCachedValue(node->RecordedOperandValue());
        Stamp(*node, handle.GetValue());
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
        // Straight through the operand list: values are set, no operand is
        // replaced, and the node's simplified-form mark stays. The operands'
        // values are combined on the way, in the order and with the
        // operation of the node's own NumericValue, so the value is the
        // same; numbers, and operands already final in this pass (most of a
        // long sum that extends an earlier one), are read in place.
        const bool sum = kind == RValue::kSum;
        SCReal value(sum ? 0.0 : 1.0);
        const SymScalarList& operands = static_cast<const NaryRValue*>(node)->GetOperands();
        SCListNode* link = operands.GetFirstNode();
        for (int i = operands.GetCount(); i > 0; --i, link = link->next) {
            SymScalar& operand = *static_cast<SymScalar*>(link->element);
            const RValue* inner = operand.GetNode();
            const int innerKind = inner != nullptr ? inner->Kind() : RValue::kInteger;
            if (innerKind == RValue::kInteger || innerKind == RValue::kRational) {
                // A number depends on nothing: no walk, no record.
                if (inner != nullptr)
                    operand.SetCachedValue(inner->NumericValue());
            } else if (m_pass != 0 && inner->GetEvaluationStamp() == m_pass) {
                m_gathered |= inner->OperandValueDependencies();
                operand.SetCachedValue(inner->GetCachedValue());
            } else {
                Apply(operand);
            }
            // Finite numbers combine as the operators combine them; the
            // operators answer the other kinds.
            const SCReal& term = operand.GetValue();
            if (value.kind == SCReal::kFinite && term.kind == SCReal::kFinite)
                value.x = sum ? value.x + term.x : value.x * term.x;
            else
                value = sum ? value + term : value * term;
        }
        handle.SetValue(value);
    } else {
        RecurseFirstSymScalarFunctional::Apply(handle);
    }
    node->RecordOperandValues(m_gathered, clock, shape, handle.GetValue());
    m_gathered = outer | node->OperandValueDependencies();
    Stamp(*node, handle.GetValue());
}

void ReplayEvaluation::Visit(SymScalar& handle)
{
    handle.SetValue(handle.GetNode()->NumericValue());
}
