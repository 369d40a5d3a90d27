/*
 * Supplies the default behaviour of layout objects: simple answers to queries, joining into rows,
 * and the step from relative to absolute position. When the other operand is already a row, Append
 * and Prepend call the opposite method on it, which keeps the reading order and adds one child
 * instead of nesting the row.
 */
#include "draw/layout/MUIObject.h"

#include "draw/layout/MUILinearObject.h"
#include "draw/layout/MUIParentheses.h"
#include "draw/layout/MUIString.h"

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
    // For x followed by the row [y, z], the row's Prepend gives [x, y, z].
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

bool MUIObject::Contains(const MUIObject* obj) const
{
    return obj == this;
}

int MUIObject::GetLength() const
{
    return 1;
}

MUIObjectRef MUIObject::Concat(const MUIObjectRef& other) const
{
    if (!other || other->IsEmpty())
        return Self();
    // The one-child row lets the row's own Concat decide by type whether to merge, splice or
    // append.
    MUIObjectRef row(new MUILinearObject(Self()));
    return row->Concat(other);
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
    // The count lives in the object, so this reference shares ownership with existing ones. On an
    // object nobody holds yet, letting go of it would delete the object.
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

MUIObjectRef MUIOrEmpty(const MUIObjectRef& ref)
{
    // This is what lets the container layouts call their children without null checks.
    return ref ? ref : MUIString::CreateFromText(std::wstring());
}
