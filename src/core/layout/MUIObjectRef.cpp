/*
 * Edits a formula by composing new layouts from Left, Right and Concat of the held object, and
 * puts the cursor on the result. InsertAt, DeleteRange and Extract work on the held object's own
 * positions and clamp them first, while InsertObject and DeleteSelection start a functional at the
 * root to reach an object deeper down. ToExpression does not walk the tree: it writes the linear
 * text and parses that.
 */
#include "layout/MUIObjectRef.h"

#include <algorithm>

#include "expr/core/RValue.h"
#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIString.h"
#include "parse/AlgebraParser.h"

namespace {

// How many positions an inserted object adds: a row's length counts one
// position more than its children span.
int InsertedSpan(const MUIObjectRef& object)
{
    if (!object)
        return 0;
    const int length = object->GetLength();
    return object->GetType() == kMUILinear ? length - 1 : length;
}

} // namespace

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

MUIObjectRef MUIObjectRef::InsertAt(int position, const MUIObjectRef& object, MUICursor& cursor) const
{
    // With one side empty the other is the result. Inserting nothing counts as a span of 0, so the
    // cursor then goes to position 0 of the held layout.
    if (!*this || !object) {
        const MUIObjectRef result = *this ? *this : object;
        cursor.Set(result, result ? InsertedSpan(object) : 0);
        return result;
    }
    const MUIObject* self = Get();
    const int length = self->GetLength();
    const int p = std::clamp(position, 0, length);
    const int n = InsertedSpan(object);
    MUIObjectRef result;
    // The two ends are handled apart so that no empty cut-off piece takes part in the join.
    if (p == 0)
        result = object->Concat(*this);
    else if (p == length)
        result = self->Concat(object);
    else
        result = self->Left(p)->Concat(object)->Concat(self->Right(p));
    // Inserting "xy" at 1 into "abc" joins "a", "xy" and "bc" to "axybc"; p = 1 and n = 2 put the
    // cursor at 3, just before the "b".
    cursor.Set(result, p + n);
    return result;
}

MUIObjectRef MUIObjectRef::DeleteRange(int start, int end, MUICursor& cursor) const
{
    if (!*this) {
        MUIObjectRef empty = MUIString::CreateFromText(std::wstring());
        cursor.Set(empty, 0);
        return empty;
    }
    const MUIObject* self = Get();
    const int length = self->GetLength();
    // The two ends may come in either order, so they are sorted as well as clamped.
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    MUIObjectRef result;
    if (self->GetType() == kMUILinear &&
        static_cast<const MUILinearObject*>(self)->CoversWholeChildren(from, to)) {
        // Whole children go; the others stay as they were, so the text runs
        // on either side of a removed fraction stay two runs.
        result = static_cast<const MUILinearObject*>(self)->WithoutChildren(from, to);
        cursor.Set(result, from);
    } else if (from > 0) {
        // Removing 1 .. 3 from "abcd" joins Left(1) = "a" with Right(3) = "d"; the cursor lands at
        // 1, between them.
        result = self->Left(from);
        if (to < length)
            result.ConcatInPlace(self->Right(to));
        cursor.Set(result, from);
    } else if (to == length) {
        // Here from is 0, so reaching the length means that everything goes.
        result = MUIString::CreateFromText(std::wstring());
        cursor.Set(result, 0);
    } else {
        result = self->Right(to);
        cursor.Set(result, 0);
    }
    return result;
}

MUIObjectRef MUIObjectRef::Extract(int start, int end) const
{
    if (!*this)
        return MUIString::CreateFromText(std::wstring());
    const int length = Get()->GetLength();
    const int from = std::clamp(std::min(start, end), 0, length);
    const int to = std::clamp(std::max(start, end), 0, length);
    // The front is cut first, so the second cut counts from the new start: 1 .. 3 of "abcde" gives
    // "bcde", then its first 2 positions, "bc".
    return Get()->Right(from)->Left(to - from);
}

MUIObjectRef MUIObjectRef::Last(int n) const
{
    if (!*this)
        return MUIString::CreateFromText(std::wstring());
    // When n is the length or more, the position is 0 or less; a text run or a single-unit object
    // then answers itself whole.
    return Get()->Right(Get()->GetLength() - n);
}

MUIObjectRef MUIObjectRef::InsertObject(const MUIObjectRef& object, MUICursor& cursor) const
{
    // Apply gets this local reference to repoint, so the reference the caller holds still names
    // the old root.
    MUIObjectRef root = *this;
    InsertObjectFunctional functional(cursor, object);
    functional.Apply(root);
    return root;
}

MUIObjectRef MUIObjectRef::DeleteSelection(const MUISelection& selection, MUICursor& cursor) const
{
    MUIObjectRef root = *this;
    DeleteSelectionFunctional functional(selection, cursor);
    functional.Apply(root);
    return root;
}
