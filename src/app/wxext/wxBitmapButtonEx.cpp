/*
 * Keeps two pictures and assigns them to the button's normal and pressed slots according to
 * m_checked. Create takes both from the toolkit's button, and each setter ends in Update, so a new
 * picture shows at once.
 */
#include "wxext/wxBitmapButtonEx.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonEx, wxBitmapButton);

bool wxBitmapButtonEx::Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                              const wxSize& size, long style, const wxValidator& validator,
                              const wxString& name)
{
    if (!wxBitmapButton::Create(parent, id, bitmap, pos, size, style, validator, name))
        return false;
    m_checked = false;
    // Read only after the toolkit's creation has succeeded, as that sets the pictures.
    m_uncheckedBitmap = GetBitmapLabel();
    m_checkedBitmap = GetBitmapPressed();
    return true;
}

void wxBitmapButtonEx::SetUncheckedBitmap(const wxBitmap& bitmap)
{
    m_uncheckedBitmap = bitmap;
    Update();
}

void wxBitmapButtonEx::SetCheckedBitmap(const wxBitmap& bitmap)
{
    m_checkedBitmap = bitmap;
    Update();
}

void wxBitmapButtonEx::Update()
{
    // Setting the pictures lets the toolkit recompute the best size and repaint.
    SetBitmapLabel(m_checked ? m_checkedBitmap : m_uncheckedBitmap);
    // The pressed slot gets the opposite picture, so a press previews the other state.
    SetBitmapPressed(m_checked ? m_uncheckedBitmap : m_checkedBitmap);
    Refresh(true);
}
