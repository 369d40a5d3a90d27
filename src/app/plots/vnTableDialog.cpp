/*
 * Carries a table's settings between its record and a dialog loaded from a resource. The two Edit
 * methods run the whole course: CreateControls loads and fills the controls, SelectFromTableData
 * adds an existing table's settings, the prompts show the dialog, and ApplyToTableData reads the
 * controls back. OnVariableSelected keeps the result list, the range fields and the OK button in
 * step with the chosen variable, whether the user or the code chose it. The control pointers are
 * null until CreateControls has run, which is why the methods that use them test them first.
 */
#include "plots/vnTableDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "doc/output/vnVisualOutputData.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "plots/vnOutputChoice.h"
#include "wxext/vnPrompts.h"

namespace {

// The row count of the whole text, base 10, within 1..kMaxRows.
bool ParseRowCount(const wxString& text, long& rows)
{
    // ToLong succeeds only if the whole text is a number, so "12a" and "12.5" are refused; 5000
    // passes and 5001 does not.
    return text.ToLong(&rows, 10) && rows >= 1 && rows <= vnTableDialog::kMaxRows;
}

// A copy of the result's second value in radians form, whose occurrences of
// the variable use the variable's own node, as a complete result of the name.
vnResult TabulatedResult(const vnResult& found, const vnVariable& variable)
{
    vnValueRef value = found.GetValue2();
    SymExpression expression = value.GetExpression(0);
    if (expression.IsScalar() && variable.value.GetNode() != nullptr) {
        // The scalar is copied in depth before its variable is exchanged, so that the exchange
        // works on this copy and not on nodes shared with the document's result. A result that is
        // not scalar, or a variable without a node, skips this and keeps its expression.
        SymScalar scalar = expression.ToScalar();
        scalar.DeepCopy();
        scalar.UseVariableInstance(variable.value);
        expression = SymExpression(scalar);
    }
    value.Reset(expression, 0);
    vnResult result(value, kResultComplete);
    // SelectFromTableData later looks the result up in the list by this name, so it must go along
    // with the value.
    result.name = found.name;
    return result;
}

} // namespace

// Builds no controls yet; CreateControls does that and can report failure, which a constructor
// could not return.
vnTableDialog::vnTableDialog(vnDoc* doc, wxWindow* parent) : m_doc(doc), m_parent(parent) {}

bool vnTableDialog::CreateControls()
{
    wxXmlResource* resources = wxXmlResource::Get();
    if (!m_doc || !resources || !resources->GetResourceNode("EDIT_TABLE_DIALOG") ||
        !resources->LoadDialog(this, m_parent, "EDIT_TABLE_DIALOG")) {
        wxLogDebug("The table dialog's layout EDIT_TABLE_DIALOG is missing.");
        return false;
    }
    m_variables = XRCCTRL(*this, "TABLE_VARIABLES", wxChoice);
    m_results = XRCCTRL(*this, "TABLE_EXPRESSIONS", wxListBox);
    m_rowCount = XRCCTRL(*this, "TABLE_ROW_COUNT", wxTextCtrl);
    m_start = XRCCTRL(*this, "TABLE_VAR_START", wxTextCtrl);
    m_end = XRCCTRL(*this, "TABLE_VAR_END", wxTextCtrl);
    m_ok = XRCCTRL(*this, "wxID_OK", wxButton);
    // A control missing from the layout comes back as null. Testing all six here lets the rest of
    // the method use them without further checks.
    if (!m_variables || !m_results || !m_rowCount || !m_start || !m_end || !m_ok) {
        wxLogDebug("A control of the table dialog is missing.");
        return false;
    }
    m_variables->Bind(wxEVT_CHOICE, &vnTableDialog::OnVariableChoice, this);
    if (const vnVariableContainer* variables = m_doc->GetVariableContainer())
        for (const auto& [name, record] : variables->GetEntries())
            m_variables->Append(wxString(name));
    if (!m_variables->IsEmpty())
        m_variables->SetSelection(0);
    // Selecting an entry from code sends no choice event, so the list and fields are filled by a
    // direct call. With no variables this empties the list and disables OK.
    OnVariableSelected();
    return true;
}

bool vnTableDialog::EditNewTable(const std::shared_ptr<vnTableData>& data)
{
    if (!data || !CreateControls())
        return false;
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    return ApplyToTableData(*data);
}

bool vnTableDialog::EditExistingTable(const std::shared_ptr<vnTableData>& data)
{
    if (!data || !CreateControls())
        return false;
    SelectFromTableData(*data);
    // Disabled after the selection is made; the choice still returns its text, which
    // ApplyToTableData needs to find the variable.
    m_variables->Disable();
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    return ApplyToTableData(*data, true);
}

void vnTableDialog::OnVariableChoice(wxCommandEvent&)
{
    OnVariableSelected();
}

