/*
 * Checks a signed integer of variable length, held as a sign and 16-bit limbs with the least
 * significant first. Results are compared with known text, with 128-bit machine arithmetic where
 * the values fit, with slow references built from small steps, and with identities such as q * b +
 * r = a. Values with chosen limbs are made through the serialised form, so many tests depend on
 * Read. Two rules recur: zero is never negative, and a result too long for the 16-bit length
 * becomes an overflow marker that arithmetic passes on.
 */
#include "expr/numbers/BigInteger.h"

#include "expr/core/ByteStreams.h"
#include "expr/core/SCMemReadFile.h"
#include "expr/numbers/SCReal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Int128 = __int128;

BigInteger Big(const wchar_t* text)
{
    BigInteger v;
    // A literal that does not parse is reported here, and the test goes on with the zero that
    // FromString leaves behind.
    EXPECT_TRUE(BigInteger::FromString(text, v)) << "bad test literal";
    return v;
}

std::vector<uint16_t> Limbs(const BigInteger& v)
{
    // Zero has one limb of value 0, so the result for it is {0} and not an empty vector.
    std::vector<uint16_t> limbs;
    for (int i = 0; i < v.GetLength(); ++i)
        limbs.push_back(v.GetLimb(i));
    return limbs;
}

// A value from its limbs (least significant first) through the serialised
// form, which takes them as they are.
BigInteger FromLimbs(const std::vector<uint16_t>& limbs, bool negative = false)
{
    // The payload is a flag byte with the sign in bit 0, a four-byte limb count, then two bytes
    // for each limb, low byte first. -258 becomes 01, 01 00 00 00, 02 01.
    Bytes payload = {static_cast<uint8_t>(negative ? 1 : 0)};
    const uint32_t n = static_cast<uint32_t>(limbs.size());
    for (int i = 0; i < 4; ++i)
        payload.push_back(static_cast<uint8_t>(n >> (8 * i)));
    for (uint16_t l : limbs) {
        payload.push_back(static_cast<uint8_t>(l));
        payload.push_back(static_cast<uint8_t>(l >> 8));
    }
    // Kept in a local because the reader is given only a pointer and a length.
    const Bytes bytes = WithHeader(payload);
    SCMemReadFile in(bytes.data(), bytes.size());
    BigInteger v;
    v.Read(in);
    return v;
}

BigInteger From128(Int128 x)
{
    const bool negative = x < 0;
    // The change to unsigned comes before the negation, because negating the lowest signed 128-bit
    // value would overflow.
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(x) : static_cast<unsigned __int128>(x);
    std::vector<uint16_t> limbs;
    // The body runs once even for 0, which gives the single limb 0.
    do {
        limbs.push_back(static_cast<uint16_t>(m));
        m >>= 16;
    } while (m != 0);
    return FromLimbs(limbs, negative);
}

// Deterministic pseudo-random numbers (SplitMix64).
struct Random
{
    // The tests start from fixed seeds, so a failing value comes up again on the next run.
    uint64_t state;
    uint64_t Next()
    {
        // Only the state carries over between calls; the mixing below works on the copy z.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A value of 1..maxLimbs limbs; limbs lean to the extremes 0 and 0xFFFF,
    // where the quotient estimate goes wrong.
    BigInteger Value(int maxLimbs)
    {
        // maxLimbs must be at least 1, or the remainder would divide by zero. High limbs may come
        // out as 0, so the value can be shorter than n limbs, or zero.
        const int n = 1 + static_cast<int>(Next() % static_cast<uint64_t>(maxLimbs));
        std::vector<uint16_t> limbs;
        for (int i = 0; i < n; ++i) {
            const uint64_t r = Next();
            const uint16_t special[] = {0, 0xFFFF, 0x8000, 0x7FFF, 1};
            // One draw serves three choices: r % 3 takes a special limb about one time in three,
            // the bits from 8 up say which one, and bits 16 to 31 give the ordinary limb.
            limbs.push_back(r % 3 == 0 ? special[(r >> 8) % 5] : static_cast<uint16_t>(r >> 16));
        }
        return FromLimbs(limbs, Next() % 2 == 0);
    }
    // A non-negative value of exactly n limbs.
    BigInteger Exact(int n)
    {
        std::vector<uint16_t> limbs;
        for (int i = 0; i < n; ++i)
            limbs.push_back(static_cast<uint16_t>(Next() >> 16));
        // Sets the lowest bit of the top limb, so it cannot be 0 and the length is exactly n. This
        // also makes the value nonzero; n must be at least 1.
        limbs.back() |= 1;
        return FromLimbs(limbs);
    }
};

// a * b limb by limb (Horner over b's limbs with small steps only).
BigInteger ReferenceProduct(const BigInteger& a, const BigInteger& b)
{
    BigInteger result;
    for (int j = b.GetLength(); j-- > 0;) {
        // Two steps of 256 shift the result up by one limb; the factor 65536 itself would not fit
        // the 16-bit argument.
        result.MultiplyBySmall(256);
        result.MultiplyBySmall(256);
        BigInteger row = a;
        // Only the limbs of b are used, never its sign, so b must be non-negative for the product
        // to be right.
        row.MultiplyBySmall(b.GetLimb(j));
        result += row;
    }
    return result;
}

// Decimal digits of a non-negative value, four at a time by small division.
std::wstring ReferenceDigits(BigInteger v)
{
    std::wstring reversed;
    while (!v.IsZero()) {
        // Each remainder holds the lowest four digits, pushed lowest first: 1234567 gives 4567 and
        // then 0123. The string is therefore backwards and may end in padding zeros.
        uint16_t group = v.DivideBySmall(10000);
        for (int i = 0; i < 4; ++i, group /= 10)
            reversed.push_back(static_cast<wchar_t>(L'0' + group % 10));
    }
    // Strips the zeros that pad the top group. A value of 0 never enters the loop above and gets
    // its digit from the return.
    while (reversed.size() > 1 && reversed.back() == L'0')
        reversed.pop_back();
    return reversed.empty() ? L"0" : std::wstring(reversed.rbegin(), reversed.rend());
}

} // namespace

