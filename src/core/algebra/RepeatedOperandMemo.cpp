/*
 * Remembers outcomes by tree, using a hash key to narrow the candidates and a full recursive
 * comparison to confirm them. Record admits only trees built from covered kinds and files the
 * entry's index under the key; Find computes the same key and checks the candidates with
 * Identical. Different trees may share a key, but trees that Identical accepts must not get
 * different keys, so the two have to be changed together. Entries are only appended, which keeps
 * the indexes valid and makes position the recording order.
 */
#include "algebra/RepeatedOperandMemo.h"

#include <bit>

#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"

namespace {

// Kinds whose node holds nothing but its operands.
bool IsCoveredOperator(int kind)
{
    if (RValue::IsElementaryFunctionKind(kind))
        return true;
    switch (kind) {
    case RValue::kSum:
    case RValue::kProduct:
    case RValue::kPower:
        return true;
    default:
        return false;
    }
}

// Leaves: numbers compare by value, all others by identity.
bool SameLeaf(const RValue& a, const RValue& b)
{
    if (&a == &b)
        return true;
    // Only the kind of a is tested, so the casts of b rely on the caller having found both kinds
    // equal.
    switch (a.Kind()) {
    case RValue::kPi:
        return true; // the constant holds nothing of its own
    case RValue::kInteger:
        return static_cast<const RVInteger&>(a).GetValue() == static_cast<const RVInteger&>(b).GetValue();
    case RValue::kRational:
        return static_cast<const RVRational&>(a).GetValue().Compare(
                   static_cast<const RVRational&>(b).GetValue()) == 0;
    default:
        return false;
    }
}

// Bounded by the depth of the walk's own operands, which the walk that asks
// has already recursed through.
bool Identical(const SymScalar& a, const SymScalar& b)
{
    const RValue* x = a.GetNode();
    const RValue* y = b.GetNode();
    if (x == nullptr || y == nullptr)
        return false;
    const int kind = x->Kind();
    // Comparing kind and cached value first rejects most unequal trees before any recursion.
    if (y->Kind() != kind || !(a.GetValue() == b.GetValue()))
        return false;
    if (x->GetStoredSignClass() != y->GetStoredSignClass() || x->GetQuantityTag() != y->GetQuantityTag())
        return false;
    if (RValue::IsPlainLeafKind(kind))
        return SameLeaf(*x, *y);
    if (!IsCoveredOperator(kind))
        return false;
    if (kind == RValue::kSum || kind == RValue::kProduct) {
        const SymScalarList& mine = static_cast<const NaryRValue*>(x)->GetOperands();
        const SymScalarList& theirs = static_cast<const NaryRValue*>(y)->GetOperands();
        if (mine.GetCount() != theirs.GetCount())
            return false;
        SymScalarListIterator i(mine);
        SymScalarListIterator j(theirs);
        // Operands are paired in stored order, so the same terms in another order do not match.
        // The equal counts checked above keep t non-null while s is.
        for (SymScalar *s = i.FirstScalar(), *t = j.FirstScalar(); s != nullptr;
             s = i.NextScalar(), t = j.NextScalar()) {
            if (!Identical(*s, *t))
                return false;
        }
        return true;
    }
    if (x->OperandCount() != y->OperandCount())
        return false;
    if (!Identical(x->GetFirstOperand(), y->GetFirstOperand()))
        return false;
    return x->OperandCount() < 2 || Identical(x->GetSecondOperand(), y->GetSecondOperand());
}

bool CoversTree(const SymScalar& e)
{
    const RValue* node = e.GetNode();
    if (node == nullptr)
        return false;
    const int kind = node->Kind();
    if (RValue::IsPlainLeafKind(kind))
        return true;
    if (!IsCoveredOperator(kind))
        return false;
    if (kind == RValue::kSum || kind == RValue::kProduct) {
        SymScalarListIterator it(static_cast<const NaryRValue*>(node)->GetOperands());
        for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
            if (!CoversTree(*s))
                return false;
        }
        return true;
    }
    const int count = node->OperandCount();
    // Identical compares at most two operands of such a node, so one with more must not be
    // admitted here.
    if (count < 1 || count > 2 || !CoversTree(node->GetFirstOperand()))
        return false;
    return count < 2 || CoversTree(node->GetSecondOperand());
}

} // namespace

bool RepeatedOperandMemo::IdenticalTrees(const SymScalar& a, const SymScalar& b)
{
    return Identical(a, b);
}

bool RepeatedOperandMemo::Covers(const SymScalar& e)
{
    return CoversTree(e);
}

std::uint64_t RepeatedOperandMemo::KeyOf(const SymScalar& e)
{
    const SCReal& value = e.GetValue();
    // Adding zero turns -0 into +0, which compares equal to it.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value.x + 0.0);
    const auto kind = static_cast<std::uint64_t>(e.GetNode() == nullptr ? 0 : e.GetNode()->Kind());
    // The multiplication spreads small kind numbers over the whole word, and the value's own kind
    // goes to the top bits.
    return bits ^ (kind * 0x9E3779B97F4A7C15ULL) ^ (static_cast<std::uint64_t>(value.kind) << 56);
}

const RepeatedOperandMemo::Outcome* RepeatedOperandMemo::Find(const SymScalar& e) const
{
    // The earliest identical entry, as a scan in recording order finds it.
    const Entry* found = nullptr;
    const auto [first, last] = m_byKey.equal_range(KeyOf(e));
    for (auto it = first; it != last; ++it) {
        const Entry& entry = m_entries[it->second];
        // All entries lie in one vector, so the lower address is the earlier record. Testing it
        // first also saves a deep comparison that could not change the answer.
        if ((found == nullptr || &entry < found) && Identical(entry.tried, e))
            found = &entry;
    }
    // The pointer leads into m_entries, so a later Record may invalidate it when the vector grows.
    return found == nullptr ? nullptr : &found->outcome;
}

void RepeatedOperandMemo::Record(const SymScalar& tried, bool changed, const SymScalar& result)
{
    if (!CoversTree(tried))
        return;
    // The size before the append is the index the new entry will get: with 5 entries stored, the
    // key maps to 5.
    m_byKey.emplace(KeyOf(tried), m_entries.size());
    // An unchanged outcome carries a null handle, so test the flag before using the result.
    m_entries.push_back(Entry{tried, Outcome{changed, changed ? result : SymScalar(static_cast<RValue*>(nullptr))}});
}
