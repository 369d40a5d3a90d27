/*
 * Finds closed forms for sums over an index that rises in steps of one, and otherwise keeps,
 * prints or numerically adds them. Simplify writes out short ranges, then picks a rule by the kind
 * of the summand; sums and constant factors return to it through SumOf. The remaining rules build
 * an antidifference F with F(i + 1) - F(i) = f(i), from a generator object or a Bernoulli
 * polynomial, and ApplyLimits turns it into F(upper + 1) - F(lower). CombineValues is independent
 * of these rules and adds term by term.
 */
#include "expr/calculus/UnevaluatedSumRValue.h"

#include <cmath>
#include <vector>

#include "expr/calculus/CalculusSupport.h"
#include "expr/core/MathMLOptions.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/BigRational.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"
#include "layout/MUISummation.h"

namespace {

using Generator = UnevaluatedSumRValue::TranscendentalIndefiniteSumGenerator;

// Nodes are not shared between threads: each use makes its own 2.
SymScalar Two()
{
    return SymScalar(2);
}

// exp(p·i + q)
class ExpIndefiniteSumGenerator : public Generator
{
public:
    SymScalar Antidifference(const SymScalar& p, const SymScalar& q, const SymScalar& i) const override
    {
        // Going from i to i + 1 multiplies the exponential by exp(p), so the difference is the
        // term times exp(p) - 1, which the first factor cancels. The form needs p other than 0;
        // ApplyGenerator handles p = 0 by itself.
        return (SymScalar(1) / (Exp(p) - SymScalar(1))) * Exp(p * i + q);
    }
    SymScalar Function(const SymScalar& u) const override { return Exp(u); }
};

// a^(p·i + q) for a base a free of the index.
class PowerIndefiniteSumGenerator : public Generator
{
public:
    explicit PowerIndefiniteSumGenerator(const SymScalar& base) : m_base(base) {}
    SymScalar Antidifference(const SymScalar& p, const SymScalar& q, const SymScalar& i) const override
    {
        // A geometric sequence with ratio a^p. For 2^i, p = 1 and q = 0 give 2^i/(2 - 1), and the
        // limits 0 and n then lead to 2^(n+1) - 1.
        return (Pow(m_base, q) * Pow(Pow(m_base, p), i)) / (Pow(m_base, p) - SymScalar(1));
    }
    SymScalar Function(const SymScalar& u) const override { return Pow(m_base, u); }

private:
    SymScalar m_base;
};

// ((cos(p)·sin(q) − cos(q)·sin(p)) + sin(q)) / sin(p)
SymScalar TrigCoefficientA(const SymScalar& p, const SymScalar& q)
{
    // Where sin(p) is not 0 this equals sin(q - p/2)/sin(p/2).
    return ((Cos(p) * Sin(q) - Cos(q) * Sin(p)) + Sin(q)) / Sin(p);
}

// ((cos(p)·sin(q) − sin(q)) − cos(q)·sin(p)) / (cos(p) − 1)
SymScalar TrigCoefficientB(const SymScalar& p, const SymScalar& q)
{
    // Where cos(p) is not 1 this equals cos(q - p/2)/sin(p/2).
    return ((Cos(p) * Sin(q) - Sin(q)) - Cos(q) * Sin(p)) / (Cos(p) - SymScalar(1));
}

class SinIndefiniteSumGenerator : public Generator
{
public:
    SymScalar Antidifference(const SymScalar& p, const SymScalar& q, const SymScalar& i) const override
    {
        // The two terms add up to -cos(p·i + q - p/2)/(2·sin(p/2)), which grows by sin(p·i + q)
        // from i to i + 1. The sign of the cosine part comes from the negated coefficient.
        const SymScalar bs = -TrigCoefficientB(p, q);
        return (bs * Cos(p * i)) / Two() + (TrigCoefficientA(p, q) * Sin(p * i)) / Two();
    }
    SymScalar Function(const SymScalar& u) const override { return Sin(u); }
};

class CosIndefiniteSumGenerator : public Generator
{
public:
    SymScalar Antidifference(const SymScalar& p, const SymScalar& q, const SymScalar& i) const override
    {
        // The same coefficients with the roles of sine and cosine exchanged: the sum is sin(p·i +
        // q - p/2)/(2·sin(p/2)), with no sign to turn.
        return (TrigCoefficientA(p, q) * Cos(p * i)) / Two() + (TrigCoefficientB(p, q) * Sin(p * i)) / Two();
    }
    SymScalar Function(const SymScalar& u) const override { return Cos(u); }
};

// 2·sinh(2p) − 4·sinh(p), the divisor of both hyperbolic forms.
SymScalar HyperbolicDivisor(const SymScalar& p)
{
    // Equal to 4·sinh(p)·(cosh(p) - 1), which for real p vanishes only at p = 0, the case
    // ApplyGenerator keeps away from the generators.
    return Two() * Sinh(Two() * p) - SymScalar(4) * Sinh(p);
}

class SinhIndefiniteSumGenerator : public Generator
{
public:
    SymScalar Antidifference(const SymScalar& p, const SymScalar& q, const SymScalar& i) const override
    {
        // Here pi is the product p·i, not the circle constant. The quotient reduces to cosh(p·i +
        // q - p/2)/(2·sinh(p/2)).
        const SymScalar pi = p * i;
        return (Cosh(pi - Two() * p + q) - Cosh(pi + q) - Cosh(pi - p + q) + Cosh(pi + p + q)) /
               HyperbolicDivisor(p);
    }
    SymScalar Function(const SymScalar& u) const override { return Sinh(u); }
};

class CoshIndefiniteSumGenerator : public Generator
{
public:
    SymScalar Antidifference(const SymScalar& p, const SymScalar& q, const SymScalar& i) const override
    {
        // Again pi stands for p·i; this quotient reduces to sinh(p·i + q - p/2)/(2·sinh(p/2)).
        const SymScalar pi = p * i;
        return (Sinh(pi - Two() * p + q) - Sinh(pi + q) + Sinh(pi + p + q) - Sinh(pi - p + q)) /
               HyperbolicDivisor(p);
    }
    SymScalar Function(const SymScalar& u) const override { return Cosh(u); }
};

// B_0 ... B_n exactly, with B_1 = -1/2: B_m = -(sum of C(m+1, j)·B_j over
// j < m) / (m + 1).
std::vector<BigRational> BernoulliNumbers(int n)
{
    // Each number is computed from all the earlier ones, so m must rise from 1. For m = 1 the sum
    // is 1 and B_1 = -1/2; for m = 2 it is 1 - 3/2 = -1/2, and B_2 = 1/6.
    std::vector<BigRational> numbers{BigRational(1, 1)};
    for (int m = 1; m <= n; ++m) {
        BigRational sum(0, 1);
        const BigInteger top(static_cast<int32_t>(m + 1));
        for (int j = 0; j < m; ++j) {
            const BigRational binomial(top.Binomial(static_cast<uint16_t>(j)),
                                       BigInteger(static_cast<int32_t>(1)));
            sum = BigRational::Add(sum, BigRational::Multiply(binomial, numbers[static_cast<size_t>(j)]));
        }
        numbers.push_back(BigRational::Multiply(sum, BigRational(BigInteger(static_cast<int32_t>(-1)), top)));
    }
    return numbers;
}

// The signed value of a small integer node; false for anything else.
bool SmallIntegerValue(const SymScalar& s, int& value)
{
    const RValue* node = s.GetNode();
    // The kind has to be checked before the cast below, and the size before the value is narrowed
    // by ToShort. On false, value keeps its old contents.
    if (node->Kind() != RValue::kInteger || !node->IsSmallInteger())
        return false;
    value = static_cast<const RVInteger*>(node)->GetValue().ToShort();
    return true;
}

} // namespace

