#include "algebra/ContainsFunctional.h"

#include "expr/base/AlgebraCancel.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarComparison.h"

bool ContainsFunctional::Test(const RValue& node)
{
    return CanonicalComparison().Compare(node, *m_target.GetNode()) == 0;
}

bool PolyContainsFunctional::Test(const RValue& node)
{
    return CanonicalComparison().Compare(node, *m_target.GetNode()) == 0;
}

bool RecursiveContainsFunctional::Test(const RValue& node)
{
    return CanonicalComparison().Compare(node, *m_target.GetNode()) == 0;
}

bool ContainsTypeFunctional::Test(const RValue& node)
{
    return node.Kind() == m_kind;
}

bool PolyContainsTypeFunctional::Test(const RValue& node)
{
    return node.Kind() == m_kind;
}

namespace {

enum SearchResult { kNotFound, kFound, kNotCovered };

SearchResult SearchKind(const RValue& node, int kind);

// Searches one operand: true when the kind is found under it; an uncovered
// node under it turns result into kNotCovered.
bool SearchOperand(const SymScalar& operand, int kind, SearchResult& result)
{
    AlgebraCancel::CheckCancel();
    if (operand.GetNode() == nullptr)
        return false;
    const SearchResult below = SearchKind(*operand.GetNode(), kind);
    if (below == kNotCovered)
        result = kNotCovered;
    return below == kFound;
}

// The search of ContainsTypeFunctional down the tree under node, as far as
// it covers the nodes on the way; a node of the kind sought is found before
// its operands are looked at, as the functional finds it.
SearchResult SearchKind(const RValue& node, int kind)
{
    const int own = node.Kind();
    if (own == kind)
        return kFound;
    if (RValue::IsElementaryFunctionKind(own)) {
        SearchResult result = kNotFound;
        return SearchOperand(node.GetFirstOperand(), kind, result) ? kFound : result;
    }
    if (RValue::IsPlainLeafKind(own))
        return kNotFound;
    switch (own) {
    case RValue::kSum:
    case RValue::kProduct: {
        SearchResult result = kNotFound;
        SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
        for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
            if (SearchOperand(*s, kind, result))
                return kFound;
        return result;
    }
    case RValue::kPower: {
        const SymScalar base = node.GetFirstOperand();
        const SymScalar exponent = node.GetSecondOperand();
        SearchResult result = kNotFound;
        if (SearchOperand(base, kind, result) || SearchOperand(exponent, kind, result))
            return kFound;
        return result;
    }
    default:
        return kNotCovered;
    }
}

} // namespace

bool ContainsKind(const SymScalar& e, int kind)
{
    if (e.GetNode() == nullptr)
        return false;
    const SearchResult result = SearchKind(*e.GetNode(), kind);
    if (result != kNotCovered)
        return result == kFound;
    SymScalar root(e);
    ContainsTypeFunctional search(kind);
    search.Apply(root);
    return search.Found();
}
