/*
 * Implements the exact integer node on top of BigInteger. Arithmetic with another integer is done
 * here, with other numeric kinds it is passed to their node, and operands that are not numbers go
 * to the general symbolic operators. Powers split by exponent into infinite, integer and rational
 * cases. The floating-point value is converted on first use and cached, so code that changes
 * m_value must also clear m_valueConverted.
 */
#include "expr/numbers/RVInteger.h"

#include "layout/MUIString.h"

#include "algebra/FactorList.h"
#include "algebra/IntegerTransformer.h"
#include "expr/base/ShapeEpoch.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/numbers/BigRational.h"
#include "expr/numbers/RVIndeterminate.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVRational.h"
#include "expr/operators/PowerRValue.h"

namespace {

bool IsOneLimb(const BigInteger& value)
{
    return value.GetLength() == 1;
}

BigInteger Negative(BigInteger value)
{
    value.Negate();
    return value;
}

} // namespace

RVInteger::RVInteger(int value) : m_value(static_cast<std::int32_t>(value)) {}

void RVInteger::Write(SCWriteFile& file)
{
    RValue::Write(file);
    m_value.Write(file);
}

void RVInteger::Read(SCReadFile& file)
{
    RValue::Read(file);
    m_value.Read(file);
    m_valueConverted = false;
}

int RVInteger::KindOf() const
{
    return kInteger;
}

SCReal RVInteger::NumericValue() const
{
    // Converts once and keeps the result; Read and TransformIntegers clear the flag when they
    // replace the integer.
    if (!m_valueConverted) {
        m_converted = m_value.ToSCReal();
        m_valueConverted = true;
    }
    return m_converted;
}

void RVInteger::Reevaluate()
{
    SetCachedValue(NumericValue());
}

std::wstring RVInteger::GetText(int) const
{
    const std::wstring text = m_value.ToString();
    // Negative numbers are bracketed, so -5 reads (-5) and can follow an operator in a larger
    // text.
    return m_value.IsNegative() ? L"(" + text + L")" : text;
}

std::wstring RVInteger::GetJavaText() const
{
    return NumericValue().ToString(15);
}

std::wstring RVInteger::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    AppendMathMLText(text, options);
    return text;
}

void RVInteger::AppendMathMLText(std::wstring& out, const MathMLOptions&) const
{
    // The number as MathML writes it: a sign and digits, no parentheses.
    out += L"<cn type = 'integer'>";
    out += m_value.ToString();
    out += L"</cn>";
}

SymScalar RVInteger::Negated() const
{
    return SymScalar(new RVInteger(Negative(m_value)));
}

bool RVInteger::IsMinusOne() const
{
    return m_value.CompareToInt(-1) == 0;
}

bool RVInteger::IsOne() const
{
    return m_value.CompareToInt(1) == 0;
}

bool RVInteger::IsZero() const
{
    return m_value.CompareToInt(0) == 0;
}

int RVInteger::CompareCanonical(const RValue& other) const
{
    // The result is BigInteger's code (0 equal, 1 greater, 2 smaller), not a negative, zero or
    // positive number.
    if (other.Kind() == kInteger)
        return m_value.Compare(static_cast<const RVInteger&>(other).m_value);
    return RValue::CompareCanonical(other);
}

SymScalar RVInteger::ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const
{
    if (other.GetNode()->Kind() != kInteger)
        return RValue::ExtractCommonFactor(other, common, option);
    const BigInteger& otherValue = static_cast<const RVInteger*>(other.GetNode())->m_value;
    // The gcd is never negative, so signs stay with the cofactors: -12 and 18 give g = 6, return
    // -2 and set other to 3. For two zeros g is 0, and as division by 0 gives 0, all three results
    // are 0.
    const BigInteger g = GCD(m_value, otherValue);
    const SymScalar result(new RVInteger(m_value / g));
    other = SymScalar(new RVInteger(otherValue / g));
    common = SymScalar(new RVInteger(g));
    return result;
}

BigInteger RVInteger::IntegerFactor() const
{
    return m_value;
}

void RVInteger::TransformIntegers(IntegerTransformer& transformer)
{
    BigInteger result;
    if (transformer.Transform(m_value, result)) {
        m_value = result;
        // Without this, NumericValue would go on returning the number from before the change.
        m_valueConverted = false;
        NoteShapeChange(); // the values cached above it are stale
    }
}

int RVInteger::GetSignClass() const
{
    // Zero counts as non-negative, so callers that must tell it apart test IsZero first.
    return m_value.IsNegative() ? kSignNegative : kSignNonNegative;
}

bool RVInteger::IsSmallInteger() const
{
    return m_value.FitsInShort();
}

std::int16_t RVInteger::SignFactor() const
{
    return m_value.IsNegative() ? -1 : 1;
}

SymScalar RVInteger::Times(const SymScalar& other) const
{
    const RVNumeric* number = AsNumeric(other);
    if (number == nullptr)
        return Self() * other;
    if (number->Kind() == kInteger)
        return SymScalar(new RVInteger(m_value * static_cast<const RVInteger*>(number)->m_value));
    // Swapping the operands is valid because multiplication commutes. The other kind must handle
    // an integer itself, as RVInfiniteNumber does; calling back here would never end.
    return number->Times(Self());
}

SymScalar RVInteger::Plus(const SymScalar& other) const
{
    const RVNumeric* number = AsNumeric(other);
    if (number == nullptr)
        return Self() + other;
    if (number->Kind() == kInteger)
        return SymScalar(new RVInteger(m_value + static_cast<const RVInteger*>(number)->m_value));
    // Swapped as in Times, so 3 + infinity is worked out by RVInfiniteNumber::Plus.
    return number->Plus(Self());
}

