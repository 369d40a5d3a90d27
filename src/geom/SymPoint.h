#pragma once
// Exact point of the plane: a position with Cartesian coordinates. It shares
// the vector's components and differs in type code and content MathML.

#include "geom/SymVector.h"

class SymPoint : public SymVector
{
public:
    SymPoint() = default;
    SymPoint(const SymScalar& x, const SymScalar& y) : SymVector(x, y) {}

    // "<matrix><matrixrow>" x y "</matrixrow></matrix>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    int TypeCode() const override { return kPointType; }
    SymExpression Simplified() const override;
    SymExpressionObject* Clone() const override { return new SymPoint(*this); }
};
