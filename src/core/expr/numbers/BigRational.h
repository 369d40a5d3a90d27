#pragma once
// Exact fraction of two BigIntegers, the value of rational nodes. Normal form:
// positive denominator and gcd(|numerator|, denominator) = 1; zero is 0/1.
// 0/0 stays 0/0, and a pair with a marked (overflowed) part is left as it is.
// A default-made fraction is 0/0.

#include "expr/numbers/BigInteger.h"

#include <cstdint>

class SCReadFile;
class SCWriteFile;

class BigRational
{
public:
    BigRational() = default; // 0/0
    BigRational(const BigInteger& numerator, const BigInteger& denominator);
    BigRational(int16_t numerator, int16_t denominator);

    const BigInteger& Numerator() const { return m_numerator; }
    const BigInteger& Denominator() const { return m_denominator; }

    void Normalize();
    // 0 equal, 1 this greater, 2 this smaller; both denominators positive.
    int Compare(const BigRational& other) const;
    // this += n; stays in lowest terms.
    void AddInteger(const BigInteger& n);

    static BigRational Add(const BigRational& a, const BigRational& b);
    static BigRational Multiply(const BigRational& a, const BigRational& b);

    // Numerator, then denominator, each in the BigInteger form. Reading keeps
    // the pair as stored.
    void Write(SCWriteFile& out) const;
    void Read(SCReadFile& in);

private:
    BigInteger m_numerator;
    BigInteger m_denominator;
};