int UnevaluatedSumRValue::KindOf() const
{
    return kUnevaluatedSum;
}

std::wstring UnevaluatedSumRValue::TextIn(TextSyntax syntax, int option) const
{
    return calculus_support::LimitsText(m_operands, syntax, option, L"sum", L"Sum");
}

std::wstring UnevaluatedSumRValue::GetMathMLText(const MathMLOptions& options) const
{
    return calculus_support::LimitsMathML(m_operands, L"sum", options);
}

SymScalar UnevaluatedSumRValue::Derivative(const SymScalar& variable) const
{
    return SymScalar(new UnevaluatedSumRValue(m_operands[0].GetNode()->Derivative(variable), m_operands[1],
                                              m_operands[2], m_operands[3]));
}

SymScalar UnevaluatedSumRValue::SumOf(const SymScalar& summand) const
{
    const SymScalar sum(new UnevaluatedSumRValue(summand, m_operands[1], m_operands[2], m_operands[3]));
    // Simplifying the new node starts the choice of rules again for the smaller summand, so the
    // result is either a closed form or a sum left open.
    return sum.GetNode()->Simplify();
}

SymScalar UnevaluatedSumRValue::Simplify() const
{
    const SymScalar& f = m_operands[0];
    const SymScalar& i = m_operands[1];
    SymScalar length = m_operands[3] - m_operands[2];
    length.Rebuild();
    length = length.GetNode()->SimplifiedCopy();
    int terms = 0;
    // The length is the difference of the limits, one less than the number of terms: 2 to 5 has
    // length 3 and four terms. This works for symbolic limits too, such as n to n + 2. A negative
    // length gives a count of at most 0, and so the sum 0.
    if (SmallIntegerValue(length, terms) && terms < kWriteOutLimit)
        return WriteOut(terms + 1);
    // For a constant summand f·i is an antidifference, and the limits turn it into f times the
    // number of terms.
    if (!f.Contains(i, true))
        return ApplyLimits(f * i);

    const RValue* node = f.GetNode();
    const CanonicalComparison canonical;
    switch (node->Kind()) {
    case kSum:
        return ExpandNode();
    case kProduct: {
        // Splits the factors by whether they contain the index, so that 3·2^i becomes 3 times the
        // sum of 2^i.
        SymScalar constant(1);
        SymScalar varying(1);
        SymScalarListIterator it(static_cast<const NaryRValue*>(node)->GetOperands());
        for (SymScalar* factor = it.FirstScalar(); factor != nullptr; factor = it.NextScalar()) {
            if (factor->Contains(i, true))
                varying *= *factor;
            else
                constant *= *factor;
        }
        // Without a constant factor, SumOf would receive the same summand again and recurse
        // without end. No rule here sums a product of varying factors, so the node stays.
        if (constant.IsOne())
            return Self();
        return (constant * SumOf(varying)).GetNode()->Simplify();
    }
    case kPower: {
        const SymScalar base = node->GetFirstOperand();
        const SymScalar exponent = node->GetSecondOperand();
        int k = 0;
        if (SmallIntegerValue(exponent, k)) {
            // Only powers of the bare index up to the limit have a rule; i^2 is summed, while (i +
            // 1)^2 and negative powers of i stay unevaluated.
            if (k >= 1 && k <= kMaxPowerOfIndex && base.Compare(i, canonical) == 0)
                return ApplyLimits(PowerAntidifference(k));
            return Self();
        }
        // An exponent linear in the index over a base free of it makes a geometric sequence. If
        // the index is in both, the sum is left open.
        if (exponent.IsLinearIn(i) && !base.Contains(i, true))
            return ApplyGenerator(PowerIndefiniteSumGenerator(base), exponent);
        return Self();
    }
    case kExp:
        return ApplyGenerator(ExpIndefiniteSumGenerator(), node->GetFirstOperand());
    case kSin:
        return ApplyGenerator(SinIndefiniteSumGenerator(), node->GetFirstOperand());
    case kCos:
        return ApplyGenerator(CosIndefiniteSumGenerator(), node->GetFirstOperand());
    case kSinh:
        return ApplyGenerator(SinhIndefiniteSumGenerator(), node->GetFirstOperand());
    case kCosh:
        return ApplyGenerator(CoshIndefiniteSumGenerator(), node->GetFirstOperand());
    default:
        // The bare index has the antidifference i^2/2 - i/2. From 1 to 100 that is 5050 at 101
        // minus 0 at 1.
        if (f.Compare(i, canonical) == 0)
            return ApplyLimits(Pow(i, Two()) / Two() - i / Two());
        return Self();
    }
}

