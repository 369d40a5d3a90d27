/*
 * Implements signed integers of bounded size as a magnitude in 16-bit limbs, lowest limb first,
 * with the sign and an overflow marker kept in flag bits. The signed operators settle the sign and
 * call magnitude helpers, which ignore it and rely on their callers for the order of the operands.
 * Long products, quotients and gcds are converted to 32-bit words, worked out by word_arithmetic
 * and converted back. Results are normalised so that no zero limb stands on top and zero is not
 * negative, which comparison depends on. A result that grows too long is marked as overflow, and
 * the signed operators pass the marker on.
 */
#include "expr/numbers/BigInteger.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/numbers/SCReal.h"
#include "expr/numbers/WordArithmetic.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr uint32_t kLimbBase = 65536;
constexpr uint16_t kDecimalGroup = 10000; // four decimal digits per division
// Values longer than this many limbs are written by divide and conquer.
constexpr uint16_t kLongTextLimbs = 64;
// Products whose shorter operand has at least this many limbs, and divisions
// by divisors that long, are worked out on 32-bit words (products with
// Karatsuba's method when long enough).
constexpr size_t kWordProductLimbs = 32;
// Gcds of values of at least this many limbs go by Lehmer's method on words;
// the binary method's steps cost a pass over the value for each bit or two.
constexpr uint16_t kWordGcdLimbs = 8;

// Limb helpers. Carries and borrows are 0 or 1.
inline uint16_t AddWithCarry(uint16_t a, uint16_t b, uint16_t& carry)
{
    // The largest sum, 65535 + 65535 + 1 = 131071, has only bit 16 above the limb, so the carry is
    // 0 or 1.
    const uint32_t s = static_cast<uint32_t>(a) + b + carry;
    carry = static_cast<uint16_t>(s >> 16);
    return static_cast<uint16_t>(s);
}

inline uint16_t SubtractWithBorrow(uint16_t a, uint16_t b, uint16_t& borrow)
{
    // A negative difference wraps round in 32 bits and sets bit 16: 0 - 1 gives 0xFFFFFFFF, hence
    // limb 65535 and borrow 1.
    const uint32_t d = static_cast<uint32_t>(a) - b - borrow;
    borrow = static_cast<uint16_t>((d >> 16) & 1);
    return static_cast<uint16_t>(d);
}

// Magnitude of limbs[0..n) times f, in place; returns the carry out.
uint16_t MultiplyLimbsBySmall(uint16_t* limbs, size_t n, uint16_t f)
{
    uint32_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
        // At most 65535 * 65535 + 65535 = 4294901760, so the product and the carry together fit 32
        // bits.
        const uint32_t p = static_cast<uint32_t>(limbs[i]) * f + carry;
        limbs[i] = static_cast<uint16_t>(p);
        carry = p >> 16;
    }
    return static_cast<uint16_t>(carry);
}

