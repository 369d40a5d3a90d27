#include "dialogs/vnDomainDialog.h"

#include <memory>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDocValueText.h"
#include "wxext/vnPrompts.h"

namespace {

constexpr int kDigits = 15;

} // namespace

bool vnDomainDialog::GetDomain(const vnItemRef& item, wxString* parameter, wxString* start, wxString* end)
{
    const auto curve = std::dynamic_pointer_cast<vnParametricCurve>(item.lock());
    if (!curve)
        return false;
    if (parameter) {
        // A locus runs over the variable it was traced with, not over the
        // parameter of its equations.
        SymScalar variable;
        const auto* locus = dynamic_cast<const vnLocus*>(curve.get());
        const bool found = locus ? locus->GetParameter(variable) : curve->GetParameter(variable);
        *parameter = found ? wxString(variable.GetText(kDigits)) : wxString();
    }
    startText = curve->GetStart().ToString(kDigits);
    endText = curve->GetEnd().ToString(kDigits);
    if (start)
        *start = startText;
    if (end)
        *end = endText;
    return true;
}

bool vnDomainDialog::ValidateRange(SCReal* start, SCReal* end, bool show)
{
    if (!start || !end || !startField || !endField)
        return false;
    if (!ParseRealValue(startField->GetValue().ToStdWstring(), *start)) {
        ShowValidationError(startField, _("Error in <Start>"), _("Please enter a valid number for <Start>"),
                            show);
        return false;
    }
    if (!ParseRealValue(endField->GetValue().ToStdWstring(), *end)) {
        ShowValidationError(endField, _("Error in <End>"), _("Please enter a valid number for <End>"), show);
        return false;
    }
    if (!start->IsFinite() || !end->IsFinite()) {
        // The field that overflowed is the one to correct.
        wxTextCtrl* field = start->IsFinite() ? endField : startField;
        ShowValidationError(field, _("Error in <Start> and <End>"),
                            _("<Start> and <End> must be valid values."), show);
        return false;
    }
    if (!(start->x < end->x)) {
        ShowValidationError(endField, _("Error in <Start> and <End>"), _("<Start> must be less than <End>"),
                            show);
        return false;
    }
    return true;
}

void vnDomainDialog::ShowValidationError(wxWindow* control, const wxString& caption, const wxString& message,
                                         bool show)
{
    if (!show)
        return;
    vnPrompts::Get().Message(wxGetTranslation(message), wxGetTranslation(caption), wxOK | wxICON_ERROR, this);
    if (control) {
        control->SetFocus();
        if (auto* field = dynamic_cast<wxTextCtrl*>(control))
            field->SelectAll();
    }
}
