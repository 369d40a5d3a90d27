#include "expr/numbers/LimbStore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "expr/numbers/BigInteger.h"

namespace {

std::vector<std::uint16_t> Limbs(const LimbStore& s)
{
    return std::vector<std::uint16_t>(s.begin(), s.end());
}

} // namespace

// Growing past the inline limbs, copying and moving either form, and
// assigning from a range inside the store itself keep every limb.
TEST(LimbStore, KeepsItsLimbsAcrossTheInlineAndHeapForms)
{
    for (const std::size_t count : {1u, 4u, 5u, 40u}) {
        LimbStore s(count, 7);
        for (std::size_t i = 0; i < count; ++i)
            s[i] = static_cast<std::uint16_t>(i + 1);
        const std::vector<std::uint16_t> expected = Limbs(s);

        s.resize(count + 3);
        EXPECT_EQ(s[count], 0u);
        EXPECT_EQ(std::vector<std::uint16_t>(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(count)),
                  expected);
        s.resize(count);

        const LimbStore copy(s);
        LimbStore moved(std::move(s));
        EXPECT_EQ(Limbs(copy), expected);
        EXPECT_EQ(Limbs(moved), expected);
        EXPECT_TRUE(s.empty());

        LimbStore other(2, 9);
        other = moved;
        EXPECT_EQ(Limbs(other), expected);
        other.swap(s);
        EXPECT_TRUE(other.empty());
        EXPECT_EQ(Limbs(s), expected);

        s.assign(s.begin() + 1, s.end());
        EXPECT_EQ(Limbs(s), std::vector<std::uint16_t>(expected.begin() + 1, expected.end()));
    }
}

// Integers on either side of the inline limit keep their observable limb
// form and arithmetic.
TEST(LimbStore, IntegersAroundTheInlineLimitKeepTheirLimbForm)
{
    BigInteger a(static_cast<std::int32_t>(65535));
    a *= a; // 4294836225: two limbs
    a *= a; // four limbs
    EXPECT_EQ(a.GetLength(), 4);
    BigInteger b = a;
    b *= BigInteger(static_cast<std::int32_t>(65537)); // five limbs: on the heap
    EXPECT_EQ(b.GetLength(), 5);
    BigInteger q, r;
    DivMod(b, BigInteger(static_cast<std::int32_t>(65537)), q, r);
    EXPECT_EQ(q.Compare(a), 0);
    EXPECT_TRUE(r.IsZero());
    BigInteger moved(std::move(b));
    EXPECT_EQ(moved.GetLength(), 5);
    EXPECT_EQ((moved - moved).GetLength(), 1);
}
