#pragma once
// Exact parametric curve (x(t), y(t)) in one parameter t, and its
// implicitization: the parameter is eliminated by a resultant after each
// coordinate has become a polynomial equation in one kernel of the parameter
// (t itself, tan(t/2), an even root, ...), or, failing that, by solving a
// coordinate that is linear in t and substituting.

#include "engine/NameGenerator.h"
#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

class OrderedSymScalarSet;
class SymTransform;

class SymParametricCurve : public SymGeometry
{
public:
    SymParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& parameter);
    SymParametricCurve(const SymParametricCurve& other);
    SymParametricCurve& operator=(const SymParametricCurve& other);

    const SymScalar& GetX() const { return m_x; }
    const SymScalar& GetY() const { return m_y; }
    const SymScalar& GetParameter() const { return m_parameter; }

    // (x, y) with the value put in for the parameter, not evaluated.
    SymPoint PointAt(const SymScalar& value) const;
    // The tangent there: normal (-y', x') through PointAt(value).
    SymLine TangentLine(const SymScalar& value) const;
    // The image curve, in the same parameter.
    SymParametricCurve Transformed(const SymTransform& t) const;

    // An equation in the variables X and Y (a polynomial = 0, or X = ... or
    // Y = ... from the substitution route); false when neither route works.
    bool Implicitize(SymScalar& equation) const;

    // --- Steps ------------------------------------------------------------------
    // e = v as a polynomial equation num(k) - den(k) v in one kernel k of the
    // parameter (k enters as the parameter); false when there are several.
    bool KernelEquation(SymScalar& e, SymScalar v, SymScalar& kernel) const;
    // Trigonometric functions of the parameter in tangent-half-angle form,
    // combined into one fraction.
    SymScalar HalfAngleForm(const SymScalar& e, const SymScalar& t) const;
    // Whether a kernel is an even root or an absolute value.
    void NeedsSquaring(const OrderedSymScalarSet& kernels, bool& flag) const;
    SymScalar EliminateByResultant(const SymScalar& ex, const SymScalar& ey, const SymScalar& kernel) const;
    // B = EB with the parameter solved from EA = A, when EA is linear in it.
    bool SolveLinearAndSubstitute(const SymScalar& A, SymScalar EA, const SymScalar& B, SymScalar EB,
                                  SymScalar& equation) const;
    // The square-free part of the equation's factors that hold X or Y.
    SymScalar CleanEquation(const SymScalar& E, const SymScalar& X, const SymScalar& Y) const;

private:
    SimpleNameGenerator m_names;
    SymScalar m_x;
    SymScalar m_y;
    SymScalar m_parameter;
};
