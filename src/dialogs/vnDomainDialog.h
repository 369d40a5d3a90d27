#pragma once
// Base of the dialogs that ask for a parameter range: the start and end
// fields, their check and the way a field error is reported (a message over
// the dialog, then the field in error focused with its text selected).

#include <wx/string.h>

#include "expr/numbers/SCReal.h"
#include "wxext/wxDialogEx.h"

class wxTextCtrl;
class wxWindow;

// A number typed into a field: true only for a text that parses to a plain
// number (integer, fraction or decimal, signs allowed), whose value is given.
bool ReadNumberText(const wxString& text, SCReal& value);

class vnDomainDialog : public wxDialogEx
{
public:
    vnDomainDialog() = default;

    // Reads and checks the start and end fields; false without outputs or
    // fields, or with the first error found (reported when asked).
    bool ReadRange(SCReal* start, SCReal* end, bool report);
    // Shows the translated message over the dialog, then focuses the control
    // with its whole text selected; nothing when report is clear.
    void ReportError(wxWindow* control, const wxString& message, const wxString& caption, bool report);

    wxTextCtrl* GetStartField() const { return startField; }
    wxTextCtrl* GetEndField() const { return endField; }

protected:
    wxTextCtrl* startField = nullptr;
    wxTextCtrl* endField = nullptr;
};