SymScalar RVInteger::Power(const SymScalar& exponent) const
{
    const RValue* e = exponent.GetNode();
    if (e->IsInfinite()) {
        // b^(+inf) and b^(-inf) by the size of b: 0 and 1 stay, a negative
        // base has no limit, and the sign of the exponent decides for b >= 2.
        const bool plus = !e->IsNegative();
        if (IsZero())
            return plus ? SymScalar(0) : SymScalar(new RVInfiniteNumber(1));
        if (IsOne())
            return SymScalar(1);
        if (m_value.IsNegative())
            return SymScalar(new RVIndeterminate());
        // The base is at least 2 here, so it grows to plus infinity, which the exponent node
        // already is, or shrinks to 0.
        return plus ? exponent : SymScalar(0);
    }
    if (e->Kind() == kInteger)
        return IntegerPower(static_cast<const RVInteger*>(e)->m_value);
    if (e->Kind() == kRational) {
        const BigRational& r = static_cast<const RVRational*>(e)->GetValue();
        return RationalPower(r.Numerator(), r.Denominator());
    }
    return Pow(Self(), exponent);
}

SymScalar RVInteger::IntegerPower(const BigInteger& exponent) const
{
    // 0 and 1 come first, so 0 to any exponent (even 0 or negative) is 0.
    if (IsOne() || IsZero())
        return Self();
    if (exponent.CompareToInt(0) == 0)
        return SymScalar(1);
    // Exponents beyond 65535 in magnitude are not multiplied out and stay with the general Pow.
    if (!IsOneLimb(exponent))
        return Pow(Self(), SymScalar(new RVInteger(exponent)));
    // The limb holds only the magnitude of the exponent; a negative sign is applied below by
    // taking the reciprocal. For (-2)^-3, q is -8 and the result is 1 over -8.
    const BigInteger q = m_value.Power(exponent.GetLimb(0));
    if (!exponent.IsNegative())
        return SymScalar(new RVInteger(q));
    // Only a base of -1 gives q = -1 or 1 here, and its reciprocal is again an integer, so no
    // rational node is made.
    if (q.CompareToInt(-1) == 0)
        return SymScalar(-1);
    if (q.CompareToInt(1) == 0)
        return SymScalar(1);
    return SymScalar(new RVRational(BigInteger(static_cast<std::int16_t>(1)), q));
}

SymScalar RVInteger::RationalPower(const BigInteger& p, const BigInteger& q) const
{
    if (IsZero())
        return SymScalar(0);
    if (IsOne())
        return SymScalar(1); // 1 has no prime factors to take a root of
    const bool small = IsOneLimb(p) && IsOneLimb(q);
    // The steps below use int arithmetic on single limbs, so a longer numerator or denominator
    // goes to Pow unchanged.
    if (!small)
        return Pow(Self(), SymScalar(new RVRational(BigRational(p, q))));
    const int qv = q.GetLimb(0);
    int d = p.GetLimb(0);
    if (IsMinusOne()) {
        // Reduce the exponent modulo 2: (-1)^(p/q) = (-1)^(s/q).
        int k = 0;
        if (d > qv) {
            k = d / qv;
            d = d % qv;
        }
        int s = p.IsNegative() ? -d : d;
        // An odd whole part leaves one factor of -1, added back as q/q. For -5/3, k = 1 and d = 2,
        // so s = -2 + 3 = 1 and the exponent becomes 1/3; for 7/3, k = 2 and it is also 1/3.
        if (k % 2 == 1)
            s += qv;
        return Pow(Self(), RVRational::MakeNumber(BigRational(BigInteger(static_cast<std::int32_t>(s)),
                                                              BigInteger(static_cast<std::int32_t>(qv)))));
    }
    BigInteger a = m_value;
    if (a.IsNegative())
        a.Negate();
    int k = 0;
    // Splits off the whole part of the exponent, so that only a fraction below 1 is left for the
    // factor list.
    if (qv < d) {
        k = d / qv;
        d = d % qv;
    }
    const bool negativeExponent = p.IsNegative();
    // A negative exponent is rewritten as a positive fraction and one more whole power in the
    // denominator. For 2^(-5/3), k = 1 and d = 2, so c = 1 and g = 2, giving 2^(1/3) * 1/4.
    const int c = negativeExponent ? qv - d : d;
    SymScalar result = FactorList(a).RationalPower(c, qv);
    const int g = k + (negativeExponent ? 1 : 0);
    if (g != 0) {
        // With q at least 2, k is at most 32767, so g fits the 16-bit exponent.
        const BigInteger ag = a.Power(static_cast<std::uint16_t>(g));
        if (negativeExponent)
            result = result * SymScalar(new RVRational(BigInteger(static_cast<std::int16_t>(1)), ag));
        else
            result = result * SymScalar(new RVInteger(ag));
        // The whole power has just joined the product, so its factors are sorted again.
        if (result.GetNode()->Kind() == kProduct)
            result.GetNode()->Sort();
    }
    // So far only the magnitude was raised. The sign comes in as (-1)^(p/q) with the full
    // exponent, not the reduced d/q, because the whole part also affects the sign.
    if (m_value.IsNegative()) {
        const SymScalar minusOnePower = Pow(SymScalar(-1), SymScalar(new RVRational(BigRational(p, q))));
        result = (minusOnePower * result).GetNode()->Simplify();
    }
    return result;
}

MUIObjectRef RVInteger::GetDisplay(const DisplayOptions&) const
{
    // Shows a bare sign and digits, without the brackets GetText puts around negative numbers.
    return MUIString::CreateFromText(m_value.ToString());
}
