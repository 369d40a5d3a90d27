#pragma once
// Recognition of equations typed in the coordinate variables X and Y as a
// line a X + b Y + c = 0, a circle X^2 + Y^2 + d X + e Y + f = 0 or a
// second-degree curve (a conic of any kind, degenerate ones included). The
// coefficients come from the polynomials of the expanded zero form; an
// equation is accepted only when no coefficient still holds X or Y (inside a
// function, say). A recogniser assigns its out value only on success.

#include "expr/core/SymScalar.h"

class SymCircle;
class SymEllipse;
class SymConstructionFormulas;
class SymLine;

class EquationAnalyser
{
public:
    explicit EquationAnalyser(SymConstructionFormulas* formulas = nullptr);

    bool RecogniseLine(SymScalar equation, SymLine& line) const;
    bool RecogniseCircle(SymScalar equation, SymCircle& circle) const;
    bool RecogniseConic(SymScalar equation, SymEllipse& conic) const;

    // The expression as a X + b Y + c; the outs are assigned as they are read.
    bool LineCoefficients(const SymScalar& expression, SymScalar& a, SymScalar& b, SymScalar& c) const;
    // The expression as A X^2 + C Y^2 + B XY + D X + E Y + F.
    bool ConicCoefficients(const SymScalar& expression, SymScalar& A, SymScalar& C, SymScalar& B,
                           SymScalar& D, SymScalar& E, SymScalar& F) const;

    // lhs - rhs of an equation node; any other expression as it is.
    static SymScalar EquationZeroForm(const SymScalar& equation);

private:
    bool FreeOfCoordinates(const SymScalar& coefficient) const;

    SymScalar m_x;
    SymScalar m_y;
    SymConstructionFormulas* m_formulas; // not owned; handed on to conics
};
