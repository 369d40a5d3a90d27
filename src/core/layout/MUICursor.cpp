/*
 * Turns a cursor or an ordered selection into surface coordinates and extracts the selected part
 * as a layout. The coordinates rest on the object's absolute box, so they hold only once the tree
 * has been positioned.
 */
#include "layout/MUICursor.h"

#include <algorithm>

#include "layout/MUIString.h"

int MUICursor::ClampedPosition() const
{
    if (!m_object)
        return 0;
    // A stored position can exceed the object's length: 5 on an object of length 3 reads as 3,
    // while m_position stays 5.
    return std::clamp(m_position, 0, m_object->GetLength());
}

void MUICursor::GetCaret(int& x, int& top, int& bottom) const
{
    x = top = bottom = 0;
    if (!m_object)
        return;
    int y = 0;
    m_object->GetCursorPosition(m_position, x, y);
    const MUIBox& box = m_object->GetBox();
    top = box.absoluteY;
    bottom = box.absoluteY + box.height;
}

MUISelection::MUISelection(const MUIObjectRef& object, int first, int second)
    : m_object(object), m_start(std::min(first, second)), m_end(std::max(first, second))
{
}

void MUISelection::GetBounds(int& startX, int& top, int& endX, int& bottom) const
{
    startX = top = endX = bottom = 0;
    if (!m_object)
        return;
    int y = 0;
    m_object->GetCursorPosition(m_start, startX, y);
    m_object->GetCursorPosition(m_end, endX, y);
    const MUIBox& box = m_object->GetBox();
    top = box.absoluteY;
    bottom = box.absoluteY + box.height;
}

MUIObjectRef MUISelection::Extract() const
{
    if (!m_object)
        return MUIString::CreateFromText(std::wstring());
    return m_object.Extract(m_start, m_end);
}