bool UnevaluatedSumRValue::IsExpandable() const
{
    return m_operands[0].GetNode()->Kind() == kSum;
}

bool UnevaluatedSumRValue::IsExpanded() const
{
    return calculus_support::IsOperandExpanded(m_operands[0].GetNode());
}

SymScalar UnevaluatedSumRValue::ExpandNode() const
{
    // Every term goes through SumOf and is simplified at once, so one term may get a closed form
    // while another stays a sum.
    return calculus_support::OverTerms(m_operands[0], Self(),
                                       [this](const SymScalar& term) { return SumOf(term); });
}

MUIObjectRef UnevaluatedSumRValue::GetDisplay(const DisplayOptions& options) const
{
    MUIObjectRef lower = m_operands[1].GetNode()->GetDisplay(options);
    lower.Append(MUIString::CreateFromText(L"="));
    lower.Append(m_operands[2].GetNode()->GetDisplay(options));
    // The summand is put in parentheses so that a sum such as i + 1 is seen to belong to the
    // summation sign as a whole.
    return MUIObjectRef(new MUISummation(m_operands[3].GetNode()->GetDisplay(options), lower,
                                         m_operands[0].GetNode()->GetDisplay(options)->Parenthesize()));
}

RValue* UnevaluatedSumRValue::NewFromOperands(SymScalar summand, SymScalar index, SymScalar lower,
                                              SymScalar upper) const
{
    return new UnevaluatedSumRValue(summand, index, lower, upper);
}

