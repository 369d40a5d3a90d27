/*
 * Holds two limits and a body, filled in with empty text runs where missing, and passes positions
 * and membership queries down to all three.
 */
#include "draw/layout/MUITernaryObject.h"

MUITernaryObject::MUITernaryObject(const MUIObjectRef& upper, const MUIObjectRef& lower,
                                   const MUIObjectRef& body)
    : m_upper(MUIOrEmpty(upper)), m_lower(MUIOrEmpty(lower)), m_body(MUIOrEmpty(body))
{
}

void MUITernaryObject::SetPosition(int level, int x, int y)
{
    // This comes first because the children are placed from the absolute corner it computes.
    MUIObject::SetPosition(level, x, y);
    m_upper->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
    m_lower->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
    m_body->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
}

bool MUITernaryObject::Contains(const MUIObject* obj) const
{
    return obj == this || m_upper->Contains(obj) || m_lower->Contains(obj) || m_body->Contains(obj);
}
