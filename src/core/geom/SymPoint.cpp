/*
 * Supplies the parts in which a point differs from a vector: the factory calls through which the
 * inherited operations build their results, its MathML form and its on-screen row.
 */
#include "geom/SymPoint.h"

#include "expr/core/MathMLOptions.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

SymExpressionObject* SymPoint::NewFromRepresentation(SymBaseVector* representation) const
{
    return new SymPoint(representation);
}

SymExpressionObject* SymPoint::NewFromComponents(const SymScalar& x, const SymScalar& y) const
{
    return new SymPoint(x, y);
}

std::wstring SymPoint::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"matrix", MathMLElement(L"matrixrow", GetX().GetMathMLText(options) +
                                                                    GetY().GetMathMLText(options)));
}

// Gives the bare row x,y; the inherited GetDisplay puts the parentheses round it.
MUIObjectRef SymPoint::ComponentsDisplay(const DisplayOptions& options) const
{
    return GetX()
        .GetDisplay(options)
        ->AppendString(MUIString::CreateFromText(L","))
        ->Append(GetY().GetDisplay(options));
}
