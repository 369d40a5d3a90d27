/*
 * Does unsigned arithmetic of arbitrary length on vectors of 32-bit words, least significant
 * first, with zero as the empty vector. Multiply and Square work directly on short operands and
 * split long ones in the Karatsuba manner, meeting again in Join. DivMod is schoolbook long
 * division, and Gcd uses it only when its cheaper steps on the leading bits settle nothing.
 * Results are trimmed because sizes stand for magnitudes: a zero top word would mislead
 * comparisons, BitLength and the division's scaling. FromLimbs and ToLimbs convert to and from
 * 16-bit limbs.
 */
#include "expr/numbers/WordArithmetic.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace word_arithmetic {

namespace {

// Products of operands shorter than this many words are done directly.
constexpr std::size_t kKaratsubaWords = 48;
constexpr std::uint64_t kWordBase = std::uint64_t{1} << 32;

// out[0 .. na + nb) += a * b, schoolbook; out must be zeroed.
void MultiplyDirect(const std::uint32_t* a, std::size_t na, const std::uint32_t* b, std::size_t nb,
                    std::uint32_t* out)
{
    for (std::size_t i = 0; i < na; ++i) {
        const std::uint64_t ai = a[i];
        if (ai == 0)
            continue;
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < nb; ++j) {
            // Cannot overflow: (2^32-1)^2 + 2*(2^32-1) is exactly 2^64-1.
            const std::uint64_t t = ai * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Plain assignment is enough, since row i is the first to reach this word and it is still
        // zero.
        out[i + nb] = static_cast<std::uint32_t>(carry);
    }
}

// out[0 .. 2n) := a * a, schoolbook: each cross product once, doubled, then
// the squares added. out must be zeroed.
void SquareDirect(const std::uint32_t* a, std::size_t n, std::uint32_t* out)
{
    // For the words {3, 2} the single cross product is 6, doubled to 12; adding the squares 9 and
    // 4 gives {9, 12, 4}.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::uint64_t ai = a[i];
        if (ai == 0)
            continue;
        std::uint64_t carry = 0;
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::uint64_t t = ai * a[j] + out[i + j] + carry;
            out[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        out[i + n] = static_cast<std::uint32_t>(carry);
    }
    // Doubles the whole cross sum by a one-bit shift. No bit is lost at the top, because the
    // doubled sum is at most a * a, which fits in 2n words.
    std::uint32_t shifted = 0;
    for (std::size_t k = 0; k < 2 * n; ++k) {
        const std::uint32_t w = out[k];
        out[k] = (w << 1) | shifted;
        shifted = w >> 31;
    }
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t sq = static_cast<std::uint64_t>(a[i]) * a[i];
        std::uint64_t t = static_cast<std::uint64_t>(out[2 * i]) + static_cast<std::uint32_t>(sq) + carry;
        out[2 * i] = static_cast<std::uint32_t>(t);
        t = static_cast<std::uint64_t>(out[2 * i + 1]) + (sq >> 32) + (t >> 32);
        out[2 * i + 1] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
}

Words Low(const Words& x, std::size_t h)
{
    Words part(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min(h, x.size())));
    // A cut through the middle can leave zero words on top of the low part. The high part keeps
    // x's own top word and needs no trim.
    Trim(part);
    return part;
}

Words High(const Words& x, std::size_t h)
{
    return x.size() > h ? Words(x.begin() + static_cast<std::ptrdiff_t>(h), x.end()) : Words();
}

// z2 * B^2h + (z1 - z2 - z0) * B^h + z0 into `size` words.
Words Join(const Words& z0, Words& z1, const Words& z2, std::size_t h, std::size_t size)
{
    // z1 is used up here. Neither subtraction can go below zero, as z1 is z0 + z2 plus the mixed
    // products. In decimal, 12 * 34 has z0 = 8, z2 = 3 and z1 = 3 * 7 = 21, leaving 10: 300 + 100
    // + 8 = 408.
    SubtractInPlace(z1, z0);
    SubtractInPlace(z1, z2);
    Words out(size + 1, 0);
    AddShifted(out, z0, 0);
    AddShifted(out, z1, h);
    AddShifted(out, z2, 2 * h);
    Trim(out);
    return out;
}

