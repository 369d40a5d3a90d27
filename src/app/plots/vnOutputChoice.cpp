/*
 * Helps dialogs offer results by name: it lists those that depend on a variable, refills a list
 * box while keeping its selection, and turns a chosen name or typed text back into a result or a
 * number.
 */
#include "plots/vnOutputChoice.h"

#include <cmath>

#include <wx/listbox.h>

#include "doc/vnDoc.h"
#include "doc/vnDocValueText.h"
#include "expr/numbers/SCReal.h"

wxArrayString ListResultsOfVariable(vnDoc& doc, const wxString& variable)
{
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
    doc.GetMeasurementsAndExpressions(measurements, expressions);
    wxArrayString names;
    for (const vnDoc::ResultMap* group : {&measurements, &expressions})
        for (const auto& [name, result] : *group)
            if (doc.GetResultVariables(result).count(variable) != 0)
                names.Add(name);
    return names;
}

void RefillResultList(wxListBox& list, const wxArrayString& names, const wxArrayString& remembered)
{
    list.Clear();
    if (!names.empty())
        list.Append(names);
    // Selecting entry 0 below needs a list that is not empty.
    if (list.IsEmpty())
        return;
    bool any = false;
    for (const wxString& name : remembered) {
        // The match is case-sensitive, and in a multiple-selection list each hit adds to the
        // selection.
        const int index = list.FindString(name, true);
        if (index != wxNOT_FOUND) {
            list.SetSelection(index);
            any = true;
        }
    }
    if (!any)
        list.SetSelection(0);
}

wxArrayString SelectedTexts(const wxListBox& list)
{
    wxArrayInt selections;
    list.GetSelections(selections);
    wxArrayString texts;
    for (int index : selections)
        texts.Add(list.GetString(index));
    return texts;
}

bool FindOutputResult(vnDoc& doc, const wxString& name, vnResult& result)
{
    return doc.FindMeasurementResult(name, result) || doc.FindExpressionResult(name, result);
}

bool ParseReal(const wxString& text, double& value)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    if (trimmed.empty())
        return false;
    double number = 0;
    // In a comma locale, 1,5 fails the C form and passes the second. Text that reads as an
    // infinite number or NaN is refused here and not tried as a formula. The caller's value stays
    // untouched on failure.
    if (trimmed.ToCDouble(&number) || trimmed.ToDouble(&number)) {
        if (!std::isfinite(number))
            return false;
        value = number;
        return true;
    }
    SCReal formula;
    if (ReadNumberExpression(trimmed.ToStdWstring(), formula) != NumberTextError::kNone)
        return false;
    value = formula.x;
    return true;
}
