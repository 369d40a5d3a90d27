#pragma once
// Stand-in for the add-on control kit's image button: a bitmap button with
// normal, hover, pressed and disabled pictures; a missing picture is none.

#include <wx/bmpbuttn.h>

class awxButton : public wxBitmapButton
{
public:
    awxButton() = default;
    awxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, const wxBitmap* normal,
              const wxBitmap* hover, const wxBitmap* pressed, const wxBitmap* disabled)
    {
        Create(parent, id, pos, size, normal, hover, pressed, disabled);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const wxBitmap* normal, const wxBitmap* hover, const wxBitmap* pressed,
                const wxBitmap* disabled);

private:
    wxDECLARE_DYNAMIC_CLASS(awxButton);
};
