/*
 * Edits the variable, range and step count of an envelope, or asks for them before one exists.
 * Init fills the controls from the envelope or from defaults, and OnVariableChanged refills the
 * range whenever another variable is chosen. ReadParameters is the one path from the controls back
 * to values: Validate runs it with messages, and the code that uses the result runs it again
 * silently. The last variable used is shared by all dialogs through a file-level cache backed by
 * the settings.
 */
#include "dialogs/vnEnvelopeDialog.h"

#include <cmath>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnNumberField.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

namespace {

constexpr int kDigits = 15;
constexpr double kDegenerateRange = 1e-8;
// The limits are also written out as 1 and 200 in the translated message of ReadParameters, so
// change both together.
constexpr int kMinSteps = 1;
constexpr int kMaxSteps = 200;
const wchar_t* const kConfigPath = L"/Settings";
const wchar_t* const kDefaultVariableKey = L"EnvelopeEdit.DefaultEnvelopeVariable";

std::wstring g_defaultVariable;
bool g_defaultVariableLoaded = false;

wxString NumberText(const SCReal& value)
{
    return value.ToString(kDigits);
}

std::shared_ptr<vnEnvelope> LockEnvelope(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnEnvelope>(item.lock());
}

} // namespace

std::wstring vnEnvelopeDialog::GetDefaultVariable()
{
    if (!g_defaultVariableLoaded) {
        // Without a settings object the loaded flag stays false, so a later call tries again; once
        // read, even a missing key counts as loaded.
        if (wxConfigEx* config = wxConfigEx::Get(false)) {
            config->SetPath(kConfigPath);
            wxString stored;
            if (config->Read(kDefaultVariableKey, &stored))
                g_defaultVariable = stored.ToStdWstring();
            g_defaultVariableLoaded = true;
        }
    }
    return g_defaultVariable;
}

void vnEnvelopeDialog::SetDefaultVariable(const std::wstring& name)
{
    if (name == g_defaultVariable)
        return;
    g_defaultVariable = name;
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        // The path is set before each access because the settings object is shared and its current
        // path may have been moved elsewhere.
        config->SetPath(kConfigPath);
        config->Write(kDefaultVariableKey, wxString(name));
        config->Flush();
    }
}

bool vnEnvelopeDialog::Init(const vnItemRef& envelope)
{
    // Kept for OnVariableChanged, which looks the envelope up again on each choice; an empty
    // reference means that parameters for a new one are being asked.
    m_envelope = envelope;
    if (!m_doc)
        return false;
    // Defaults for a new envelope: 0 to 1 in 50 steps. The range survives only if
    // OnVariableChanged finds no usable limits for the variable.
    wxString variableText = GetDefaultVariable();
    wxString startText = "0";
    wxString endText = "1";
    wxString stepText = "50";
    if (const auto item = LockEnvelope(envelope)) {
        SymScalar variable;
        SCReal start, end, steps;
        item->GetParameters(variable, start, end, steps);
        variableText = variable.GetText(kDigits);
        startText = NumberText(start);
        endText = NumberText(end);
        stepText = NumberText(steps);
    }

    if (!wxXmlResource::Get()->LoadDialog(this, nullptr, "EDIT_ENVELOPE_DIALOG")) {
        wxLogDebug("The trace dialog's layout EDIT_ENVELOPE_DIALOG is missing.");
        return false;
    }
    m_variable = XRCCTRL(*this, "EDIT_ENVELOPE_PARAMETRIC_VARIABLE", wxChoice);
    startField = XRCCTRL(*this, "EDIT_ENVELOPE_START_VALUE", wxTextCtrl);
    endField = XRCCTRL(*this, "EDIT_ENVELOPE_END_VALUE", wxTextCtrl);
    m_stepCount = XRCCTRL(*this, "EDIT_ENVELOPE_STEP_COUNT", wxTextCtrl);
    if (!m_variable || !startField || !endField || !m_stepCount) {
        wxLogDebug("The trace dialog's layout lacks one of its controls.");
        return false;
    }
    m_variable->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnVariableChanged(); });

    startField->ChangeValue(startText);
    endField->ChangeValue(endText);
    m_stepCount->ChangeValue(stepText);
    m_variable->Clear();
    if (const vnVariableContainer* variables = m_doc->GetVariableContainer())
        for (const auto& [name, record] : variables->GetEntries())
            m_variable->Append(wxString(name));
    // The match is case-sensitive. A name that is no longer in the list falls back to the first
    // entry; an empty list leaves nothing selected, which ReadParameters then refuses.
    const int chosen = m_variable->FindString(variableText, true);
    if (m_variable->GetCount() > 0)
        m_variable->SetSelection(chosen == wxNOT_FOUND ? 0 : chosen);
    // SetSelection sends no choice event, so the range for the initial variable has to be filled
    // in by hand.
    OnVariableChanged();
    return true;
}