std::size_t BitLength(const Words& x)
{
    // Needs a nonzero top word, because __builtin_clz is undefined for 0. The words {0, 1} give 64
    // - 31 = 33.
    return x.empty() ? 0 : 32 * x.size() - static_cast<std::size_t>(__builtin_clz(x.back()));
}

// The 32 bits of x from bit `shift` up.
std::uint32_t BitsFrom(const Words& x, std::size_t shift)
{
    const std::size_t w = shift / 32;
    const unsigned b = shift % 32;
    if (w >= x.size())
        return 0;
    // Joins two neighbouring words so that a window across their border comes out whole: shift 40
    // takes the upper 24 bits of x[1] and the lower 8 of x[2]. Bits above the top read as zero.
    std::uint64_t bits = x[w];
    if (w + 1 < x.size())
        bits |= static_cast<std::uint64_t>(x[w + 1]) << 32;
    return static_cast<std::uint32_t>(bits >> b);
}

// p * u + q * v for cofactors of opposite signs (or one of them 0) whose
// result is known to be non-negative.
Words Combine(const Words& u, const Words& v, std::int64_t p, std::int64_t q)
{
    Words out(std::max(u.size(), v.size()) + 1, 0);
    // Products of a 64-bit cofactor and a 32-bit word need more than 64 bits, and the running sum
    // may be negative. A t of -1 stores 0xFFFFFFFF and carries -1 into the next word.
    __int128 carry = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        __int128 t = carry;
        if (i < u.size())
            t += static_cast<__int128>(p) * u[i];
        if (i < v.size())
            t += static_cast<__int128>(q) * v[i];
        out[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32; // arithmetic shift: a borrow stays negative
    }
    Trim(out);
    return out;
}

} // namespace

