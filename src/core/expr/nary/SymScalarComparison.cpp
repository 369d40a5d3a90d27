/*
 * Decides which of two expression nodes goes first in a sorted sum, product or collected
 * polynomial. The canonical and reverse orders ask CompareCanonical first, descend into the
 * operands when it ties, and may otherwise place a product or power by its first operand, calling
 * themselves on that smaller node. The collecting order goes by a product's last operand instead
 * and uses the canonical order for the rest. An adapter passes such an ordering to list sorts that
 * see only untyped elements.
 */
#include "expr/nary/SymScalarComparison.h"

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

namespace {

bool IsProduct(const RValue& node)
{
    return node.Kind() == RValue::kProduct;
}

bool IsPower(const RValue& node)
{
    return node.Kind() == RValue::kPower;
}

bool IsProductOrPower(const RValue& node)
{
    return IsProduct(node) || IsPower(node);
}

// The first operand of a product or power, without taking a handle on it
// (an empty product answers the integer 0, kept alive here).
const RValue& FirstOperandOf(const RValue& node)
{
    if (const RValue* first = node.FirstOperandNode())
        return *first;
    static const SymScalar zero(0);
    return *zero.GetNode();
}

// Swaps the sides of an answer: 1 becomes 2 and 2 becomes 1. Equal needs its own case, since 3 - 0
// would give 3, which is no answer.
int Mirror(int c)
{
    return c == kCompareEqual ? kCompareEqual : 3 - c;
}

} // namespace

int CanonicalComparison::Compare(const RValue& a, const RValue& b) const
{
    // A node shared by the two sides (a factor of many terms, say) is not
    // walked to find it equal to itself.
    if (&a == &b)
        return kCompareEqual;
    // A product or power stands where its first stored operand stands, right
    // after that operand itself (an equal answer becomes "before").
    auto firstOperandOrder = [this](const RValue& x, const RValue& y) {
        const int c = Compare(x, FirstOperandOf(y));
        return c == kCompareEqual ? kCompareBefore : c;
    };
    const int r = a.CompareCanonical(b);
    if (r == kCompareEqual)
        return a.CompareOperands(b, *this);
    if (a.IsNumeric())
        return r;
    if (IsProduct(b) || (IsPower(b) && !IsProduct(a)))
        return firstOperandOrder(a, b);
    // Between a product and a power it is the product that is opened, on whichever side it stands.
    // The bare 3 - c is enough because firstOperandOrder never answers equal.
    if (IsPower(b) && IsProduct(a))
        return 3 - firstOperandOrder(b, a);
    if (!IsProductOrPower(a) || b.IsNumeric())
        return r;
    // For x^2 against its first operand x, the lambda answers 2 for (x, x^2), so this returns 1
    // and x^2 goes after x.
    return 3 - firstOperandOrder(b, a);
}

std::unique_ptr<SymScalarComparison> CanonicalComparison::Clone() const
{
    return std::make_unique<CanonicalComparison>();
}

int ReverseCanonicalComparison::Compare(const RValue& a, const RValue& b) const
{
    if (&a == &b)
        return kCompareEqual;
    auto firstOperandOrder = [this](const RValue& x, const RValue& y) {
        const int c = Compare(x, FirstOperandOf(y));
        // The tie goes the other way here, so x^2 comes before its first operand x.
        return c == kCompareEqual ? kCompareAfter : c;
    };
    const int r = a.CompareCanonical(b);
    if (r == kCompareEqual)
        return a.CompareOperands(b, *this);
    // Unlike in the canonical order, a numeric a gets no early answer and is also compared with
    // the first operand of b.
    if (IsProduct(b) || (IsPower(b) && !IsProduct(a)))
        return firstOperandOrder(a, b);
    if (IsPower(b) && IsProduct(a))
        return 3 - firstOperandOrder(b, a);
    if (!IsProductOrPower(a) || b.IsNumeric())
        return Mirror(r);
    return 3 - firstOperandOrder(b, a);
}

std::unique_ptr<SymScalarComparison> ReverseCanonicalComparison::Clone() const
{
    return std::make_unique<ReverseCanonicalComparison>();
}

int CollectComparison::Compare(const RValue& a, const RValue& b) const
{
    if (IsProduct(a)) {
        const SymScalar lastOfA = a.GetLastOperand();
        if (!IsProduct(b))
            return Compare(*lastOfA.GetNode(), b);
        const SymScalar lastOfB = b.GetLastOperand();
        return Compare(*lastOfA.GetNode(), *lastOfB.GetNode());
    }
    // Swapping the sides leads into the branch above; its answer may be equal, hence Mirror.
    if (IsProduct(b))
        return Mirror(Compare(b, a));
    const CanonicalComparison canonical;
    if (a.IsPositivePowerOf(m_variable))
        return b.IsPositivePowerOf(m_variable) ? canonical.Compare(a, b) : kCompareAfter;
    if (b.IsPositivePowerOf(m_variable))
        return kCompareBefore;
    // Neither is a power of v.
    const RValue& v = *m_variable.GetNode();
    // An operand equal to v that the power test did not accept still goes after the terms free of
    // v.
    const int ra = canonical.Compare(a, v);
    const int rb = canonical.Compare(b, v);
    if (ra != kCompareEqual)
        return rb == kCompareEqual ? kCompareBefore : kCompareEqual;
    return rb != kCompareEqual ? kCompareAfter : kCompareEqual;
}

std::unique_ptr<SymScalarComparison> CollectComparison::Clone() const
{
    return std::make_unique<CollectComparison>(m_variable);
}

int SymScalarAsEntityComparison::Compare(const void* a, const void* b) const
{
    const auto* x = static_cast<const SymScalar*>(a);
    const auto* y = static_cast<const SymScalar*>(b);
    return x->Compare(*y, *m_comparison);
}
