/*
 * Lets the user pick the variable a locus runs over and the range it covers, for an existing locus
 * or a new one. Setup must come first: it loads the window, lists the document's variables and
 * fills the range through FillForChosenVariable, which also runs on each new choice. GetValues is
 * the common check behind Validate, Apply and EditNewLocus. The variable last accepted is cached
 * in two file-level variables and mirrored in the configuration.
 */
#include "dialogs/vnLocusDialog.h"

#include <cmath>
#include <memory>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnLocus.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

namespace {

constexpr int kDigits = 15;
// A variable whose slider limits are this close has no range to offer.
constexpr double kDegenerateRange = 1e-8;
const wchar_t* const kConfigPath = L"/Settings";
const wchar_t* const kDefaultVariableKey = L"LocusEdit.DefaultLocusVariable";

std::wstring g_defaultVariable;
bool g_defaultVariableLoaded = false;

} // namespace

std::wstring vnLocusDialog::GetDefaultVariable()
{
    // The flag is set only once a configuration was there to read, so a call made before that
    // tries again later. A missing key counts as loaded, with an empty name.
    if (!g_defaultVariableLoaded) {
        if (wxConfigEx* config = wxConfigEx::Get(false)) {
            config->SetPath(kConfigPath);
            wxString stored;
            g_defaultVariable = config->Read(kDefaultVariableKey, &stored) ? stored.ToStdWstring() : L"";
            g_defaultVariableLoaded = true;
        }
    }
    return g_defaultVariable;
}

void vnLocusDialog::SetDefaultVariable(const std::wstring& name)
{
    // Calling GetDefaultVariable here also loads the cache, so the comparison is with the stored
    // name and an unchanged one causes no write.
    if (name == GetDefaultVariable())
        return;
    g_defaultVariable = name;
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath(kConfigPath);
        config->Write(kDefaultVariableKey, wxString(name));
        config->Flush();
    }
}

// Drops only the cached copy; the configuration keeps its entry, and the next GetDefaultVariable
// reads it again.
void vnLocusDialog::ForgetDefaultVariable()
{
    g_defaultVariable.clear();
    g_defaultVariableLoaded = false;
}

bool vnLocusDialog::Setup(const vnItemRef& item)
{
    // Kept for FillForChosenVariable, which asks for this item's own domain whenever the choice
    // changes.
    m_item = item;
    if (!m_doc)
        return false;
    // The starting name is the remembered variable, or else the one selected in the document.
    // GetDomain comes after both, so that an existing locus can put its own variable and range in
    // their place.
    wxString parameterText = GetDefaultVariable();
    wxString start = "0";
    wxString end = "1";
    vnVariableContainer* variables = m_doc->GetVariableContainer();
    if (parameterText.empty() && variables) {
        vnVariable selected;
        if (variables->Find(variables->GetSelectedName(), selected))
            parameterText = selected.name.GetText();
    }
    GetDomain(item, &parameterText, &start, &end);

    if (!wxXmlResource::Get()->LoadDialog(this, nullptr, "EDIT_LOCUS_DIALOG")) {
        wxLogDebug("The locus dialog's layout EDIT_LOCUS_DIALOG is missing.");
        return false;
    }
    m_variable = XRCCTRL(*this, "EDIT_LOCUS_PARAMETRIC_VARIABLE", wxChoice);
    startField = XRCCTRL(*this, "EDIT_LOCUS_START_VALUE", wxTextCtrl);
    endField = XRCCTRL(*this, "EDIT_LOCUS_END_VALUE", wxTextCtrl);
    if (!m_variable || !startField || !endField) {
        wxLogDebug("The locus dialog's layout lacks one of its controls.");
        return false;
    }
    m_variable->Bind(wxEVT_CHOICE, &vnLocusDialog::OnVariableChanged, this);

    startField->ChangeValue(start);
    endField->ChangeValue(end);
    m_variable->Clear();
    if (variables)
        for (const auto& [name, record] : variables->GetEntries())
            m_variable->Append(wxString(name));
    // The search ignores case and stops at the first match. Without a match the first entry is
    // taken; an empty list stays without a selection, which GetValues refuses.
    int chosen = wxNOT_FOUND;
    for (unsigned i = 0; i < m_variable->GetCount() && chosen == wxNOT_FOUND; ++i)
        if (m_variable->GetString(i).IsSameAs(parameterText, false))
            chosen = static_cast<int>(i);
    if (m_variable->GetCount() > 0)
        m_variable->SetSelection(chosen == wxNOT_FOUND ? 0 : chosen);
    // SetSelection sends no choice event, so the range for the preselected variable is filled in
    // directly.
    FillForChosenVariable();
    return true;
}