TEST(BigInteger, DecimalTextInAndOut)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
        // Left empty where only the text and the sign are checked.
        std::vector<uint16_t> limbs;
    };
    // An empty text and a lone minus are read as 0. 100000000 is 0x05F5E100, so its limbs are
    // 0xE100 and then 0x05F5, and 2^64 is a 1 above four zero limbs.
    const Case cases[] = {
        {L"", L"0", {0}},
        {L"-", L"0", {0}},
        {L"-0", L"0", {0}},
        {L"000123", L"123", {123}},
        {L"65536", L"65536", {0, 1}},
        {L"-65535", L"-65535", {65535}},
        {L"10000", L"10000", {10000}},
        {L"100000000", L"100000000", {0xE100, 0x05F5}},
        {L"18446744073709551616", L"18446744073709551616", {0, 0, 0, 0, 1}},
        {L"-1000000000000000000000000000000000000000", L"-1000000000000000000000000000000000000000", {}},
    };
    for (const Case& c : cases) {
        const BigInteger v = Big(c.in);
        EXPECT_EQ(v.ToString(), c.out) << c.in;
        if (!c.limbs.empty()) {
            EXPECT_EQ(Limbs(v), c.limbs) << c.in;
        }
    }
    EXPECT_FALSE(Big(L"-0").IsNegative());
    EXPECT_TRUE(Big(L"-1000000000000000000000000000000000000000").IsNegative());
}

TEST(BigInteger, FromStringRejectsAnythingButAsciiDigits)
{
    const std::wstring rejected[] = {
        L"12a",
        L"+5",
        L" 5",
        L"5 ",
        L"1-2",
        L"--1",
        L"1.5",
        L"0x10",
        L"1e3",
        // Narrowed to their low byte these would read as '0' and '5'.
        L"1\u0130",
        L"\uFF15",
        // Non-ASCII decimal digits.
        L"\u0661\u0662",
    };
    for (const std::wstring& text : rejected) {
        // Starts at 99, so the zero below shows that a rejected text clears the output.
        BigInteger v(int32_t{99});
        EXPECT_FALSE(BigInteger::FromString(text, v));
        EXPECT_TRUE(v.IsZero());
        // This form and the constructor give 0 for a rejected text, the same as for "0"; only the
        // form with an output argument tells the two apart.
        EXPECT_TRUE(BigInteger::FromString(text).IsZero());
        EXPECT_TRUE(BigInteger(text).IsZero());
    }
}

TEST(BigInteger, ConstructorsAndShortRange)
{
    // The magnitude 32768 does not fit int16_t, so it must be formed as an unsigned limb.
    EXPECT_EQ(Limbs(BigInteger(int16_t{-32768})), (std::vector<uint16_t>{32768}));
    EXPECT_TRUE(BigInteger(int16_t{-32768}).IsNegative());
    EXPECT_EQ(BigInteger(int32_t{-2147483647 - 1}).ToString(), L"-2147483648");
    EXPECT_EQ(BigInteger(int32_t{65535}).GetLength(), 1);
    // The sign argument is dropped for a zero magnitude.
    EXPECT_FALSE(BigInteger(uint16_t{0}, true).IsNegative());
    EXPECT_EQ(BigInteger(uint16_t{40000}, true).ToString(), L"-40000");

    struct Case
    {
        int32_t value;
        bool fits;
    };
    // The short range is symmetric: -32768 is a valid int16_t, but its magnitude exceeds 32767 and
    // it does not count as fitting.
    const Case cases[] = {{0, true},      {32767, true},   {-32767, true},
                          {32768, false}, {-32768, false}, {65536, false}};
    for (const Case& c : cases) {
        const BigInteger v(c.value);
        EXPECT_EQ(v.FitsInShort(), c.fits) << c.value;
        // ToShort is asked only for values that fit.
        if (c.fits) {
            EXPECT_EQ(v.ToShort(), c.value);
        }
    }
}

