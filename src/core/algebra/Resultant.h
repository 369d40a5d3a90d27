#pragma once
// Resultant of two polynomials in the same variable, through a hybrid Bézout
// matrix: each row is a coefficient list whose powers are column indexes
// (absent entries are zeros). Used to eliminate a parameter between two
// equations.

#include <vector>

#include "algebra/Polynomial.h"

class Resultant
{
public:
    Resultant(const Polynomial& p, const Polynomial& q);

    // The determinant of the rows, unsimplified.
    SymScalar Determinant() const;

    int RowCount() const { return m_rowCount; }
    const SCoefficientList& Row(int i) const { return m_rows[static_cast<size_t>(i)]; }

private:
    void BuildRows(const Polynomial& p, const Polynomial& q);
    SCoefficientList BezoutRow(const Polynomial& p, const Polynomial& qn, int j) const;
    // Cofactor expansion along row r with the columns whose sign is 0 removed.
    SymScalar Expand(int r, const std::vector<int>& signs) const;

    int m_rowCount;
    std::vector<SCoefficientList> m_rows;
};
