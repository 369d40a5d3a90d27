#pragma once
// Small matrices of exact expressions and their determinants (cofactor
// expansion; the formula routines use at most 3 x 3). Minors and matrices
// with a replaced column are views: the matrices they look at must outlive
// them. Element access is not range-checked.

#include <vector>

#include "expr/core/SymScalar.h"

class SymMatrix
{
public:
    SymMatrix(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    virtual ~SymMatrix() = default;

    // A copy of the element (0-based).
    virtual SymScalar Element(int row, int column) const = 0;
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

    // Unsimplified; the integer 0 for a 0 x 0 matrix.
    SymScalar Determinant() const;

private:
    int m_rows;
    int m_columns;
};

// Owns its elements, row-major; every element starts as the integer 0.
class DenseMatrix : public SymMatrix
{
public:
    DenseMatrix(unsigned rows, unsigned columns);

    SymScalar Element(int row, int column) const override { return m_elements[Index(row, column)]; }
    SymScalar& At(int row, int column) { return m_elements[Index(row, column)]; }

private:
    std::size_t Index(int row, int column) const
    {
        return static_cast<std::size_t>(column + row * Columns());
    }

    std::vector<SymScalar> m_elements;
};

// The source without one row and one column.
class MinorMatrix : public SymMatrix
{
public:
    MinorMatrix(const SymMatrix& source, int row, int column);

    SymScalar Element(int row, int column) const override;

private:
    const SymMatrix& m_source;
    int m_row;
    int m_column;
};

// The source with column k taken from column v of the replacement.
class ColumnReplacedMatrix : public SymMatrix
{
public:
    ColumnReplacedMatrix(const SymMatrix& source, int column, const SymMatrix& replacement,
                         int replacementColumn);

    SymScalar Element(int row, int column) const override;

private:
    const SymMatrix& m_source;
    int m_column;
    const SymMatrix& m_replacement;
    int m_replacementColumn;
};