TEST(BigInteger, ComparisonsOrderBySignThenMagnitude)
{
    // Kept in ascending order, since the loop takes the expected answer from the indices: 0 for
    // equal, 1 when the left is greater, 2 when it is smaller.
    const BigInteger ordered[] = {
        Big(L"-18446744073709551616"), Big(L"-65536"), BigInteger(int32_t{-2}), BigInteger(),
        BigInteger(int32_t{3}),        Big(L"65536"),  Big(L"4294967296")};
    const int n = static_cast<int>(std::size(ordered));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(ordered[i].Compare(ordered[j]), i == j ? 0 : (i > j ? 1 : 2)) << i << " " << j;
    }
    // The sign is ignored here: -65536 ties with 65536, and -65537 is the greater.
    EXPECT_EQ(Big(L"-65536").CompareMagnitude(Big(L"65536")), 0);
    EXPECT_EQ(Big(L"-65537").CompareMagnitude(Big(L"65536")), 1);

    struct IntCase
    {
        const wchar_t* value;
        int16_t other;
        int expected;
    };
    // Among negative values the longer one is smaller, so -65536 against -5 gives 2. -32768 checks
    // that the int argument may take its lowest value.
    const IntCase intCases[] = {{L"0", 0, 0},           {L"1", 1, 0},     {L"-1", 1, 2},
                                {L"-1", -2, 1},         {L"65536", 5, 1}, {L"-65536", -5, 2},
                                {L"-32768", -32768, 0}, {L"32767", -1, 1}};
    for (const IntCase& c : intCases)
        EXPECT_EQ(Big(c.value).CompareToInt(c.other), c.expected) << c.value << " vs " << c.other;
}

TEST(BigInteger, AdditionAndSubtractionAcrossLimbsAndSigns)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        const wchar_t* sum;
        const wchar_t* difference;
    };
    // With mixed signs the magnitudes are subtracted and the larger one gives the sign: -5 + 3 =
    // -2, but -3 + 5 = 2. The long rows carry or borrow across four limbs.
    const Case cases[] = {
        {L"65535", L"1", L"65536", L"65534"},
        {L"65536", L"-1", L"65535", L"65537"},
        {L"3", L"3", L"6", L"0"},
        {L"-3", L"3", L"0", L"-6"},
        {L"-5", L"3", L"-2", L"-8"},
        {L"-3", L"5", L"2", L"-8"},
        {L"5", L"-3", L"2", L"8"},
        {L"3", L"-5", L"-2", L"8"},
        {L"18446744073709551615", L"1", L"18446744073709551616", L"18446744073709551614"},
        {L"-18446744073709551616", L"18446744073709551615", L"-1", L"-36893488147419103231"},
    };
    for (const Case& c : cases) {
        const BigInteger a = Big(c.a);
        const BigInteger b = Big(c.b);
        EXPECT_EQ((a + b).ToString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((a - b).ToString(), c.difference) << c.a << " - " << c.b;
    }
    // The borrow empties the top limb, which must be dropped: the result is {65535}, not {65535,
    // 0}.
    EXPECT_EQ(Limbs(Big(L"65536") - BigInteger(int32_t{1})), (std::vector<uint16_t>{65535}));
    const BigInteger zero = BigInteger(int32_t{-3}) - BigInteger(int32_t{-3});
    EXPECT_FALSE(zero.IsNegative());

    BigInteger x = Big(L"-4294967295");
    // Both operands are the same object, so the operation must not read a limb that it has already
    // changed in a way that spoils the result.
    x += x;
    EXPECT_EQ(x.ToString(), L"-8589934590");
    x -= x;
    EXPECT_TRUE(x.IsZero());
    EXPECT_FALSE(x.IsNegative());
}

TEST(BigInteger, MultiplicationAndSmallSteps)
{
    // 2^16 * 2^16 = 2^32, a 1 above two zero limbs.
    const BigInteger p = BigInteger(int32_t{65536}) * BigInteger(int32_t{65536});
    EXPECT_EQ(Limbs(p), (std::vector<uint16_t>{0, 0, 1}));
    EXPECT_EQ((Big(L"-123456789012345678901234567890") * Big(L"987654321098765432109876543210")).ToString(),
              L"-121932631137021795226185032733622923332237463801111263526900");
    EXPECT_FALSE((BigInteger(int32_t{-5}) * BigInteger()).IsNegative());
    EXPECT_EQ((BigInteger(int32_t{-5}) * BigInteger(int32_t{-7})).ToString(), L"35");
    BigInteger sq = Big(L"-18446744073709551615");
    // Squares -(2^64 - 1) in place; the result must come out positive although the operand being
    // overwritten is negative.
    sq *= sq;
    EXPECT_EQ(sq.ToString(), L"340282366920938463426481119284349108225");

    BigInteger m = Big(L"-65535");
    m.MultiplyBySmall(65535);
    EXPECT_EQ(m.ToString(), L"-4294836225");
    // The returned remainder belongs to the magnitude: 4294836225 = 4294836 * 1000 + 225, so 225
    // is positive while the quotient left in m keeps its minus.
    EXPECT_EQ(m.DivideBySmall(1000), 225);
    EXPECT_EQ(m.ToString(), L"-4294836");
    EXPECT_EQ(m.DivideBySmall(1), 0);
    EXPECT_EQ(m.ToString(), L"-4294836");
    BigInteger small(int32_t{-3});
    // 3 is less than 7, so the whole magnitude is returned and the quotient 0 must lose its sign.
    EXPECT_EQ(small.DivideBySmall(7), 3);
    EXPECT_TRUE(small.IsZero());
    EXPECT_FALSE(small.IsNegative());

    BigInteger n = Big(L"12");
    n.Negate();
    EXPECT_EQ(n.ToString(), L"-12");
    BigInteger z;
    z.Negate();
    EXPECT_FALSE(z.IsNegative());
}

