/*
 * Turns the text of a dialog field into a number and explains a refusal to the user.
 * ReadNumberField passes the text to ReadNumberExpression and maps the error kind it returns to a
 * message, which it hands to RefuseField. With show false nothing appears and the focus stays
 * where it is, so a caller can test a field silently.
 */
#include "dialogs/vnNumberField.h"

#include <string>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "doc/vnDocValueText.h"
#include "expr/numbers/SCReal.h"
#include "wxext/vnPrompts.h"

bool ReadNumberField(wxTextCtrl* field, const wxString& name, SCReal& value, bool show, wxWindow* parent)
{
    if (!field)
        return false;
    std::wstring variable;
    // variable is filled for the kUsesVariable message alone, which names the offending variable.
    const NumberTextError error = ReadNumberExpression(field->GetValue().ToStdWstring(), value, &variable);
    const wxString label = wxGetTranslation(name);
    const wxString caption = wxString::Format(_("Error in %s"), label);
    switch (error) {
    case NumberTextError::kNone:
        return true;
    case NumberTextError::kUsesVariable:
        RefuseField(field, caption,
                    wxString::Format(_("%s must be a number or a formula of numbers such as 2*pi or 1/2; "
                                       "%s is a variable."),
                                     label, wxString(variable)),
                    show, parent);
        return false;
    case NumberTextError::kNotReal:
        RefuseField(field, caption,
                    wxString::Format(_("The value of %s is not a finite real number."), label), show, parent);
        return false;
    case NumberTextError::kUnreadable:
    // Sharing the general message with default means that an error kind without its own case still
    // refuses the text.
    default:
        RefuseField(field, caption,
                    wxString::Format(_("Please enter a valid number for %s: a number or a formula of numbers "
                                       "such as 2*pi or 1/2."),
                                     label),
                    show, parent);
        return false;
    }
}

void RefuseField(wxWindow* control, const wxString& caption, const wxString& message, bool show,
                 wxWindow* parent)
{
    if (!show)
        return;
    vnPrompts::Get().Message(wxGetTranslation(message), wxGetTranslation(caption), wxOK | wxICON_ERROR,
                             parent);
    if (control) {
        // The focus moves after the message call. Controls other than text fields get the focus
        // only.
        control->SetFocus();
        if (auto* field = dynamic_cast<wxTextCtrl*>(control))
            field->SelectAll();
    }
}
