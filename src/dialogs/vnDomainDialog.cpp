/*
 * Turns the text of two fields into the limits of a range, parsing each as an algebra expression
 * so that more than bare digits can be typed. The checks stop at the first failure, and one switch
 * decides whether the user hears of it.
 */
#include "dialogs/vnDomainDialog.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

#include "doc/vnDoc.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "parse/AlgebraParser.h"

bool ReadNumberText(const wxString& text, SCReal& value)
{
    AlgebraParser parser;
    const SymExpression parsed = parser.Parse(text.ToStdWstring(), true);
    if (parsed.IsEmpty() || parser.GetLastErrorCode() != 0 || !parsed.IsScalar())
        return false;
    // Other scalar kinds are refused here, before value is touched, so a failed read leaves it as
    // it was.
    const int kind = parsed.ScalarKind();
    if (kind != RValue::kInteger && kind != RValue::kRational && kind != RValue::kReal)
        return false;
    value = parsed.ToScalar().GetValue();
    return true;
}

bool vnDomainDialog::ReadRange(SCReal* start, SCReal* end, bool report)
{
    if (!start || !end || !startField || !endField)
        return false;
    // The output is written as soon as its field parses, so a false result can still leave one or
    // both changed.
    if (!ReadNumberText(startField->GetValue(), *start)) {
        ReportError(startField, _("Please enter a valid number for <Start>"), _("Error in <Start>"), report);
        return false;
    }
    if (!ReadNumberText(endField->GetValue(), *end)) {
        ReportError(endField, _("Please enter a valid number for <End>"), _("Error in <End>"), report);
        return false;
    }
    if (!start->IsFinite() || !end->IsFinite()) {
        ReportError(startField, _("<Start> and <End> must be valid values."), _("Error in <Start> and <End>"),
                    report);
        return false;
    }
    // Equal limits fail too: 2 to 2 is refused, 2 to 2.5 passes.
    if (!(start->x < end->x)) {
        ReportError(startField, _("<Start> must be less than <End>"), _("Error in <Start> and <End>"),
                    report);
        return false;
    }
    return true;
}

void vnDomainDialog::ReportError(wxWindow* control, const wxString& message, const wxString& caption,
                                 bool report)
{
    if (!report)
        return;
    vnDoc::ShowMessage(wxGetTranslation(message), wxGetTranslation(caption), this);
    // A control that is not a text field gets the message but no focus.
    if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
        field->SetFocus();
        field->SelectAll();
    }
}