TEST(BigInteger, TruncatedDivisionSigns)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        const wchar_t* q;
        const wchar_t* r;
    };
    // The quotient is cut toward zero and the remainder takes the sign of a, which keeps q * b + r
    // = a: -7 = -3 * 2 - 1, and 7 = -3 * -2 + 1.
    const Case cases[] = {
        {L"-7", L"2", L"-3", L"-1"},
        {L"7", L"-2", L"-3", L"1"},
        {L"-7", L"-2", L"3", L"-1"},
        {L"7", L"2", L"3", L"1"},
        {L"-6", L"3", L"-2", L"0"},
        {L"3", L"-7", L"0", L"3"},
        // Multi-limb divisors take the long path.
        {L"-18446744073709551617", L"4294967296", L"-4294967296", L"-1"},
        {L"18446744073709551617", L"-4294967296", L"-4294967296", L"1"},
        {L"-4294967295", L"4294967296", L"0", L"-4294967295"},
    };
    for (const Case& c : cases) {
        BigInteger q;
        BigInteger r;
        DivMod(Big(c.a), Big(c.b), q, r);
        EXPECT_EQ(q.ToString(), c.q) << c.a << " / " << c.b;
        EXPECT_EQ(r.ToString(), c.r) << c.a << " % " << c.b;
        // -6 / 3 leaves a zero remainder and 3 / -7 a zero quotient; neither may keep a minus from
        // its operands.
        EXPECT_FALSE(q.IsZero() && q.IsNegative());
        EXPECT_FALSE(r.IsZero() && r.IsNegative());
    }
    EXPECT_EQ((Big(L"-7") / Big(L"2")).ToString(), L"-3");
}

TEST(BigInteger, DivisionByZeroLeavesTheRemainderAlone)
{
    BigInteger q(int32_t{9});
    BigInteger r(int32_t{42});
    // Division by zero does not throw: q becomes 0 and r keeps the 42 it held. A caller that needs
    // a meaningful remainder has to check the divisor first.
    DivMod(BigInteger(int32_t{5}), BigInteger(), q, r);
    EXPECT_TRUE(q.IsZero());
    EXPECT_EQ(r.ToString(), L"42");
    EXPECT_TRUE((Big(L"123456789012345678901") / BigInteger()).IsZero());
}

TEST(BigInteger, LongDivisionNeedingTheAddBackStep)
{
    // The first estimate of a quotient limb is one too large and survives the
    // two-limb test, so the subtraction borrows and the divisor must be added
    // back. The quotients are checked against 128-bit arithmetic.
    struct Case
    {
        std::vector<uint16_t> u;
        std::vector<uint16_t> v;
    };
    const Case cases[] = {
        {{0x0000, 0x0000, 0x8000, 0x7FFF}, {0x0001, 0x0000, 0x8000}},
        {{0x0000, 0x0000, 0x0000, 0x8000, 0x7FFF}, {0x0001, 0x0000, 0x0000, 0x8000}},
        {{0x0000, 0xFFFE, 0x0000, 0x8000}, {0xFFFF, 0x0000, 0x8000}},
        // Divisors that are scaled first.
        {{0x0001, 0x8000, 0xFFFE, 0x3FFF, 0x009C}, {0xFFFE, 0xFFFF, 0x00FF}},
        {{0x3FFF, 0xFFFF, 0x4000, 0x3FFF, 0x2CFC}, {0xFFFF, 0xFFFE, 0x3FFF}},
    };
    for (const Case& c : cases) {
        const BigInteger u = FromLimbs(c.u);
        const BigInteger v = FromLimbs(c.v);
        Int128 un = 0;
        Int128 vn = 0;
        // Built from the top limb down. The longest value has five limbs, 80 bits, so the signed
        // 128-bit type holds it.
        for (size_t i = c.u.size(); i-- > 0;)
            un = (un << 16) | c.u[i];
        for (size_t i = c.v.size(); i-- > 0;)
            vn = (vn << 16) | c.v[i];
        BigInteger q;
        BigInteger r;
        DivMod(u, v, q, r);
        EXPECT_EQ(q.Compare(From128(un / vn)), 0) << u.ToString() << " / " << v.ToString();
        EXPECT_EQ(r.Compare(From128(un % vn)), 0) << u.ToString() << " % " << v.ToString();
    }
    // The same on 32-bit words (long divisors): u = {0, 0, 2^31, 2^31 - 1},
    // v = {1, 0, 2^31} in words, both shifted up by 16 zero words. The
    // quotient is 2^32 - 2 and the remainder {2, 2^32 - 1, 2^31 - 1} shifted.
    std::vector<uint16_t> u(32, 0);
    std::vector<uint16_t> v(32, 0);
    // Each 32-bit word is written as two limbs, low half first: 2^31 is 0, 0x8000 and 2^31 - 1 is
    // 0xFFFF, 0x7FFF. The 32 zero limbs already present are the 16 zero words.
    for (uint16_t limb : {0, 0, 0, 0, 0, 0x8000, 0xFFFF, 0x7FFF})
        u.push_back(limb);
    for (uint16_t limb : {1, 0, 0, 0, 0, 0x8000})
        v.push_back(limb);
    BigInteger q;
    BigInteger r;
    DivMod(FromLimbs(u), FromLimbs(v), q, r);
    EXPECT_EQ(q.ToString(), L"4294967294");
    std::vector<uint16_t> remainder(32, 0);
    for (uint16_t limb : {2, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF})
        remainder.push_back(limb);
    EXPECT_EQ(r.Compare(FromLimbs(remainder)), 0);
}

