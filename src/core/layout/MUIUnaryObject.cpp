/*
 * Shared behaviour of layouts that enclose one child. Cursor steps and clicks go either to the
 * object's own positions, 0 before and 1 after, or down into the child. When the child reports its
 * edge, the cursor comes back out onto this object. Subclasses supply CloneWith, through which
 * VisitChildren rebuilds the object around a replaced child.
 */
#include "layout/MUIUnaryObject.h"

#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"

MUIUnaryObject::MUIUnaryObject(const MUIObjectRef& child) : m_child(MUIOrEmpty(child)) {}

void MUIUnaryObject::SetPosition(int level, int x, int y)
{
    MUIObject::SetPosition(level, x, y);
    m_child->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
}

bool MUIUnaryObject::Contains(const MUIObject* obj) const
{
    return obj == this || m_child->Contains(obj);
}

int MUIUnaryObject::MoveCursor(MUICursor& cursor, int direction, bool descend) const
{
    if (cursor.IsOn(this)) {
        const int position = cursor.ClampedPosition();
        // Stepping left from behind the object enters the child at its end; stepping right from
        // the front enters at its start.
        if (position == 1 && direction == kCursorLeft) {
            cursor.Set(m_child, m_child->GetLength());
            return kCursorMoved;
        }
        if (position == 0 && direction == kCursorRight) {
            cursor.Set(m_child, 0);
            return kCursorMoved;
        }
        // The step leads away from the child, so the caller has to carry it on.
        return kCursorAtEdge;
    }
    const int result = m_child->MoveCursor(cursor, direction, descend);
    if (result != kCursorAtEdge)
        return result;
    // Only horizontal steps leave the child here; for other directions the edge result is passed
    // up with the cursor unmoved.
    if (direction == kCursorLeft || direction == kCursorRight) {
        cursor.Set(Self(), direction == kCursorLeft ? 0 : 1);
        return kCursorMoved;
    }
    return kCursorAtEdge;
}

MUISelection MUIUnaryObject::GetSelection(const MUICursor& first, const MUICursor& second) const
{
    if (first.IsOn(this) && second.IsOn(this))
        return MUIObject::GetSelection(first, second);
    const MUIObject* a = first.GetObject().Get();
    const MUIObject* b = second.GetObject().Get();
    if (a && b && !first.IsOn(this) && !second.IsOn(this) && m_child->Contains(a) && m_child->Contains(b))
        return m_child->GetSelection(first, second);
    // The ends do not share a level, for example one in the child and one on this object, so the
    // whole object is selected.
    return MUISelection(Self(), 0, 1);
}

void MUIUnaryObject::LiftCursor(MUICursor& cursor, int direction) const
{
    LiftOntoSelf(cursor, direction);
}

MUICursor MUIUnaryObject::CursorAt(int x, int y) const
{
    const MUIBox& child = m_child->GetBox();
    if (x < child.absoluteX)
        return MUICursor(Self(), 0);
    // The right bound is exclusive: with a child at 10 and width 20, x from 10 to 29 goes to the
    // child and 30 gives position 1.
    if (x < child.absoluteX + child.width)
        return m_child->CursorAt(x, y);
    return MUICursor(Self(), 1);
}

MUIObjectRef MUIUnaryObject::VisitChildren(MUIFunctional& functional) const
{
    MUIObjectRef child = m_child;
    functional.Apply(child);
    return child == m_child ? MUIObjectRef() : CloneWith(child);
}