void vnLocusDialog::OnVariableChanged(wxCommandEvent&)
{
    FillForChosenVariable();
}

void vnLocusDialog::FillForChosenVariable()
{
    if (!m_variable || !startField || !endField)
        return;
    const wxString chosen = m_variable->GetStringSelection();
    wxString parameter, start, end;
    // The item's own domain wins when its variable is the chosen one, so switching away and back
    // restores its range instead of the slider limits.
    if (GetDomain(m_item, &parameter, &start, &end) && parameter == chosen) {
        startField->ChangeValue(start);
        endField->ChangeValue(end);
        return;
    }
    vnVariableContainer* variables = m_doc ? m_doc->GetVariableContainer() : nullptr;
    vnVariable record;
    if (!variables || chosen.empty() || !variables->Find(chosen.ToStdWstring(), record))
        return;
    // Slider limits 0 and 10 replace the range in the fields; limits 2 and 2 leave the fields as
    // they are.
    if (std::abs(record.minimum.x - record.maximum.x) <= kDegenerateRange)
        return;
    startField->ChangeValue(record.minimum.ToString(kDigits));
    endField->ChangeValue(record.maximum.ToString(kDigits));
}

// The parameter is written before the range is checked, so after a false return it may already
// have changed.
bool vnLocusDialog::GetValues(SCReal* start, SCReal* end, SymScalar* parameter, bool show)
{
    if (!m_variable || !parameter)
        return false;
    const wxString name = m_variable->GetStringSelection();
    if (name.empty()) {
        // A document without variables has nothing for the locus to run over.
        ShowValidationError(m_variable, _("Error in <Parametric Variable>"),
                            _("Please choose a valid <Parametric Variable>."), show);
        return false;
    }
    *parameter = SymScalar(name.ToStdWstring(), SCReal(0));
    return ValidateRange(start, end, show);
}

bool vnLocusDialog::Validate()
{
    SCReal start, end;
    SymScalar parameter;
    return GetValues(&start, &end, &parameter, true);
}

bool vnLocusDialog::Apply(const vnItemRef& item)
{
    if (!m_doc || !std::dynamic_pointer_cast<vnLocus>(item.lock()) || !m_variable || !startField || !endField)
        return false;
    SCReal start, end;
    SymScalar parameter;
    if (!GetValues(&start, &end, &parameter, false))
        return false;
    // The parsed values serve only as a check; the document receives the texts of the fields
    // themselves.
    const bool changed = m_doc->SetCurveParameters(item, m_variable->GetStringSelection(),
                                                   startField->GetValue(), endField->GetValue(), true);
    // The variable is remembered even when the document reports no change.
    SetDefaultVariable(parameter.GetText(kDigits));
    return changed;
}

// True means OK was pressed; whether Apply changed the locus is not passed on.
bool vnLocusDialog::EditAndApply(const vnItemRef& item)
{
    if (!Setup(item) || vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    Apply(item);
    return true;
}

bool vnLocusDialog::EditNewLocus(SymScalar* parameter, SCReal* start, SCReal* end)
{
    if (!parameter || !start || !end)
        return false;
    if (!Setup(vnItemRef()) || vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    // Validate dropped what it read, so the fields are read once more, now into the caller's
    // variables and without messages.
    if (!GetValues(start, end, parameter, false))
        return false;
    SetDefaultVariable(parameter->GetText(kDigits));
    return true;
}
