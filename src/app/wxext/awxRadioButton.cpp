/*
 * Handles a click in two steps: the linked group settles which button is pressed, then a menu
 * command goes out, so its handlers already find the final state.
 */
#include "wxext/awxRadioButton.h"

#include "wxext/awxRadioButtonBox.h"

wxIMPLEMENT_DYNAMIC_CLASS(awxRadioButton, wxBitmapToggleButton);

bool awxRadioButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                            const wxBitmap* normal, const wxBitmap* hover, const wxBitmap* pressed,
                            const wxBitmap* disabled)
{
    if (!wxBitmapToggleButton::Create(parent, id, normal ? *normal : wxNullBitmap, pos, size, wxBORDER_NONE))
        return false;
    if (hover)
        SetBitmapCurrent(*hover);
    if (pressed)
        SetBitmapPressed(*pressed);
    if (disabled)
        SetBitmapDisabled(*disabled);
    Bind(wxEVT_TOGGLEBUTTON, &awxRadioButton::OnToggle, this);
    return true;
}

void awxRadioButton::OnToggle(wxCommandEvent& event)
{
    // The click has already flipped this button, so clicking the pressed one released it; the
    // group presses it again.
    if (m_group)
        m_group->PressById(GetId());
    wxCommandEvent command(wxEVT_MENU, GetId());
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
    event.Skip();
}
