/*
 * Shared behaviour of layouts with two limits and a body: positioning, selection, cursor lifting
 * and rebuilding with replaced children. The cursor is kept at the object's own two positions, so
 * the three children are handled as parts of one unit. Subclasses supply CloneWith, through which
 * VisitChildren builds a changed copy.
 */
#include "layout/MUITernaryObject.h"

#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"

MUITernaryObject::MUITernaryObject(const MUIObjectRef& upper, const MUIObjectRef& lower,
                                   const MUIObjectRef& body)
    : m_upper(MUIOrEmpty(upper)), m_lower(MUIOrEmpty(lower)), m_body(MUIOrEmpty(body))
{
}

void MUITernaryObject::SetPosition(int level, int x, int y)
{
    // Must run first: the children take their origin from the absolute position in m_box.
    MUIObject::SetPosition(level, x, y);
    m_upper->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
    m_lower->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
    m_body->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
}

bool MUITernaryObject::Contains(const MUIObject* obj) const
{
    return obj == this || m_upper->Contains(obj) || m_lower->Contains(obj) || m_body->Contains(obj);
}

int MUITernaryObject::MoveCursor(MUICursor& /*cursor*/, int /*direction*/, bool /*descend*/) const
{
    return kCursorNotInside;
}

MUISelection MUITernaryObject::GetSelection(const MUICursor& first, const MUICursor& second) const
{
    if (first.IsOn(this) && second.IsOn(this))
        return MUIObject::GetSelection(first, second);
    const MUIObject* a = first.GetObject().Get();
    const MUIObject* b = second.GetObject().Get();
    if (a && b && !first.IsOn(this) && !second.IsOn(this)) {
        // Both ends must lie in the same child for it to answer; one end in the upper limit and
        // the other in the body selects the whole object, 0 to 1.
        for (const MUIObjectRef* child : {&m_upper, &m_lower, &m_body}) {
            if ((*child)->Contains(a) && (*child)->Contains(b))
                return (*child)->GetSelection(first, second);
        }
    }
    return MUISelection(Self(), 0, 1);
}

void MUITernaryObject::LiftCursor(MUICursor& cursor, int direction) const
{
    LiftOntoSelf(cursor, direction);
}

MUIObjectRef MUITernaryObject::VisitChildren(MUIFunctional& functional) const
{
    MUIObjectRef upper = m_upper;
    functional.Apply(upper);
    MUIObjectRef lower = m_lower;
    functional.Apply(lower);
    MUIObjectRef body = m_body;
    functional.Apply(body);
    // An empty result means that nothing was replaced. The functional worked on local references,
    // so this object keeps its children either way.
    if (upper == m_upper && lower == m_lower && body == m_body)
        return MUIObjectRef();
    return CloneWith(upper, lower, body);
}
