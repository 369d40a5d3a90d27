/*
 * Checks a polynomial in two variables kept as a list of coefficients, where one 16-bit key stands
 * for both powers. An expression is split into such terms, and can be rebuilt or evaluated; if a
 * key would not fit, it is kept whole.
 */
#include "algebra/BivariatePolynomial.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"

using algebra_test::SameFunction;
using algebra_test::Var;

TEST(BivariatePolynomial, KeysEnumerateMonomialsByTotalDegree)
{
    const int expected[][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}};
    for (int key = 0; key < 6; ++key) {
        int i = -1;
        int j = -1;
        BivariatePolynomial::Powers(static_cast<std::uint16_t>(key), i, j);
        EXPECT_EQ(i, expected[key][0]) << key;
        EXPECT_EQ(j, expected[key][1]) << key;
        EXPECT_EQ(BivariatePolynomial::Key(i, j), key);
    }
    // With total degree d = i + j the key is d(d + 1)/2 + j, here 6 + 1. For (0, 362) that is
    // 66065, above the 16-bit limit of 65535, so the result is -1.
    EXPECT_EQ(BivariatePolynomial::Key(2, 1), 7);
    EXPECT_EQ(BivariatePolynomial::Key(0, 360), 65340);
    EXPECT_EQ(BivariatePolynomial::Key(0, 362), -1);
}

TEST(BivariatePolynomial, EntriesInDecreasingKeyOrderAndBack)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar e = Pow(x, SymScalar(2)) * y + SymScalar(3) * Pow(y, SymScalar(2));
    const BivariatePolynomial p(e, x, y);
    ASSERT_TRUE(p.IsRepresented());
    ASSERT_EQ(p.GetCount(), 2);
    CoefficientListIterator it(p.List());
    const CoefficientList::Term* first = it.FirstTerm();
    // x²y has the powers (2, 1) and so key 7; 3y² has (0, 2) and key 5.
    EXPECT_EQ(first->power, 7);
    EXPECT_TRUE(first->coefficient.IsOne());
    const CoefficientList::Term* second = it.NextTerm();
    EXPECT_EQ(second->power, 5);
    EXPECT_EQ(second->coefficient.GetValue().x, 3.0);
    EXPECT_TRUE(SameFunction(p.ToExpression(), e, {x, y}));
}

TEST(BivariatePolynomial, HighTotalDegreeIsKeptUnchangedInsteadOfMerged)
{
    // x^400 and y^... would wrap onto other keys; the input comes back as given.
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar e = Pow(x, SymScalar(400)) + x * y;
    const BivariatePolynomial p(e, x, y);
    EXPECT_FALSE(p.IsRepresented());
    // The very same node comes back, not an equal copy.
    EXPECT_EQ(p.ToExpression().GetNode(), e.GetNode());
    const SymScalar at = p.Evaluate(SymScalar(1), SymScalar(2));
    EXPECT_DOUBLE_EQ(at.GetValue().x, 3.0);
}
