/*
 * Builds a square matrix of coefficient lists and expands its determinant row by row. The
 * constructor hands the polynomial of higher degree to BuildRows first, which fills the top rows
 * with shifted copies of the other and the rest with Bézout rows. Determinant then starts a
 * recursion whose sign vector tells which columns remain and with which sign each enters.
 */
#include "algebra/Resultant.h"

#include <algorithm>

#include "expr/base/AlgebraCancel.h"

namespace {

// Signs after removing column c: every remaining column carries
// (-1)^(its position among the remaining columns).
std::vector<int> WithoutColumn(std::vector<int> signs, int c)
{
    // The value of a is the sign due to the next remaining column. Removing column 1 from {1, -1,
    // 1} gives {1, 0, -1}.
    int a = 1;
    for (int k = 0; k < c; ++k) {
        if (signs[static_cast<size_t>(k)] != 0)
            a = -signs[static_cast<size_t>(k)];
    }
    signs[static_cast<size_t>(c)] = 0;
    for (size_t k = static_cast<size_t>(c) + 1; k < signs.size(); ++k) {
        if (signs[k] != 0) {
            signs[k] = a;
            a = -a;
        }
    }
    return signs;
}

} // namespace

Resultant::Resultant(const Polynomial& p, const Polynomial& q)
    : m_rowCount(std::max(p.Degree(), q.Degree())), m_rows(static_cast<size_t>(m_rowCount))
{
    if (p.Degree() >= q.Degree())
        BuildRows(p, q);
    else
        BuildRows(q, p);
}

void Resultant::BuildRows(const Polynomial& p, const Polynomial& q)
{
    // Degrees 4 and 2 give d = 2: rows 0 and 1 are q and q shifted by one, and two Bézout rows
    // follow, built with q raised to degree 4.
    const int d = p.Degree() - q.Degree();
    for (int i = 0; i < d; ++i) {
        Polynomial shifted = q.ShiftPowers(i);
        m_rows[static_cast<size_t>(i)] = shifted;
    }
    const Polynomial qn = d != 0 ? q.ShiftPowers(d) : q;
    for (int j = 0; j < m_rowCount - d; ++j)
        m_rows[static_cast<size_t>(d + j)] = BezoutRow(p, qn, j);
}

SCoefficientList Resultant::BezoutRow(const Polynomial& p, const Polynomial& qn, int j) const
{
    AlgebraCancel::CheckCancel();
    Polynomial a(p.GetVariable());
    Polynomial b(p.GetVariable());
    // Collects the top j + 1 coefficients of each polynomial. With 3 rows and j = 1, a holds those
    // of powers 2 and 3 at powers 0 and 1. In p·b − qn·a the powers from m_rowCount up then
    // cancel, so the row fits the columns.
    for (int k = 0; k <= j; ++k) {
        const auto e = static_cast<std::uint16_t>(m_rowCount + k - j);
        a.List().InsertOrAdd(p.Coefficient(e), static_cast<std::uint16_t>(k));
        b.List().InsertOrAdd(qn.Coefficient(e), static_cast<std::uint16_t>(k));
    }
    Polynomial row(p * b, qn * a);
    row.MakeUnique();
    row.List().Tidy();
    return row;
}

SymScalar Resultant::Determinant() const
{
    std::vector<int> signs(static_cast<size_t>(m_rowCount));
    for (size_t c = 0; c < signs.size(); ++c)
        signs[c] = c % 2 == 0 ? 1 : -1;
    return Expand(0, signs);
}

SymScalar Resultant::Expand(int r, const std::vector<int>& signs) const
{
    // Past the last row the minor is empty and counts as 1, which ends the recursion.
    if (r == m_rowCount)
        return SymScalar(1);
    AlgebraCancel::CheckCancel();
    SymScalar sum(0);
    CoefficientListIterator it(m_rows[static_cast<size_t>(r)].List());
    for (CoefficientList::Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm()) {
        const int c = t->power;
        if (c >= m_rowCount || signs[static_cast<size_t>(c)] == 0)
            continue;
        sum += (SymScalar(signs[static_cast<size_t>(c)]) * t->coefficient) *
               Expand(r + 1, WithoutColumn(signs, c));
    }
    return sum;
}
