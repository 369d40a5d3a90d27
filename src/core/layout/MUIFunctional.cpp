/*
 * Walks a layout tree children first and swaps the object named by a cursor or selection for its
 * edited form, passing rebuilt parents up through the reference.
 */
#include "layout/MUIFunctional.h"

void MUIFunctional::Apply(MUIObjectRef& ref)
{
    Visit(ref);
}

void RecurseFirstMUIFunctional::Apply(MUIObjectRef& ref)
{
    if (!ref || IsDone())
        return;
    MUIObjectRef rebuilt = ref->VisitChildren(*this);
    if (rebuilt)
        ref = rebuilt;
    // Checked again because a child's visit may have finished the edit.
    if (!IsDone())
        Visit(ref);
}

void InsertObjectFunctional::Visit(MUIObjectRef& ref)
{
    if (!m_cursor.IsOn(ref.Get()))
        return;
    ref = ref.InsertAt(m_cursor.GetPosition(), m_object, m_cursor);
    m_done = true;
}

void DeleteSelectionFunctional::Visit(MUIObjectRef& ref)
{
    if (ref.Get() != m_selection.GetObject().Get())
        return;
    ref = ref.DeleteRange(m_selection.GetStart(), m_selection.GetEnd(), m_cursor);
    m_done = true;
}
