#pragma once
// An expression written as a polynomial in two variables, used to rebuild
// expressions in a canonical monomial order. Each entry holds the coefficient
// of one monomial x^i y^j under the 16-bit key j + (i + j)(i + j + 1)/2, so
// entries run from the highest total degree down and, within a degree, from
// the highest power of y. The polynomial equals the expression times a
// positive integer (the denominators cleared by the polynomial in x).
//
// A monomial whose key does not fit 16 bits (total degree above 360) would
// share a key with another one and merge with it; such an expression is kept
// as it was given, and the conversions answer it unchanged.

#include <cstdint>

#include "algebra/CoefficientList.h"

class BivariatePolynomial : public SCoefficientList
{
public:
    BivariatePolynomial(const SymScalar& expression, const SymScalar& x, const SymScalar& y);
    BivariatePolynomial(const BivariatePolynomial& other) = default;
    BivariatePolynomial& operator=(const BivariatePolynomial& other) = default;
    ~BivariatePolynomial() override = default;

    // The key of x^i y^j, and back; Key answers -1 when it does not fit.
    static std::int32_t Key(int i, int j);
    static void Powers(std::uint16_t key, int& i, int& j);

    // False when a monomial's key did not fit and the expression was kept.
    bool IsRepresented() const { return m_represented; }
    // The value at x = p, y = q, simplified.
    SymScalar Evaluate(const SymScalar& p, const SymScalar& q) const;
    SymScalar ToExpression() const;

private:
    SymScalar m_x;
    SymScalar m_y;
    bool m_represented = true;
    SymScalar m_expression; // the input, answered when not represented
};
