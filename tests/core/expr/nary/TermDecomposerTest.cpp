/*
 * Checks how like terms and powers are merged, and how a sum is collected by one variable.
 * CollectLikeTerms works on a single node and reports through a flag whether it merged something:
 * sums add the numbers of matching terms, products add the exponents of matching bases. For
 * collection by a variable, one class orders terms by their degree in it and another splits a term
 * into coefficient and degree. The helpers build nodes directly from lists, so nothing is merged
 * before the call under test.
 */
#include "expr/nary/TermDecomposer.h"

#include <gtest/gtest.h>

#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarList.h"

namespace {

SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(1.0));
}

SymScalarList ListOf(std::initializer_list<SymScalar> items)
{
    SymScalarList list;
    for (const SymScalar& s : items)
        list.Append(s);
    return list;
}

// Products built as stored (reverse canonical order, number last).
SymScalar Product(std::initializer_list<SymScalar> factors)
{
    return SymScalar(new ProductRValue(ListOf(factors)));
}

SymScalar Sum(std::initializer_list<SymScalar> terms)
{
    return SymScalar(new SumRValue(ListOf(terms)));
}

std::wstring CollectLike(const SymScalar& node, bool& changed)
{
    return node.GetNode()->CollectLikeTerms(changed).GetText(15);
}

} // namespace

TEST(TermDecomposer, SumsMergeTermsThatDifferInTheirNumber)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    struct Case
    {
        SymScalar sum;
        const wchar_t* expected;
        bool changed;
    };
    // A bare x counts as x*1, so x + 3x gives 4x. When the numbers cancel, as in x - x, the result
    // is 0 and not an empty sum.
    const Case cases[] = {
        {Sum({x, Product({x, SymScalar(3)}), Product({y, SymScalar(5)})}), L"((x*4)+(y*5))", true},
        {Sum({x, Product({x, SymScalar(-1)})}), L"0", true},
        {Sum({Product({y, x, SymScalar(3)}), Product({y, x, SymScalar(5)})}), L"(y*x*8)", true},
        {Sum({SymScalar(2), x, y}), L"(2+x+y)", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the call has to set the flag to false
        // as well as to true.
        bool changed = !c.changed;
        EXPECT_EQ(CollectLike(c.sum, changed), c.expected);
        EXPECT_EQ(changed, c.changed) << c.expected;
    }
}

TEST(TermDecomposer, ProductsMergeFactorsThatDifferInTheirExponent)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar xSquared = Pow(x, SymScalar(2));
    const SymScalar xMinusTwo = Pow(x, SymScalar(-2));
    bool changed = false;
    EXPECT_EQ(CollectLike(Product({x, x}), changed), L"(x)^(2)");
    EXPECT_TRUE(changed);
    // The exponents 2 and -2 add to 0; with no other factor the whole product becomes 1.
    EXPECT_EQ(CollectLike(Product({xSquared, xMinusTwo}), changed), L"1");
    // The 1 left by the cancelled powers stays until the number collection.
    EXPECT_EQ(CollectLike(Product({y, xSquared, xMinusTwo}), changed), L"(y*1)");
    // Full simplification goes on to drop the factor 1 that the single step leaves.
    EXPECT_EQ(Product({y, xSquared, xMinusTwo}).GetNode()->Simplify().GetText(15), L"y");
    // An integer never merges into a power of it.
    EXPECT_EQ(CollectLike(Product({Pow(SymScalar(2), x), SymScalar(2)}), changed), L"((2)^(x)*2)");
    // The flag was true after the first call, so false shows that a call without a merge clears
    // it.
    EXPECT_FALSE(changed);
}

TEST(TermDecomposer, SimplifiedSumsAndProductsCollect)
{
    const SymScalar x = Var(L"x");
    EXPECT_EQ((x + x).GetNode()->Simplify().GetText(15), L"(x*2)");
    EXPECT_EQ((x * x * x).GetNode()->Simplify().GetText(15), L"(x)^(3)");
    EXPECT_EQ((x - x).GetNode()->SimplifiedCopy().GetText(15), L"0");
}

TEST(CollectComparison, OrdersTermsFreeOfTheVariableFirstThenByPower)
{
    const SymScalar v = Var(L"v");
    const SymScalar y = Var(L"y");
    const CollectComparison order(v);
    // The degrees in v are 0, 0, 1, 2, 3. Since 5 and y tie at degree 0, swapping them would still
    // count as sorted.
    const SymScalarList terms =
        ListOf({SymScalar(5), y, v, Pow(v, SymScalar(2)), Product({SymScalar(3), Pow(v, SymScalar(3))})});
    EXPECT_TRUE(terms.IsSorted(order));
    EXPECT_EQ(SymScalar(5).Compare(y, order), kCompareEqual);
    EXPECT_EQ(Pow(v, SymScalar(2)).Compare(v, order), kCompareAfter);
    // y*v has degree 1 in v and y alone degree 0; the factor y itself plays no part.
    EXPECT_EQ(y.Compare(Product({y, v}), order), kCompareBefore);
}

TEST(CollectDecomposer, CollectsThePowersOfOneVariable)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar xSquared = Pow(x, SymScalar(2));
    SymScalar sum = Sum({Product({xSquared, SymScalar(3)}), Product({xSquared, y}), SymScalar(5)});
    // 3x^2 + y*x^2 + 5: the coefficients 3 and y gather in front of the square, while 5 has no x
    // and stays outside.
    const SymScalar collected = sum.GetNode()->Collect(x);
    EXPECT_EQ(collected.GetText(15), L"(5+((3+y)*(x)^(2)))");

    const CollectDecomposer decomposer(x);
    // No split below gives 9, so a degree that was not written is noticed.
    std::uint16_t degree = 9;
    EXPECT_EQ(decomposer.SplitDegree(Product({SymScalar(7), Pow(x, SymScalar(3))}), degree).GetText(15),
              L"7");
    EXPECT_EQ(degree, 3);
    // A term free of x comes back as the same node, with degree 0.
    EXPECT_EQ(decomposer.SplitDegree(y, degree).GetNode(), y.GetNode());
    EXPECT_EQ(degree, 0);
    // x is read as 1 * x^1.
    EXPECT_TRUE(decomposer.SplitDegree(x, degree).IsOne());
    EXPECT_EQ(degree, 1);
    // Terms free of x compare equal but never merge.
    EXPECT_FALSE(decomposer.Matches(SymScalar(5), y));
}
