/*
 * Compares division through a precomputed reciprocal with plain long division on numbers of 1 to
 * 700 words. Random supplies repeatable operands, DivMod gives the expected quotient and
 * remainder, and both results must match exactly.
 */
#include "expr/numbers/WordArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace word_arithmetic;

namespace {

// Deterministic words (SplitMix64), leaning to all-ones and all-zeros words,
// where quotient estimates go wrong.
struct Random
{
    std::uint64_t state;
    // Of the five remainders, 0 gives an all-ones word, 1 gives a zero word and the other three
    // give mixed bits.
    std::uint32_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        switch (z % 5) {
        case 0:
            return 0xFFFFFFFFu;
        case 1:
            return 0;
        default:
            return static_cast<std::uint32_t>(z >> 16);
        }
    }
    // Words run from lowest to highest. Setting a bit in the last one keeps the top word non-zero,
    // so the value really has n words; n must be at least 1.
    Words Value(std::size_t n)
    {
        Words a(n);
        for (std::uint32_t& w : a)
            w = Next();
        a.back() |= 1;
        return a;
    }
};

} // namespace

TEST(WordArithmetic, ReciprocalAndDivisionThroughItAgreeWithLongDivision)
{
    Random rng{9};
    for (const std::size_t n : {1, 2, 31, 32, 33, 34, 64, 101, 700}) {
        for (int round = 0; round < 3; ++round) {
            Words divisor = rng.Value(n);
            if (round == 1)
                divisor.back() = 0x80000000u; // a power-of-two top
            if (round == 2)
                divisor.assign(n, 0xFFFFFFFFu);
            // A one at index 2n is B^2n with B = 2^32, so the reciprocal must equal that power
            // divided by the divisor, rounded down.
            Words power(2 * n + 1, 0);
            power[2 * n] = 1;
            Words expected;
            Words expectedRemainder;
            DivMod(power, divisor, expected, expectedRemainder);
            const Words reciprocal = Reciprocal(divisor);
            EXPECT_EQ(reciprocal, expected) << n << " words, round " << round;

            // Dividends up to B^2n - 1, including divisor^2 - 1 and a multiple.
            Words square = Multiply(divisor, divisor);
            // Since d^2 - 1 = (d - 1)d + (d - 1), the remainder is the largest possible.
            SubtractInPlace(square, Words{1});
            for (const Words& dividend :
                 {rng.Value(2 * n), rng.Value(n + 1), square, Multiply(divisor, rng.Value(n)),
                  Words(2 * n, 0xFFFFFFFFu), Words{}}) {
                Words q;
                Words r;
                Words eq;
                Words er;
                DivideByReciprocal(dividend, divisor, reciprocal, q, r);
                DivMod(dividend, divisor, eq, er);
                EXPECT_EQ(q, eq) << n << " words";
                EXPECT_EQ(r, er) << n << " words";
            }
        }
    }
}