TEST(BigInteger, DivModAgreesWithReferenceOnPseudoRandomValues)
{
    Random rng{20240601};
    // Up to seven limbs: exact 128-bit reference.
    for (int i = 0; i < 400; ++i) {
        // Seven limbs are at most 112 bits, which leaves room for the sign in the 128-bit
        // reference.
        const BigInteger a = rng.Value(7);
        BigInteger b = rng.Value(5);
        // Value can return 0, and the machine division below has no result for a zero divisor.
        if (b.IsZero())
            continue;
        Int128 an = 0;
        Int128 bn = 0;
        for (int k = a.GetLength(); k-- > 0;)
            an = (an << 16) | a.GetLimb(k);
        for (int k = b.GetLength(); k-- > 0;)
            bn = (bn << 16) | b.GetLimb(k);
        // The sign goes on after the limbs are joined, since the limbs hold only the magnitude.
        an = a.IsNegative() ? -an : an;
        bn = b.IsNegative() ? -bn : bn;
        BigInteger q;
        BigInteger r;
        DivMod(a, b, q, r);
        // The machine operators / and % also cut toward zero, so their results can be compared
        // directly, signs included.
        ASSERT_EQ(q.Compare(From128(an / bn)), 0) << a.ToString() << " / " << b.ToString();
        ASSERT_EQ(r.Compare(From128(an % bn)), 0) << a.ToString() << " % " << b.ToString();
    }
    // Longer values: q * b + r == a with |r| < |b| and r of a's sign.
    for (int i = 0; i < 300; ++i) {
        // Even rounds divide up to 40 limbs by up to 20, odd rounds up to 400 by up to 200.
        const BigInteger a = rng.Value(i % 2 == 0 ? 40 : 400);
        const BigInteger b = rng.Value(i % 2 == 0 ? 20 : 200);
        if (b.IsZero())
            continue;
        BigInteger q;
        BigInteger r;
        DivMod(a, b, q, r);
        // This identity would also hold for a quotient that is off by one with a remainder to
        // match. The next two checks, on the size and the sign of r, leave only one valid pair.
        ASSERT_EQ((q * b + r).Compare(a), 0) << a.ToString() << " / " << b.ToString();
        ASSERT_EQ(r.CompareMagnitude(b), 2) << a.ToString() << " % " << b.ToString();
        ASSERT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative());
    }
}

TEST(BigInteger, Powers)
{
    // 0 to the power 0 is taken as 1.
    EXPECT_EQ(BigInteger().Power(0).ToString(), L"1");
    EXPECT_EQ(BigInteger(int32_t{7}).Power(0).ToString(), L"1");
    EXPECT_EQ(BigInteger(int32_t{2}).Power(100).ToString(), L"1267650600228229401496703205376");
    EXPECT_EQ(BigInteger(int32_t{-3}).Power(3).ToString(), L"-27");
    EXPECT_EQ(BigInteger(int32_t{-3}).Power(4).ToString(), L"81");
    EXPECT_EQ(BigInteger(int32_t{10}).Power(1).ToString(), L"10");
    EXPECT_EQ(BigInteger(int32_t{10}).Power(37).ToString(), L"1" + std::wstring(37, L'0'));
    // Squaring 40000 limbs would need about 80000, more than the 16-bit length can count.
    EXPECT_TRUE(FromLimbs(std::vector<uint16_t>(40000, 1)).Power(2).IsOverflow());
}

