#pragma once
// The locus dialog: the variable a locus runs over, chosen among the
// document's variables, and its start and end. It edits an existing locus
// (one undoable "Set Curve Parameters" step on OK) or asks for the domain of
// a locus about to be made. Choosing a variable fills the range from its
// slider limits, or the locus's own range when it is the locus's variable.
// The variable last used is preselected for the next new locus, also in a
// later run (configuration "/Settings/LocusEdit.DefaultLocusVariable").

#include <string>

#include "dialogs/vnDomainDialog.h"
#include "doc/items/vnItem.h"
#include "expr/core/SymScalar.h"

class vnDoc;
class wxChoice;
class wxCommandEvent;

class vnLocusDialog : public vnDomainDialog
{
public:
    explicit vnLocusDialog(vnDoc* doc) : m_doc(doc) {}

    // Shows the dialog for the locus and applies what was accepted; false
    // when the dialog could not be built or was cancelled.
    bool EditAndApply(const vnItemRef& item);
    // Asks for the domain of a new locus; true with the accepted variable
    // and range, which also becomes the remembered variable.
    bool EditNewLocus(SymScalar* parameter, SCReal* start, SCReal* end);

    // Loads the layout and fills it for the item (empty: a new locus). False
    // without a document, or when the layout or a control is missing.
    bool Setup(const vnItemRef& item);
    bool Validate() override;
    // The chosen variable and the checked range; errors shown when asked.
    bool GetValues(SCReal* start, SCReal* end, SymScalar* parameter, bool show);
    // The fields as typed go to the locus as one "Set Curve Parameters" step;
    // true when the locus changed. Only a locus is changed.
    bool Apply(const vnItemRef& item);
    void OnVariableChanged(wxCommandEvent& event);

    wxChoice* GetVariableChoice() const { return m_variable; }

    // The remembered variable: read from the configuration once per run,
    // written back at once when it changes.
    static std::wstring GetDefaultVariable();
    static void SetDefaultVariable(const std::wstring& name);
    // Drops the copy in memory, so that the next read comes from the
    // configuration again (a new run, or another configuration).
    static void ForgetDefaultVariable();

private:
    void FillForChosenVariable();

    wxChoice* m_variable = nullptr;
    vnDoc* m_doc;
    vnItemRef m_item;
};
