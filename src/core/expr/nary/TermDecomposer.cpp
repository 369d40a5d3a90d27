/*
 * Decides which neighbouring operands may be merged and splits each into the part that is combined
 * and the part they share. Splitting is left to the operand's own node, while the first two
 * Matches methods compare operands with the numeric factor or exponent set aside and fall back on
 * plain canonical equality. The collecting variant looks at the last factor of a term instead, so
 * it relies on the variable's power standing last.
 */
#include "expr/nary/TermDecomposer.h"

#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/numbers/RVInteger.h"
#include "expr/operators/PowerRValue.h"

namespace {

bool CanonicallyEqual(const RValue& a, const RValue& b)
{
    return CanonicalComparison().Compare(a, b) == kCompareEqual;
}

} // namespace

// --- NumberTimesExpressionDecomposer -----------------------------------------

SymScalar NumberTimesExpressionDecomposer::Split(const SymScalar& term, SymScalar& rest) const
{
    return term.GetNode()->SplitNumericFactor(rest);
}

SymScalar NumberTimesExpressionDecomposer::GetCoefficient(const SymScalar& term) const
{
    return term.GetNode()->GetNumericFactor();
}

bool NumberTimesExpressionDecomposer::Matches(const SymScalar& a, const SymScalar& b) const
{
    const RValue& nodeA = *a.GetNode();
    if (nodeA.Kind() == RValue::kProduct) {
        const auto& product = static_cast<const NaryRValue&>(nodeA);
        return product.CompareOperandsIgnoringNumbers(*b.GetNode(), CanonicalComparison()) == kCompareEqual;
    }
    // Swapping puts the product first; the second call then takes the branch above, so the
    // recursion ends after one step.
    if (b.GetNode()->Kind() == RValue::kProduct)
        return Matches(b, a);
    return CanonicallyEqual(nodeA, *b.GetNode());
}

// --- NumericPowerDecomposer ----------------------------------------------------

SymScalar NumericPowerDecomposer::Split(const SymScalar& term, SymScalar& rest) const
{
    return term.GetNode()->SplitNumericExponent(rest);
}

SymScalar NumericPowerDecomposer::GetCoefficient(const SymScalar& term) const
{
    return term.GetNode()->GetNumericExponent();
}

bool NumericPowerDecomposer::Matches(const SymScalar& a, const SymScalar& b) const
{
    const RValue& nodeA = *a.GetNode();
    if (nodeA.Kind() == RValue::kPower) {
        // The base of 2^x equals the integer 2, so without this test the two would count as alike.
        if (b.GetNode()->Kind() == RValue::kInteger)
            return false;
        const auto& power = static_cast<const PowerRValue&>(nodeA);
        return power.CompareBase(*b.GetNode(), CanonicalComparison()) == kCompareEqual;
    }
    if (b.GetNode()->Kind() == RValue::kPower)
        return Matches(b, a);
    return CanonicallyEqual(nodeA, *b.GetNode());
}

// --- CollectDecomposer ---------------------------------------------------------

SymScalar CollectDecomposer::Split(const SymScalar& term, SymScalar& rest) const
{
    rest = term.GetNode()->GetLastFactor();
    return term.GetNode()->GetLeadingOperands();
}

SymScalar CollectDecomposer::GetCoefficient(const SymScalar& term) const
{
    return term.GetNode()->GetLeadingOperands();
}

bool CollectDecomposer::Matches(const SymScalar& a, const SymScalar& b) const
{
    if (m_comparison.Compare(*a.GetNode(), *b.GetNode()) != kCompareEqual)
        return false;
    // Terms free of the variable also pass the comparison above, so the last factor must prove to
    // be the variable or a positive power of it. Looking at a is enough, as b has just compared
    // equal.
    const SymScalar last = a.GetNode()->GetLastFactor();
    return last.GetNode()->IsPositivePowerOf(m_variable) ||
           CanonicallyEqual(*last.GetNode(), *m_variable.GetNode());
}

SymScalar CollectDecomposer::SplitDegree(const SymScalar& term, std::uint16_t& degree) const
{
    const SymScalar last = term.GetNode()->GetLastFactor();
    const RValue& factor = *last.GetNode();
    if (CanonicallyEqual(factor, *m_variable.GetNode())) {
        degree = 1;
        return term.GetNode()->GetLeadingOperands();
    }
    if (factor.Kind() == RValue::kPower && factor.IsPositivePowerOf(m_variable)) {
        const auto& power = static_cast<const PowerRValue&>(factor);
        const auto& exponent = static_cast<const RVInteger&>(*power.Exponent().GetNode());
        // A longer exponent does not fit the 16-bit degree: x^70000 needs two limbs, so that term
        // comes back whole with degree 0, while y·x² gives y and degree 2.
        if (exponent.GetValue().GetLength() == 1) {
            degree = power.GetSmallExponent();
            return term.GetNode()->GetLeadingOperands();
        }
    }
    degree = 0;
    return term;
}
