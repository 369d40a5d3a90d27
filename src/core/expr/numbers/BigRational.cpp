/*
 * Keeps fractions in lowest terms by reducing them as they are constructed. Products and general
 * sums go through the reducing constructor, while adding a whole number touches the numerator
 * alone. Comparison cross-multiplies instead of dividing, and the stream functions pass the two
 * parts on without reducing them.
 */
#include "expr/numbers/BigRational.h"

BigRational::BigRational(const BigInteger& numerator, const BigInteger& denominator)
    : m_numerator(numerator), m_denominator(denominator)
{
    Normalize();
}

BigRational::BigRational(int16_t numerator, int16_t denominator)
    : m_numerator(numerator), m_denominator(denominator)
{
    Normalize();
}

void BigRational::Normalize()
{
    // A zero numerator settles the value, so 0/7 becomes 0/1 without a gcd; 0/0 is kept.
    if (m_numerator.IsZero()) {
        if (!m_denominator.IsZero())
            m_denominator = BigInteger(int16_t{1});
        return;
    }
    if (m_numerator.IsOverflow() || m_denominator.IsOverflow())
        return;
    // The sign moves to the numerator first: 6/-4 becomes -6/4, and g = 2 then gives -3/2.
    if (m_denominator.IsNegative()) {
        m_numerator.Negate();
        m_denominator.Negate();
    }
    const BigInteger g = GCD(m_numerator, m_denominator);
    if (g.CompareToInt(1) != 0 && !g.IsZero()) {
        m_numerator = m_numerator / g;
        m_denominator = m_denominator / g;
    }
}

int BigRational::Compare(const BigRational& other) const
{
    return (m_numerator * other.m_denominator).Compare(other.m_numerator * m_denominator);
}

void BigRational::AddInteger(const BigInteger& n)
{
    // No gcd is needed: a divisor shared by the new numerator and the denominator would also
    // divide the old numerator. 1/6 + 2 = 13/6 is already reduced.
    m_numerator += n * m_denominator;
}

BigRational BigRational::Add(const BigRational& a, const BigRational& b)
{
    if (a.m_denominator.CompareToInt(1) == 0) {
        BigRational r = b;
        r.AddInteger(a.m_numerator);
        return r;
    }
    if (b.m_denominator.CompareToInt(1) == 0) {
        BigRational r = a;
        r.AddInteger(b.m_numerator);
        return r;
    }
    if (a.m_denominator == b.m_denominator)
        return BigRational(a.m_numerator + b.m_numerator, a.m_denominator);
    return BigRational(a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator,
                       a.m_denominator * b.m_denominator);
}

BigRational BigRational::Multiply(const BigRational& a, const BigRational& b)
{
    return BigRational(a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator);
}

void BigRational::Write(SCWriteFile& out) const
{
    m_numerator.Write(out);
    m_denominator.Write(out);
}

void BigRational::Read(SCReadFile& in)
{
    m_numerator.Read(in);
    m_denominator.Read(in);
}
