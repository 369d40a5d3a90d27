/*
 * Carries out the shared behaviour of layouts with two children: placement, caret walk, selection,
 * hit testing and rebuilding. A request goes to the first child and then, if need be, to the
 * second; what a child reports decides whether this object moves the caret across, leaves the step
 * to its caller or keeps looking. CursorAt compares against absolute boxes, so SetPosition or Draw
 * has to run before it.
 */
#include "layout/MUIBinaryObject.h"

#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"

MUIBinaryObject::MUIBinaryObject(const MUIObjectRef& first, const MUIObjectRef& second)
    : m_first(MUIOrEmpty(first)), m_second(MUIOrEmpty(second))
{
}

void MUIBinaryObject::SetPosition(int level, int x, int y)
{
    MUIObject::SetPosition(level, x, y);
    m_first->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
    m_second->SetPosition(SecondLevel(level), m_box.absoluteX, m_box.absoluteY);
}

bool MUIBinaryObject::Contains(const MUIObject* obj) const
{
    return obj == this || m_first->Contains(obj) || m_second->Contains(obj);
}

int MUIBinaryObject::MoveCursor(MUICursor& cursor, int direction, bool descend) const
{
    if (cursor.IsOn(this)) {
        const int position = cursor.ClampedPosition();
        if (position == 1 && direction == kCursorLeft) {
            cursor.Set(m_second, m_second->GetLength());
            return kCursorMoved;
        }
        if (position == 0 && direction == kCursorRight) {
            cursor.Set(m_first, 0);
            return kCursorMoved;
        }
        // A step outwards, or up or down, is left to the caller with the cursor unchanged.
        return kCursorAtEdge;
    }
    int result = m_first->MoveCursor(cursor, direction, descend);
    if (result == kCursorMoved)
        return result;
    if (result == kCursorAtEdge) {
        if (direction == kCursorLeft)
            cursor.Set(Self(), 0);
        else if (direction == kCursorRight)
            cursor.Set(m_second, 0);
        else
            return kCursorAtEdge;
        return kCursorMoved;
    }
    // Reached only when the first child answered kCursorNotInside; if the second answers the same,
    // that result goes back to the caller.
    result = m_second->MoveCursor(cursor, direction, descend);
    if (result != kCursorAtEdge)
        return result;
    if (direction == kCursorLeft)
        cursor.Set(m_first, m_first->GetLength());
    else if (direction == kCursorRight)
        cursor.Set(Self(), 1);
    else
        return kCursorAtEdge;
    return kCursorMoved;
}

MUISelection MUIBinaryObject::GetSelection(const MUICursor& first, const MUICursor& second) const
{
    if (first.IsOn(this) && second.IsOn(this))
        return MUIObject::GetSelection(first, second);
    const MUIObject* a = first.GetObject().Get();
    const MUIObject* b = second.GetObject().Get();
    if (a && b && !first.IsOn(this) && !second.IsOn(this)) {
        for (const MUIObjectRef* child : {&m_first, &m_second}) {
            if ((*child)->Contains(a) && (*child)->Contains(b))
                return (*child)->GetSelection(first, second);
        }
    }
    // Ends in different children, or just one end on this object itself, widen the selection to
    // the whole object.
    return MUISelection(Self(), 0, 1);
}

void MUIBinaryObject::LiftCursor(MUICursor& cursor, int direction) const
{
    LiftOntoSelf(cursor, direction);
}

MUICursor MUIBinaryObject::CursorAt(int x, int y) const
{
    const MUIBox& first = m_first->GetBox();
    if (x < first.absoluteX)
        return MUICursor(Self(), 0);
    if (x < first.absoluteX + first.width)
        return m_first->CursorAt(x, y);
    const MUIBox& second = m_second->GetBox();
    // The gap has no test of its own: with the first child ending at 30 and the second starting at
    // 33, x = 31 goes to the second.
    if (x < second.absoluteX + second.width)
        return m_second->CursorAt(x, y);
    return MUICursor(Self(), 1);
}

MUIObjectRef MUIBinaryObject::VisitChildren(MUIFunctional& functional) const
{
    MUIObjectRef first = m_first;
    functional.Apply(first);
    MUIObjectRef second = m_second;
    functional.Apply(second);
    // An empty result tells the caller that neither child was replaced, so no new object is
    // needed.
    if (first == m_first && second == m_second)
        return MUIObjectRef();
    return CloneWith(first, second);
}