TEST(BigInteger, LongProductsAndSquaresAgreeWithTheLimbByLimbProduct)
{
    Random rng{77};
    // Lengths on both sides of the word and Karatsuba thresholds, and unequal.
    const std::pair<int, int> lengths[] = {{31, 31}, {32, 32},  {33, 200},  {95, 96},
                                           {96, 97}, {97, 500}, {300, 301}, {1500, 1400}};
    for (const auto& [na, nb] : lengths) {
        const BigInteger a = rng.Exact(na);
        const BigInteger b = rng.Exact(nb);
        // Exact gives non-negative values, as ReferenceProduct requires of its second operand.
        EXPECT_EQ((a * b).Compare(ReferenceProduct(a, b)), 0) << na << " x " << nb;
        BigInteger square = a;
        // Squares with one object on both sides, so this covers the in-place case for each length
        // as well.
        square *= square;
        EXPECT_EQ(square.Compare(ReferenceProduct(a, a)), 0) << na << " squared";
        BigInteger negative = b;
        negative.Negate();
        EXPECT_TRUE((a * negative).IsNegative());
    }
    // All-ones limbs carry through every partial sum.
    const BigInteger ones = FromLimbs(std::vector<uint16_t>(700, 0xFFFF));
    EXPECT_EQ(ones.Power(2).Compare(ReferenceProduct(ones, ones)), 0);
    EXPECT_EQ(ones.Power(3).Compare(ReferenceProduct(ReferenceProduct(ones, ones), ones)), 0);
}

TEST(BigInteger, LongDecimalTextMatchesDigitByDigitConversion)
{
    Random rng{5};
    for (const int n : {65, 100, 479, 480, 1000, 4000}) {
        BigInteger v = rng.Exact(n);
        const std::wstring digits = ReferenceDigits(v);
        // The text is compared with the slow digits, and the same digits are then read back. A
        // mistake made alike in both directions would therefore still be noticed.
        EXPECT_EQ(v.ToString(), digits) << n << " limbs";
        EXPECT_EQ(BigInteger::FromString(digits).Compare(v), 0) << n << " limbs";
        v.Negate();
        EXPECT_EQ(v.ToString(), L"-" + digits) << n << " limbs";
    }
    // Runs of zeros and nines across the halves that are written separately.
    for (const uint16_t k : {300, 576, 577, 1153, 5000}) {
        const BigInteger power = BigInteger(int32_t{10}).Power(k);
        // 10^k, 10^k - 1 and 10^k + 7 print as k zeros after a 1, as k nines, and with a 7 after k
        // - 1 zeros. A lower part that lost its leading zeros would make the text too short.
        EXPECT_EQ(power.ToString(), L"1" + std::wstring(k, L'0')) << k;
        EXPECT_EQ((power - BigInteger(int32_t{1})).ToString(), std::wstring(k, L'9')) << k;
        EXPECT_EQ((power + BigInteger(int32_t{7})).ToString(), L"1" + std::wstring(k - 1, L'0') + L"7") << k;
    }
}

TEST(BigInteger, Binomials)
{
    struct Case
    {
        int32_t n;
        uint16_t k;
        const wchar_t* value;
    };
    // k above n gives 0, and 3 and 7 out of 10 agree by symmetry. 40000 choose 2 is 40000 * 39999
    // / 2 = 799980000.
    const Case cases[] = {
        {5, 7, L"0"},
        {10, 3, L"120"},
        {10, 7, L"120"},
        {10, 0, L"1"},
        {10, 10, L"1"},
        {0, 0, L"1"},
        {40000, 2, L"799980000"},
        {65535, 65534, L"65535"},
        {100, 50, L"100891344545564193334812497256"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigInteger(c.n).Binomial(c.k).ToString(), c.value) << c.n << " choose " << c.k;
    // 65536 needs a second limb and is answered with the overflow marker, although the binomial
    // 65536 * 65535 / 2 would itself take only two limbs.
    EXPECT_TRUE(BigInteger(int32_t{65536}).Binomial(2).IsOverflow());
}

TEST(BigInteger, GcdAndLcm)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        const wchar_t* gcd;
    };
    // The gcd is never negative, gcd(0, n) is the magnitude of n, and gcd(0, 0) is 0. In the last
    // row, 2^128 - 1 = (2^64 - 1)(2^64 + 1), so the second value divides the first.
    const Case cases[] = {
        {L"0", L"0", L"0"},
        {L"12", L"18", L"6"},
        {L"-12", L"18", L"6"},
        {L"0", L"-5", L"5"},
        {L"1", L"123456789012345678901", L"1"},
        {L"7", L"13", L"1"},
        // 2^40 * 3 and 2^35 * 9: the common power of two is taken out first.
        {L"3298534883328", L"309237645312", L"103079215104"},
        // (2^61 - 1) * 6 and (2^61 - 1) * 10.
        {L"13835058055282163706", L"23058430092136939510", L"4611686018427387902"},
        {L"340282366920938463463374607431768211455", L"18446744073709551617", L"18446744073709551617"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GCD(Big(c.a), Big(c.b)).ToString(), c.gcd) << c.a << ", " << c.b;
        EXPECT_EQ(GCD(Big(c.b), Big(c.a)).ToString(), c.gcd) << c.b << ", " << c.a;
    }
    EXPECT_EQ(LCM(Big(L"4"), Big(L"6")).ToString(), L"12");
    // Unlike the gcd, the lcm here keeps a minus from its operand.
    EXPECT_EQ(LCM(Big(L"1"), Big(L"-6")).ToString(), L"-6");
    // 2^32 and 6 share only one factor 2, so the result is 2^32 * 3.
    EXPECT_EQ(LCM(Big(L"4294967296"), Big(L"6")).ToString(), L"12884901888");
}

