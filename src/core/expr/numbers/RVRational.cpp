/*
 * Keeps fractions exact through sums, products and powers, and turns them into doubles, text or a
 * drawn fraction on request. Arithmetic first asks what the other operand is: integers and
 * rationals are combined here and pass through MakeNumber, other numbers are handed the work, and
 * non-numbers go to the general symbolic operators. The double is computed at the first
 * NumericValue call and kept until Read replaces the fraction.
 */
#include "expr/numbers/RVRational.h"

#include "layout/MUIDivide.h"
#include "layout/MUIString.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/numbers/RVIndeterminate.h"
#include "expr/numbers/RVInteger.h"

// Results of the arithmetic go through here so that a whole value carries the integer kind, which
// the branches on Kind() depend on. For example 2/3 times 3 reduces to 2/1 and becomes the integer
// 2.
SymScalar RVRational::MakeNumber(const BigRational& value)
{
    if (value.Denominator().CompareToInt(1) == 0)
        return SymScalar(new RVInteger(value.Numerator()));
    return SymScalar(new RVRational(value));
}

// Both parts are tested before either output is written, so a false return leaves the caller's
// variables untouched.
bool RVRational::GetSmallFraction(std::int16_t* numerator, std::int16_t* denominator) const
{
    if (!m_value.Numerator().FitsInShort() || !m_value.Denominator().FitsInShort())
        return false;
    *numerator = m_value.Numerator().ToShort();
    *denominator = m_value.Denominator().ToShort();
    return true;
}

void RVRational::Write(SCWriteFile& file)
{
    RValue::Write(file);
    m_value.Write(file);
}

// Must read in the order Write wrote: the base part, then the fraction. Clearing the flag keeps a
// double converted from the old fraction from being returned for the new one.
void RVRational::Read(SCReadFile& file)
{
    RValue::Read(file);
    m_value.Read(file);
    m_valueConverted = false;
}

int RVRational::KindOf() const
{
    return kRational;
}

SCReal RVRational::NumericValue() const
{
    if (!m_valueConverted) {
        // Going through Reciprocal means a zero denominator follows the rules of SCReal instead of
        // a raw division.
        m_converted = m_value.Numerator().ToSCReal() * m_value.Denominator().ToSCReal().Reciprocal();
        m_valueConverted = true;
    }
    return m_converted;
}

void RVRational::Reevaluate()
{
    SetCachedValue(NumericValue());
}

// The fraction is exact, so the digit count is ignored. A negative one gets parentheses to hold
// together inside a larger expression: -3/4 gives (-3/4), while 3/4 stays bare.
std::wstring RVRational::GetText(int) const
{
    const std::wstring text = m_value.Numerator().ToString() + L"/" + m_value.Denominator().ToString();
    return m_value.Numerator().IsNegative() ? L"(" + text + L")" : text;
}

// In Java 1/2 is an integer division that gives 0, so the decimal value is written instead, here
// 0.5.
std::wstring RVRational::GetJavaText() const
{
    return NumericValue().ToString(15);
}

std::wstring RVRational::GetMathMLText(const MathMLOptions&) const
{
    return L"<cn type = 'rational'>" + m_value.Numerator().ToString() + L"<sep/>" +
           m_value.Denominator().ToString() + L"</cn>";
}

// Changing the sign leaves the denominator as it was, so the result cannot become whole and needs
// no MakeNumber.
SymScalar RVRational::Negated() const
{
    BigInteger numerator = m_value.Numerator();
    numerator.Negate();
    return SymScalar(new RVRational(BigRational(numerator, m_value.Denominator())));
}

// Comparing the parts directly relies on lowest terms; an unreduced 2/4 would not be recognised.
bool RVRational::IsOneHalf() const
{
    return m_value.Numerator().CompareToInt(1) == 0 && m_value.Denominator().CompareToInt(2) == 0;
}

bool RVRational::IsMinusOneHalf() const
{
    return m_value.Numerator().CompareToInt(-1) == 0 && m_value.Denominator().CompareToInt(2) == 0;
}

int RVRational::CompareCanonical(const RValue& other) const
{
    if (other.Kind() == kRational)
        return m_value.Compare(static_cast<const RVRational&>(other).m_value);
    return RValue::CompareCanonical(other);
}

BigInteger RVRational::Denominator() const
{
    return m_value.Denominator();
}

int RVRational::GetSignClass() const
{
    return m_value.Numerator().IsNegative() ? kSignNegative : kSignNonNegative;
}

