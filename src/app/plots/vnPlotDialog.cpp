/*
 * Lets the user choose a document variable, a range and some of the results that depend on it, and
 * writes that choice into a plot record. Both Edit calls build the controls first, run the dialog
 * through vnPrompts and touch the record only after OK. Every change of variable refills the
 * result list and the range. ApplyToPlotData parses the fields again and so reads them as Validate
 * left them, already in ascending order.
 */
#include "plots/vnPlotDialog.h"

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

vnPlotDialog::vnPlotDialog(vnDoc* doc, wxWindow* parent, const wxString& title)
    : m_doc(doc), m_parent(parent), m_title(title)
{
}

bool vnPlotDialog::CreateControls()
{
    wxXmlResource* resources = wxXmlResource::Get();
    if (!m_doc || !resources || !resources->GetResourceNode("EDIT_PLOT_DIALOG") ||
        !resources->LoadDialog(this, m_parent, "EDIT_PLOT_DIALOG")) {
        wxLogDebug("The plot dialog's layout EDIT_PLOT_DIALOG is missing.");
        return false;
    }
    SetTitle(m_title);
    m_variables = XRCCTRL(*this, "PLOT_VARIABLES", wxChoice);
    m_results = XRCCTRL(*this, "PLOT_EXPRESSIONS", wxListBox);
    m_start = XRCCTRL(*this, "PLOT_VAR_START", wxTextCtrl);
    m_end = XRCCTRL(*this, "PLOT_VAR_END", wxTextCtrl);
    m_ok = XRCCTRL(*this, "wxID_OK", wxButton);
    // XRCCTRL gives null for a control that the layout lacks. The other public methods can be
    // called before this one has run, which is why they test the pointers again.
    if (!m_variables || !m_results || !m_start || !m_end || !m_ok) {
        wxLogDebug("A control of the plot dialog is missing.");
        return false;
    }
    m_variables->Bind(wxEVT_CHOICE, &vnPlotDialog::OnVariableChoice, this);
    if (const vnVariableContainer* variables = m_doc->GetVariableContainer())
        for (const auto& [name, record] : variables->GetEntries())
            m_variables->Append(wxString(name));
    if (!m_variables->IsEmpty())
        m_variables->SetSelection(0);
    // Setting the selection in code sends no wxEVT_CHOICE, so the list, the range and the OK
    // button are filled by a direct call. Without variables the name is empty, the list gets no
    // entries and OK is disabled.
    OnVariableSelected();
    return true;
}

bool vnPlotDialog::EditNewPlot(const std::shared_ptr<vnPlotData>& data)
{
    if (!data || !CreateControls())
        return false;
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    return ApplyToPlotData(*data);
}

bool vnPlotDialog::EditExistingPlot(const std::shared_ptr<vnPlotData>& data)
{
    if (!data || !CreateControls())
        return false;
    SelectFromPlotData(*data);
    m_variables->Disable();
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    return ApplyToPlotData(*data);
}

void vnPlotDialog::OnVariableChoice(wxCommandEvent&)
{
    OnVariableSelected();
}

void vnPlotDialog::OnVariableSelected()
{
    if (!m_variables || !m_results || !m_start || !m_end || !m_ok || !m_doc)
        return;
    // The selected texts are taken before the refill replaces the entries, so that a result
    // depending on both the old and the new variable can stay selected.
    const wxArrayString remembered = SelectedTexts(*m_results);
    const wxString name = m_variables->GetStringSelection();
    RefillResultList(*m_results, name.empty() ? wxArrayString() : ListResultsOfVariable(*m_doc, name),
                     remembered);
    vnVariable variable;
    if (const vnVariableContainer* variables = m_doc->GetVariableContainer();
        variables && !name.empty() && variables->Find(name.ToStdWstring(), variable)) {
        // The range starts from the variable's own limits each time; one typed for another
        // variable does not carry over.
        m_start->ChangeValue(variable.GetMinimumText());
        m_end->ChangeValue(variable.GetMaximumText());
    }
    m_ok->Enable(!m_results->IsEmpty());
}

