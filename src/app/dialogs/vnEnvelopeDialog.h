#pragma once
// The trace-parameter dialog: the variable that runs, its start and end and
// the number of steps, for a new trace or an existing envelope item. A
// variable's slider range fills the range fields; an envelope's own range
// comes back when its own variable is chosen again. The variable last used
// for a trace is remembered in the configuration.

#include <string>

#include "dialogs/vnDomainDialog.h"
#include "doc/items/vnItem.h"
#include "expr/core/SymScalar.h"

class vnDoc;
class wxChoice;

class vnEnvelopeDialog : public vnDomainDialog
{
public:
    explicit vnEnvelopeDialog(vnDoc* doc) : m_doc(doc) {}

    // Loads the window and fills it for the envelope (empty: a new trace).
    // False without a document, or when the resource or a control is missing.
    bool Init(const vnItemRef& envelope);
    // The choice of variable changed: its range, or the envelope's own.
    void OnVariableChanged();
    // Reads and checks the fields; errors are shown when report is set.
    bool ReadParameters(SCReal* start, SCReal* end, SCReal* stepCount, SymScalar* variable, bool report);
    bool Validate() override;
    // Applies the fields to the envelope as one step "Set Trace Parameters";
    // true only when something changed.
    bool SetTraceParameters(const vnItemRef& envelope);
    // Runs the dialog for a new trace; true with the accepted parameters.
    bool AskTraceParameters(SymScalar* variable, SCReal* start, SCReal* end, SCReal* stepCount);
    // Runs the dialog for the envelope and applies what was accepted.
    bool EditTraceParameters(const vnItemRef& envelope);

    static std::wstring GetDefaultVariable();
    static void SetDefaultVariable(const std::wstring& name);

    wxChoice* GetVariableChoice() const { return m_variable; }
    wxTextCtrl* GetStepCountField() const { return m_stepCount; }

private:
    vnDoc* m_doc;
    vnItemRef m_envelope;
    wxChoice* m_variable = nullptr;
    wxTextCtrl* m_stepCount = nullptr;
};
