#pragma once
// Stand-in for the add-on control kit's image radio button: an image toggle
// button that, once linked to its group, keeps exactly itself pressed when
// clicked and sends a menu command with its id up the window chain.

#include <wx/tglbtn.h>

class awxRadioButtonBox;

class awxRadioButton : public wxBitmapToggleButton
{
public:
    awxRadioButton() = default;
    awxRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   const wxBitmap* normal, const wxBitmap* hover, const wxBitmap* pressed,
                   const wxBitmap* disabled)
    {
        Create(parent, id, pos, size, normal, hover, pressed, disabled);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxBitmap* normal, const wxBitmap* hover, const wxBitmap* pressed,
                const wxBitmap* disabled);

    void SetGroup(awxRadioButtonBox* group) { m_group = group; }
    awxRadioButtonBox* GetGroup() const { return m_group; }

private:
    void OnToggle(wxCommandEvent& event);

    awxRadioButtonBox* m_group = nullptr; // not owned; a sibling window

    wxDECLARE_DYNAMIC_CLASS(awxRadioButton);
};