TEST(BigInteger, GcdOfLongValues)
{
    Random rng{31};
    for (const int n : {4, 8, 9, 40, 300, 2000}) {
        const BigInteger g = rng.Exact(n);
        const BigInteger x = rng.Exact(n + 3);
        // Neighbouring integers have no common factor, so g is the whole gcd of the two products
        // below.
        const BigInteger next = x + BigInteger(int32_t{1});
        // gcd(g x, g (x + 1)) = g, whichever is longer or negative.
        EXPECT_EQ(GCD(g * x, g * next).Compare(g), 0) << n;
        BigInteger negative = g * next;
        negative.Negate();
        EXPECT_EQ(GCD(negative, g * x).Compare(g), 0) << n;
        // A long value against a short one, and against a multiple of itself.
        EXPECT_EQ(GCD(g * x, BigInteger(int32_t{1})).CompareToInt(1), 0) << n;
        EXPECT_EQ(GCD(g * x, g).Compare(g), 0) << n;
        EXPECT_EQ(GCD(g, g).Compare(g), 0) << n;
    }
    // Consecutive Fibonacci numbers take the most steps and are coprime;
    // gcd(F(2k), F(k)) = F(k).
    std::vector<BigInteger> fib = {BigInteger(int32_t{0}), BigInteger(int32_t{1})};
    // fib[i] is F(i), starting with F(0) = 0, so 3001 entries reach F(3000).
    while (fib.size() < 3001)
        fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
    EXPECT_EQ(GCD(fib[3000], fib[2999]).CompareToInt(1), 0);
    EXPECT_EQ(GCD(fib[3000], fib[1500]).Compare(fib[1500]), 0);
    // gcd(F(m), F(n)) is F(gcd(m, n)), and gcd(2400, 1800) = 600.
    EXPECT_EQ(GCD(fib[2400], fib[1800]).Compare(fib[600]), 0);
    // Powers of two meet the binary steps' shifts.
    const BigInteger two = BigInteger(int32_t{2});
    EXPECT_EQ(GCD(two.Power(1000) * BigInteger(int32_t{3}), two.Power(700)).Compare(two.Power(700)), 0);
}

TEST(BigInteger, OverflowMarkerIsPassedOnAndComparesGreatest)
{
    // Two values whose product would need more than 65534 limbs.
    const BigInteger big = FromLimbs(std::vector<uint16_t>(33000, 1));
    BigInteger product = big;
    product *= big;
    EXPECT_TRUE(product.IsOverflow());
    // The marker compares greater than a finite value from either side, and equal to another
    // marker.
    EXPECT_EQ(product.Compare(big), 1);
    EXPECT_EQ(big.Compare(product), 2);
    EXPECT_EQ(product.Compare(BigInteger::Overflow()), 0);
    EXPECT_EQ(product.CompareToInt(32767), 1);
    EXPECT_FALSE(product.FitsInShort());
    EXPECT_EQ(product.ToString(), L"overflow");

    BigInteger sum = BigInteger::Overflow();
    sum += BigInteger(int32_t{5});
    EXPECT_TRUE(sum.IsOverflow());
    BigInteger five(int32_t{5});
    five -= BigInteger::Overflow();
    // Subtracting the marker does not give a negative value; the result is the marker again.
    EXPECT_TRUE(five.IsOverflow());
    EXPECT_TRUE((BigInteger(int32_t{2}) * BigInteger::Overflow()).IsOverflow());

    BigInteger q;
    BigInteger r;
    DivMod(BigInteger::Overflow(), BigInteger(int32_t{3}), q, r);
    EXPECT_TRUE(q.IsOverflow());
    // With one operand overflowed, the quotient is the marker and the remainder is the finite
    // operand, 3 in both calls.
    EXPECT_EQ(r.ToString(), L"3");
    DivMod(BigInteger(int32_t{3}), BigInteger::Overflow(), q, r);
    EXPECT_TRUE(q.IsOverflow());
    EXPECT_EQ(r.ToString(), L"3");
    EXPECT_TRUE(GCD(BigInteger::Overflow(), BigInteger(int32_t{4})).IsOverflow());
}

