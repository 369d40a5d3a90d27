// Decimal text to BigInteger by divide and conquer: the digits are split in
// two, each half converted, and the halves joined as high * 10^k + low, with
// Karatsuba multiplication for the long products. The work runs on 32-bit
// words of its own; the result enters BigInteger through its binary form.

#include "expr/numbers/BigInteger.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "expr/core/SCMemReadFile.h"

namespace {

using Words = std::vector<uint32_t>; // least significant first, no zero top word

// Digits per word of the base 10^9 chunks and that base.
constexpr std::size_t kChunkDigits = 9;
constexpr uint32_t kChunkBase = 1000000000u;
// Texts up to this many digits are converted word by word.
constexpr std::size_t kDirectDigits = 32 * kChunkDigits;
// Products of operands shorter than this many words are done directly.
constexpr std::size_t kKaratsubaWords = 48;
// 16-bit limbs a BigInteger holds, and the most significant digits that can
// fit them: 65535 * 16 * log10(2) < 315653.
constexpr std::size_t kMaxLimbs = 65535;
constexpr std::size_t kMaxSignificantDigits = 315653;

void Trim(Words& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

// a := a * factor + addend
void MultiplyAddSmall(Words& a, uint32_t factor, uint32_t addend)
{
    uint64_t carry = addend;
    for (uint32_t& w : a) {
        const uint64_t t = static_cast<uint64_t>(w) * factor + carry;
        w = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        a.push_back(static_cast<uint32_t>(carry));
}

// out[0 .. na + nb) := a * b, schoolbook; out must be zeroed.
void MultiplyDirect(const uint32_t* a, std::size_t na, const uint32_t* b, std::size_t nb, uint32_t* out)
{
    for (std::size_t i = 0; i < na; ++i) {
        uint64_t carry = 0;
        const uint64_t ai = a[i];
        if (ai == 0)
            continue;
        for (std::size_t j = 0; j < nb; ++j) {
            const uint64_t t = ai * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        std::size_t k = i + nb;
        while (carry != 0) {
            const uint64_t t = static_cast<uint64_t>(out[k]) + carry;
            out[k++] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
}

// a += b shifted left by `shift` words; a must be long enough for the result.
void AddShifted(Words& a, const Words& b, std::size_t shift)
{
    uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const uint64_t t = static_cast<uint64_t>(a[shift + i]) + b[i] + carry;
        a[shift + i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    for (std::size_t k = shift + i; carry != 0; ++k) {
        const uint64_t t = static_cast<uint64_t>(a[k]) + carry;
        a[k] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
}

// a -= b, for a >= b.
void SubtractInPlace(Words& a, const Words& b)
{
    int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int64_t t = static_cast<int64_t>(a[i]) - borrow - (i < b.size() ? static_cast<int64_t>(b[i]) : 0);
        borrow = t < 0 ? 1 : 0;
        if (t < 0)
            t += static_cast<int64_t>(1) << 32;
        a[i] = static_cast<uint32_t>(t);
        if (i >= b.size() && borrow == 0)
            break;
    }
    Trim(a);
}

Words Add(const Words& a, const Words& b)
{
    Words sum(std::max(a.size(), b.size()) + 1, 0);
    std::copy(a.begin(), a.end(), sum.begin());
    AddShifted(sum, b, 0);
    Trim(sum);
    return sum;
}

Words Multiply(const Words& a, const Words& b)
{
    if (a.empty() || b.empty())
        return {};
    if (std::min(a.size(), b.size()) < kKaratsubaWords) {
        Words out(a.size() + b.size(), 0);
        MultiplyDirect(a.data(), a.size(), b.data(), b.size(), out.data());
        Trim(out);
        return out;
    }
    // a = a1 * B^h + a0, b = b1 * B^h + b0;
    // a * b = z2 * B^2h + (z1 - z2 - z0) * B^h + z0 with z1 = (a1 + a0)(b1 + b0).
    const std::size_t h = std::max(a.size(), b.size()) / 2;
    const auto low = [h](const Words& x) {
        Words part(x.begin(), x.begin() + static_cast<long>(std::min(h, x.size())));
        Trim(part);
        return part;
    };
    const auto high = [h](const Words& x) {
        return x.size() > h ? Words(x.begin() + static_cast<long>(h), x.end()) : Words();
    };
    const Words a0 = low(a), a1 = high(a), b0 = low(b), b1 = high(b);
    const Words z0 = Multiply(a0, b0);
    const Words z2 = Multiply(a1, b1);
    Words z1 = Multiply(Add(a0, a1), Add(b0, b1));
    SubtractInPlace(z1, z0);
    SubtractInPlace(z1, z2);
    Words out(a.size() + b.size() + 1, 0);
    AddShifted(out, z0, 0);
    AddShifted(out, z1, h);
    AddShifted(out, z2, 2 * h);
    Trim(out);
    return out;
}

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

private:
    std::vector<Words> m_powers;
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

} // namespace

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