void Trim(Words& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

void MultiplyAddSmall(Words& a, std::uint32_t factor, std::uint32_t addend)
{
    // An empty a ends up as just the addend. No trim happens here, so a factor of 0 can leave zero
    // words on top.
    std::uint64_t carry = addend;
    for (std::uint32_t& w : a) {
        const std::uint64_t t = static_cast<std::uint64_t>(w) * factor + carry;
        w = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        a.push_back(static_cast<std::uint32_t>(carry));
}

std::uint32_t DivideSmall(Words& a, std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    // Runs from the top word down. The remainder stays below the divisor, so each partial quotient
    // fits in one word. Dividing {0, 1} by 3 gives 1431655765, remainder 1. The divisor must not
    // be 0.
    for (std::size_t i = a.size(); i-- > 0;) {
        const std::uint64_t cur = (remainder << 32) | a[i];
        a[i] = static_cast<std::uint32_t>(cur / divisor);
        remainder = cur % divisor;
    }
    Trim(a);
    return static_cast<std::uint32_t>(remainder);
}

void AddShifted(Words& a, const Words& b, std::size_t shift)
{
    // Never grows a: the caller provides room for b at the shift and for the last carry, which the
    // second loop follows upwards without a bounds check.
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[shift + i]) + b[i] + carry;
        a[shift + i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    for (std::size_t k = shift + i; carry != 0; ++k) {
        const std::uint64_t t = static_cast<std::uint64_t>(a[k]) + carry;
        a[k] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
}

Words Add(const Words& a, const Words& b)
{
    // The extra word takes a possible final carry, as AddShifted requires.
    Words sum(std::max(a.size(), b.size()) + 1, 0);
    std::copy(a.begin(), a.end(), sum.begin());
    AddShifted(sum, b, 0);
    Trim(sum);
    return sum;
}

void SubtractInPlace(Words& a, const Words& b)
{
    // Requires a >= b. The loop can stop once b is used up and no borrow is left, since the higher
    // words of a then stay as they are.
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i >= b.size() && borrow == 0)
            break;
        // Held in 64 bits because 0xFFFFFFFF plus a borrow is 2^32.
        const std::uint64_t sub = static_cast<std::uint64_t>(i < b.size() ? b[i] : 0) + borrow;
        const std::uint64_t ai = a[i];
        borrow = ai < sub ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(ai + (borrow ? kWordBase : 0) - sub);
    }
    Trim(a);
}

Words Multiply(const Words& a, const Words& b)
{
    // Compares addresses, not values: equal numbers in separate vectors take the general path to
    // the same result.
    if (&a == &b)
        return Square(a);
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
    const Words a0 = Low(a, h), a1 = High(a, h), b0 = Low(b, h), b1 = High(b, h);
    const Words z0 = Multiply(a0, b0);
    const Words z2 = Multiply(a1, b1);
    Words z1 = Multiply(Add(a0, a1), Add(b0, b1));
    return Join(z0, z1, z2, h, a.size() + b.size());
}

Words Square(const Words& a)
{
    if (a.empty())
        return {};
    if (a.size() < kKaratsubaWords) {
        Words out(2 * a.size(), 0);
        SquareDirect(a.data(), a.size(), out.data());
        Trim(out);
        return out;
    }
    const std::size_t h = a.size() / 2;
    const Words a0 = Low(a, h), a1 = High(a, h);
    const Words z0 = Square(a0);
    const Words z2 = Square(a1);
    Words z1 = Square(Add(a0, a1));
    return Join(z0, z1, z2, h, 2 * a.size());
}

void DivMod(const Words& dividend, const Words& divisor, Words& quotient, Words& remainder)
{
    // The divisor must be nonzero and trimmed. Quotient must not be the same object as dividend,
    // because the path for a short dividend clears it before copying dividend.
    const std::size_t n = divisor.size();
    if (dividend.size() < n) {
        quotient.clear();
        remainder = dividend;
        return;
    }
    if (n == 1) {
        quotient = dividend;
        const std::uint32_t r = DivideSmall(quotient, divisor[0]);
        // A zero remainder becomes the empty vector, not a single zero word.
        remainder.assign(r == 0 ? 0 : 1, r);
        return;
    }
    const std::size_t m = dividend.size() - n;
    // Scale so that the divisor's top word has its top bit set; each quotient
    // estimate is then at most two too large.
    const int s = __builtin_clz(divisor[n - 1]);
    Words vn(n);
    // One word longer than the dividend, to hold the bits that scaling pushes out at the top. The
    // tests for s == 0 avoid a shift by 32, which is undefined on 32-bit words.
    Words un(dividend.size() + 1);
    for (std::size_t i = n; i-- > 1;)
        vn[i] = (divisor[i] << s) | (s == 0 ? 0 : static_cast<std::uint32_t>(divisor[i - 1]) >> (32 - s));
    vn[0] = divisor[0] << s;
    un[m + n] = s == 0 ? 0 : dividend[m + n - 1] >> (32 - s);
    for (std::size_t i = m + n; i-- > 1;)
        un[i] = (dividend[i] << s) | (s == 0 ? 0 : dividend[i - 1] >> (32 - s));
    un[0] = dividend[0] << s;

    quotient.assign(m + 1, 0);
    const std::uint64_t vTop = vn[n - 1];
    const std::uint64_t vNext = vn[n - 2];
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t top = (static_cast<std::uint64_t>(un[j + n]) << 32) | un[j + n - 1];
        std::uint64_t qhat = top / vTop;
        std::uint64_t rhat = top % vTop;
        // Refines the estimate with the next word of each number. In decimal, 415 / 59 starts from
        // 41 / 5 = 8 with rest 1; 8 * 9 = 72 exceeds 15, so it drops to 7 with rest 6, and 63 <=
        // 65 holds. Once rhat reaches the word base the test could no longer succeed.
        while (qhat >= kWordBase || qhat * vNext > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vTop;
            if (rhat >= kWordBase)
                break;
        }
        // un[j .. j+n] -= qhat * vn
        std::int64_t borrow = 0;
        // carry holds the high halves of the products, borrow the deficit of the subtraction; both
        // go on to the next word separately.
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * vn[i] + carry;
            carry = p >> 32;
            const std::int64_t t =
                static_cast<std::int64_t>(un[i + j]) - borrow - static_cast<std::uint32_t>(p);
            un[i + j] = static_cast<std::uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const std::int64_t t =
            static_cast<std::int64_t>(un[j + n]) - borrow - static_cast<std::int64_t>(carry);
        un[j + n] = static_cast<std::uint32_t>(t);
        if (t < 0) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            std::uint64_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t sum = static_cast<std::uint64_t>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<std::uint32_t>(sum);
                c = sum >> 32;
            }
            // The carry out of this word is dropped on purpose: it cancels the borrow that made t
            // negative.
            un[j + n] = static_cast<std::uint32_t>(un[j + n] + c);
        }
        quotient[j] = static_cast<std::uint32_t>(qhat);
    }
    Trim(quotient);
    remainder.assign(n, 0);
    // What is left in the low n words is the scaled remainder, so it is shifted back by s.
    for (std::size_t i = 0; i < n; ++i)
        remainder[i] = (un[i] >> s) | (s == 0 ? 0 : un[i + 1] << (32 - s));
    Trim(remainder);
}

