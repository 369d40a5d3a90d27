/*
 * Checks how FactorList splits an integer into factors with multiplicities and builds rational
 * powers from them.
 */
#include "algebra/FactorList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::wstring Entries(const FactorList& list)
{
    std::wstring text;
    for (const FactorList::Entry& e : list.Entries())
        text += L"(" + e.factor.GetText(15) + L"," + std::to_wstring(e.multiplicity) + L")";
    return text;
}

} // namespace

TEST(FactorList, FactorsByTrialDivision)
{
    EXPECT_EQ(Entries(FactorList(BigInteger(360))), L"(2,3)(3,2)(5,1)");
    EXPECT_EQ(Entries(FactorList(BigInteger(547))), L"(547,1)");
    // Both primes lie beyond the reach of the trial division, so their product stays one entry
    // although it is composite.
    EXPECT_EQ(Entries(FactorList(BigInteger(547 * 557))), L"(304679,1)");
    EXPECT_EQ(Entries(FactorList(BigInteger(1))), L"(1,1)");
    EXPECT_EQ(Entries(FactorList(BigInteger(2))), L"(2,1)");
    EXPECT_EQ(Entries(FactorList(BigInteger(0))), L"(0,1)");
}

TEST(FactorList, RationalPowerTakesRootsApart)
{
    // 12 = 2²·3: the pair of twos leaves the root as 2, the 3 stays under it.
    EXPECT_EQ(FactorList(BigInteger(12)).RationalPower(1, 2).GetText(15), L"((3)^(1/2)*2)");
    EXPECT_NEAR(FactorList(BigInteger(360)).RationalPower(1, 2).GetValue().x, std::sqrt(360.0), 1e-9);
}
