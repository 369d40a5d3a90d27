#pragma once
// An exact vector marked as a position (type code 5). It prints like a vector
// in the linear and algebra-system syntaxes, as a one-row matrix in content
// MathML and as a parenthesised row on screen; whatever makes a new object of
// its own class makes a point.

#include "geom/SymVector.h"

class SymPoint : public SymVector
{
public:
    SymPoint() = default;
    SymPoint(const SymScalar& x, const SymScalar& y) : SymVector(x, y) {}
    // Holds a clone of the vector's representation.
    explicit SymPoint(const SymVector& v) : SymVector(v) {}
    explicit SymPoint(SymBaseVector* representation) : SymVector(representation) {}

    SymExpressionObject* NewFromRepresentation(SymBaseVector* representation) const override;
    SymExpressionObject* NewFromComponents(const SymScalar& x, const SymScalar& y) const override;

    // "<matrix><matrixrow>" x y "</matrixrow></matrix>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    int TypeCode() const override { return kPointType; }
    SymExpressionObject* Clone() const override { return new SymPoint(*this); }

protected:
    MUIObjectRef ComponentsDisplay(const DisplayOptions& options) const override;
};