// The sign stays with the numerator: -3/4 gives -3 and 4. The last argument has no effect, as a
// fraction holds no sums to split.
void RVRational::NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool) const
{
    numerator = SymScalar(new RVInteger(m_value.Numerator()));
    denominator = SymScalar(new RVInteger(m_value.Denominator()));
}

std::int16_t RVRational::SignFactor() const
{
    return m_value.Numerator().IsNegative() ? -1 : 1;
}

SymScalar RVRational::Times(const SymScalar& other) const
{
    const RVNumeric* number = AsNumeric(other);
    if (number == nullptr)
        return Self() * other;
    // An infinity absorbs the fraction's size and keeps just its sign: -1/2 times plus infinity
    // gives minus infinity.
    if (number->IsInfinite())
        return m_value.Numerator().IsNegative() ? number->Negated() : other;
    if (number->Kind() == kInteger) {
        const BigRational whole(static_cast<const RVInteger*>(number)->GetValue(),
                                BigInteger(static_cast<std::int16_t>(1)));
        return MakeNumber(BigRational::Multiply(whole, m_value));
    }
    if (number->Kind() == kRational)
        return MakeNumber(BigRational::Multiply(m_value, static_cast<const RVRational*>(number)->m_value));
    // The other number finishes the product. A real, for instance, multiplies by this node's
    // NumericValue and does not hand the work back, so the exchange ends.
    return number->Times(Self());
}

// Same order of cases as Times, except that infinities have no branch of their own and go to the
// other number's Plus.
SymScalar RVRational::Plus(const SymScalar& other) const
{
    const RVNumeric* number = AsNumeric(other);
    if (number == nullptr)
        return Self() + other;
    if (number->Kind() == kInteger) {
        BigRational sum = m_value;
        sum.AddInteger(static_cast<const RVInteger*>(number)->GetValue());
        return MakeNumber(sum);
    }
    if (number->Kind() == kRational)
        return MakeNumber(BigRational::Add(m_value, static_cast<const RVRational*>(number)->m_value));
    return number->Plus(Self());
}

// The exponent must hold a node, since it is dereferenced without a null test.
SymScalar RVRational::Power(const SymScalar& exponent) const
{
    const RValue* e = exponent.GetNode();
    if (e->IsInfinite()) {
        // A proper fraction shrinks towards 0 under +inf and grows without
        // bound under -inf; a fraction above 1 does the opposite.
        if (m_value.Numerator().IsNegative())
            return SymScalar(new RVIndeterminate());
        const bool below1 = m_value.Numerator().CompareMagnitude(m_value.Denominator()) == 2;
        const bool plus = !e->IsNegative();
        // The result is 0 when both flags agree: (1/2)^(+inf) has both true, (3/2)^(-inf) both
        // false. Otherwise it is plus infinity, which is the exponent itself or the negation of a
        // minus infinity.
        return plus == below1 ? SymScalar(0) : (plus ? exponent : e->Negated());
    }
    if (e->Kind() == kInteger) {
        const BigInteger& power = static_cast<const RVInteger*>(e)->GetValue();
        // An exponent longer than one limb stays symbolic, because the exact digits of such a
        // power would be enormous.
        if (power.GetLength() != 1)
            return Pow(Self(), exponent);
        const std::uint16_t magnitude = power.GetLimb(0);
        const BigInteger n = m_value.Numerator().Power(magnitude);
        const BigInteger d = m_value.Denominator().Power(magnitude);
        // The limb holds the magnitude without the sign, so a negative exponent swaps the parts:
        // (2/3)^(-2) computes 4 and 9 and gives 9/4, and (1/2)^(-3) gives the integer 8.
        return MakeNumber(power.IsNegative() ? BigRational(d, n) : BigRational(n, d));
    }
    if (e->Kind() == kRational) {
        SymScalar numerator;
        SymScalar denominator;
        NumeratorDenominator(numerator, denominator, false);
        // The power is spread over both parts, so (4/9)^(1/2) becomes 4^(1/2) / 9^(1/2) and each
        // root can simplify separately.
        const SymScalar quotient = Pow(numerator, exponent) / Pow(denominator, exponent);
        return quotient.GetNode()->SimplifiedCopy();
    }
    return Pow(Self(), exponent);
}

MUIObjectRef RVRational::GetDisplay(const DisplayOptions&) const
{
    return MUIObjectRef(new MUIDivide(MUIString::CreateFromText(m_value.Numerator().ToString()),
                                      MUIString::CreateFromText(m_value.Denominator().ToString())));
}
