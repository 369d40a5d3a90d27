/*
 * Gathers variables or polynomial atoms into a caller's list as a tree is visited. The sorted
 * collectors go through InsertSortedUnique, which relies on the list already being in canonical
 * order; the other two append in the order of visiting after a search for a duplicate.
 */
#include "algebra/VarListFunctional.h"

#include "expr/core/RValue.h"
#include "expr/nary/SymScalarComparison.h"

void InsertSortedUnique(SymScalarList& list, const SymScalar& value)
{
    const CanonicalComparison canonical;
    SCListNode* previous = nullptr;
    for (SCListNode* node = list.GetFirstNode(); node != nullptr;) {
        const auto* element = static_cast<const SymScalar*>(node->element);
        const int c = canonical.Compare(*element->GetNode(), *value.GetNode());
        if (c == 0)
            return;
        // A result of 1 means the element sorts after the value, so the value belongs just before
        // it and no later element can be equal.
        if (c == 1)
            break;
        previous = node;
        // The walk stops at the last node by comparison and does not read that node's next link.
        node = node == list.GetLastNode() ? nullptr : node->next;
    }
    // No smaller element was passed: the list is empty or the value sorts before its first
    // element.
    if (previous == nullptr)
        list.Prepend(value);
    else
        list.InsertAfter(previous, new SymScalar(value));
}

void VarListFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode()->IsVariableOrIntermediate())
        InsertSortedUnique(*m_list, handle);
}

void VarListExceptFunctional::Visit(SymScalar& handle)
{
    if (CanonicalComparison().Compare(*handle.GetNode(), *m_excluded.GetNode()) != 0)
        VarListFunctional::Visit(handle);
}

void PolyVarListFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    // Wanted is asked last, so a subclass's test runs only on nodes that already qualify as atoms.
    if (!node->IsPolynomialNode() && !node->IsNumeric() && Wanted(handle))
        InsertSortedUnique(*m_list, handle);
}

bool PolyVarListFunctional::Wanted(const SymScalar&) const
{
    return true;
}

bool PolyVarListContainingFunctional::Wanted(const SymScalar& atom) const
{
    return atom.Contains(m_x);
}

void DeepVarListFunctional::Visit(SymScalar& handle)
{
    const int kind = handle.GetNode()->Kind();
    const bool wanted =
        kind == RValue::kVariable || (m_withIntermediates && kind == RValue::kIntermediateVariable);
    if (wanted && !m_list->Contains(handle))
        m_list->Append(handle);
}

void IntermediateVarListNoDupsFunctional::Visit(SymScalar& handle)
{
    if (handle.GetNode()->Kind() == RValue::kIntermediateVariable && !m_list->ContainsEqual(handle))
        m_list->Append(handle);
}
