/*
 * Stores a conic as a symmetric matrix, moves it by an affine transform and passes line
 * intersections to a formulas object. Both constructors fill the matrix through SetCoefficients,
 * while Transform rewrites the entries from the inverse matrix that the transform carries, so
 * nothing is inverted here.
 */
#include "geom/SymQuadraticForm.h"

#include "engine/symbolic/SymConstructionFormulas.h"
#include "geom/SymTransform.h"

SymQuadraticForm::SymQuadraticForm(SymConstructionFormulas* formulas)
{
    m_formulas = formulas;
    SetCoefficients(SymScalar(1), SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0), SymScalar(-1));
}

SymQuadraticForm::SymQuadraticForm(SymConstructionFormulas* formulas, SymScalar A, SymScalar B, SymScalar C,
                                   SymScalar D, SymScalar E, SymScalar F)
{
    m_formulas = formulas;
    SetCoefficients(A, B, C, D, E, F);
}

void SymQuadraticForm::SetCoefficients(const SymScalar& A, const SymScalar& B, const SymScalar& C,
                                       const SymScalar& D, const SymScalar& E, const SymScalar& F)
{
    m_m[0][0] = A;
    m_m[1][1] = B;
    m_m[2][2] = F;
    m_m[0][1] = m_m[1][0] = C;
    m_m[0][2] = m_m[2][0] = D;
    m_m[1][2] = m_m[2][1] = E;
}

// Works in two passes, m N and then N^T times that, because the second overwrites m_m and needs
// the finished product. Shifting the unit circle by (3, 0) gives D = -3 and F = 9 - 1 = 8, that is
// x^2 - 6x + y^2 + 8 = 0.
void SymQuadraticForm::Transform(const SymTransform& t)
{
    SymScalar product[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SymScalar sum(0);
            for (int k = 0; k < 3; ++k)
                sum += m_m[i][k] * t.InverseEntry(k, j);
            product[i][j] = sum;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SymScalar sum(0);
            for (int k = 0; k < 3; ++k)
                sum += t.InverseEntry(k, i) * product[k][j];
            m_m[i][j] = sum;
        }
}

int SymQuadraticForm::IntersectLine(const SymScalar& a, const SymScalar& b, const SymScalar& c,
                                    SymVector& first, SymVector& second, int& count) const
{
    if (m_formulas == nullptr) {
        // The temporary formulas object lasts just for this call.
        SymConstructionFormulas unnamed(nullptr);
        return unnamed.IntersectConicLine(*this, a, b, c, first, second, count);
    }
    return m_formulas->IntersectConicLine(*this, a, b, c, first, second, count);
}
