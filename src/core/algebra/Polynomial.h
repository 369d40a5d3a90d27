#pragma once
// Exact polynomial in one variable whose coefficients are expressions. Its
// value is scale × Σ coefficient × variable^power; the scale is 1, or 1/d
// when the constructor multiplied the expression by d to clear denominators.
// Used to divide expressions exactly, to take greatest common divisors, to
// solve degrees one and two (also after substituting a power of the
// variable), to read off coefficients and to eliminate a variable by
// resultants. Everything is exact: zero means that the simplified, expanded
// coefficient is the number 0.
//
// The list is shared between copies; every operation that changes entries
// works on a list of its own, so a caller's polynomial never changes behind
// its back.

#include <cstdint>

#include "algebra/CoefficientList.h"
#include "expr/nary/SymScalarList.h"

class CollectDecomposer;

class Polynomial : public SCoefficientList
{
public:
    // The polynomial of the expression in the variable. No expression is
    // rejected: a part that is not a power of the variable (sin(x), 1/x,
    // x^70000) stays inside a coefficient.
    Polynomial(const SymScalar& expression, const SymScalar& variable);
    // The empty polynomial, scale 1.
    explicit Polynomial(const SymScalar& variable);
    Polynomial(const Polynomial& other) = default;
    Polynomial& operator=(const Polynomial& other) = default;
    // p − q, in a common scale.
    Polynomial(const Polynomial& p, const Polynomial& q);
    ~Polynomial() override = default;

    const SymScalar& GetVariable() const { return m_variable; }
    const SymScalar& GetScale() const { return m_scale; }

    // The coefficient of the power with the scale multiplied in.
    SymScalar Coefficient(std::uint16_t power) const;
    // Answers the scale and sets it to 1, leaving the coefficients alone.
    SymScalar TakeScale();
    // The value at x (simplified copy).
    SymScalar Evaluate(const SymScalar& x) const;
    SymScalar ToExpression() const;
    Polynomial ShiftPowers(int n) const;
    Polynomial DividePowers(std::uint16_t n) const;
    // Divided by the variable to its lowest power; an empty polynomial is
    // answered unchanged.
    Polynomial RemoveLowestPower() const;
    // Brings both to one scale (their coefficients are multiplied) and
    // answers it; neither scale field changes, the caller stores the result.
    SymScalar CommonScale(Polynomial& other);

    // Long division; `inexact` tells whether a nonzero remainder was left.
    Polynomial Divide(const Polynomial& divisor, bool& inexact) const;
    // Pseudo-division; the pseudo-remainder goes to `remainder`.
    Polynomial PseudoDivide(const Polynomial& divisor, Polynomial& remainder) const;
    // Divides this polynomial by the gcd of its coefficients and answers that
    // gcd (0 for an empty polynomial).
    SymScalar Content();
    // Greatest common divisor of two primitive polynomials (subresultants).
    Polynomial PrimitiveGcd(const Polynomial& other) const;
    // Greatest common divisor; neither polynomial changes.
    Polynomial Gcd(const Polynomial& other) const;

    // Roots appended to the list; coefficients are read without the scale.
    void SolveLinear(SymScalarList& roots) const;
    void SolveQuadratic(SymScalarList& roots) const;
    bool SolveLowDegree(SymScalarList& roots) const;
    // Also solves polynomials in a power of the variable (x^4 - 5x^2 + 4).
    bool Solve(SymScalarList& roots) const;

private:
    friend Polynomial operator*(const Polynomial& p, const Polynomial& q);

    // One step of long division; false when it has to stop.
    bool DivisionStep(Polynomial& remainder, const Polynomial& divisor, Polynomial& quotient,
                      bool& inexact) const;
    static void PseudoDivisionStep(Polynomial& remainder, const Polynomial& divisor, Polynomial& quotient,
                                   std::uint16_t n);
    // One step of the subresultant sequence; true at the end (B is the gcd).
    static bool SubresultantStep(Polynomial& a, Polynomial& b, SymScalar& g, SymScalar& h);
    // Splits one term into its coefficient and power of the variable.
    void AddTerm(const SymScalar& term, const CollectDecomposer& decomposer);

    SymScalar m_variable;
    SymScalar m_scale;
};

Polynomial operator*(const Polynomial& p, const Polynomial& q);
