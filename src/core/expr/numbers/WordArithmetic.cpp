#include "expr/numbers/WordArithmetic.h"

#include <algorithm>
#include <memory>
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
            const std::uint64_t t = ai * b[j] + out[i + j] + carry;
            out[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        out[i + nb] = static_cast<std::uint32_t>(carry);
    }
}

// out[0 .. 2n) := a * a, schoolbook: each cross product once, doubled, then
// the squares added. out must be zeroed.
void SquareDirect(const std::uint32_t* a, std::size_t n, std::uint32_t* out)
{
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

// dst[0 .. dn) += src[0 .. sn); the sum must fit dn words (src's words
// beyond dn must be 0).
void AddInto(std::uint32_t* dst, std::size_t dn, const std::uint32_t* src, std::size_t sn)
{
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i < sn && i < dn; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(dst[i]) + src[i] + carry;
        dst[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    for (; carry != 0 && i < dn; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(dst[i]) + carry;
        dst[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
}

// dst[0 .. dn) -= src[0 .. sn), for dst >= src.
void SubtractFrom(std::uint32_t* dst, std::size_t dn, const std::uint32_t* src, std::size_t sn)
{
    std::uint32_t borrow = 0;
    std::size_t i = 0;
    for (; i < sn; ++i) {
        const std::uint64_t sub = static_cast<std::uint64_t>(src[i]) + borrow;
        borrow = dst[i] < sub ? 1 : 0;
        dst[i] = static_cast<std::uint32_t>(dst[i] + (borrow ? kWordBase : 0) - sub);
    }
    for (; borrow != 0 && i < dn; ++i) {
        borrow = dst[i] == 0 ? 1 : 0;
        --dst[i];
    }
}

// out[0 .. n) := x[0 .. nx) + y[0 .. ny), n > max(nx, ny).
void SumInto(const std::uint32_t* x, std::size_t nx, const std::uint32_t* y, std::size_t ny,
             std::uint32_t* out, std::size_t n)
{
    std::fill(out, out + n, 0);
    std::copy(x, x + nx, out);
    AddInto(out, n, y, ny);
}

// Scratch words that MultiplyInto needs for operands of na + nb words.
std::size_t ScratchWords(std::size_t na, std::size_t nb)
{
    return 8 * (na + nb) + 256;
}

// out[0 .. na + nb) := a * b for na, nb >= 1 (a square when a and b are the
// same words); leading zero words are allowed. Karatsuba's method above a
// threshold, working in `scratch` only, so the recursion allocates nothing.
void MultiplyInto(const std::uint32_t* a, std::size_t na, const std::uint32_t* b, std::size_t nb,
                  std::uint32_t* out, std::uint32_t* scratch)
{
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    const bool square = a == b && na == nb;
    if (nb < kKaratsubaWords) {
        std::fill(out, out + na + nb, 0);
        if (square)
            SquareDirect(a, na, out);
        else
            MultiplyDirect(a, na, b, nb, out);
        return;
    }
    const std::size_t h = na / 2;
    if (nb <= h) {
        // Unbalanced: a in pieces as long as b.
        std::fill(out, out + na + nb, 0);
        std::uint32_t* piece = scratch;
        for (std::size_t at = 0; at < na; at += nb) {
            const std::size_t length = std::min(nb, na - at);
            MultiplyInto(a + at, length, b, nb, piece, piece + length + nb);
            AddInto(out + at, na + nb - at, piece, length + nb);
        }
        return;
    }
    // a = a1 * B^h + a0, b = b1 * B^h + b0;
    // a * b = z2 * B^2h + (z1 - z2 - z0) * B^h + z0 with z1 = (a1 + a0)(b1 + b0).
    const std::size_t highA = na - h; // >= h
    const std::size_t highB = nb - h; // >= 1
    const std::size_t sumA = highA + 1;
    const std::size_t sumB = std::max(h, highB) + 1;
    std::uint32_t* sa = scratch;
    std::uint32_t* sb = square ? sa : sa + sumA;
    std::uint32_t* z1 = sa + sumA + sumB;
    std::uint32_t* rest = z1 + sumA + sumB;
    SumInto(a, h, a + h, highA, sa, sumA);
    if (!square)
        SumInto(b, h, b + h, highB, sb, sumB);
    MultiplyInto(sa, sumA, sb, square ? sumA : sumB, z1, rest);
    const std::size_t n1 = sumA + (square ? sumA : sumB);
    MultiplyInto(a, h, b, h, out, rest);
    MultiplyInto(a + h, highA, b + h, highB, out + 2 * h, rest);
    SubtractFrom(z1, n1, out, 2 * h);
    SubtractFrom(z1, n1, out + 2 * h, highA + highB);
    AddInto(out + h, na + nb - h, z1, n1);
}

std::size_t BitLength(const Words& x)
{
    return x.empty() ? 0 : 32 * x.size() - static_cast<std::size_t>(__builtin_clz(x.back()));
}

// The 32 bits of x from bit `shift` up.
std::uint32_t BitsFrom(const Words& x, std::size_t shift)
{
    const std::size_t w = shift / 32;
    const unsigned b = shift % 32;
    if (w >= x.size())
        return 0;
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

// Reciprocals of divisors up to this many words come from long division.
constexpr std::size_t kReciprocalDirectWords = 32;
// A quotient estimate further off than this many units is given up for long
// division (the estimates here are off by a few units at most).
constexpr int kMaxCorrections = 32;

// x / B^count, truncated.
Words DropLow(const Words& x, std::size_t count)
{
    return x.size() > count ? Words(x.begin() + static_cast<std::ptrdiff_t>(count), x.end()) : Words();
}

void AddOne(Words& a)
{
    for (std::uint32_t& w : a)
        if (++w != 0)
            return;
    a.push_back(1);
}

// Quotient and remainder of a by divisor from an estimate of the quotient.
void Settle(const Words& a, const Words& divisor, Words& quotient, Words& remainder)
{
    Words product = Multiply(quotient, divisor);
    for (int i = 0; Compare(product, a) > 0; ++i) {
        if (i == kMaxCorrections || quotient.empty()) {
            DivMod(a, divisor, quotient, remainder);
            return;
        }
        SubtractInPlace(quotient, Words{1});
        SubtractInPlace(product, divisor);
    }
    remainder = a;
    SubtractInPlace(remainder, product);
    for (int i = 0; Compare(remainder, divisor) >= 0; ++i) {
        if (i == kMaxCorrections) {
            DivMod(a, divisor, quotient, remainder);
            return;
        }
        AddOne(quotient);
        SubtractInPlace(remainder, divisor);
    }
}

} // namespace

int Compare(const Words& a, const Words& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Words Reciprocal(const Words& divisor)
{
    const std::size_t n = divisor.size();
    Words power(2 * n + 1, 0);
    power[2 * n] = 1;
    Words x;
    Words remainder;
    if (n <= kReciprocalDirectWords) {
        DivMod(power, divisor, x, remainder);
        return x;
    }
    // The reciprocal of the top h words, shifted, is within about B^-(h-1)
    // of the truth; one Newton step squares that error, and with 2h >= n + 3
    // it leaves a few units, which Settle removes.
    const std::size_t h = n / 2 + 2;
    x = Reciprocal(Words(divisor.end() - static_cast<std::ptrdiff_t>(h), divisor.end()));
    x.insert(x.begin(), n - h, 0);
    // x += x * (B^2n - divisor * x) / B^2n, the residual taken with its sign.
    const Words product = Multiply(divisor, x);
    if (Compare(power, product) >= 0) {
        Words residual = power;
        SubtractInPlace(residual, product);
        x = Add(x, DropLow(Multiply(x, residual), 2 * n));
    } else {
        Words residual = product;
        SubtractInPlace(residual, power);
        const Words step = DropLow(Multiply(x, residual), 2 * n);
        if (Compare(x, step) > 0)
            SubtractInPlace(x, step);
        else
            x.clear();
    }
    Settle(power, divisor, x, remainder);
    return x;
}

void DivideByReciprocal(const Words& dividend, const Words& divisor, const Words& reciprocal, Words& quotient,
                        Words& remainder)
{
    // Barrett's estimate, at most two below the quotient.
    const std::size_t n = divisor.size();
    quotient = DropLow(Multiply(DropLow(dividend, n - 1), reciprocal), n + 1);
    Settle(dividend, divisor, quotient, remainder);
}

void Trim(Words& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

void MultiplyAddSmall(Words& a, std::uint32_t factor, std::uint32_t addend)
{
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
    Words sum(std::max(a.size(), b.size()) + 1, 0);
    std::copy(a.begin(), a.end(), sum.begin());
    AddShifted(sum, b, 0);
    Trim(sum);
    return sum;
}

void SubtractInPlace(Words& a, const Words& b)
{
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i >= b.size() && borrow == 0)
            break;
        const std::uint64_t sub = static_cast<std::uint64_t>(i < b.size() ? b[i] : 0) + borrow;
        const std::uint64_t ai = a[i];
        borrow = ai < sub ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(ai + (borrow ? kWordBase : 0) - sub);
    }
    Trim(a);
}

Words Multiply(const Words& a, const Words& b)
{
    if (a.empty() || b.empty())
        return {};
    Words out(a.size() + b.size());
    // Not cleared: every word is written before it is read.
    const std::unique_ptr<std::uint32_t[]> scratch(new std::uint32_t[ScratchWords(a.size(), b.size())]);
    MultiplyInto(a.data(), a.size(), b.data(), b.size(), out.data(), scratch.get());
    Trim(out);
    return out;
}

Words Square(const Words& a)
{
    return Multiply(a, a);
}

void DivMod(const Words& dividend, const Words& divisor, Words& quotient, Words& remainder)
{
    const std::size_t n = divisor.size();
    if (dividend.size() < n) {
        quotient.clear();
        remainder = dividend;
        return;
    }
    if (n == 1) {
        quotient = dividend;
        const std::uint32_t r = DivideSmall(quotient, divisor[0]);
        remainder.assign(r == 0 ? 0 : 1, r);
        return;
    }
    const std::size_t m = dividend.size() - n;
    // Scale so that the divisor's top word has its top bit set; each quotient
    // estimate is then at most two too large.
    const int s = __builtin_clz(divisor[n - 1]);
    Words vn(n);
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
        while (qhat >= kWordBase || qhat * vNext > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vTop;
            if (rhat >= kWordBase)
                break;
        }
        // un[j .. j+n] -= qhat * vn
        std::int64_t borrow = 0;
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
            un[j + n] = static_cast<std::uint32_t>(un[j + n] + c);
        }
        quotient[j] = static_cast<std::uint32_t>(qhat);
    }
    Trim(quotient);
    remainder.assign(n, 0);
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
        std::int64_t x = BitsFrom(a, shift);
        std::int64_t y = BitsFrom(b, shift);
        std::int64_t A = 1, B = 0, C = 0, D = 1;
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
        if (B == 0) {
            DivMod(a, b, q, r);
            a = std::move(b);
            b = std::move(r);
        } else {
            Words na = Combine(a, b, A, B);
            b = Combine(a, b, C, D);
            a = std::move(na);
        }
        if (a.size() < b.size() || (a.size() == b.size() && !a.empty() && a.back() < b.back()))
            std::swap(a, b);
    }
    if (b.empty())
        return a;
    const std::uint32_t small = b[0];
    const std::uint32_t rest = DivideSmall(a, small);
    return Words{std::gcd(small, rest)};
}

Words FromLimbs(const std::uint16_t* limbs, std::size_t count)
{
    Words a((count + 1) / 2, 0);
    for (std::size_t i = 0; i < count; ++i)
        a[i / 2] |= static_cast<std::uint32_t>(limbs[i]) << (16 * (i % 2));
    Trim(a);
    return a;
}

std::size_t LimbCount(const Words& a)
{
    if (a.empty())
        return 1;
    return a.size() * 2 - ((a.back() >> 16) == 0 ? 1 : 0);
}

void ToLimbs(const Words& a, std::uint16_t* limbs)
{
    const std::size_t count = LimbCount(a);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = i / 2 < a.size() ? a[i / 2] : 0;
        limbs[i] = static_cast<std::uint16_t>(i % 2 == 0 ? word : word >> 16);
    }
}

} // namespace word_arithmetic
