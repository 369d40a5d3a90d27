// Decimal text to BigInteger and back by divide and conquer. Reading splits
// the digits in two, converts each half and joins them as high * 10^k + low,
// with Karatsuba multiplication for the long products; writing divides by
// 10^k (through its reciprocal, so again by multiplications) and writes
// quotient and remainder, each half again split. The work
// runs on 32-bit words (WordArithmetic); a read result enters BigInteger
// through its binary form.

#include "expr/numbers/BigInteger.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "expr/core/SCMemReadFile.h"
#include "expr/numbers/WordArithmetic.h"

namespace {

using namespace word_arithmetic;

// Digits per word of the base 10^9 chunks and that base.
constexpr std::size_t kChunkDigits = 9;
constexpr uint32_t kChunkBase = 1000000000u;
// Texts up to this many digits are converted word by word.
constexpr std::size_t kDirectDigits = 32 * kChunkDigits;
// 16-bit limbs a BigInteger holds, and the most significant digits that can
// fit them: 65535 * 16 * log10(2) < 315653.
constexpr std::size_t kMaxLimbs = 65535;
constexpr std::size_t kMaxSignificantDigits = 315653;

// The value of `count` digits, word by word.
Words ConvertDirect(const wchar_t* digits, std::size_t count)
{
    Words value;
    std::size_t i = 0;
    std::size_t chunk = count % kChunkDigits == 0 ? kChunkDigits : count % kChunkDigits;
    while (i < count) {
        uint32_t group = 0;
        uint32_t scale = 1;
        for (std::size_t end = i + chunk; i < end; ++i) {
            group = group * 10 + static_cast<uint32_t>(digits[i] - L'0');
            scale *= 10;
        }
        MultiplyAddSmall(value, scale, group);
        chunk = kChunkDigits;
    }
    Trim(value);
    return value;
}

// Powers 10^(kDirectDigits * 2^k), made as they are first needed.
class PowersOfTen
{
public:
    const Words& Get(std::size_t k)
    {
        while (m_powers.size() <= k) {
            if (m_powers.empty()) {
                Words p{1};
                for (std::size_t i = 0; i < kDirectDigits / kChunkDigits; ++i)
                    MultiplyAddSmall(p, kChunkBase, 0);
                m_powers.push_back(std::move(p));
            } else {
                m_powers.push_back(Multiply(m_powers.back(), m_powers.back()));
            }
        }
        return m_powers[k];
    }
    const Words& GetReciprocal(std::size_t k)
    {
        while (m_reciprocals.size() <= k)
            m_reciprocals.push_back(Reciprocal(Get(m_reciprocals.size())));
        return m_reciprocals[k];
    }

private:
    std::vector<Words> m_powers;
    std::vector<Words> m_reciprocals; // Reciprocal of each power
};

// The value of `count` digits: the last kDirectDigits * 2^k of them (the
// largest such block shorter than the text) are the low half.
Words Convert(const wchar_t* digits, std::size_t count, PowersOfTen& powers)
{
    if (count <= kDirectDigits)
        return ConvertDirect(digits, count);
    std::size_t k = 0;
    std::size_t block = kDirectDigits;
    while (2 * block < count) {
        block *= 2;
        ++k;
    }
    const Words high = Convert(digits, count - block, powers);
    const Words low = Convert(digits + (count - block), block, powers);
    Words value = Multiply(high, powers.Get(k));
    value.resize(std::max(value.size(), low.size()) + 1, 0);
    AddShifted(value, low, 0);
    Trim(value);
    return value;
}

// Appends the digits of x, which is below the square of 10^(kDirectDigits *
// 2^k) (below 10^kDirectDigits for k = -1), padded with zeros in front to
// `width` digits; width 0 writes no leading zeros (and nothing for 0).
void AppendDigits(const Words& x, int k, std::size_t width, PowersOfTen& powers, std::wstring& out)
{
    if (width == 0 && x.empty())
        return;
    if (k < 0) {
        Words rest = x;
        std::wstring reversed;
        while (!rest.empty()) {
            uint32_t chunk = DivideSmall(rest, kChunkBase);
            for (std::size_t i = 0; i < kChunkDigits; ++i) {
                reversed.push_back(static_cast<wchar_t>(L'0' + chunk % 10));
                chunk /= 10;
            }
        }
        while (!reversed.empty() && reversed.back() == L'0')
            reversed.pop_back();
        if (width > reversed.size())
            out.append(width - reversed.size(), L'0');
        out.append(reversed.rbegin(), reversed.rend());
        return;
    }
    const std::size_t block = kDirectDigits << k;
    Words quotient;
    Words remainder;
    const auto index = static_cast<std::size_t>(k);
    const Words& power = powers.Get(index);
    // A short quotient (the leading part of the text) is cheaper by long
    // division than the reciprocal costs.
    if (x.size() < power.size() + power.size() / 4)
        DivMod(x, power, quotient, remainder);
    else
        DivideByReciprocal(x, power, powers.GetReciprocal(index), quotient, remainder);
    // With no width asked and a quotient of 0 the remainder leads.
    const bool leading = width == 0 && quotient.empty();
    AppendDigits(quotient, k - 1, width == 0 ? 0 : width - block, powers, out);
    AppendDigits(remainder, k - 1, leading ? 0 : block, powers, out);
}

} // namespace

std::wstring BigIntegerToDecimalDigits(const BigInteger& value)
{
    std::vector<uint16_t> limbs(value.GetLength());
    for (int i = 0; i < value.GetLength(); ++i)
        limbs[static_cast<std::size_t>(i)] = value.GetLimb(i);
    const Words x = FromLimbs(limbs.data(), limbs.size());
    if (x.empty())
        return L"0";
    // At most this many digits: 32 bits hold less than 9.64 of them.
    const std::size_t digits = x.size() * 964 / 100 + 1;
    int k = -1;
    while ((kDirectDigits << (k + 1)) < digits)
        ++k;
    PowersOfTen powers;
    std::wstring text;
    text.reserve(digits);
    AppendDigits(x, k, 0, powers, text);
    return text;
}

BigInteger BigIntegerFromDecimalDigits(const wchar_t* digits, std::size_t count)
{
    while (count > 0 && *digits == L'0') {
        ++digits;
        --count;
    }
    if (count > kMaxSignificantDigits)
        return BigInteger::Overflow();
    PowersOfTen powers;
    const Words value = Convert(digits, count, powers);
    const std::size_t limbs = value.empty() ? 1 : value.size() * 2 - ((value.back() >> 16) == 0 ? 1 : 0);
    if (limbs > kMaxLimbs)
        return BigInteger::Overflow();

    // The binary form after the stream's header (total size, no objects):
    // flags (non-negative), limb count, 16-bit limbs.
    std::vector<uint8_t> bytes;
    const auto appendInt = [&bytes](std::size_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(v >> shift));
    };
    const std::size_t total = 8 + 5 + 2 * limbs;
    bytes.reserve(total);
    appendInt(total);
    appendInt(0);
    bytes.push_back(0);
    appendInt(limbs);
    for (std::size_t i = 0; i < limbs; ++i) {
        const uint32_t word = i / 2 < value.size() ? value[i / 2] : 0;
        const uint32_t limb = (i % 2 == 0) ? (word & 0xFFFF) : (word >> 16);
        bytes.push_back(static_cast<uint8_t>(limb));
        bytes.push_back(static_cast<uint8_t>(limb >> 8));
    }
    SCMemReadFile in(bytes.data(), bytes.size());
    BigInteger result;
    result.Read(in);
    return result;
}