// Knuth's Algorithm D on magnitudes: u has m + n limbs, v has n >= 2 limbs
// with a non-zero top limb. q receives m + 1 limbs, r receives n limbs.
void DivideLimbs(const uint16_t* u, size_t uLength, const uint16_t* v, size_t n, std::vector<uint16_t>& q,
                 std::vector<uint16_t>& r)
{
    const size_t m = uLength - n;
    // Scale so that the divisor's top limb is at least 32768; the estimate of
    // each quotient limb is then at most two too large.
    const uint16_t s = static_cast<uint16_t>(kLimbBase / (static_cast<uint32_t>(v[n - 1]) + 1));
    std::vector<uint16_t> un(u, u + uLength);
    // The extra top limb takes the carry of the scaling, and the first quotient step reads it as
    // the limb above the dividend.
    un.push_back(0);
    std::vector<uint16_t> vn(v, v + n);
    if (s != 1) {
        un[uLength] = MultiplyLimbsBySmall(un.data(), uLength, s);
        MultiplyLimbsBySmall(vn.data(), n, s); // cannot carry: v[n-1] * s < 65536
    }
    const uint64_t vTop = vn[n - 1];
    const uint64_t vNext = vn[n - 2];
    q.assign(m + 1, 0);
    for (size_t jj = m + 1; jj-- > 0;) {
        const size_t j = jj;
        const uint64_t top = (static_cast<uint64_t>(un[j + n]) << 16) | un[j + n - 1];
        // The two leading limbs over the divisor's top limb give the estimate. When the leading
        // limbs are equal that quotient would be 65536 or more, so it is capped at the largest
        // limb, 65535.
        uint64_t qhat = un[j + n] == vn[n - 1] ? kLimbBase - 1 : top / vTop;
        uint64_t rhat = top - qhat * vTop;
        // The divisor's second limb corrects the estimate. Once rhat reaches 65536 the right side
        // exceeds any possible product of two limbs, so no further correction can be due.
        while (rhat < kLimbBase && qhat * vNext > ((rhat << 16) | un[j + n - 2])) {
            --qhat;
            rhat += vTop;
        }
        // un[j .. j+n] -= qhat * vn
        uint64_t mulCarry = 0;
        uint16_t borrow = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint64_t p = qhat * vn[i] + mulCarry;
            mulCarry = p >> 16;
            un[i + j] = SubtractWithBorrow(un[i + j], static_cast<uint16_t>(p), borrow);
        }
        un[j + n] = SubtractWithBorrow(un[j + n], static_cast<uint16_t>(mulCarry), borrow);
        if (borrow) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            uint16_t carry = 0;
            for (size_t i = 0; i < n; ++i)
                un[i + j] = AddWithCarry(un[i + j], vn[i], carry);
            // The carry out of this limb cancels the earlier borrow, so the cast may drop it.
            un[j + n] = static_cast<uint16_t>(un[j + n] + carry);
        }
        q[j] = static_cast<uint16_t>(qhat);
    }
    // Unscale the remainder.
    r.assign(un.begin(), un.begin() + static_cast<std::ptrdiff_t>(n));
    // Scaling both operands leaves the quotient alone but multiplies the remainder by s, so this
    // division comes out exact.
    if (s != 1) {
        uint32_t rem = 0;
        for (size_t i = n; i-- > 0;) {
            const uint32_t cur = (rem << 16) | r[i];
            r[i] = static_cast<uint16_t>(cur / s);
            rem = cur % s;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

BigInteger::BigInteger() : m_limbs(1, 0) {}

BigInteger::BigInteger(int16_t value) : m_limbs(1, 0)
{
    // Widened first, because the negation of -32768 does not fit int16_t; the magnitude 32768 does
    // fit an unsigned limb.
    const int32_t v = value;
    m_limbs[0] = static_cast<uint16_t>(v < 0 ? -v : v);
    SetNegative(v < 0);
}

BigInteger::BigInteger(uint16_t magnitude, bool negative) : m_limbs(1, magnitude)
{
    // Compare looks at the signs first, so a negative zero would rank below zero; it is therefore
    // never built.
    SetNegative(negative && magnitude != 0);
}

BigInteger::BigInteger(int32_t value) : m_length(2), m_limbs(2, 0)
{
    // 64 bits hold the negation of the smallest 32-bit value. A small number such as 5 starts as
    // limbs {5, 0}, and Normalize cuts it to one limb.
    const int64_t v = value;
    const uint32_t magnitude = static_cast<uint32_t>(v < 0 ? -v : v);
    m_limbs[0] = static_cast<uint16_t>(magnitude);
    m_limbs[1] = static_cast<uint16_t>(magnitude >> 16);
    SetNegative(v < 0);
    Normalize();
}

BigInteger::BigInteger(const std::wstring& digits) : BigInteger()
{
    // The success flag is dropped here: text that FromString rejects leaves the number at zero.
    FromString(digits, *this);
}

// Copies only the limbs in use, since the source's storage can be longer after its value has
// shrunk.
BigInteger::BigInteger(const BigInteger& other)
    : m_flags(other.m_flags), m_length(other.m_length),
      m_limbs(other.m_limbs.begin(), other.m_limbs.begin() + other.m_length)
{
}

BigInteger::BigInteger(BigInteger&& other)
    : m_flags(other.m_flags), m_length(other.m_length), m_limbs(std::move(other.m_limbs))
{
    // The source becomes a proper one-limb zero, so it can still be used after the move.
    other.m_flags = 0;
    other.m_length = 1;
    other.m_limbs.assign(1, 0);
}

BigInteger& BigInteger::operator=(const BigInteger& other)
{
    if (this == &other)
        return *this;
    // Storage that is long enough is reused, so limbs above m_length may keep old contents.
    if (m_limbs.size() < other.m_length)
        m_limbs.assign(other.m_limbs.begin(), other.m_limbs.begin() + other.m_length);
    else
        std::copy_n(other.m_limbs.begin(), other.m_length, m_limbs.begin());
    m_length = other.m_length;
    m_flags = other.m_flags;
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept
{
    // The source receives this object's former value, not zero, and a self-move changes nothing.
    std::swap(m_flags, other.m_flags);
    std::swap(m_length, other.m_length);
    m_limbs.swap(other.m_limbs);
    return *this;
}

BigInteger BigInteger::Overflow()
{
    BigInteger v;
    v.MarkOverflow();
    return v;
}

// ---------------------------------------------------------------------------
// Decimal text

bool BigInteger::FromString(const std::wstring& text, BigInteger& value)
{
    value = BigInteger();
    size_t first = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative)
        first = 1;
    // The whole text is checked before anything is converted, so "12a" leaves zero and not 12.
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    }
    value = BigIntegerFromDecimalDigits(text.data() + first, text.size() - first);
    // "-0" becomes plain zero without a sign.
    if (negative && !value.IsZero())
        value.SetNegative(true);
    return true;
}

BigInteger BigInteger::FromString(const std::wstring& text)
{
    BigInteger value;
    FromString(text, value);
    return value;
}

std::wstring BigInteger::ToString() const
{
    if (IsOverflow())
        return L"overflow";
    if (IsZero())
        return L"0";
    if (m_length > kLongTextLimbs) {
        std::wstring text = BigIntegerToDecimalDigits(*this);
        if (IsNegative())
            text.insert(text.begin(), L'-');
        return text;
    }
    BigInteger rest = *this;
    rest.SetNegative(false);
    std::wstring text; // units first, reversed at the end
    // A limb holds about 4.816 decimal digits, or 1.204 groups of four; 241 / 200 = 1.205 rounds
    // that up, and the last 1 leaves room for the sign.
    text.reserve((static_cast<size_t>(m_length) * 241 / 200 + 1) * 4 + 1);
    // For 123456 the first group is 3456, written as 6543, and the second is 12, written as 2100.
    // The padding zeros then stand at the end, where they are removed before the text is reversed.
    while (!rest.IsZero()) {
        uint16_t group = rest.DivideBySmall(kDecimalGroup);
        for (int i = 0; i < 4; ++i) {
            text.push_back(static_cast<wchar_t>(L'0' + group % 10));
            group = static_cast<uint16_t>(group / 10);
        }
    }
    while (text.size() > 1 && text.back() == L'0')
        text.pop_back();
    if (IsNegative())
        text.push_back(L'-');
    std::reverse(text.begin(), text.end());
    return text;
}

// ---------------------------------------------------------------------------
// Queries

int BigInteger::Compare(const BigInteger& other) const
{
    // The result is 0 for equal, 1 for greater and 2 for less. An overflowed number ranks above
    // every other one, whatever its sign, and equals another overflowed one.
    if (IsOverflow() || other.IsOverflow()) {
        if (IsOverflow() && other.IsOverflow())
            return 0;
        return IsOverflow() ? 1 : 2;
    }
    if (IsNegative() != other.IsNegative())
        return IsNegative() ? 2 : 1;
    const int c = CompareMagnitude(other);
    if (c == 0 || !IsNegative())
        return c;
    // Between two negative numbers the larger magnitude is the smaller value: for -9 and -4 the
    // magnitudes give 1, so the answer is 2.
    return c == 1 ? 2 : 1;
}

int BigInteger::CompareMagnitude(const BigInteger& other) const
{
    // Valid only for normalised operands: a zero limb on top would make a small number look longer
    // and so greater.
    if (m_length != other.m_length)
        return m_length > other.m_length ? 1 : 2;
    for (size_t i = m_length; i-- > 0;) {
        if (m_limbs[i] != other.m_limbs[i])
            return m_limbs[i] > other.m_limbs[i] ? 1 : 2;
    }
    return 0;
}

int BigInteger::CompareToInt(int16_t value) const
{
    if (IsOverflow())
        return 1;
    const bool otherNegative = value < 0;
    if (IsNegative() != otherNegative)
        return IsNegative() ? 2 : 1;
    // The signs agree here, and two limbs mean a magnitude of at least 65536, beyond what int16_t
    // can hold.
    if (m_length > 1)
        return IsNegative() ? 2 : 1;
    const int32_t mine = IsNegative() ? -static_cast<int32_t>(m_limbs[0]) : m_limbs[0];
    if (mine == value)
        return 0;
    return mine > value ? 1 : 2;
}

bool BigInteger::FitsInShort() const
{
    // The test is on the magnitude, so the accepted range is -32767 to 32767.
    return !IsOverflow() && m_length <= 1 && m_limbs[0] < 32768;
}

int16_t BigInteger::ToShort() const
{
    // Only the lowest limb is read; FitsInShort tells beforehand that nothing is lost.
    const int32_t v = IsNegative() ? -static_cast<int32_t>(m_limbs[0]) : m_limbs[0];
    return static_cast<int16_t>(v);
}

SCReal BigInteger::ToSCReal() const
{
    // 60 limbs (960 bits) stay within the double range.
    constexpr uint16_t kMaxRealLength = 60;
    if (IsOverflow() || m_length > kMaxRealLength)
        return SCReal(SCReal::kIndeterminate);
    SCReal r(static_cast<int>(m_limbs[0]));
    SCReal w(static_cast<double>(kLimbBase));
    // w is the weight 65536^i of limb i: limbs {2, 1} give 2 + 1 * 65536 = 65538.
    for (size_t i = 1; i < m_length; ++i) {
        r += SCReal(static_cast<int>(m_limbs[i])) * w;
        w = w * SCReal(static_cast<double>(kLimbBase));
    }
    return IsNegative() ? -r : r;
}

// ---------------------------------------------------------------------------
// Arithmetic

void BigInteger::SetLength(uint32_t length)
{
    // Storage grows but is not cut back. Limbs between the old and the new length may hold
    // leftovers, which the caller has to overwrite.
    if (m_limbs.size() < length)
        m_limbs.resize(length);
    m_length = static_cast<uint16_t>(length);
}

void BigInteger::Normalize()
{
    while (m_length > 1 && m_limbs[m_length - 1] == 0)
        --m_length;
    // At least one limb is kept, since methods such as CompareToInt read m_limbs[0] without
    // looking at the length.
    if (m_length == 0) {
        SetLength(1);
        m_limbs[0] = 0;
    }
    if (m_length == 1 && m_limbs[0] == 0)
        SetNegative(false);
}

std::vector<uint32_t> BigInteger::MagnitudeWords() const
{
    return word_arithmetic::FromLimbs(m_limbs.data(), m_length);
}

void BigInteger::SetMagnitudeWords(const std::vector<uint32_t>& words)
{
    // The sign flag stays as it was, so callers set the sign afterwards; for zero, Normalize
    // clears it.
    SetLength(static_cast<uint32_t>(word_arithmetic::LimbCount(words)));
    word_arithmetic::ToLimbs(words, m_limbs.data());
    Normalize();
}

void BigInteger::SetNegative(bool negative)
{
    m_flags = static_cast<uint8_t>(negative ? (m_flags | kNegativeFlag) : (m_flags & ~kNegativeFlag));
}

void BigInteger::MarkOverflow()
{
    // The sign and the limbs stay in place; only the marker says that they no longer give the
    // value.
    m_flags = static_cast<uint8_t>((m_flags & ~kMarkerMask) | kOverflowMarker);
}

void BigInteger::Negate()
{
    if (!IsZero())
        m_flags ^= kNegativeFlag;
}

void BigInteger::AddMagnitude(const BigInteger& other)
{
    const size_t oldLength = m_length;
    if (oldLength < other.m_length) {
        SetLength(other.m_length);
        // The storage may hold leftovers of an earlier, longer value, so the new upper limbs are
        // cleared before anything is added to them.
        std::fill(m_limbs.begin() + static_cast<std::ptrdiff_t>(oldLength), m_limbs.begin() + other.m_length,
                  0);
    }
    uint16_t carry = 0;
    size_t i = 0;
    for (; i < other.m_length; ++i)
        m_limbs[i] = AddWithCarry(m_limbs[i], other.m_limbs[i], carry);
    // Above the shorter operand only a carry can change a limb, so the loop ends as soon as the
    // carry dies out.
    for (; carry && i < m_length; ++i)
        m_limbs[i] = AddWithCarry(m_limbs[i], 0, carry);
    if (carry) {
        if (m_length >= kMaxLength) {
            MarkOverflow();
            return;
        }
        SetLength(m_length + 1u);
        m_limbs[m_length - 1] = 1;
    }
}

void BigInteger::SubtractMagnitude(const BigInteger& other)
{
    // This magnitude must be at least as large as the other's; otherwise the last borrow is lost
    // and the limbs wrap round.
    uint16_t borrow = 0;
    size_t i = 0;
    for (; i < other.m_length; ++i)
        m_limbs[i] = SubtractWithBorrow(m_limbs[i], other.m_limbs[i], borrow);
    for (; borrow && i < m_length; ++i)
        m_limbs[i] = SubtractWithBorrow(m_limbs[i], 0, borrow);
    Normalize();
}

void BigInteger::SubtractFromMagnitude(const BigInteger& other)
{
    // Works out |other| - |this| in a copy, then takes over only its length and limbs. The sign
    // flag is not swapped, so operator+= sets it afterwards.
    BigInteger result = other;
    result.SubtractMagnitude(*this);
    std::swap(m_length, result.m_length);
    m_limbs.swap(result.m_limbs);
}

void BigInteger::AddSmallMagnitude(uint16_t value)
{
    // The sign is not looked at: adding 3 to -5 this way gives -8.
    uint16_t carry = 0;
    m_limbs[0] = AddWithCarry(m_limbs[0], value, carry);
    for (size_t i = 1; carry && i < m_length; ++i)
        m_limbs[i] = AddWithCarry(m_limbs[i], 0, carry);
    if (carry) {
        if (m_length >= kMaxLength) {
            MarkOverflow();
            return;
        }
        SetLength(m_length + 1u);
        m_limbs[m_length - 1] = 1;
    }
}

BigInteger& BigInteger::operator+=(const BigInteger& other)
{
    if (IsOverflow())
        return *this;
    if (other.IsOverflow()) {
        MarkOverflow();
        return *this;
    }
    // With unlike signs the smaller magnitude is taken from the larger, whose sign wins: for 5 +
    // (-8) the magnitudes compare as 2, 8 - 5 gives 3, and the result is made negative.
    if (IsNegative() == other.IsNegative()) {
        AddMagnitude(other);
    } else if (IsNegative()) {
        if (CompareMagnitude(other) == 1) {
            SubtractMagnitude(other);
        } else {
            SubtractFromMagnitude(other);
            SetNegative(false);
        }
    } else {
        if (CompareMagnitude(other) == 2) {
            SubtractFromMagnitude(other);
            SetNegative(true);
        } else {
            SubtractMagnitude(other);
        }
    }
    Normalize();
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other)
{
    // The copy keeps x -= x correct: negating other in place would flip this number too.
    BigInteger negated = other;
    negated.Negate();
    return *this += negated;
}

BigInteger& BigInteger::operator*=(const BigInteger& other)
{
    if (IsOverflow())
        return *this;
    // A product has at most as many limbs as both factors together, so the limit is checked on the
    // lengths before any work is done.
    if (other.IsOverflow() || static_cast<uint32_t>(m_length) + other.m_length > kMaxProductLength) {
        MarkOverflow();
        return *this;
    }
    const bool negative = IsNegative() != other.IsNegative();
    const size_t a = m_length;
    const size_t b = other.m_length;
    if (std::min(a, b) >= kWordProductLimbs) {
        // The words are taken out before the result is stored, so other may be this same number.
        const auto x = MagnitudeWords();
        SetMagnitudeWords(&other == this ? word_arithmetic::Square(x)
                                         : word_arithmetic::Multiply(x, other.MagnitudeWords()));
        SetNegative(negative);
        Normalize();
        return *this;
    }
    // Safe when other is *this: the product goes to a fresh array.
    LimbStore product(a + b, 0);
    for (size_t j = 0; j < b; ++j) {
        const uint32_t f = other.m_limbs[j];
        // A zero limb adds nothing, and product[j + a] is still zero from the start.
        if (f == 0)
            continue;
        uint32_t carry = 0;
        for (size_t i = 0; i < a; ++i) {
            // The largest case, 65535 * 65535 + 65535 + 65535 = 4294967295, just fits 32 bits.
            const uint32_t p = static_cast<uint32_t>(m_limbs[i]) * f + product[i + j] + carry;
            product[i + j] = static_cast<uint16_t>(p);
            carry = p >> 16;
        }
        // No earlier row has reached this limb, so the carry is stored rather than added.
        product[j + a] = static_cast<uint16_t>(carry);
    }
    m_limbs.swap(product);
    m_length = static_cast<uint16_t>(a + b);
    SetNegative(negative);
    Normalize();
    return *this;
}

uint16_t BigInteger::DivideBySmall(uint16_t divisor)
{
    // Divisors 0 and 1 leave the number as it is and report remainder 0, and an overflowed number
    // is not divided at all.
    if (divisor == 1 || divisor == 0 || IsOverflow())
        return 0;
    uint32_t remainder = 0;
    for (size_t i = m_length; i-- > 0;) {
        // The remainder is below the divisor, so each quotient fits a limb. For 65537 / 10 the
        // limbs {1, 1} give 0 remainder 1, then 65537 / 10 = 6553 remainder 7.
        const uint32_t cur = (remainder << 16) | m_limbs[i];
        m_limbs[i] = static_cast<uint16_t>(cur / divisor);
        remainder = cur % divisor;
    }
    Normalize();
    return static_cast<uint16_t>(remainder);
}

void BigInteger::MultiplyBySmall(uint16_t factor)
{
    if (IsOverflow())
        return;
    const uint16_t carry = MultiplyLimbsBySmall(m_limbs.data(), m_length, factor);
    if (carry) {
        if (m_length >= kMaxLength) {
            MarkOverflow();
            return;
        }
        SetLength(m_length + 1u);
        m_limbs[m_length - 1] = carry;
    }
    // A factor of zero leaves nothing but zero limbs; they are cut to one here and the sign is
    // cleared.
    Normalize();
}

void BigInteger::ShiftRightOneBit()
{
    uint16_t carry = 0;
    for (size_t i = m_length; i-- > 0;) {
        const uint16_t limb = m_limbs[i];
        // The bit dropped from the limb above becomes the top bit of this one. The sign is
        // untouched, so odd negative values go toward zero: -3 gives -1.
        m_limbs[i] = static_cast<uint16_t>((limb >> 1) | (carry << 15));
        carry = limb & 1;
    }
    Normalize();
}

BigInteger BigInteger::Power(uint16_t exponent) const
{
    if (exponent == 0)
        return BigInteger(int16_t{1});
    int bit = 15;
    while (!(exponent & (1u << bit)))
        --bit;
    BigInteger result = *this;
    // The highest set bit is covered by the starting value; each lower bit squares, and a set bit
    // also multiplies. Exponent 5, binary 101, goes x, x², then x⁴ * x = x⁵. An overflow ends the
    // loop, as it cannot be undone.
    for (--bit; bit >= 0 && !result.IsOverflow(); --bit) {
        result *= result;
        if (exponent & (1u << bit))
            result *= *this;
    }
    return result;
}

BigInteger BigInteger::Binomial(uint16_t k) const
{
    // n has to fit one limb, because the factors n - i are handed to MultiplyBySmall as 16-bit
    // values.
    if (IsOverflow() || m_length >= 2)
        return Overflow();
    const uint32_t n = m_limbs[0];
    if (k > n)
        return BigInteger();
    uint32_t kk = k;
    // C(n, k) equals C(n, n - k), so the shorter product is used: C(10, 8) becomes C(10, 2),
    // worked out as 10 / 1 = 10, then 10 * 9 / 2 = 45.
    if (kk > n / 2)
        kk = n - kk;
    BigInteger result(int16_t{1});
    // After step i the result is C(n, i + 1), so each division is exact.
    for (uint32_t i = 0; i < kk; ++i) {
        result.MultiplyBySmall(static_cast<uint16_t>(n - i));
        result.DivideBySmall(static_cast<uint16_t>(i + 1));
    }
    return result;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b)
{
    BigInteger r = a;
    r += b;
    return r;
}

BigInteger operator-(const BigInteger& a, const BigInteger& b)
{
    BigInteger r = a;
    r -= b;
    return r;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b)
{
    BigInteger r = a;
    r *= b;
    return r;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b)
{
    BigInteger q;
    BigInteger r;
    DivMod(a, b, q, r);
    return q;
}

void DivMod(BigInteger dividend, BigInteger divisor, BigInteger& quotient, BigInteger& remainder)
{
    // The operands are taken by value, so the outputs may be the same objects as the inputs. An
    // overflowed operand becomes the quotient, marker included, and the other operand becomes the
    // remainder.
    if (dividend.IsOverflow()) {
        quotient = std::move(dividend);
        remainder = std::move(divisor);
        return;
    }
    if (divisor.IsOverflow()) {
        quotient = std::move(divisor);
        remainder = std::move(dividend);
        return;
    }
    // A zero divisor gives quotient 0 and leaves remainder as the caller passed it.
    if (divisor.IsZero()) {
        quotient = BigInteger();
        return;
    }
    const bool dividendNegative = dividend.IsNegative();
    const bool quotientNegative = dividendNegative != divisor.IsNegative();
    BigInteger q;
    BigInteger r;
    // DivideLimbs needs a divisor of at least two limbs, so a single limb is divided here.
    if (divisor.m_length == 1) {
        q = std::move(dividend);
        q.SetNegative(false);
        r = BigInteger(q.DivideBySmall(divisor.m_limbs[0]), false);
    } else if (dividend.m_length < divisor.m_length) {
        // The quotient stays zero. DivideLimbs could not take this case, as its uLength - n would
        // wrap below zero.
        r = std::move(dividend);
        r.SetNegative(false);
    } else if (divisor.m_length >= kWordProductLimbs) {
        word_arithmetic::Words qWords;
        word_arithmetic::Words rWords;
        word_arithmetic::DivMod(dividend.MagnitudeWords(), divisor.MagnitudeWords(), qWords, rWords);
        q.SetMagnitudeWords(qWords);
        r.SetMagnitudeWords(rWords);
    } else {
        std::vector<uint16_t> qLimbs;
        std::vector<uint16_t> rLimbs;
        DivideLimbs(dividend.m_limbs.data(), dividend.m_length, divisor.m_limbs.data(), divisor.m_length,
                    qLimbs, rLimbs);
        // The quotient comes with one limb more than the difference in lengths, and that top limb
        // is often zero, so it must be normalised.
        q.m_limbs = qLimbs;
        q.m_length = static_cast<uint16_t>(q.m_limbs.size());
        q.Normalize();
        r.m_limbs = rLimbs;
        r.m_length = static_cast<uint16_t>(r.m_limbs.size());
        r.Normalize();
    }
    // The quotient is cut toward zero and the remainder follows the dividend: -7 / 2 gives -3 and
    // -1, and -3 * 2 - 1 = -7.
    if (!q.IsZero())
        q.SetNegative(quotientNegative);
    if (!r.IsZero())
        r.SetNegative(dividendNegative);
    quotient = std::move(q);
    remainder = std::move(r);
}

BigInteger GCD(BigInteger a, BigInteger b)
{
    if (a.IsOverflow() || b.IsOverflow())
        return BigInteger::Overflow();
    // Only magnitudes count, so the result is not negative; with one zero operand it is the
    // other's magnitude, and two zeros give zero.
    a.SetNegative(false);
    b.SetNegative(false);
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    if (a.m_length == 1 && b.m_length == 1)
        return BigInteger(static_cast<uint16_t>(std::gcd(a.m_limbs[0], b.m_limbs[0])), false);
    if (a.CompareToInt(1) == 0)
        return a;
    if (b.CompareToInt(1) == 0)
        return b;
    if (std::max(a.m_length, b.m_length) >= kWordGcdLimbs) {
        BigInteger result;
        result.SetMagnitudeWords(word_arithmetic::Gcd(a.MagnitudeWords(), b.MagnitudeWords()));
        return result;
    }
    // Knuth's Algorithm B.
    unsigned shift = 0;
    // Common factors of two are taken out and counted; afterwards at least one operand is odd. For
    // 65538 and 6 this leaves 32769 and 3 with shift 1.
    while (a.IsEven() && b.IsEven()) {
        a.ShiftRightOneBit();
        b.ShiftRightOneBit();
        ++shift;
    }
    BigInteger t;
    if (!a.IsEven()) {
        t = b;
        t.Negate();
    } else {
        t = a;
        t.ShiftRightOneBit();
    }
    // Halving t is harmless because the common twos are already gone. The odd result replaces a
    // when positive and b when negative, so the next difference of two odd numbers is even. From
    // 32769 and 3 this ends with a = b = 3, and the shift restores 6.
    while (!t.IsZero()) {
        while (t.IsEven())
            t.ShiftRightOneBit();
        if (!t.IsNegative()) {
            a = t;
        } else {
            b = t;
            b.Negate();
        }
        t = a;
        t -= b;
    }
    // A 16-bit factor can hold at most 2^15, so larger shifts go in steps: 20 becomes 2^15, then
    // 2^5.
    for (; shift >= 15; shift -= 15)
        a.MultiplyBySmall(1u << 15);
    a.MultiplyBySmall(static_cast<uint16_t>(1u << shift));
    return a;
}

BigInteger LCM(BigInteger a, BigInteger b)
{
    if (a.CompareToInt(1) == 0)
        return b;
    if (b.CompareToInt(1) == 0)
        return a;
    const BigInteger g = GCD(a, b);
    // Dividing first keeps the intermediate value small: for 4 and 6 it is 4 / 2 * 6 = 12. With
    // two zeros g is zero as well, and the quotient 0 makes the result zero.
    return (a / g) * b;
}

// ---------------------------------------------------------------------------
// Serialised form

void BigInteger::Write(SCWriteFile& out) const
{
    out.WriteByte(m_flags & (kNegativeFlag | kMarkerMask));
    out.WriteInt(m_length);
    std::vector<uint8_t> bytes(static_cast<size_t>(m_length) * 2);
    for (size_t i = 0; i < m_length; ++i) {
        // Each limb is stored low byte first whatever the machine's byte order: 258 is written as
        // 2, 1. Read puts the bytes together in the same order.
        bytes[2 * i] = static_cast<uint8_t>(m_limbs[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(m_limbs[i] >> 8);
    }
    out.Write(bytes.data(), static_cast<int>(bytes.size()));
}

void BigInteger::Read(SCReadFile& in)
{
    uint8_t flags = static_cast<uint8_t>(in.ReadByte() & (kNegativeFlag | kMarkerMask));
    // Marker bits other than the one overflow pattern carry no meaning.
    if ((flags & kMarkerMask) != kOverflowMarker)
        flags &= kNegativeFlag;
    const uint32_t length = static_cast<uint32_t>(in.ReadInt()) & 0xFFFF;
    // A stored length of zero still gets one limb; it is cleared below because the loop then reads
    // nothing.
    SetLength(std::max<uint32_t>(length, 1));
    m_limbs[0] = 0;
    // The limbs pass through a small buffer, so that reading a number
    // allocates nothing beyond its own limbs.
    uint8_t bytes[64];
    constexpr uint32_t kChunk = sizeof bytes / 2;
    // Each pass takes up to 32 limbs, so 70 limbs arrive as 32, 32 and 6. A failed read ends the
    // loop, and the number is then reset to zero.
    for (uint32_t done = 0; done < length && !in.Failed(); done += kChunk) {
        const uint32_t n = std::min(kChunk, length - done);
        in.Read(bytes, static_cast<int>(2 * n));
        for (uint32_t i = 0; i < n; ++i)
            m_limbs[done + i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    if (in.Failed()) {
        *this = BigInteger();
        return;
    }
    m_flags = flags;
    // An overflowed number keeps its stored length and sign, while any other is brought to the
    // normal form that comparison needs.
    if (!IsOverflow())
        Normalize();
}
