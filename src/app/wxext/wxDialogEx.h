#pragma once
// Base of the program's own dialogs: keeps a dialog's screen position and
// shown state in the configuration (entries X, Y and Show under a path the
// owner chooses) and walks its sizers and controls with a visitor.

#include <wx/dialog.h>

class wxDialogExVisitor;
class wxSizer;

class wxDialogEx : public wxDialog
{
public:
    wxDialogEx() = default;
    wxDialogEx(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
               const wxString& name = wxDialogNameStr)
        : wxDialog(parent, id, title, pos, size, style, name)
    {
    }

    // Moves the dialog to the stored place when at least one pixel of it
    // would be on the screen, then shows or hides it as stored. False, with
    // nothing changed, when X or Y is missing or there is no configuration.
    virtual bool RestorePosition(const wxString& path);
    // Writes Show, X and Y; returns the last write's result.
    virtual bool SavePosition(const wxString& path);

    void Accept(wxDialogExVisitor& visitor);
    // The sizer that directly holds the first control with this id, or none.
    wxSizer* FindSizerParent(int id);

private:
    wxDECLARE_DYNAMIC_CLASS(wxDialogEx);
};
