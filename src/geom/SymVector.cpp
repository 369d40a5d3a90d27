/*
 * Writes and simplifies exact vectors and points, component by component.
 */
#include "geom/SymVector.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "geom/SymPoint.h"

namespace {

SymScalar SimplifiedScalar(const SymScalar& s)
{
    // A scalar without a node is passed through, as there is nothing to call Simplify on.
    return s.GetNode() == nullptr ? s : s.GetNode()->Simplify();
}

} // namespace

std::wstring SymVector::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"vector", m_x.GetMathMLText(options) + m_y.GetMathMLText(options));
}

SymExpression SymVector::Simplified() const
{
    return SymExpression(SymVector(SimplifiedScalar(m_x), SimplifiedScalar(m_y)));
}

std::wstring SymVector::GetText(int digits) const
{
    return L"(" + m_x.GetText(digits) + L"," + m_y.GetText(digits) + L")";
}

std::wstring SymPoint::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(
        L"matrix", MathMLElement(L"matrixrow", m_x.GetMathMLText(options) + m_y.GetMathMLText(options)));
}

SymExpression SymPoint::Simplified() const
{
    // Points need their own version although the work is the same: the inherited one would build a
    // SymVector, and the result would lose its point type code and matrix MathML.
    return SymExpression(SymPoint(SimplifiedScalar(m_x), SimplifiedScalar(m_y)));
}
