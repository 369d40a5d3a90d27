/*
 * Checks determinants on small matrices: the identity, the identity with one column replaced, a 2
 * by 2 matrix with one of its minors, and the empty matrix.
 */
#include "algebra/SymMatrix.h"

#include <gtest/gtest.h>

TEST(SymMatrix, DeterminantsOfIdentityMinorsAndReplacedColumns)
{
    DenseMatrix identity(3, 3);
    for (int i = 0; i < 3; ++i)
        identity.At(i, i) = SymScalar(1);
    EXPECT_EQ(identity.Determinant().GetValue(), SCReal(1));

    DenseMatrix column(3, 1);
    column.At(0, 0) = SymScalar(4);
    column.At(1, 0) = SymScalar(5);
    column.At(2, 0) = SymScalar(6);
    // With column k replaced, the diagonal product is 1 · 1 · (4 + k), and no other product is
    // nonzero.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ColumnReplacedMatrix(identity, k, column, 0).Determinant().GetValue(), SCReal(4 + k));

    DenseMatrix m(2, 2);
    m.At(0, 0) = SymScalar(1);
    m.At(0, 1) = SymScalar(2);
    m.At(1, 0) = SymScalar(3);
    m.At(1, 1) = SymScalar(4);
    EXPECT_EQ(m.Determinant().GetValue(), SCReal(-2));
    const MinorMatrix minor(m, 0, 1);
    EXPECT_EQ(minor.Rows(), 1);
    EXPECT_EQ(minor.Determinant().GetText(15), L"3");

    EXPECT_TRUE(DenseMatrix(0, 0).Determinant().IsZero());
}