void vnTableDialog::OnVariableSelected()
{
    if (!m_variables || !m_results || !m_start || !m_end || !m_ok || !m_doc)
        return;
    // Taken before the refill replaces the entries, and handed to it as the earlier selection.
    const wxArrayString remembered = SelectedTexts(*m_results);
    const wxString name = m_variables->GetStringSelection();
    RefillResultList(*m_results, name.empty() ? wxArrayString() : ListResultsOfVariable(*m_doc, name),
                     remembered);
    vnVariable variable;
    // The range fields are overwritten with the limits of a variable that is found; otherwise they
    // keep their text.
    if (const vnVariableContainer* variables = m_doc->GetVariableContainer();
        variables && !name.empty() && variables->Find(name.ToStdWstring(), variable)) {
        m_start->ChangeValue(variable.GetMinimumText());
        m_end->ChangeValue(variable.GetMaximumText());
    }
    // A table needs at least one result, so OK stays disabled while there is none to choose from.
    m_ok->Enable(!m_results->IsEmpty());
}

void vnTableDialog::SelectFromTableData(const vnTableData& data)
{
    if (!m_variables || !m_results || !m_rowCount || !m_start || !m_end)
        return;
    // The list is filled for the table's own variable, then the fields take
    // the table's own rows and range again.
    m_variables->SetStringSelection(wxString(data.GetVariableName()));
    // Has to run before the fields are set, because it writes the variable's own limits into them.
    OnVariableSelected();
    m_rowCount->ChangeValue(wxString::Format("%d", data.rowCount));
    m_start->ChangeValue(wxString::FromCDouble(data.start, 6));
    m_end->ChangeValue(wxString::FromCDouble(data.end, 6));
    // Clears what the refill may have selected, so that the table's own results alone end up
    // chosen. The search below respects case, keeping "a" and "A" apart, and a result no longer
    // listed is passed over.
    m_results->SetSelection(wxNOT_FOUND);
    for (int i = 0; i < data.GetResultCount(); ++i) {
        const int index = m_results->FindString(wxString(data.GetResultName(i)), true);
        if (index != wxNOT_FOUND)
            m_results->SetSelection(index);
    }
}

void vnTableDialog::Refuse(const wxString& message, wxTextCtrl* field)
{
    vnPrompts::Get().Message(message, _("Table Error"), wxOK | wxICON_ERROR, this);
    field->SetFocus();
    field->SelectAll();
}

// Runs when OK is pressed; a false result keeps the dialog open, with the refused field focused
// and its text selected for retyping.
bool vnTableDialog::Validate()
{
    if (!m_rowCount || !m_start || !m_end)
        return false;
    long rows = 0;
    if (!ParseRowCount(m_rowCount->GetValue(), rows)) {
        // The message says "less than", hence the + 1: with a limit of 5000 it names 5001.
        Refuse(
            wxString::Format(_("The number of rows in a table must be an integer greater than zero and less "
                               "than %d."),
                             kMaxRows + 1),
            m_rowCount);
        return false;
    }
    double start = 0, end = 0;
    if (!ParseReal(m_start->GetValue(), start) || !ParseReal(m_end->GetValue(), end)) {
        Refuse(_("The variable limits must be numeric."), m_start);
        return false;
    }
    // Reversed limits are put right instead of refused: 5 and 1 become 1 and 5. The texts are
    // exchanged, not the parsed numbers, so what the user typed keeps its form. Equal limits pass.
    if (end < start) {
        const wxString first = m_start->GetValue();
        m_start->ChangeValue(m_end->GetValue());
        m_end->ChangeValue(first);
    }
    return true;
}

bool vnTableDialog::ApplyToTableData(vnTableData& data, bool replace)
{
    if (!m_rowCount || !m_start || !m_end || !m_variables || !m_results || !m_doc)
        return false;
    long rows = 0;
    if (!ParseRowCount(m_rowCount->GetValue(), rows))
        return false;
    // The row count, and below it the range and variable, are stored before any result is looked
    // up. They therefore stay in the record even when the method returns false for want of a
    // result.
    data.rowCount = static_cast<int>(rows);
    vnVariable variable;
    const vnVariableContainer* variables = m_doc->GetVariableContainer();
    if (!variables || !variables->Find(m_variables->GetStringSelection().ToStdWstring(), variable))
        return false;
    double start = 0, end = 0;
    if (ParseReal(m_start->GetValue(), start))
        data.start = start;
    if (ParseReal(m_end->GetValue(), end))
        data.end = end;
    data.SetVariable(variable);
    // The results are collected before the record's old ones are touched; with nothing found, the
    // old ones remain.
    std::vector<vnResult> found;
    for (const wxString& name : SelectedTexts(*m_results)) {
        vnResult result;
        if (FindOutputResult(*m_doc, name, result))
            found.push_back(TabulatedResult(result, variable));
    }
    if (found.empty())
        return false;
    // The qualified name calls the base class's Reset whatever a derived class defines. It has to
    // come before the loop, or it would also drop the results just added.
    if (replace)
        data.vnVisualOutputData::Reset();
    for (const vnResult& result : found)
        data.AddResult(result);
    return true;
}
