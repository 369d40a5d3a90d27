#pragma once
// Sign-and-magnitude integer of any size on 16-bit limbs: the value of integer
// nodes, the numerator and denominator of BigRational, and the arithmetic of
// the factoriser and the polynomial code.
//
// Value = (-1)^negative * sum(limb[i] * 65536^i). Normal form, restored by
// every operation: at least one limb, no zero top limb unless the value is 0
// (the single limb 0), and 0 is never negative.
//
// Results too large to hold (a product longer than 65534 limbs, a sum or a
// small product longer than 65535 limbs, a binomial of n >= 65536) carry the
// overflow marker instead of a value. A marked value's limbs mean nothing;
// arithmetic passes the marker on, and in comparisons a marked value is
// greater than every unmarked one and equal to every marked one. Nothing
// throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/numbers/LimbStore.h"

struct SCReal;
class SCReadFile;
class SCWriteFile;

class BigInteger
{
public:
    BigInteger(); // 0
    BigInteger(int16_t value);
    BigInteger(uint16_t magnitude, bool negative);
    BigInteger(int32_t value);
    // Decimal text as FromString reads it; text it rejects gives 0.
    explicit BigInteger(const std::wstring& digits);
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other);
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger() = default;

    // Decimal text: an optional leading '-' and ASCII digits only. Leading
    // zeros are allowed, "-0" is 0 and "" (or "-") is 0. Any other text is
    // rejected: the bool form then returns false and sets value to 0, the
    // value form returns 0.
    static bool FromString(const std::wstring& text, BigInteger& value);
    static BigInteger FromString(const std::wstring& text);
    static BigInteger Overflow(); // a value carrying the overflow marker

    // Three-way comparisons: 0 equal, 1 this greater, 2 this smaller.
    int Compare(const BigInteger& other) const;
    // On the magnitudes of two unmarked values.
    int CompareMagnitude(const BigInteger& other) const;
    int CompareToInt(int16_t value) const;
    bool operator==(const BigInteger& other) const { return Compare(other) == 0; }

    bool IsNegative() const { return (m_flags & kNegativeFlag) != 0; }
    bool IsOverflow() const { return (m_flags & kMarkerMask) == kOverflowMarker; }
    bool IsZero() const { return !IsOverflow() && m_length == 1 && m_limbs[0] == 0; }
    bool IsEven() const { return (m_limbs[0] & 1) == 0; }
    // True for -32767 ... 32767 (so -32768 does not fit).
    bool FitsInShort() const;
    // The signed value of the lowest limb; meaningful only after FitsInShort.
    int16_t ToShort() const;
    // Indeterminate above 60 limbs (and for a marked value).
    SCReal ToSCReal() const;
    // Decimal text; a marked value gives "overflow".
    std::wstring ToString() const;

    uint8_t GetFlags() const { return m_flags; }
    uint16_t GetLength() const { return m_length; }
    uint16_t GetLimb(int i) const { return m_limbs[static_cast<size_t>(i)]; }

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    // Flips the sign of a non-zero value.
    void Negate();
    void MarkOverflow();

    // Divides the magnitude and returns the remainder of the magnitude; the
    // sign stays unless the quotient is 0. Divisors 0 and 1 (and a marked
    // value) change nothing and give 0.
    uint16_t DivideBySmall(uint16_t divisor);
    // Multiplies the magnitude by factor.
    void MultiplyBySmall(uint16_t factor);
    // this^exponent; exponent 0 gives 1 for every base.
    BigInteger Power(uint16_t exponent) const;
    // C(n, k) for this = n: 0 when k > n; marked when n has two or more
    // limbs. n is taken by its magnitude.
    BigInteger Binomial(uint16_t k) const;

    // Flags byte, 32-bit limb count, limbs (16 bits each), little-endian.
    void Write(SCWriteFile& out) const;
    // Reserved flag bits are dropped, and an unmarked value is brought to
    // normal form. A read that runs past the end of the input gives 0.
    void Read(SCReadFile& in);

private:
    static constexpr uint8_t kNegativeFlag = 0x01;
    static constexpr uint8_t kMarkerMask = 0x0E;     // bits 1 to 3
    static constexpr uint8_t kOverflowMarker = 0x08; // bit 3 set, bits 1 and 2 clear
    static constexpr uint32_t kMaxLength = 65535;
    static constexpr uint32_t kMaxProductLength = 65534;

    void SetLength(uint32_t length); // grows the array when needed; new limbs are not cleared
    void Normalize();
    void SetNegative(bool negative);
    void AddMagnitude(const BigInteger& other);
    void SubtractMagnitude(const BigInteger& other);     // |this| >= |other|
    void SubtractFromMagnitude(const BigInteger& other); // |this| := |other| - |this|, |other| >= |this|
    void AddSmallMagnitude(uint16_t value);
    void ShiftRightOneBit(); // halves the magnitude
    // The magnitude as 32-bit words (WordArithmetic), and back: the sign
    // stays, the value is left in normal form.
    std::vector<std::uint32_t> MagnitudeWords() const;
    void SetMagnitudeWords(const std::vector<std::uint32_t>& words);

    friend void DivMod(BigInteger dividend, BigInteger divisor, BigInteger& quotient, BigInteger& remainder);
    friend BigInteger GCD(BigInteger a, BigInteger b);

    uint8_t m_flags = 0;
    uint16_t m_length = 1;
    // Least significant first; size() is the capacity, >= m_length. Up to
    // four limbs live inside the object.
    LimbStore m_limbs;
};

BigInteger operator+(const BigInteger& a, const BigInteger& b);
BigInteger operator-(const BigInteger& a, const BigInteger& b);
BigInteger operator*(const BigInteger& a, const BigInteger& b);
// Truncated quotient (the remainder is dropped); a divisor of 0 gives 0.
BigInteger operator/(const BigInteger& a, const BigInteger& b);

// Truncated division: the quotient is negative when exactly one operand is,
// the remainder takes the dividend's sign. A divisor of 0 leaves the quotient
// 0 and the remainder as the caller passed it. A marked dividend gives
// quotient = dividend and remainder = divisor; a marked divisor gives
// quotient = divisor and remainder = dividend.
void DivMod(BigInteger dividend, BigInteger divisor, BigInteger& quotient, BigInteger& remainder);

// Non-negative gcd of the magnitudes (binary gcd); GCD(0, 0) = 0. A marked
// argument gives a marked result.
BigInteger GCD(BigInteger a, BigInteger b);
// (a / GCD(a, b)) * b, with LCM(1, b) = b and LCM(a, 1) = a.
BigInteger LCM(BigInteger a, BigInteger b);

// Decimal conversion of long texts (BigIntegerText.cpp), on the public
// arithmetic only, in time below the square of the length. The magnitude of `count` ASCII digits (most
// significant first, nothing else), read by divide and conquer in time below the square of the length; a
// value longer than a BigInteger holds gives the overflow marker.
BigInteger BigIntegerFromDecimalDigits(const wchar_t* digits, std::size_t count);
// The decimal digits of an unmarked value's magnitude ("0" for 0).
std::wstring BigIntegerToDecimalDigits(const BigInteger& value);