TEST(BigInteger, CarryOutOfTheLargestLengthMarksOverflow)
{
    // 65535 limbs of 0xFFFF: one more limb would not fit the 16-bit length.
    const BigInteger largest = FromLimbs(std::vector<uint16_t>(65535, 0xFFFF));
    ASSERT_FALSE(largest.IsOverflow());
    // Adding 1 carries through all 65535 limbs and needs one more. Subtracting 1, at the end of
    // this test, stays within the length.
    EXPECT_TRUE((largest + BigInteger(int32_t{1})).IsOverflow());
    BigInteger doubled = largest;
    doubled.MultiplyBySmall(2);
    EXPECT_TRUE(doubled.IsOverflow());
    EXPECT_FALSE((largest - BigInteger(int32_t{1})).IsOverflow());
}

TEST(BigInteger, ToSCRealUpToSixtyLimbs)
{
    const SCReal small = Big(L"-65537").ToSCReal();
    EXPECT_TRUE(small.IsFinite());
    // Exact comparison is sound here, because a double holds 65537 without rounding; the same goes
    // for 2^100 below.
    EXPECT_EQ(small.x, -65537.0);
    EXPECT_EQ(BigInteger().ToSCReal().x, 0.0);
    EXPECT_EQ(Big(L"1267650600228229401496703205376").ToSCReal().x, 0x1p100);

    const SCReal largest = FromLimbs(std::vector<uint16_t>(60, 0xFFFF)).ToSCReal();
    EXPECT_TRUE(largest.IsFinite());
    // 60 limbs of ones are 2^960 - 1, which a double can only give as 2^960.
    EXPECT_DOUBLE_EQ(largest.x, 0x1p960);
    // 61 limbs with a 1 on top are 2^960, still within the range of a double. The length alone
    // makes the result indeterminate.
    std::vector<uint16_t> limbs(61, 0);
    limbs.back() = 1;
    EXPECT_TRUE(FromLimbs(limbs).ToSCReal().IsIndeterminate());
    EXPECT_TRUE(BigInteger::Overflow().ToSCReal().IsIndeterminate());
}

TEST(BigInteger, SerialisedForm)
{
    struct Case
    {
        const wchar_t* value;
        Bytes bytes;
    };
    // Zero is written with one limb, not with none, and -65536 as the limbs 0 and 1 with the sign
    // in the flag byte.
    const Case cases[] = {
        {L"7", {0x00, 1, 0, 0, 0, 7, 0}},
        {L"0", {0x00, 1, 0, 0, 0, 0, 0}},
        {L"-65536", {0x01, 2, 0, 0, 0, 0, 0, 1, 0}},
        {L"-258", {0x01, 1, 0, 0, 0, 0x02, 0x01}},
    };
    for (const Case& c : cases) {
        const BigInteger v = Big(c.value);
        const Bytes payload = WriteBytes([&](SCWriteFile& out) { v.Write(out); });
        EXPECT_EQ(payload, c.bytes) << c.value;
        // Write gives the bare payload, while the reader wants the header in front, so it is added
        // only after the bytes are compared.
        const Bytes framed = WithHeader(payload);
        SCMemReadFile in(framed.data(), framed.size());
        BigInteger back(int32_t{99});
        back.Read(in);
        EXPECT_EQ(back.Compare(v), 0) << c.value;
        EXPECT_EQ(back.IsNegative(), v.IsNegative());
        EXPECT_FALSE(in.Failed());
    }
    const Bytes marked = WriteBytes([&](SCWriteFile& out) { BigInteger::Overflow().Write(out); });
    // Overflow is stored as 0x08 in the flag byte.
    EXPECT_EQ(marked[0], 0x08);
}

TEST(BigInteger, ReadingBringsStoredValuesToNormalForm)
{
    struct Case
    {
        Bytes payload;
        const wchar_t* value;
        bool overflow;
    };
    // The count bytes 3, 0, 1, 0 stand for 0x00010003 and are read as 3. Of the limbs 9, 0, 0 the
    // two zero ones on top are then dropped, which leaves 9.
    const Case cases[] = {
        {{0xF0, 1, 0, 0, 0, 5, 0}, L"5", false},             // reserved bits are dropped
        {{0x01, 0, 0, 0, 0}, L"0", false},                   // no limbs: 0, never negative
        {{0x01, 2, 0, 0, 0, 0, 0, 0, 0}, L"0", false},       // negative zero with a zero top limb
        {{0x00, 3, 0, 1, 0, 9, 0, 0, 0, 0, 0}, L"9", false}, // only the low 16 bits of the count
        {{0x04, 1, 0, 0, 0, 5, 0}, L"5", false},             // not the overflow pattern
        {{0x08, 1, 0, 0, 0, 5, 0}, L"overflow", true},
        {{0x00, 3, 0, 0, 0, 1, 0}, L"0", false}, // truncated limbs
    };
    for (const Case& c : cases) {
        const Bytes framed = WithHeader(c.payload);
        SCMemReadFile in(framed.data(), framed.size());
        BigInteger v(int32_t{99});
        v.Read(in);
        EXPECT_EQ(v.ToString(), c.value);
        EXPECT_EQ(v.IsOverflow(), c.overflow);
        // The upper four flag bits must be clear after reading, even where the stored byte had
        // them set.
        EXPECT_EQ(v.GetFlags() & 0xF0, 0);
    }
}
