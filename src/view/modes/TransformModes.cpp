/*
 * Supplies the prompts and cursors of the transformation tools and takes the selection they work
 * on.
 */
#include "view/modes/TransformModes.h"

#include <wx/gdicmn.h>
#include <wx/intl.h>

#include "doc/vnDoc.h"

// The derived tools rely on this to fill m_items, once, at construction. Without a view or
// document the list stays empty.
vnDrawView::RotationMode::RotationMode(vnDrawView* view) : m_view(view)
{
    if (vnDoc* doc = view ? view->GetDoc() : nullptr)
        doc->GetSelection(m_items);
}

wxString vnDrawView::RotationMode::GetStatusText() const
{
    return wxGetTranslation("Choose the center of rotation");
}

// Dilation and reflection inherit this cross; translation replaces it.
const wxCursor* vnDrawView::RotationMode::GetCursor() const
{
    return wxCROSS_CURSOR;
}

wxString vnDrawView::DilationMode::GetStatusText() const
{
    return wxGetTranslation("Choose the center of dilation");
}

wxString vnDrawView::ReflectionMode::GetStatusText() const
{
    return wxGetTranslation("Choose the axis of reflection");
}

wxString vnDrawView::TranslationMode::GetStatusText() const
{
    return wxGetTranslation("Choose the vector of translation");
}

const wxCursor* vnDrawView::TranslationMode::GetCursor() const
{
    return wxSTANDARD_CURSOR;
}
