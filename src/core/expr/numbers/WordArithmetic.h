#pragma once
// Magnitude arithmetic on 32-bit words for the long operands of BigInteger:
// Karatsuba multiplication and squaring, long division, division through a
// reciprocal, and gcd. BigInteger packs
// its 16-bit limbs into words when an operation is long enough for these to
// pay, and the decimal conversions in both directions work on words
// throughout. Nothing here knows signs or the overflow marker.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace word_arithmetic {

// Least significant first; normal form has no zero top word (0 is empty).
using Words = std::vector<std::uint32_t>;

void Trim(Words& a);
// a := a * factor + addend
void MultiplyAddSmall(Words& a, std::uint32_t factor, std::uint32_t addend);
// Divides a in place and answers the remainder; divisor must not be 0.
std::uint32_t DivideSmall(Words& a, std::uint32_t divisor);
// a += b shifted left by `shift` words; a must be long enough for the result.
void AddShifted(Words& a, const Words& b, std::size_t shift);
Words Add(const Words& a, const Words& b);
// a -= b, for a >= b.
void SubtractInPlace(Words& a, const Words& b);

// a * b, Karatsuba above a threshold; a square when a and b are one object.
Words Multiply(const Words& a, const Words& b);
Words Square(const Words& a);
// Truncated quotient and remainder of magnitudes (Knuth's Algorithm D);
// divisor must not be 0.
void DivMod(const Words& dividend, const Words& divisor, Words& quotient, Words& remainder);

// Three-way comparison of magnitudes: negative, 0 or positive.
int Compare(const Words& a, const Words& b);

// floor(B^(2n) / divisor) for B = 2^32 and n = divisor.size() (divisor not
// 0), by Newton's iteration on multiplications: the reciprocal that
// DivideByReciprocal takes.
Words Reciprocal(const Words& divisor);
// DivMod for dividend < B^(2n), given the divisor's Reciprocal: two
// multiplications and a correction of a unit or two.
void DivideByReciprocal(const Words& dividend, const Words& divisor, const Words& reciprocal, Words& quotient,
                        Words& remainder);

// Greatest common divisor of magnitudes by Lehmer's method: each round takes
// the leading 32 bits of both, runs Euclid's steps on them alone and applies
// the steps to the whole values at once.
Words Gcd(Words a, Words b);

// 16-bit limbs (least significant first) to words and back. ToLimbs writes
// at least one limb and no zero top limb beyond the first.
Words FromLimbs(const std::uint16_t* limbs, std::size_t count);
std::size_t LimbCount(const Words& a);
void ToLimbs(const Words& a, std::uint16_t* limbs); // writes LimbCount(a) limbs

} // namespace word_arithmetic