// The summand's values at lower, lower + 1, ... while not above upper. The
// count of terms is fixed first, so that an infinite or very long range ends
// as indeterminate instead of looping (beyond 2^53 adding 1 no longer moves
// the index).
SCReal UnevaluatedSumRValue::CombineValues(const SCReal&, const SCReal&, const SCReal& lower,
                                           const SCReal& upper) const
{
    if (!lower.IsFinite() || !upper.IsFinite())
        return SCReal(SCReal::kIndeterminate);
    if (upper < lower)
        return SCReal(0.0);
    // The limits need not be whole numbers: 0.5 to 3 gives floor(2.5) + 1 = 3 terms, at 0.5, 1.5
    // and 2.5.
    const double count = std::floor(upper.x - lower.x) + 1.0;
    if (count > kMaxNumericTerms)
        return SCReal(SCReal::kIndeterminate);
    // The conversion to int follows the test against the limit, so a huge count never reaches it.
    const int n = static_cast<int>(count);
    SCReal total(0.0);
    SCReal t = lower;
    for (int k = 0; k < n; ++k) {
        // The summand is evaluated anew for every index value; its single value passed as the
        // first argument is not used.
        total += m_operands[0].GetNode()->NumericValueAt(m_operands[1], t);
        t += SCReal(1.0);
    }
    return total;
}

std::wstring UnevaluatedSumRValue::OperatorName() const
{
    return L"sum";
}

SymScalar UnevaluatedSumRValue::WriteOut(int count) const
{
    SymScalar total(0);
    // The index starts as the lower limit's expression and grows symbolically, so a range from n
    // to n + 2 yields the summand at n, n + 1 and n + 2. A count of 0 or less leaves the total at
    // 0.
    SymScalar t = m_operands[2];
    for (int k = 0; k < count; ++k) {
        total += m_operands[0].GetNode()->Substitute(m_operands[1], t, 1);
        t = t + SymScalar(1);
    }
    return total.GetNode()->SimplifiedCopy();
}

SymScalar UnevaluatedSumRValue::ApplyLimits(const SymScalar& antidifference) const
{
    const SymScalar& i = m_operands[1];
    const SymScalar atLower = antidifference.GetNode()->Substitute(i, m_operands[2], 1);
    // The differences F(i + 1) - F(i) cancel in pairs down to the two ends, so the upper end is
    // taken one past the last index. Inserting the upper limit itself would lose the last term.
    const SymScalar atUpper = antidifference.GetNode()->Substitute(i, m_operands[3] + SymScalar(1), 1);
    return (atUpper - atLower).GetNode()->SimplifiedCopy();
}

SymScalar UnevaluatedSumRValue::ApplyGenerator(const TranscendentalIndefiniteSumGenerator& generator,
                                               const SymScalar& u) const
{
    const SymScalar& i = m_operands[1];
    // The generators' formulas rest on the argument growing by the same p at each step, which only
    // a linear one does.
    if (!u.IsLinearIn(i))
        return Self();
    SymScalar p;
    SymScalar q;
    calculus_support::Coefficients(u, i, p, q);
    // With p = 0 every term equals the function at q, so that constant times i is the
    // antidifference. The generators' formulas would divide by zero here.
    const SymScalar antidifference =
        p.IsZero() ? generator.Function(q) * i : generator.Antidifference(p, q, i);
    return ApplyLimits(antidifference);
}

SymScalar UnevaluatedSumRValue::PowerAntidifference(int k) const
{
    // B_n(i + 1) - B_n(i) = n·i^(n-1), so with n = k + 1 the division leaves i^k. For k = 2 this
    // is (i^3 - 3/2·i^2 + i/2)/3, and the sum from 1 to 3 is 14 at i = 4 minus 0 at i = 1, which
    // is 1 + 4 + 9.
    const SymScalar quotient = BernoulliPolynomial(k + 1) / SymScalar(k + 1);
    return quotient.GetNode()->ExpandNode();
}

// B_n(i) = sum over j of C(n, j)·B_j·i^(n-j), from the exact Bernoulli
// numbers. The same polynomial as the explicit formula
// sum over m, j of (-1)^j·C(m, j)·(i + j)^n / (m + 1), but expanded with exact
// coefficients: the explicit formula's terms cancel each other by many orders
// of magnitude, which its numeric values cannot survive beyond degree 20 or so.
SymScalar UnevaluatedSumRValue::BernoulliPolynomial(int n) const
{
    const SymScalar& i = m_operands[1];
    const std::vector<BigRational> numbers = BernoulliNumbers(n);
    SymScalar b(0);
    for (int j = 0; j <= n; ++j) {
        const BigInteger binomial = BigInteger(static_cast<int32_t>(n)).Binomial(static_cast<uint16_t>(j));
        const SymScalar coefficient = RVRational::MakeNumber(BigRational::Multiply(
            BigRational(binomial, BigInteger(static_cast<int32_t>(1))), numbers[static_cast<size_t>(j)]));
        // The Bernoulli numbers of odd index from 3 on are zero, and their terms are left out.
        if (coefficient.IsZero())
            continue;
        // The last term is the bare constant, so no power with exponent 0 is built. For n = 2 the
        // loop yields i^2 - i + 1/6.
        b += j == n ? coefficient : coefficient * Pow(i, SymScalar(n - j));
    }
    return b;
}
