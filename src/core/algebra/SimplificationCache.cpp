#include "algebra/SimplificationCache.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/ValueDependentSteps.h"
#include "expr/nary/NaryRValue.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"

namespace {

// Operator kinds whose node holds nothing but its operands. The two-argument
// arc tangent is one: it reads its quadrant from its operands' sign classes,
// which the signature writes, never from their numbers.
bool IsKeptOperator(int kind)
{
    return RValue::IsElementaryFunctionKind(kind) || kind == RValue::kSum || kind == RValue::kProduct ||
           kind == RValue::kPower || kind == RValue::kATan2;
}

void AppendInteger(const BigInteger& n, std::vector<std::uint64_t>& out)
{
    const int length = n.GetLength();
    out.push_back((static_cast<std::uint64_t>(length) << 1) | (n.IsNegative() ? 1U : 0U));
    for (int i = 0; i < length; ++i)
        out.push_back(n.GetLimb(i));
}

// Writes trees as sequences of words, node by node, operands in their order.
class SignatureWriter
{
public:
    SignatureWriter(std::vector<std::uint64_t>& out, std::vector<const RValue*>& variables)
        : m_out(out), m_variables(variables)
    {
    }

    // False at the first node of a kind that is not kept, and once the
    // signature passes kMostSignatureWords: a tree shares its operands, so its
    // written-out form can be far larger than the memory it takes.
    bool Append(const RValue* node)
    {
        if (node == nullptr || m_out.size() > SimplificationCache::kMostSignatureWords)
            return false;
        const int kind = node->Kind();
        m_out.push_back(static_cast<std::uint64_t>(kind) |
                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(node->GetStoredSignClass()) & 0xFF)
                         << 8) |
                        (static_cast<std::uint64_t>(node->GetQuantityTag()) << 16));
        switch (kind) {
        case RValue::kPi:
            return true;
        case RValue::kVariable:
            AppendVariable(static_cast<const RVVariable*>(node));
            return true;
        case RValue::kInteger:
            AppendInteger(static_cast<const RVInteger*>(node)->GetValue(), m_out);
            return true;
        case RValue::kRational: {
            const BigRational& q = static_cast<const RVRational*>(node)->GetValue();
            AppendInteger(q.Numerator(), m_out);
            AppendInteger(q.Denominator(), m_out);
            return true;
        }
        case RValue::kReal: {
            const SCReal& x = static_cast<const RVReal*>(node)->GetValue();
            m_out.push_back(static_cast<std::uint64_t>(x.kind));
            m_out.push_back(std::bit_cast<std::uint64_t>(x.x));
            return true;
        }
        default:
            break;
        }
        if (!IsKeptOperator(kind))
            return false;
        if (kind == RValue::kSum || kind == RValue::kProduct) {
            const SymScalarList& operands = static_cast<const NaryRValue*>(node)->GetOperands();
            m_out.push_back(static_cast<std::uint64_t>(operands.GetCount()));
            SymScalarListIterator it(operands);
            for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
                if (!Append(s->GetNode()))
                    return false;
            }
            return true;
        }
        const int count = node->OperandCount();
        if (count < 1 || count > 2)
            return false;
        m_out.push_back(static_cast<std::uint64_t>(count));
        if (!Append(node->GetFirstOperand().GetNode()))
            return false;
        return count < 2 || Append(node->GetSecondOperand().GetNode());
    }

private:
    // A variable is written as what the algebra reads of it, its name and
    // its zero mark, and as the place of its node among the tree's distinct
    // variable nodes, in the order first met; never by its value.
    void AppendVariable(const RVVariable* node)
    {
        const auto found = std::find(m_variables.begin(), m_variables.end(), node);
        m_out.push_back(static_cast<std::uint64_t>(found - m_variables.begin()) << 1 |
                        (node->IsMarked() ? 1U : 0U));
        if (found != m_variables.end())
            return;
        m_variables.push_back(node);
        const std::wstring name = node->GetText(0);
        m_out.push_back(name.size());
        for (const wchar_t c : name)
            m_out.push_back(static_cast<std::uint64_t>(c));
    }

    std::vector<std::uint64_t>& m_out;
    std::vector<const RValue*>& m_variables;
};

