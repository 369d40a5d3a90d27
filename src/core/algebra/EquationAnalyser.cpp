/*
 * Recognises lines, circles and conics by reading their coefficients from an equation. The
 * equation is brought to the form "expression = 0", expanded, and split as a polynomial in x whose
 * coefficients are split again in y. The Recognise functions then reject coefficients that still
 * hold a coordinate, and write their result only on success.
 */
#include "algebra/EquationAnalyser.h"

#include "algebra/Polynomial.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RValue.h"
#include "geom/SymCircle.h"
#include "geom/SymEllipse.h"
#include "geom/SymLine.h"

namespace {

// The coefficient of x^k as the list holds it (the scale left out).
SymScalar ListCoefficient(const Polynomial& p, std::uint16_t k)
{
    // The qualified call reads the stored entry through the base class, giving the integer 0 for
    // an absent power.
    SymScalar out;
    p.SCoefficientList::Coefficient(k, out);
    return out;
}

bool ExpandGuarded(const SymScalar& expression, SymScalar& expanded)
{
    try {
        // The expansion rewrites in place: a rebuilt copy keeps the caller's
        // equation as it is.
        SymScalar copy(expression);
        copy.Rebuild();
        expanded = copy.Expand();
        return true;
    } catch (const AlgebraException&) {
        // An expansion that throws an AlgebraException counts as not recognised; other exceptions
        // pass through.
        return false;
    }
}

} // namespace

EquationAnalyser::EquationAnalyser(SymConstructionFormulas* formulas)
    : m_x(EquationVariableX()), m_y(EquationVariableY()), m_formulas(formulas)
{
}

SymScalar EquationAnalyser::EquationZeroForm(const SymScalar& equation)
{
    // Y = 2X + 1 becomes Y - (2X + 1); anything but an equality is taken as already equal to zero.
    const RValue* node = equation.GetNode();
    if (node != nullptr && node->Kind() == RValue::kEqual)
        return node->GetFirstOperand() - node->GetSecondOperand();
    return equation;
}

bool EquationAnalyser::FreeOfCoordinates(const SymScalar& coefficient) const
{
    return !coefficient.Contains(m_x, true) && !coefficient.Contains(m_y, true);
}

bool EquationAnalyser::LineCoefficients(const SymScalar& expression, SymScalar& a, SymScalar& b,
                                        SymScalar& c) const
{
    SymScalar expanded;
    if (!ExpandGuarded(expression, expanded))
        return false;
    const Polynomial p(expanded, m_x);
    if (p.Degree() > 1)
        return false;
    // For 2x + 3y - 6, a is 2 and the rest 3y - 6 gives b = 3 and c = -6. A product xy leaves y in
    // a and is refused.
    a = ListCoefficient(p, 1);
    if (a.PolyContains(m_y))
        return false;
    const Polynomial q(ListCoefficient(p, 0), m_y);
    if (q.Degree() > 1)
        return false;
    b = ListCoefficient(q, 1);
    c = ListCoefficient(q, 0);
    return true;
}

bool EquationAnalyser::ConicCoefficients(const SymScalar& expression, SymScalar& A, SymScalar& C,
                                         SymScalar& B, SymScalar& D, SymScalar& E, SymScalar& F) const
{
    SymScalar expanded;
    if (!ExpandGuarded(expression, expanded))
        return false;
    const Polynomial p(expanded, m_x);
    // An equation without x is refused here, even if it is quadratic in y.
    if (p.Degree() < 1 || p.Degree() > 2)
        return false;
    A = ListCoefficient(p, 2);
    if (A.PolyContains(m_y))
        return false;
    // The coefficient of x holds both the xy and the x term: in x^2 + 2xy + y^2 - 4 it is 2y, so B
    // = 2 and D = 0, and the rest gives C = 1, E = 0, F = -4.
    const Polynomial q1(ListCoefficient(p, 1), m_y);
    if (q1.Degree() > 1)
        return false;
    B = ListCoefficient(q1, 1);
    D = ListCoefficient(q1, 0);
    const Polynomial q0(ListCoefficient(p, 0), m_y);
    if (q0.Degree() > 2)
        return false;
    C = ListCoefficient(q0, 2);
    E = ListCoefficient(q0, 1);
    F = ListCoefficient(q0, 0);
    return true;
}

bool EquationAnalyser::RecogniseLine(SymScalar equation, SymLine& line) const
{
    SymScalar a, b, c;
    if (!LineCoefficients(EquationZeroForm(equation), a, b, c))
        return false;
    if (a.IsZero() && b.IsZero())
        return false;
    // X + sin(Y) = 0 would otherwise be a line whose constant holds Y.
    if (!FreeOfCoordinates(a) || !FreeOfCoordinates(b) || !FreeOfCoordinates(c))
        return false;
    line = SymLine(a, b, c);
    return true;
}

bool EquationAnalyser::RecogniseCircle(SymScalar equation, SymCircle& circle) const
{
    SymScalar A, C, B, D, E, F;
    if (!ConicCoefficients(EquationZeroForm(equation), A, C, B, D, E, F))
        return false;
    if (!B.IsZero())
        return false;
    // Expanded first, as equal coefficients may be written differently. C needs no coordinate test
    // of its own below, since it equals A.
    SymScalar difference;
    if (!ExpandGuarded(A - C, difference) || !difference.IsZero())
        return false;
    // With A = C = 0 the equation is a line, and dividing by A would give a
    // circle of infinite values.
    if (A.IsZero())
        return false;
    for (const SymScalar* k : {&A, &D, &E, &F})
        if (!FreeOfCoordinates(*k))
            return false;
    // The circle takes the form with leading coefficient 1: 2x^2 + 2y^2 - 4x - 6 = 0 passes on D =
    // -2, E = 0, F = -3.
    if (!A.IsOne()) {
        D = D / A;
        E = E / A;
        F = F / A;
    }
    circle.SetCoefficients(D, E, F);
    return true;
}

bool EquationAnalyser::RecogniseConic(SymScalar equation, SymEllipse& conic) const
{
    SymScalar A, C, B, D, E, F;
    if (!ConicCoefficients(EquationZeroForm(equation), A, C, B, D, E, F))
        return false;
    // sin(X) would otherwise end up in F.
    for (const SymScalar* k : {&A, &C, &B, &D, &E, &F})
        if (!FreeOfCoordinates(*k))
            return false;
    // SymEllipse is given half of the mixed and linear coefficients. Zero ones are passed as a
    // plain 0 instead of a quotient.
    const SymScalar two(2);
    const SymScalar halfB = B.IsZero() ? SymScalar(0) : B / two;
    const SymScalar halfD = D.IsZero() ? SymScalar(0) : D / two;
    const SymScalar halfE = E.IsZero() ? SymScalar(0) : E / two;
    conic = SymEllipse(m_formulas, A, C, halfB, halfD, halfE, F);
    return true;
}
