#pragma once
// A bitmap button with a checked state, for tool buttons that show themselves
// pushed in while their tool is active: the owner sets m_checked and calls
// Update, which swaps the normal and the pressed picture.

#include <wx/bmpbuttn.h>

class wxBitmapButtonEx : public wxBitmapButton
{
public:
    wxBitmapButtonEx() = default;

    // The toolkit's creation; the pictures it set become the unchecked (normal)
    // and checked (pressed) ones, and the button starts unchecked.
    bool Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxBU_AUTODRAW, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxButtonNameStr);

    void SetUncheckedBitmap(const wxBitmap& bitmap);
    void SetCheckedBitmap(const wxBitmap& bitmap);

    // Shows the checked picture normally and the unchecked one when pressed
    // while checked, the other way round otherwise.
    void Update() override;

    bool m_checked = false;
    wxBitmap m_checkedBitmap;   // normal while checked, pressed while unchecked
    wxBitmap m_uncheckedBitmap; // normal while unchecked, pressed while checked

private:
    wxDECLARE_DYNAMIC_CLASS(wxBitmapButtonEx);
};
