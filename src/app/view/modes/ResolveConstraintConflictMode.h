#pragma once
// The way out of an over-constrained figure. When an added constraint leaves
// the figure unsolvable, the document keeps a report of the addition (the
// constraint and the addition's still-open undo step) and the view pushes
// this mode with it. A small modeless dialog beside the window offers three
// choices: discard the added constraint, relax it, or relax some of the
// other constraints. The conflicting constraints show in the error colour;
// clicking one relaxes it on trial (or enforces it again), so the figure and
// the dialog's counts follow each click. While the mode runs the selection
// is exactly the set of constraints relaxed on trial.
//
// Only OK makes relaxations permanent, inside the addition's step, so one
// Undo takes back the addition and everything decided here. Discarding
// rolls the addition back. The mode releases the report on every way out
// (OK, Cancel, Esc, the view going away), so the step always closes and the
// program gets its commands back.

#include <memory>
#include <set>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "doc/items/vnItem.h"
#include "view/modes/vnDrawViewMode.h"

class vnDocConstraintAddedReport;
class wxActivateEvent;
class wxWindow;

class RCCDialog;

class vnDrawView::ResolveConstraintConflictMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 21;

    ResolveConstraintConflictMode(vnDrawView* view, std::shared_ptr<vnDocConstraintAddedReport> conflict);
    // Lifts the lock, gives the variables panel back, closes the dialog and
    // releases the report; a conflict that was never settled is discarded.
    ~ResolveConstraintConflictMode() override;

    // A left-button release on a constraint relaxes it on trial, or
    // enforces it again.
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() const override;
    int GetKind() const override { return kKind; }
    // Shows the conflict: the added constraint relaxed on trial when it may
    // be, the conflicting ones highlighted, the variables panel disabled and
    // the dialog up.
    void Activate() override;
    // Undoes every trial relaxation and clears the highlights.
    void Deactivate() override;
    // Esc: discards the added constraint.
    void Cancel() override;

    // Relaxes (or enforces again) the constraint on trial; false when it
    // may not be changed, does not conflict, is already so, or is gone.
    bool SetRelaxed(const vnItemRef& item, bool relax);
    // Ends the resolution: wxID_OK keeps the added constraint and makes the
    // trial relaxations permanent; any other id discards the addition.
    // Nothing unless this mode is the view's current one.
    void Finish(int id);

    vnItemRef GetAddedItem() const;
    bool IsAddedRelaxed() const;
    int GetConflictCount() const { return m_conflictCount; }
    int GetRelaxedCount() const { return m_relaxedCount; }
    bool CanRelaxAdded() const { return m_canRelaxAdded; }
    bool CanRelaxOther() const { return m_canRelaxOther; }
    RCCDialog* GetDialog() const { return m_dialog.get(); }
    const std::shared_ptr<vnDocConstraintAddedReport>& GetConflict() const { return m_report; }

    // Whether the item is one of the constraints named as over-determining
    // the figure together with the added one (relaxing all of them lets it
    // be solved).
    bool IsConflicting(const vnItemRef& item) const;
    // Whether a click may relax the item: a named constraint, or any other
    // the planner could not place with the added one, so that the person may
    // give up another value than the one named (the side the new constraint
    // fixes rather than the angle, say).
    bool MayRelax(const vnItemRef& item) const;
    // Whether relaxing the constraint on trial, with those relaxed already,
    // lets the figure be solved with the added one.
    bool RelaxingSolves(const vnItemRef& item);
    // Whether no choice of the other constraints lets the engine solve the
    // figure with the added one.
    bool IsNotSolvable() const { return m_notSolvable; }

private:
    // Names the conflicting constraints again and marks them (on) or clears
    // every mark (off); the counts and the dialog follow.
    void UpdateHighlight(bool on);
    // Names the conflicting constraints other than the added one, the
    // relaxed ones left out, and counts them; nothing is marked.
    int CountConflicts();
    bool AddedMayBeRelaxed() const;
    void ReleaseDialog();
    // Gives the program back its commands and the variables panel.
    void EndLock();

    vnDrawView* m_view;
    std::shared_ptr<vnDocConstraintAddedReport> m_report;
    // The constraints named by the last count, and whether none would do.
    std::set<const vnItem*> m_conflicting;
    bool m_notSolvable = false;
    int m_conflictCount = 0;
    int m_relaxedCount = 0;
    bool m_canRelaxOther = true;
    bool m_canRelaxAdded = true;
    bool m_finished = false;
    wxWeakRef<RCCDialog> m_dialog;
};

// The conflict dialog: the three choices, the colour legend with its
// counts, OK, Cancel and Help. It only reports to its mode, which decides.
class RCCDialog : public wxDialog
{
public:
    explicit RCCDialog(vnDrawView::ResolveConstraintConflictMode* mode) : m_mode(mode) {}

    // Loads the dialog for the added constraint (the value-constraint
    // resource or the other one), fills its texts and swatches, places it at
    // the parent's top right and shows it, modeless. False, with nothing
    // shown, when the item is gone or the resource cannot be loaded.
    bool ShowFor(wxWindow* parent, const vnItemRef& added, int conflicts, int relaxed);
    void SetCounts(int conflicts, int relaxed);
    // The added constraint's swatch shows the display kind's line colour.
    void SetAddedSwatch(int kind);
    // The mode is going: the handlers do nothing from now on.
    void DetachMode() { m_mode = nullptr; }

    // Whether neither relaxing choice is possible.
    bool NoRelaxPossible() const { return !m_canRelaxAdded && !m_canRelaxOther; }
    // The one choice the dialog shows as taken.
    enum { kDiscardChoice = 0, kRelaxAddedChoice = 1, kRelaxOtherChoice = 2 };
    int Choice() const;

    bool m_discard = false;
    bool m_canRelaxAdded = true;
    bool m_canRelaxOther = true;
    // The engine cannot solve the figure with the added constraint,
    // whichever others are relaxed: the dialog says so.
    bool m_notSolvable = false;

private:
    void OnDiscardAdded(wxCommandEvent& event);
    void OnRelaxAdded(wxCommandEvent& event);
    void OnRelaxOther(wxCommandEvent& event);
    void OnUpdateDiscardAdded(wxUpdateUIEvent& event);
    void OnUpdateRelaxAdded(wxUpdateUIEvent& event);
    void OnUpdateRelaxOther(wxUpdateUIEvent& event);
    void OnUpdateRelaxOtherControls(wxUpdateUIEvent& event);
    void OnUpdateOk(wxUpdateUIEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnClose(wxCloseEvent& event);
    bool AddedRelaxed() const;

    vnDrawView::ResolveConstraintConflictMode* m_mode;

    wxDECLARE_EVENT_TABLE();
};