void vnEnvelopeDialog::OnVariableChanged()
{
    if (!m_variable || !startField || !endField || !m_stepCount || !m_doc)
        return;
    const wxString chosen = m_variable->GetStringSelection();
    if (const auto item = LockEnvelope(m_envelope)) {
        SymScalar variable;
        SCReal start, end, steps;
        item->GetParameters(variable, start, end, steps);
        m_stepCount->ChangeValue(NumberText(steps));
        // Going back to the envelope's own variable restores its stored range, whereas another
        // variable takes the limits of its record below.
        if (chosen == wxString(variable.GetText(kDigits))) {
            startField->ChangeValue(NumberText(start));
            endField->ChangeValue(NumberText(end));
            return;
        }
    }
    vnVariableContainer* variables = m_doc->GetVariableContainer();
    if (!variables)
        return;
    const vnVariable& record = variables->Get(chosen.ToStdWstring());
    // The lookup hands back a record in any case, so its name is compared to make sure it belongs
    // to the chosen variable; otherwise the fields keep their texts.
    if (wxString(record.name.GetText()) != chosen)
        return;
    // Limits that practically coincide give no range to trace: with 2 and 2 the difference is 0,
    // and the fields stay as they were.
    if (std::abs(record.minimum.x - record.maximum.x) <= kDegenerateRange)
        return;
    startField->ChangeValue(NumberText(record.minimum));
    endField->ChangeValue(NumberText(record.maximum));
}

bool vnEnvelopeDialog::ReadParameters(SCReal* start, SCReal* end, SCReal* stepCount, SymScalar* variable,
                                      bool report)
{
    // Start and end are not tested here because ValidateRange refuses null ones. The outputs are
    // filled one by one, so after a false result some may already be overwritten.
    if (!variable || !m_variable || !stepCount || !m_stepCount)
        return false;
    const wxString name = m_variable->GetStringSelection();
    if (name.empty()) {
        ShowValidationError(m_stepCount, _("Error in <Parametric Variable>"),
                            _("Please choose a valid <Parametric Varaible>."), report);
        return false;
    }
    *variable = SymScalar(name.ToStdWstring(), SCReal(0));
    SCReal steps;
    if (!ReadNumberField(m_stepCount, _("<Step Count>"), steps, report, this))
        return false;
    // Comparing with the floor rejects fractions: 12.5 has floor 12 and fails, 50 passes, and 0
    // and 201 fall outside the limits.
    if (!(std::floor(steps.x) == steps.x && steps.x >= kMinSteps && steps.x <= kMaxSteps)) {
        ShowValidationError(m_stepCount, _("Error in <Step Count>"),
                            _("<Step Count> must be an integer value between 1 and 200."), report);
        return false;
    }
    *stepCount = steps;
    return ValidateRange(start, end, report);
}

bool vnEnvelopeDialog::Validate()
{
    SCReal start, end, steps;
    SymScalar variable;
    // The values are thrown away; what matters is that the first error is shown and the dialog
    // stays open.
    return ReadParameters(&start, &end, &steps, &variable, true);
}

bool vnEnvelopeDialog::SetTraceParameters(const vnItemRef& envelope)
{
    if (!m_doc)
        return false;
    const auto item = LockEnvelope(envelope);
    if (!item || !m_variable || !startField || !endField || !m_stepCount)
        return false;
    SCReal start, end, steps;
    SymScalar variable;
    // Silent, since the fields were already checked with messages when the dialog was confirmed.
    if (!ReadParameters(&start, &end, &steps, &variable, false))
        return false;
    // Opened before the item changes, and committed only once SetParameters has succeeded; the
    // early return below leaves the step uncommitted.
    vnDocUndo undo(m_doc, _("Set Trace Parameters"));
    SetDefaultVariable(variable.GetText(kDigits));
    if (!item->SetParameters(variable, start, end, steps))
        return false;
    // Listeners are told after the new parameters are in place and before the views are updated,
    // so that dependents can follow the change first.
    item->NotifyListeners(envelope);
    m_doc->UpdateAllViews();
    undo.Commit();
    m_doc->Modify(true);
    return true;
}

bool vnEnvelopeDialog::AskTraceParameters(SymScalar* variable, SCReal* start, SCReal* end, SCReal* stepCount)
{
    if (!variable || !start || !end)
        return false;
    // The empty reference makes Init use the defaults, and no document item is touched: the caller
    // gets the values.
    if (!Init(vnItemRef()) || vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    SCReal steps;
    if (!ReadParameters(start, end, &steps, variable, false))
        return false;
    // The step count is optional for the caller, yet it is still checked.
    if (stepCount)
        *stepCount = steps;
    SetDefaultVariable(variable->GetText(kDigits));
    return true;
}

bool vnEnvelopeDialog::EditTraceParameters(const vnItemRef& envelope)
{
    if (!Init(envelope) || vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    SetTraceParameters(envelope);
    return true;
}
