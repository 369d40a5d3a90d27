#pragma once
// Exact symmetric 3 x 3 matrix of a conic A x^2 + B y^2 + 2C xy + 2D x + 2E y + F = 0:
// [[A, C, D], [C, B, E], [D, E, F]]. Every way of filling it writes both
// off-diagonal copies; transforms act on conics through it.

#include "expr/core/SymScalar.h"
#include "geom/SymGeometry.h"

class SymTransform;
class SymVector;

class SymQuadraticForm : public SymGeometry
{
public:
    // The unit circle x^2 + y^2 - 1 = 0.
    explicit SymQuadraticForm(SymConstructionFormulas* formulas = nullptr);
    SymQuadraticForm(SymConstructionFormulas* formulas, SymScalar A, SymScalar B, SymScalar C, SymScalar D,
                     SymScalar E, SymScalar F);

    void SetCoefficients(const SymScalar& A, const SymScalar& B, const SymScalar& C, const SymScalar& D,
                         const SymScalar& E, const SymScalar& F);
    const SymScalar& Entry(int row, int column) const { return m_m[row][column]; }

    // Becomes the form of the image of the conic under t: m := N^T m N with
    // N the transform's inverse matrix.
    void Transform(const SymTransform& t);
    // Crossings with the line a x + b y + c = 0 through the formulas object
    // (unnamed quantities without one).
    int IntersectLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymVector& first,
                      SymVector& second, int& count) const;

private:
    SymScalar m_m[3][3];
};
