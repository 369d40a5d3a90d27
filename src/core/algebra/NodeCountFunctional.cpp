/*
 * Measures expression size in three ways: a plain node count, a complexity that charges nothing
 * for the product node of a negation, and the size the tree would have with shared nodes written
 * out at each use. The first two are visitors; ComplexityOf tries a direct recursion first and
 * runs its visitor only when that recursion answers -1. The third remembers sizes by node address,
 * so sharing does not multiply the work.
 */
#include "algebra/NodeCountFunctional.h"

#include <algorithm>
#include <unordered_map>

#include "expr/base/AlgebraCancel.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"

void NodeCountFunctional::Apply(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node == nullptr)
        return;
    switch (node->Kind()) {
    case RValue::kExpressionWithAssumptions:
        m_count = Measure(node->GetFirstOperand());
        return;
    // Only the cheaper alternative counts: branches of 7 and 4 nodes give 4.
    case RValue::kEitherOr:
        m_count = std::min(Measure(node->GetFirstOperand()), Measure(node->GetSecondOperand()));
        return;
    default:
        RecurseFirstSymScalarFunctional::Apply(handle);
    }
}

void NodeCountFunctional::Visit(SymScalar&)
{
    ++m_count;
}

int NodeCountFunctional::Measure(const SymScalar& subtree) const
{
    // A separate counter keeps this subtree's total apart from m_count, and the copied handle is
    // one that Apply may modify.
    NodeCountFunctional counter;
    SymScalar copy(subtree);
    counter.Apply(copy);
    return counter.Count();
}

void ComputeComplexityFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    if (node->Kind() == RValue::kProduct && node->GetLastOperand().GetNode()->IsMinusOne())
        return;
    ++m_count;
}

int ComputeComplexityFunctional::Measure(const SymScalar& subtree) const
{
    // Counting with this class keeps the negation rule in force inside the measured subtree.
    ComputeComplexityFunctional counter;
    SymScalar copy(subtree);
    counter.Apply(copy);
    return counter.Count();
}

namespace {

// ComputeComplexityFunctional's count of the tree under node, or -1 where it
// reaches a node that this count does not cover.
int DirectComplexity(const RValue& node)
{
    const int kind = node.Kind();
    // A one-operand function is counted as a power without its exponent.
    const int shape = RValue::IsElementaryFunctionKind(kind) ? int(RValue::kPower) : kind;
    if (RValue::IsPlainLeafKind(shape))
        return 1;
    switch (shape) {
    case RValue::kSum:
    case RValue::kProduct: {
        const SymScalarList& operands = static_cast<const NaryRValue&>(node).GetOperands();
        int count = 0;
        SymScalarListIterator it(operands);
        for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
            AlgebraCancel::CheckCancel();
            if (s->GetNode() == nullptr)
                return -1;
            // One uncovered node makes the whole count -1; a partial total is not answered.
            const int below = DirectComplexity(*s->GetNode());
            if (below < 0)
                return -1;
            count += below;
        }
        // A negation costs no node of its own.
        const SymScalar* last = operands.GetLast();
        if (kind == RValue::kProduct && last != nullptr && last->GetNode()->IsMinusOne())
            return count;
        return count + 1;
    }
    case RValue::kPower: {
        const SymScalar first = node.GetFirstOperand();
        if (first.GetNode() == nullptr)
            return -1;
        AlgebraCancel::CheckCancel();
        const int below = DirectComplexity(*first.GetNode());
        if (below < 0)
            return -1;
        // Elementary functions stop here, having no exponent: f(x) with a leaf x is 2, while x^y
        // with two leaves is 1 + 1 + 1 = 3.
        if (kind != RValue::kPower)
            return below + 1;
        const SymScalar exponent = node.GetSecondOperand();
        if (exponent.GetNode() == nullptr)
            return -1;
        AlgebraCancel::CheckCancel();
        const int exponentCount = DirectComplexity(*exponent.GetNode());
        return exponentCount < 0 ? -1 : below + exponentCount + 1;
    }
    default:
        return -1;
    }
}

} // namespace

int ComplexityOf(const SymScalar& e)
{
    if (e.GetNode() == nullptr)
        return 0;
    const int direct = DirectComplexity(*e.GetNode());
    if (direct >= 0)
        return direct;
    SymScalar root(e);
    ComputeComplexityFunctional count;
    count.Apply(root);
    return count.Count();
}

namespace {

// The written-out size of each distinct node reached, and the sum over the
// operands of the node being measured.
class WrittenOutSize : public SymScalarFunctional
{
public:
    explicit WrittenOutSize(std::unordered_map<const RValue*, double>& sizes) : m_sizes(sizes) {}

    void Visit(SymScalar& handle) override { m_sum += SizeOf(handle); }

    double SizeOf(SymScalar& handle)
    {
        RValue* node = handle.GetNode();
        if (node == nullptr)
            return 0;
        // A shared node is measured once but added at every use: with s = x + y of size 3, a
        // product of s with itself is 1 + 3 + 3 = 7.
        if (const auto known = m_sizes.find(node); known != m_sizes.end())
            return known->second;
        // A new visitor per node keeps m_sum to that node's own operands, while the size map is
        // shared by reference through the whole recursion.
        WrittenOutSize operands(m_sizes);
        node->VisitOperands(operands);
        const double size = 1 + operands.m_sum;
        m_sizes.emplace(node, size);
        return size;
    }

private:
    // The keys are bare addresses that keep no node alive, so the map must not outlive the tree it
    // describes.
    std::unordered_map<const RValue*, double>& m_sizes;
    // A double, because sharing can double the size at each level, which would pass the range of
    // an int after some 31 levels.
    double m_sum = 0;
};

} // namespace

double WrittenOutNodeCount(const SymScalar& e)
{
    std::unordered_map<const RValue*, double> sizes;
    WrittenOutSize measure(sizes);
    SymScalar root(e);
    return measure.SizeOf(root);
}
