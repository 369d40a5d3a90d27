/*
 * Wraps one child and places it from its own absolute corner, which therefore has to be computed
 * first.
 */
#include "draw/layout/MUIUnaryObject.h"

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
