#include "draw/layout/MUIObjectRef.h"

void MUIObjectRef::Append(const MUIObjectRef& other)
{
    if (!other || other->IsEmpty())
        return;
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
