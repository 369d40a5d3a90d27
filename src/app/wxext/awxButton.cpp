/*
 * Creates the borderless control with its normal picture, then sets on it whichever of the other
 * pictures were given; a failed creation returns before any are set.
 */
#include "wxext/awxButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(awxButton, wxBitmapButton);

bool awxButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       const wxBitmap* normal, const wxBitmap* hover, const wxBitmap* pressed,
                       const wxBitmap* disabled)
{
    if (!wxBitmapButton::Create(parent, id, normal ? *normal : wxNullBitmap, pos, size, wxBORDER_NONE))
        return false;
    if (hover)
        SetBitmapCurrent(*hover);
    if (pressed)
        SetBitmapPressed(*pressed);
    if (disabled)
        SetBitmapDisabled(*disabled);
    return true;
}