void vnPlotDialog::SelectFromPlotData(const vnPlotData& data)
{
    if (!m_variables || !m_results)
        return;
    m_variables->SetStringSelection(wxString(data.GetVariableName()));
    OnVariableSelected();
    // The refill is given the texts selected before, so the list is cleared before the record's
    // results are marked. A result that the list does not offer is passed over.
    m_results->SetSelection(wxNOT_FOUND);
    for (int i = 0; i < data.GetResultCount(); ++i) {
        const int index = m_results->FindString(wxString(data.GetResultName(i)), true);
        if (index != wxNOT_FOUND)
            m_results->SetSelection(index);
    }
}

void vnPlotDialog::Refuse(const wxString& message)
{
    vnPrompts::Get().Message(message, _("Plot Error"), wxOK | wxICON_ERROR, this);
}

// wxDialog's handling of OK calls this and closes only on true, so a refusal keeps the dialog open
// with the user's input in place.
bool vnPlotDialog::Validate()
{
    if (!m_variables || !m_results || !m_start || !m_end || !m_doc)
        return false;
    vnVariable variable;
    const vnVariableContainer* variables = m_doc->GetVariableContainer();
    if (!variables || !variables->Find(m_variables->GetStringSelection().ToStdWstring(), variable)) {
        Refuse(_("Please select a variable to plot against."));
        return false;
    }
    if (SelectedTexts(*m_results).empty()) {
        Refuse(_("Please select at least one measurement to plot."));
        return false;
    }
    double start = 0, end = 0;
    const bool numeric = ParseReal(m_start->GetValue(), start) && ParseReal(m_end->GetValue(), end);
    // The parsed numbers are compared, not the texts: "2" and "2.0" are refused as one point. If a
    // field does not parse, start and end are not compared at all.
    if (!numeric || start == end) {
        // A domain of one value has nothing to plot over.
        Refuse(numeric ? _("The start and the end of the domain must differ.")
                       : _("The domain must be numeric."));
        m_start->SetFocus();
        m_start->SelectAll();
        return false;
    }
    // Start 10 and end 2 become 2 and 10. The texts are exchanged instead of being written anew
    // from the numbers, so the user's own spelling stays.
    if (end < start) {
        const wxString first = m_start->GetValue();
        m_start->ChangeValue(m_end->GetValue());
        m_end->ChangeValue(first);
    }
    return true;
}

bool vnPlotDialog::ApplyToPlotData(vnPlotData& data)
{
    if (!m_variables || !m_results || !m_start || !m_end || !m_doc)
        return false;
    vnVariable variable;
    const vnVariableContainer* variables = m_doc->GetVariableContainer();
    if (!variables || !variables->Find(m_variables->GetStringSelection().ToStdWstring(), variable))
        return false;
    // Variable and range go in before the selections are compared, so they take effect even where
    // false is returned further down.
    data.SetVariable(variable);
    double start = 0, end = 0;
    if (ParseReal(m_start->GetValue(), start))
        data.start = start;
    if (ParseReal(m_end->GetValue(), end))
        data.end = end;
    const wxArrayString selected = SelectedTexts(*m_results);
    if (selected.empty())
        return false;
    // Equal counts and every selected name found mean the same set in whatever order: B, A matches
    // a record of A, B, while A, C does not.
    bool same = data.GetResultCount() == static_cast<int>(selected.size());
    for (const wxString& name : selected)
        same = same && data.HasResult(name.ToStdWstring());
    // False says here that no results were added, not that the record is unchanged. The results
    // and the view stay as they were.
    if (same)
        return false;
    // The qualified name calls the base class's Reset itself, even if vnPlotData has one of its
    // own.
    data.vnVisualOutputData::Reset();
    for (const wxString& name : selected) {
        vnResult found;
        if (!FindOutputResult(*m_doc, name, found))
            continue;
        vnValueRef value = found.GetValue();
        SymExpression expression = value.GetExpression(0);
        if (expression.IsScalar() && variable.value.GetNode() != nullptr) {
            SymScalar scalar = expression.ToScalar();
            // The copy comes before the variable is bound to the instance also given to
            // SetVariable; without it the binding could reach nodes that the document's own result
            // uses.
            scalar.DeepCopy();
            scalar.UseVariableInstance(variable.value);
            value.Reset(SymExpression(scalar), 0);
        }
        vnResult result(value, kResultComplete);
        result.name = found.name;
        data.AddResult(result);
    }
    data.SetBoundary(0, 0, 0, 0);
    // Names without a result in the document were skipped above, so even a selection that is not
    // empty may add nothing.
    return data.GetResultCount() > 0;
}
