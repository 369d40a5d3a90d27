/*
 * Computes determinants symbolically by cofactor expansion, on matrices that are either stored or
 * views. MinorMatrix and ColumnReplacedMatrix hold no elements of their own: each Element call is
 * redirected to another matrix, so nested minors pass an index through every level.
 */
#include "algebra/SymMatrix.h"

SymScalar SymMatrix::Determinant() const
{
    if (m_rows == 1)
        return Element(0, 0);
    if (m_rows == 2)
        return Element(0, 0) * Element(1, 1) - Element(0, 1) * Element(1, 0);
    SymScalar sum(0);
    // Expansion along row 0 with alternating signs. The work grows factorially: a 4 by 4 matrix
    // needs four 3 by 3 minors and so twelve 2 by 2 determinants.
    for (int i = 0; i < m_columns; ++i) {
        SymScalar term = Element(0, i) * MinorMatrix(*this, 0, i).Determinant();
        if (i % 2 == 1)
            term = -term;
        sum = sum + term;
    }
    return sum;
}

DenseMatrix::DenseMatrix(unsigned rows, unsigned columns)
    : SymMatrix(static_cast<int>(rows), static_cast<int>(columns)),
      m_elements(static_cast<std::size_t>(rows) * columns, SymScalar(0))
{
    // One node each: the filling code replaces elements, never edits a shared 0.
    for (SymScalar& element : m_elements)
        element = SymScalar(0);
}

MinorMatrix::MinorMatrix(const SymMatrix& source, int row, int column)
    : SymMatrix(source.Rows() - 1, source.Columns() - 1), m_source(source), m_row(row), m_column(column)
{
}

SymScalar MinorMatrix::Element(int row, int column) const
{
    // Indices at or past the removed row or column move up by one. With row 0 and column 1
    // removed, Element(0, 1) reads (1, 2) of the source.
    return m_source.Element(row >= m_row ? row + 1 : row, column >= m_column ? column + 1 : column);
}

ColumnReplacedMatrix::ColumnReplacedMatrix(const SymMatrix& source, int column, const SymMatrix& replacement,
                                           int replacementColumn)
    : SymMatrix(source.Rows(), source.Columns()), m_source(source), m_column(column),
      m_replacement(replacement), m_replacementColumn(replacementColumn)
{
}

SymScalar ColumnReplacedMatrix::Element(int row, int column) const
{
    return column == m_column ? m_replacement.Element(row, m_replacementColumn)
                              : m_source.Element(row, column);
}
