#include "algebra/ContainsFunctional.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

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

// The nodes a search walks as a tree before it remembers where it has been.
constexpr std::size_t kFirstRemembered = 4096;

// The search of ContainsTypeFunctional down the tree, as far as it covers
// the nodes on the way; a node of the kind sought is found before its
// operands are looked at, as the functional finds it. A tree shares its
// operands, so written out it can be far larger than the memory it takes:
// past kFirstRemembered nodes, the answer under each node is kept, and a
// node met again is not searched again.
class KindSearch
{
public:
    explicit KindSearch(int kind) : m_kind(kind) {}

    SearchResult Under(const RValue& node)
    {
        if (++m_visited <= kFirstRemembered)
            return Search(node);
        if (const auto found = m_known.find(&node); found != m_known.end())
            return found->second;
        const SearchResult result = Search(node);
        m_known.emplace(&node, result);
        return result;
    }

private:
    // Searches one operand: true when the kind is found under it; an
    // uncovered node under it turns result into kNotCovered.
    bool SearchOperand(const SymScalar& operand, SearchResult& result)
    {
        AlgebraCancel::CheckCancel();
        if (operand.GetNode() == nullptr)
            return false;
        const SearchResult below = Under(*operand.GetNode());
        if (below == kNotCovered)
            result = kNotCovered;
        return below == kFound;
    }

    SearchResult Search(const RValue& node)
    {
        const int own = node.Kind();
        if (own == m_kind)
            return kFound;
        if (RValue::IsElementaryFunctionKind(own)) {
            SearchResult result = kNotFound;
            return SearchOperand(node.GetFirstOperand(), result) ? kFound : result;
        }
        if (RValue::IsPlainLeafKind(own))
            return kNotFound;
        switch (own) {
        case RValue::kSum:
        case RValue::kProduct: {
            SearchResult result = kNotFound;
            SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
            for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
                if (SearchOperand(*s, result))
                    return kFound;
            return result;
        }
        case RValue::kPower: {
            const SymScalar base = node.GetFirstOperand();
            const SymScalar exponent = node.GetSecondOperand();
            SearchResult result = kNotFound;
            if (SearchOperand(base, result) || SearchOperand(exponent, result))
                return kFound;
            return result;
        }
        default:
            return kNotCovered;
        }
    }

    const int m_kind;
    std::size_t m_visited = 0;
    std::unordered_map<const RValue*, SearchResult> m_known;
};

// The functional's own walk for the nodes KindSearch does not cover, which
// past kFirstRemembered nodes does not enter a node met before: what is under
// it has been searched already, and the kind was not found there.
class SharedKindSearch : public ContainsTypeFunctional
{
public:
    using ContainsTypeFunctional::ContainsTypeFunctional;

    void Apply(SymScalar& handle) override
    {
        if (m_found)
            return;
        const RValue* node = handle.GetNode();
        if (node != nullptr && ++m_visited > kFirstRemembered && !m_entered.insert(node).second)
            return;
        ContainsTypeFunctional::Apply(handle);
    }

private:
    std::size_t m_visited = 0;
    std::unordered_set<const RValue*> m_entered;
};

} // namespace

bool ContainsKind(const SymScalar& e, int kind)
{
    if (e.GetNode() == nullptr)
        return false;
    const SearchResult result = KindSearch(kind).Under(*e.GetNode());
    if (result != kNotCovered)
        return result == kFound;
    SymScalar root(e);
    SharedKindSearch search(kind);
    search.Apply(root);
    return search.Found();
}
