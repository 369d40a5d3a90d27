#pragma once
// Counted reference to a formula layout object, with the rules of every
// counted handle: taking a reference adds one to the object's count; letting
// go deletes the object when its count is below 2 and otherwise subtracts one.
// A new object has count 0, so its first reference makes it 1. Not safe
// between threads.

#include "draw/layout/MUIObject.h"
#include "expr/base/RefCountPtr.h"
#include "expr/core/SymExpression.h"

class MUIObjectRef : public RefCountPtr<MUIObject>
{
public:
    using RefCountPtr<MUIObject>::RefCountPtr;
    MUIObjectRef() = default;
    MUIObjectRef(const RefCountPtr<MUIObject>& other) : RefCountPtr<MUIObject>(other) {}

    // Lets go of the object and leaves the reference empty.
    void Release() { Reset(); }

    // Replaces the held layout by the held layout followed by other on one
    // row. An empty side (no object, or a text run without characters) gives
    // the other side.
    void Append(const MUIObjectRef& other);
    // Replaces the held layout by its Concat with other.
    void ConcatInPlace(const MUIObjectRef& other);

    // The held layout's linear text read by the algebra parser; empty when
    // nothing is held or the text does not parse.
    SymExpression ToExpression() const;
};
