/*
 * Times multiplication, squaring, division, decimal output and gcd on big integers whose decimal
 * length comes from the benchmark argument. The operands are built from fixed seeds before the
 * timed loop, so runs see the same numbers and parsing stays out of the measurement.
 */
#include "expr/numbers/BigInteger.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A number of `digits` decimal digits without long runs of equal limbs.
BigInteger Digits(size_t digits, unsigned seed)
{
    std::wstring text;
    for (size_t i = 0; i < digits; ++i) {
        // Unsigned arithmetic wraps, so the sequence is well defined. Digits come from the high
        // bits, as the low bits of such a generator repeat quickly, and lie in 1 to 9, so no
        // leading zero shortens the number. Seed 1 gives 1103527590, whose upper half is 16838,
        // and 16838 % 9 = 8 makes the first digit 9.
        seed = seed * 1103515245u + 12345u;
        text.push_back(static_cast<wchar_t>(L'1' + (seed >> 16) % 9));
    }
    return BigInteger::FromString(text);
}

void BM_BigIntegerMultiply(benchmark::State& state)
{
    const BigInteger a = Digits(static_cast<size_t>(state.range(0)), 1);
    const BigInteger b = Digits(static_cast<size_t>(state.range(0)), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_BigIntegerMultiply)->Arg(20)->Arg(300)->Arg(30000)->Arg(150000)->Unit(benchmark::kMicrosecond);

void BM_BigIntegerSquare(benchmark::State& state)
{
    const BigInteger a = Digits(static_cast<size_t>(state.range(0)), 9);
    for (auto _ : state) {
        // Squaring overwrites its operand, so without a fresh copy the number would double in
        // length on every pass.
        BigInteger square = a;
        square *= square;
        benchmark::DoNotOptimize(square);
    }
}
BENCHMARK(BM_BigIntegerSquare)->Arg(150000)->Unit(benchmark::kMillisecond);

void BM_BigIntegerDivMod(benchmark::State& state)
{
    const BigInteger a = Digits(static_cast<size_t>(state.range(0)), 3);
    const BigInteger b = Digits(static_cast<size_t>(state.range(0)) / 2, 4);
    BigInteger q;
    BigInteger r;
    for (auto _ : state) {
        DivMod(a, b, q, r);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_BigIntegerDivMod)->Arg(20)->Arg(300)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BigIntegerToString(benchmark::State& state)
{
    const BigInteger a = Digits(static_cast<size_t>(state.range(0)), 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.ToString());
}
BENCHMARK(BM_BigIntegerToString)->Arg(300)->Arg(300000)->Unit(benchmark::kMicrosecond);

void BM_BigIntegerGcd(benchmark::State& state)
{
    // The shared 40-digit factor keeps the gcd from being trivial: the result is a multiple of g.
    const BigInteger g = Digits(40, 6);
    const BigInteger a = Digits(static_cast<size_t>(state.range(0)), 7) * g;
    const BigInteger b = Digits(static_cast<size_t>(state.range(0)), 8) * g;
    for (auto _ : state)
        benchmark::DoNotOptimize(GCD(a, b));
}
BENCHMARK(BM_BigIntegerGcd)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
