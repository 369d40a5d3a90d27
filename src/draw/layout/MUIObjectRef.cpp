/*
 * Joins held layouts and turns them back into expressions by way of their linear text. Joining
 * replaces the held reference and copes with an empty one on either side.
 */
#include "draw/layout/MUIObjectRef.h"

#include "expr/core/RValue.h"
#include "parse/AlgebraParser.h"

void MUIObjectRef::Append(const MUIObjectRef& other)
{
    if (!other || other->IsEmpty())
        return;
    // An empty text run is replaced, not joined, so its placeholder does not stay in the row.
    if (!*this || Get()->IsEmpty()) {
        *this = other;
        return;
    }
    *this = Get()->Append(other);
}

void MUIObjectRef::ConcatInPlace(const MUIObjectRef& other)
{
    if (!*this) {
        *this = other;
        return;
    }
    if (other)
        *this = Get()->Concat(other);
}

SymExpression MUIObjectRef::ToExpression() const
{
    if (!*this)
        return SymExpression();
    AlgebraParser parser;
    SymExpression value = parser.Parse(Get()->GetLinearText());
    // A failed or empty parse gives an error node.
    if (parser.GetLastErrorCode() != 0 || value.ScalarKind() == RValue::kError)
        return SymExpression();
    return value;
}
