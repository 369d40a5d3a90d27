#pragma once
// Base of the dialogs that edit a curve's domain (the locus, function and
// trace dialogs): it reads the parameter and range of a curve item into
// texts, checks the start and end fields, and reports a field error the same
// way everywhere (a message over the dialog, then the field in error focused
// with its text selected).

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "expr/numbers/SCReal.h"
#include "wxext/wxDialogEx.h"

class wxTextCtrl;
class wxWindow;

class vnDomainDialog : public wxDialogEx
{
public:
    vnDomainDialog() = default;

    // True when the reference still holds a parametric curve: the parameter
    // in linear syntax and the start and end with 15 digits go to the
    // outputs given (any may be null); start and end are also kept as the
    // dialog's own texts.
    virtual bool GetDomain(const vnItemRef& item, wxString* parameter, wxString* start, wxString* end);

    // Reads and checks the start and end fields (each a number or a formula
    // of numbers with a finite real value, start below end); false without
    // outputs or fields, or with the first error found, shown when asked.
    bool ValidateRange(SCReal* start, SCReal* end, bool show);
    // Shows the translated message in an error box over the dialog when show
    // is set; then the control, when given, takes the focus with its whole
    // text selected.
    void ShowValidationError(wxWindow* control, const wxString& caption, const wxString& message, bool show);

    wxTextCtrl* GetStartField() const { return startField; }
    wxTextCtrl* GetEndField() const { return endField; }
    const wxString& GetStartText() const { return startText; }
    const wxString& GetEndText() const { return endText; }

protected:
    // The curve's start and end as the last successful GetDomain read them.
    wxString startText;
    wxString endText;
    wxTextCtrl* startField = nullptr;
    wxTextCtrl* endField = nullptr;
};
