/*
 * Supplies the fallback behaviour of symbolic values: conversions answer zeros, and
 * transformations answer a Clone, so the caller owns a separate object even when nothing was
 * changed.
 */
#include "expr/core/SymExpressionObject.h"

#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"
#include "geom/SymVector3D.h"
#include "layout/MUIObject.h"
#include "layout/MUIObjectRef.h"

std::wstring SymExpressionObject::GetMathMLWithDefinitions(const std::wstring& text,
                                                           const MathMLOptions&) const
{
    return text;
}

std::wstring SymExpressionObject::GetDisplayText(const DisplayOptions& options) const
{
    const MUIObjectRef display = GetDisplay(options);
    return display.Get() == nullptr ? std::wstring() : display->GetPlainText();
}

SymScalar SymExpressionObject::ToScalar() const
{
    return SymScalar(0);
}

SymVector SymExpressionObject::ToVector() const
{
    return SymVector(SymScalar(0), SymScalar(0));
}

SymVector3D SymExpressionObject::ToVector3D() const
{
    // Does not go through ToVector, so a class that overrides only that one still answers zeros
    // here.
    return SymVector3D(SymScalar(0), SymScalar(0), SymScalar(0));
}

SymExpressionObject* SymExpressionObject::ToDegreeTrigs() const
{
    return Clone();
}

SymExpressionObject* SymExpressionObject::ToRadianTrigs() const
{
    return Clone();
}

SymExpressionObject* SymExpressionObject::PartialSubstitute(int, int, int, int) const
{
    // Thresholds, flags and level play no part here; SymExpression::SubstituteGuarded simply
    // receives a copy to own.
    return Clone();
}
