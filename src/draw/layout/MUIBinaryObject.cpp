/*
 * Holds two children, filled in with empty text runs where missing, and passes positions and
 * membership queries down to both.
 */
#include "draw/layout/MUIBinaryObject.h"

MUIBinaryObject::MUIBinaryObject(const MUIObjectRef& first, const MUIObjectRef& second)
    : m_first(MUIOrEmpty(first)), m_second(MUIOrEmpty(second))
{
}

void MUIBinaryObject::SetPosition(int level, int x, int y)
{
    MUIObject::SetPosition(level, x, y);
    // Children are placed from the parent's absolute corner, so the parent goes first.
    m_first->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
    m_second->SetPosition(SecondLevel(level), m_box.absoluteX, m_box.absoluteY);
}

bool MUIBinaryObject::Contains(const MUIObject* obj) const
{
    return obj == this || m_first->Contains(obj) || m_second->Contains(obj);
}
