#pragma once
// Exact plane vector in Cartesian form (x, y). This is the part that values
// read from text need: construction from two components, their access, text
// and content MathML; the polar and unit forms and the vector algebra build on
// it.

#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"

class SymVector : public SymExpressionObject
{
public:
    SymVector() : m_x(0), m_y(0) {}
    SymVector(const SymScalar& x, const SymScalar& y) : m_x(x), m_y(y) {}
    SymVector(const SymVector& other) : SymExpressionObject(other), m_x(other.m_x), m_y(other.m_y) {}
    SymVector& operator=(const SymVector&) = default;

    const SymScalar& GetX() const { return m_x; }
    const SymScalar& GetY() const { return m_y; }

    // "<vector>" x y "</vector>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    int TypeCode() const override { return kVectorType; }
    SymExpression Simplified() const override;
    // "(" x "," y ")"
    std::wstring GetText(int digits) const override;
    SymExpressionObject* Clone() const override { return new SymVector(*this); }

protected:
    SymScalar m_x;
    SymScalar m_y;
};