Words Gcd(Words a, Words b)
{
    Trim(a);
    Trim(b);
    if (a.size() < b.size() || (a.size() == b.size() && !a.empty() && a.back() < b.back()))
        std::swap(a, b);
    Words q;
    Words r;
    while (b.size() > 1) {
        // a >= b here. Knuth's Algorithm L on the leading 32 bits.
        const std::size_t shift = BitLength(a) - 32;
        // Both windows use a's shift, so x and y keep the proportion of a and b. If b is much
        // shorter, y is 0 and the inner loop does not start.
        std::int64_t x = BitsFrom(a, shift);
        std::int64_t y = BitsFrom(b, shift);
        std::int64_t A = 1, B = 0, C = 0, D = 1;
        // The two quotients bound the true one, and a step counts only if they agree. With x = 100
        // and y = 30 both are 3, giving the new pair b and a - 3b; next, 30 / 11 and 31 / 7 differ
        // and the loop ends.
        while (y + C != 0 && y + D != 0) {
            const std::int64_t quotient = (x + A) / (y + C);
            if (quotient != (x + B) / (y + D))
                break;
            std::int64_t t = A - quotient * C;
            A = C;
            C = t;
            t = B - quotient * D;
            B = D;
            D = t;
            t = x - quotient * y;
            x = y;
            y = t;
        }
        // No step was certain, so one full division makes the progress.
        if (B == 0) {
            DivMod(a, b, q, r);
            a = std::move(b);
            b = std::move(r);
        } else {
            // Both combinations need the old a and b, hence the temporary for the new a.
            Words na = Combine(a, b, A, B);
            b = Combine(a, b, C, D);
            a = std::move(na);
        }
        if (a.size() < b.size() || (a.size() == b.size() && !a.empty() && a.back() < b.back()))
            std::swap(a, b);
    }
    // b now has at most one word. If it is empty, a is the gcd; otherwise one division brings a
    // down to a word for std::gcd.
    if (b.empty())
        return a;
    const std::uint32_t small = b[0];
    const std::uint32_t rest = DivideSmall(a, small);
    return Words{std::gcd(small, rest)};
}

Words FromLimbs(const std::uint16_t* limbs, std::size_t count)
{
    // Rounds up for an odd count: the limbs {1, 2, 3} become the words {0x00020001, 3}.
    Words a((count + 1) / 2, 0);
    for (std::size_t i = 0; i < count; ++i)
        a[i / 2] |= static_cast<std::uint32_t>(limbs[i]) << (16 * (i % 2));
    Trim(a);
    return a;
}

std::size_t LimbCount(const Words& a)
{
    // Zero still takes one limb. The words {0x00020001, 3} take 3, as the upper half of the top
    // word is empty.
    if (a.empty())
        return 1;
    return a.size() * 2 - ((a.back() >> 16) == 0 ? 1 : 0);
}

void ToLimbs(const Words& a, std::uint16_t* limbs)
{
    // The caller's buffer must hold LimbCount(a) limbs. For an empty a the bounds test below
    // supplies the single 0.
    const std::size_t count = LimbCount(a);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = i / 2 < a.size() ? a[i / 2] : 0;
        limbs[i] = static_cast<std::uint16_t>(i % 2 == 0 ? word : word >> 16);
    }
}

} // namespace word_arithmetic
