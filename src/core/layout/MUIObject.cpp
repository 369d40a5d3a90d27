/*
 * Default answers for a layout node that behaves as one indivisible unit: caret position 0 lies
 * before it and position 1 after it. Cuts, joins, cursor steps and hit tests are all settled in
 * those terms, and classes with inner positions override what does not fit. Joins wrap counted
 * references from Self in a MUILinearObject row and leave the node as it was; only ResetOffsets,
 * PlaceAt and SetPosition write to its layout state. Caret points read the absolute box, so the
 * node has to be placed first.
 */
#include "layout/MUIObject.h"

#include <algorithm>

#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIParentheses.h"
#include "layout/MUIString.h"

MUIObjectRef MUIObject::Left(int position) const
{
    // A cut cannot split the unit, so it falls wholly on one side. Left(1) is the object and
    // Right(1) an empty run; at 0 it is the other way round, so the two halves together hold the
    // object exactly once.
    return position > 0 ? Self() : MUIString::CreateFromText(std::wstring());
}

void MUIObject::SetPosition(int level, int x, int y)
{
    PlaceAt(x, y);
    m_level = level;
}

MUIObjectRef MUIObject::AppendString(const MUIObjectRef& run) const
{
    return Append(run);
}

MUIObjectRef MUIObject::PrependString(const MUIObjectRef& run) const
{
    return Prepend(run);
}

MUIObjectRef MUIObject::Append(const MUIObjectRef& other) const
{
    if (!other)
        return Self();
    // An existing row takes this object in at its front, which keeps the order and avoids a row
    // inside a row.
    if (other->GetType() == kMUILinear)
        return other->Prepend(Self());
    return MUIObjectRef(new MUILinearObject(Self(), other));
}

MUIObjectRef MUIObject::Prepend(const MUIObjectRef& other) const
{
    if (!other)
        return Self();
    if (other->GetType() == kMUILinear)
        return other->Append(Self());
    return MUIObjectRef(new MUILinearObject(other, Self()));
}

MUIObjectRef MUIObject::Parenthesize() const
{
    return MUIObjectRef(new MUIParentheses(Self()));
}

int MUIObject::MoveCursor(MUICursor& cursor, int direction, bool /*descend*/) const
{
    if (!cursor.IsOn(this))
        return kCursorNotInside;
    const int position = cursor.ClampedPosition();
    switch (direction) {
    case kCursorLeft:
        if (position == 0)
            return kCursorAtEdge;
        cursor.SetPosition(position - 1);
        return kCursorMoved;
    case kCursorRight:
        // From position 0 a step right gives 1; the next one answers kCursorAtEdge with the cursor
        // untouched, so the parent can carry on from there.
        if (position == GetLength())
            return kCursorAtEdge;
        cursor.SetPosition(position + 1);
        return kCursorMoved;
    default:
        return kCursorAtEdge;
    }
}

MUISelection MUIObject::GetSelection(const MUICursor& first, const MUICursor& second) const
{
    if (first.IsOn(this) && second.IsOn(this))
        return MUISelection(Self(), first.ClampedPosition(), second.ClampedPosition());
    return MUISelection(Self(), 0, 0);
}

void MUIObject::LiftCursor(MUICursor& /*cursor*/, int /*direction*/) const {}

bool MUIObject::Contains(const MUIObject* obj) const
{
    return obj == this;
}

MUICursor MUIObject::CursorAt(int /*x*/, int /*y*/) const
{
    return MUICursor(Self(), 0);
}

void MUIObject::GetCursorPosition(int position, int& x, int& y) const
{
    x = position <= 0 ? m_box.absoluteX : m_box.absoluteX + m_box.width;
    y = MiddleY();
}

MUIObjectRef MUIObject::VisitChildren(MUIFunctional& /*functional*/) const
{
    return MUIObjectRef();
}

int MUIObject::GetLength() const
{
    return 1;
}

MUIObjectRef MUIObject::Concat(const MUIObjectRef& other) const
{
    if (!other || other->IsEmpty())
        return Self();
    // The one-element row exists so that the row's own Concat decides how other is merged in.
    MUIObjectRef row(new MUILinearObject(Self()));
    return row->Concat(other);
}

MUIObjectRef MUIObject::Right(int position) const
{
    return position > 0 ? MUIString::CreateFromText(std::wstring()) : Self();
}

std::wstring MUIObject::GetLinearText() const
{
    return {};
}

std::wstring MUIObject::GetMathML() const
{
    return {};
}

bool MUIObject::IsEmpty() const
{
    return false;
}

MUIObjectRef MUIObject::Self() const
{
    // An object that no reference holds yet has count 0, so the temporary made here would delete
    // it on letting go. Call this only on objects that are already held.
    return MUIObjectRef(const_cast<MUIObject*>(this));
}

void MUIObject::ResetOffsets()
{
    m_box.offsetX = 0;
    m_box.offsetY = 0;
}

void MUIObject::PlaceAt(int x, int y)
{
    m_box.absoluteX = x + m_box.offsetX;
    m_box.absoluteY = y + m_box.offsetY;
}

void MUIObject::LiftOntoSelf(MUICursor& cursor, int direction) const
{
    // Contains also answers true for this object itself, so the IsOn test is what keeps a cursor
    // already here at its position.
    if (cursor.IsOn(this) || !cursor.GetObject() || !Contains(cursor.GetObject().Get()))
        return;
    cursor.Set(Self(), direction == kCursorLeft ? 0 : 1);
}

MUIObjectRef MUIOrEmpty(const MUIObjectRef& ref)
{
    return ref ? ref : MUIString::CreateFromText(std::wstring());
}
