#pragma once
// Counted reference to a formula layout object, with the rules of every
// counted handle: taking a reference adds one to the object's count; letting
// go deletes the object when its count is below 2 and otherwise subtracts one.
// A new object has count 0, so its first reference makes it 1. Not safe
// between threads.

#include "expr/base/RefCountPtr.h"
#include "expr/core/SymExpression.h"
#include "layout/MUIObject.h"

class MUICursor;
class MUISelection;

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

    // Edits at positions of the held object (positions outside 0 .. its
    // length count as its start or end). Each answers a new layout and leaves
    // the held one unchanged.
    //
    // The object inserted at position; the cursor is set just after it.
    MUIObjectRef InsertAt(int position, const MUIObjectRef& object, MUICursor& cursor) const;
    // The positions start .. end removed; the cursor is set at the gap. A
    // whole object removed leaves an empty text run, a visible slot.
    MUIObjectRef DeleteRange(int start, int end, MUICursor& cursor) const;
    // The part between two positions.
    MUIObjectRef Extract(int start, int end) const;
    // The last n positions.
    MUIObjectRef Last(int n) const;

    // Edits anywhere in the tree below this root: the object the cursor or
    // selection names is replaced by its edited form, and every object on the
    // way up to the root is rebuilt around it, sharing all other children.
    // Answers the new root (this root when the cursor's or selection's object
    // is not in the tree; nothing changes then). No object of the old tree
    // changes, so whoever still holds the old root keeps the old formula.
    //
    // The object inserted at the cursor, which moves just after it.
    MUIObjectRef InsertObject(const MUIObjectRef& object, MUICursor& cursor) const;
    // The selected positions removed; the cursor is set at the gap.
    MUIObjectRef DeleteSelection(const MUISelection& selection, MUICursor& cursor) const;

    // The held layout's linear text read by the algebra parser; empty when
    // nothing is held or the text does not parse.
    SymExpression ToExpression() const;
};
