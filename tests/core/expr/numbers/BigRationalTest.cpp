/*
 * Exercises exact fractions: reduction on construction, sums, products, ordering and a round trip
 * through bytes. Text joins the stored numerator and denominator, so the comparisons see the
 * reduced pair and its sign rather than a mere value. Big parses decimal strings for operands
 * beyond the range of the 16-bit constructor arguments.
 */
#include "expr/numbers/BigRational.h"

#include "expr/core/ByteStreams.h"
#include "expr/core/SCMemReadFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const BigRational& r)
{
    return r.Numerator().ToString() + L"/" + r.Denominator().ToString();
}

BigInteger Big(const wchar_t* text)
{
    return BigInteger::FromString(text);
}

} // namespace

TEST(BigRational, ConstructionNormalises)
{
    struct Case
    {
        int16_t n;
        int16_t d;
        const wchar_t* text;
    };
    // Reduction moves the sign to the numerator and divides out the common factor: 2/-4 becomes
    // -1/2. Zero over 5 or -5 becomes 0/1, but 0/0 stays as it is and equals the default value.
    const Case cases[] = {
        {2, -4, L"-1/2"}, {0, 5, L"0/1"}, {0, -5, L"0/1"},          {0, 0, L"0/0"},
        {-6, -9, L"2/3"}, {7, 1, L"7/1"}, {-32768, -32768, L"1/1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(BigRational(c.n, c.d)), c.text) << c.n << "/" << c.d;
    EXPECT_EQ(Text(BigRational()), L"0/0");
    // The operands are 2^65 and -3 * 2^64, so removing the common factor 2^64 leaves -2/3.
    EXPECT_EQ(Text(BigRational(Big(L"36893488147419103232"), Big(L"-55340232221128654848"))), L"-2/3");

    // An overflow marker in the numerator bypasses normalisation, which is why the denominator
    // keeps its minus sign.
    const BigRational marked(BigInteger::Overflow(), BigInteger(int32_t{-4}));
    EXPECT_TRUE(marked.Numerator().IsOverflow());
    EXPECT_EQ(marked.Denominator().ToString(), L"-4");
}

TEST(BigRational, SumsProductsAndComparison)
{
    struct Case
    {
        BigRational a;
        BigRational b;
        const wchar_t* sum;
        const wchar_t* product;
    };
    // Sums come back reduced: 1/6 + 1/3 is 9/18 over the product of the denominators and must read
    // 1/2.
    const Case cases[] = {
        {{1, 2}, {1, 3}, L"5/6", L"1/6"},    {{1, 2}, {1, 2}, L"1/1", L"1/4"},
        {{2, 3}, {3, 2}, L"13/6", L"1/1"},   {{1, 6}, {1, 3}, L"1/2", L"1/18"},
        {{3, 1}, {-1, 4}, L"11/4", L"-3/4"}, {{-1, 4}, {3, 1}, L"11/4", L"-3/4"},
        {{1, 4}, {-1, 4}, L"0/1", L"-1/16"}, {{5, 1}, {-5, 1}, L"0/1", L"-25/1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(BigRational::Add(c.a, c.b)), c.sum) << Text(c.a) << " + " << Text(c.b);
        EXPECT_EQ(Text(BigRational::Multiply(c.a, c.b)), c.product) << Text(c.a) << " * " << Text(c.b);
    }

    BigRational r(7, 3);
    r.AddInteger(BigInteger(int32_t{-2}));
    EXPECT_EQ(Text(r), L"1/3");

    // Compare does not return a signed result: 2 means the left side is smaller, 1 that it is
    // larger, 0 that they are equal.
    EXPECT_EQ(BigRational(1, 3).Compare(BigRational(1, 2)), 2);
    EXPECT_EQ(BigRational(-1, 2).Compare(BigRational(-2, 3)), 1);
    EXPECT_EQ(BigRational(2, 4).Compare(BigRational(1, 2)), 0);
}

TEST(BigRational, SerialisedAsNumeratorThenDenominator)
{
    const BigRational r(BigInteger(int32_t{-2}), BigInteger(int32_t{65535}));
    const std::vector<uint8_t> payload = WriteBytes([&](SCWriteFile& out) { r.Write(out); });
    // Per integer: a sign byte (1 for the negative one), a four-byte limb count, then 16-bit
    // limbs, low byte first.
    EXPECT_EQ(payload, (std::vector<uint8_t>{1, 1, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF}));
    const std::vector<uint8_t> framed = WithHeader(payload);
    SCMemReadFile in(framed.data(), framed.size());
    BigRational back;
    back.Read(in);
    EXPECT_EQ(Text(back), L"-2/65535");
}
