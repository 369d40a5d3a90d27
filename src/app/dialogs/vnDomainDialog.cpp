/*
 * Loads a curve item's parameter and range as texts and checks the range typed into a dialog's two
 * fields. GetDomain caches the start and end texts in the dialog, while ValidateRange works on the
 * fields, which a derived dialog must have set first. Both the range check and derived dialogs
 * report errors through ShowValidationError.
 */
#include "dialogs/vnDomainDialog.h"

#include <memory>

#include <wx/intl.h>
#include <wx/textctrl.h>

#include "dialogs/vnNumberField.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"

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
    // Reached only once the cast has succeeded, so a failed call leaves the texts of the previous
    // one in place.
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
    if (!ReadNumberField(startField, _("<Start>"), *start, show, this) ||
        !ReadNumberField(endField, _("<End>"), *end, show, this))
        return false;
    // Negated so that a NaN is refused as well as equal ends: 2 to 2 fails, 2 to 2.5 passes.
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
    RefuseField(control, caption, message, show, this);
}
