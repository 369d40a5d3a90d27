/*
 * Keeps the numerator and denominator of nodes already split on the current thread. The outermost
 * memo publishes itself through a thread-local pointer, nested ones leave that pointer alone, and
 * Split consults it without being handed a memo. With no open memo, Split simply asks the node.
 */
#include "expr/nary/NumeratorDenominatorMemo.h"

#include "expr/core/RValue.h"

namespace {

thread_local NumeratorDenominatorMemo* OpenMemo = nullptr;

} // namespace

NumeratorDenominatorMemo::NumeratorDenominatorMemo() : m_owner(OpenMemo == nullptr)
{
    if (m_owner)
        OpenMemo = this;
}

NumeratorDenominatorMemo::~NumeratorDenominatorMemo()
{
    if (m_owner)
        OpenMemo = nullptr;
}

void NumeratorDenominatorMemo::Split(const RValue& node, SymScalar& numerator, SymScalar& denominator)
{
    NumeratorDenominatorMemo* memo = OpenMemo;
    // Only products and powers split their operands again; every other node
    // answers its split at once.
    const int kind = node.Kind();
    if (memo == nullptr || (kind != RValue::kProduct && kind != RValue::kPower)) {
        node.NumeratorDenominator(numerator, denominator, false);
        return;
    }
    const auto found = memo->m_entries.find(&node);
    if (found != memo->m_entries.end()) {
        numerator = found->second.numerator;
        denominator = found->second.denominator;
        return;
    }
    node.NumeratorDenominator(numerator, denominator, false);
    // Added only after the split has returned, since splitting the operands can add entries to the
    // same map.
    memo->m_entries.emplace(&node,
                            Entry{SymScalar(const_cast<RValue*>(&node), SCReal()), numerator, denominator});
}

NumeratorDenominatorMemo::Suspension::Suspension() : m_saved(OpenMemo)
{
    OpenMemo = nullptr;
}

NumeratorDenominatorMemo::Suspension::~Suspension()
{
    // Restoring the saved pointer rather than null lets suspensions nest.
    OpenMemo = m_saved;
}
