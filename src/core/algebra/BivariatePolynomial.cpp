/*
 * Splits an expression into monomials by reading it as a polynomial in x and then each coefficient
 * as a polynomial in y. Key packs the two powers into the single 16-bit power a list entry has,
 * and Powers unpacks them when Evaluate puts values back in. Once a key does not fit, Evaluate and
 * ToExpression work from the stored input instead.
 */
#include "algebra/BivariatePolynomial.h"

#include "algebra/Polynomial.h"
#include "expr/core/RValue.h"

namespace {

constexpr std::int32_t kLargestKey = 0xFFFF;

} // namespace

BivariatePolynomial::BivariatePolynomial(const SymScalar& expression, const SymScalar& x, const SymScalar& y)
    : m_x(x), m_y(y), m_expression(expression)
{
    const Polynomial inX(expression, x);
    CoefficientListIterator outer(inX.List());
    for (CoefficientList::Term* a = outer.FirstTerm(); a != nullptr; a = outer.NextTerm()) {
        const Polynomial inY(a->coefficient, y);
        CoefficientListIterator inner(inY.List());
        for (CoefficientList::Term* b = inner.FirstTerm(); b != nullptr; b = inner.NextTerm()) {
            const std::int32_t key = Key(a->power, b->power);
            if (key < 0) {
                m_represented = false;
                // Release leaves m_list pointing at the old list, so a new one must follow at
                // once. It stays empty: the terms inserted so far are dropped.
                Release();
                m_list = new CoefficientList;
                return;
            }
            m_list->InsertOrAdd(b->coefficient, static_cast<std::uint16_t>(key));
        }
    }
}

std::int32_t BivariatePolynomial::Key(int i, int j)
{
    // Worked out in 64 bits, so that the product cannot overflow before the range test.
    const std::int64_t degree = static_cast<std::int64_t>(i) + j;
    const std::int64_t key = j + degree * (degree + 1) / 2;
    return key > kLargestKey ? -1 : static_cast<std::int32_t>(key);
}

void BivariatePolynomial::Powers(std::uint16_t key, int& i, int& j)
{
    // d becomes the total degree, the largest whose first key d(d + 1)/2 is not above key. For key
    // 8, d = 3, c = 6 and t = 10, giving j = 2 and i = 1.
    int d = 0;
    while ((d + 1) * (d + 2) / 2 <= key)
        ++d;
    const int c = d * (d + 1) / 2;
    const int t = (d + 1) * (d + 2) / 2;
    j = key - c;
    i = t - key - 1;
}

SymScalar BivariatePolynomial::Evaluate(const SymScalar& p, const SymScalar& q) const
{
    if (!m_represented) {
        const SymScalar atX = m_expression.GetNode()->Substitute(m_x, p, 0);
        return atX.GetNode()->Substitute(m_y, q, 0).GetNode()->SimplifiedCopy();
    }
    SymScalar sum(0);
    CoefficientListIterator it(*m_list);
    for (CoefficientList::Term* e = it.FirstTerm(); e != nullptr; e = it.NextTerm()) {
        int i = 0;
        int j = 0;
        Powers(e->power, i, j);
        SymScalar t = e->coefficient;
        if (i == 1)
            t = t * p;
        else if (i > 1)
            t = t * Pow(p, SymScalar(i));
        if (j == 1)
            t = t * q;
        else if (j > 1)
            t = t * Pow(q, SymScalar(j));
        sum += t;
    }
    return sum.GetNode()->SimplifiedCopy();
}

SymScalar BivariatePolynomial::ToExpression() const
{
    if (!m_represented)
        return m_expression;
    return Evaluate(m_x, m_y);
}