// Every variable node of a tree of our own that is in `from` replaced by the
// node at the same place in `to`.
class RebindVariablesFunctional : public RecurseFirstSymScalarFunctional
{
public:
    RebindVariablesFunctional(const std::vector<SymScalar>& from, const std::vector<const RValue*>& to)
        : m_from(from), m_to(to)
    {
    }
    void Visit(SymScalar& handle) override
    {
        const RValue* node = handle.GetNode();
        if (node == nullptr || node->Kind() != RValue::kVariable)
            return;
        for (std::size_t i = 0; i < m_from.size(); ++i) {
            if (m_from[i].GetNode() == node) {
                if (m_to[i] != node)
                    handle = SymScalar(const_cast<RValue*>(m_to[i]), handle.GetValue());
                return;
            }
        }
    }

private:
    const std::vector<SymScalar>& m_from;
    const std::vector<const RValue*>& m_to;
};

} // namespace

std::vector<std::uint64_t> SimplificationCache::Signature(const SymScalar& e, int variant)
{
    std::vector<const RValue*> variables;
    return Signature(e, variant, variables);
}

std::vector<std::uint64_t> SimplificationCache::Signature(const SymScalar& e, int variant,
                                                          std::vector<const RValue*>& variables)
{
    std::vector<std::uint64_t> out;
    out.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(variant)));
    SignatureWriter writer(out, variables);
    if (!writer.Append(e.GetNode()))
        out.clear();
    return out;
}

std::size_t SimplificationCache::SignatureHash::operator()(const std::vector<std::uint64_t>& s) const
{
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const std::uint64_t word : s) {
        h ^= word;
        h *= 0x100000001B3ULL;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

SymScalar SimplificationCache::Simplify(const SymScalar& input, int variant,
                                        const std::function<SymScalar(const SymScalar&)>& make)
{
    std::vector<const RValue*> variables;
    std::vector<std::uint64_t> signature = Signature(input, variant, variables);
    if (signature.empty() || m_capacity == 0)
        return make(input);
    if (const auto found = m_bySignature.find(signature); found != m_bySignature.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        ++m_hits;
        const Entry& entry = *found->second;
        // A tree of its own over the input's variables, with their values.
        SymScalar y(entry.result);
        y.Rebuild();
        RebindVariablesFunctional rebind(entry.variables, variables);
        rebind.Apply(y);
        y.Reevaluate();
        return y;
    }
    const std::uint64_t stepsBefore = ValueDependentSteps;
    SymScalar result = make(input);
    if (ValueDependentSteps != stepsBefore || result.GetNode() == nullptr)
        return result;
    // Only a result over the input's own variables holds for every input of
    // the same structure.
    std::vector<const RValue*> resultVariables;
    if (Signature(result, variant, resultVariables).empty())
        return result;
    for (const RValue* v : resultVariables) {
        if (std::find(variables.begin(), variables.end(), v) == variables.end())
            return result;
    }
    Keep(std::move(signature), variables, result);
    return result;
}

void SimplificationCache::Keep(std::vector<std::uint64_t> signature, const std::vector<const RValue*>& variables,
                               const SymScalar& result)
{
    Entry entry{std::move(signature), {}, result};
    entry.result.Rebuild();
    entry.variables.reserve(variables.size());
    for (const RValue* v : variables)
        entry.variables.emplace_back(const_cast<RValue*>(v), v->GetCachedValue());
    m_entries.push_front(std::move(entry));
    m_bySignature.emplace(m_entries.front().signature, m_entries.begin());
    while (m_entries.size() > m_capacity) {
        m_bySignature.erase(m_entries.back().signature);
        m_entries.pop_back();
    }
}

void SimplificationCache::Clear()
{
    m_bySignature.clear();
    m_entries.clear();
}

SimplificationCache& ThreadSimplificationCache()
{
    static thread_local SimplificationCache cache;
    return cache;
}
