/*
 * Lets the user settle the conflict that a newly added constraint causes. Activate finds and
 * colours the conflicting constraints, relaxes the added one on trial and opens the dialog; clicks
 * in the view and the dialog's radio buttons then both go through SetRelaxed, which changes the
 * document's relax marks and the selection together and has UpdateHighlight count again. The
 * dialog keeps little state and reads the rest back from the mode. Finish makes the selected
 * relaxations permanent or rolls the addition back, then returns to the select mode; it must read
 * the selection before Deactivate clears it.
 */
#include "view/modes/ResolveConstraintConflictMode.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/html/helpctrl.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "view/vnViewFrame.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "engine/graph/gobject.h"
#include "view/images/vnItemImage.h"
#include "view/modes/SelectMode.h"
#include "view/vnCanvas.h"

namespace {

// Display kinds of the conflict's colours.
constexpr int kSelectionKind = 7;
constexpr int kErrorKind = 13;
constexpr int kFoundKind = 14;
constexpr int kSearchKind = 15;

// The highlight pass's kinds.
enum PassKind { kCountOnly = 0, kHighlightOn = 2, kHighlightOff = 3 };

// Counts the conflicting constraints other than the added one and, unless
// it only counts, marks them in the error colour and clears every other
// item's mark.
class HighlightConflictingConstraintsVisitor : public vnItemVisitor
{
public:
    // The visitor holds the added item for its whole run, and asks the mode about the others, so
    // the mode's set of conflicts must be filled before the pass starts.
    HighlightConflictingConstraintsVisitor(int pass, const vnItemRef& added,
                                           const vnDrawView::ResolveConstraintConflictMode& mode)
        : m_pass(pass), m_added(added.lock()), m_mode(mode)
    {
    }
    // The two counts differ on purpose: the counting pass takes in selected constraints, the
    // highlighting pass leaves them out. With two other constraints in conflict and one of them
    // selected, the first gives 2 and the second 1. The counting pass changes no item.
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        const bool isAdded = m_added && m_added.get() == &item;
        const bool conflicting = !isAdded && m_mode.IsConflicting(self);
        if (m_pass == kCountOnly) {
            count += conflicting;
            return;
        }
        // A selected constraint is one already relaxed on trial, so it no longer counts as open
        // and loses the error colour.
        const bool hit = m_pass == kHighlightOn && conflicting && !item.IsSelected();
        if (hit) {
            ++count;
            item.highlightKind = kErrorKind;
            item.autoHideSuspended = true;
            return;
        }
        // Reached by everything without a hit, the added item included, so its own colour has to
        // be set after the pass.
        item.highlightKind = -1;
        // Activate suspends auto-hiding for the added item, and that has to last through every
        // highlight pass.
        if (!isAdded)
            item.autoHideSuspended = false;
    }
    int count = 0;

private:
    int m_pass;
    vnItemPtr m_added;
    const vnDrawView::ResolveConstraintConflictMode& m_mode;
};

// Every item goes back to its own visibility rule.
class RestoreAutoHideVisitor : public vnItemVisitor
{
public:
    // Takes in the added item too, which the highlight pass leaves suspended.
    void VisitItem(vnItem& item, const vnItemRef&) override { item.autoHideSuspended = false; }
};

// Sent with 1 when the mode starts and 0 when it ends; without a view frame nothing is sent.
void NotifyVariablesPanel(int kind)
{
    if (vnViewFrame* frame = GetViewFrame()) {
        vnToolPanelMessage message;
        message.kind = kind;
        frame->NotifyToolPanel(XRCID("wxID_PANEL_VARIABLES_AUI"), message);
    }
}

wxColour DefaultLineColour(int kind)
{
    return vnDisplayProperties().GetLineColour(kind);
}

} // namespace

// ---- The mode ----

vnDrawView::ResolveConstraintConflictMode::ResolveConstraintConflictMode(
    vnDrawView* view, std::shared_ptr<vnDocConstraintAddedReport> conflict)
    : m_view(view), m_report(std::move(conflict))
{
}

// The dialog goes first so that none of its handlers can reach a mode that is being destroyed.
// After Finish, m_finished is set and the rollback is skipped, because the outcome has already
// been applied.
vnDrawView::ResolveConstraintConflictMode::~ResolveConstraintConflictMode()
{
    ReleaseDialog();
    // A conflict left unsettled (the view went away meanwhile) is
    // discarded rather than recorded half decided.
    if (!m_finished && m_report) {
        if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
            doc->ClearRelaxMarks();
        if (m_report->undo)
            m_report->undo->Rollback();
    }
    EndLock();
    m_report.reset();
}

// Used on destruction; Finish takes the same three steps itself, with the change of mode between
// them.
void vnDrawView::ResolveConstraintConflictMode::EndLock()
{
    if (m_view) {
        m_view->SetConflictInProgress(false);
        m_view->SetConflictLock(false);
    }
    NotifyVariablesPanel(0);
}

// Detaching comes before hiding, since hiding can raise events and the handlers test m_mode before
// using it. Destroy puts off the deletion of a top-level window, which lets this run from inside
// one of the dialog's own button handlers.
void vnDrawView::ResolveConstraintConflictMode::ReleaseDialog()
{
    if (RCCDialog* dialog = m_dialog.get()) {
        dialog->DetachMode();
        dialog->Hide();
        dialog->Destroy();
    }
    m_dialog = nullptr;
}

wxString vnDrawView::ResolveConstraintConflictMode::GetStatusText() const
{
    return wxGetTranslation("Resolving Constraint Conflicts");
}

// Gives an empty reference without a report, so callers have to lock the result and test it.
vnItemRef vnDrawView::ResolveConstraintConflictMode::GetAddedItem() const
{
    return m_report ? m_report->item : vnItemRef();
}

bool vnDrawView::ResolveConstraintConflictMode::IsAddedRelaxed() const
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    return doc && doc->IsRelaxMarked(GetAddedItem());
}

// Compares by address against the set of the last CountConflicts; the stored pointers serve as
// identities and are not followed.
bool vnDrawView::ResolveConstraintConflictMode::IsConflicting(const vnItemRef& item) const
{
    const vnItemPtr locked = item.lock();
    return locked && m_conflicting.count(locked.get()) > 0;
}

// The quick test for a click: an item named in the conflict, or a constraint whose graph object is
// live but was left unprocessed by the last plan. It solves nothing itself, so its answer is only
// as fresh as that plan.
bool vnDrawView::ResolveConstraintConflictMode::MayRelax(const vnItemRef& item) const
{
    if (IsConflicting(item))
        return true;
    const vnItemPtr locked = item.lock();
    if (!locked || !locked->IsConstraint())
        return false;
    // The marks are those of the last trial plan, which counting the
    // conflicts leaves behind.
    const SCGObject object = locked->GetSCGObject();
    return object && object->is_live() && !object->is_processed();
}

// Tries the relaxation for real: marks the item, lets the document plan again, and takes the mark
// off whatever the result. Any other result than kFigureSolves counts as a refusal. The caller
// sets the mark again if it goes ahead.
bool vnDrawView::ResolveConstraintConflictMode::RelaxingSolves(const vnItemRef& item)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    const vnItemPtr locked = item.lock();
    if (!doc || !locked || !locked->IsConstraint())
        return false;
    // A value the planner placed may still be the one the new constraint
    // fixes (a side that a distance between two constructed points
    // determines): giving it up, with those already given up, may be all
    // the figure needs.
    doc->MarkForRelax(item);
    // Filled by the call but not used; only the result matters here, and m_conflicting stays as it
    // was.
    vnItemRefList named;
    const bool solves = doc->FindConflictingConstraints(GetAddedItem(), named) == vnDoc::kFigureSolves;
    doc->UnmarkForRelax(item);
    // A refused click leaves the marks of the trial plan with the
    // constraints as they stand again; a taken one counts them anew.
    if (!solves)
        CountConflicts();
    return solves;
}

// Parallel and congruence constraints are refused by type although they are constraints; for them
// the choice is between discarding the new one and relaxing others.
bool vnDrawView::ResolveConstraintConflictMode::AddedMayBeRelaxed() const
{
    const vnItemPtr added = GetAddedItem().lock();
    return added && added->IsConstraint() && !dynamic_cast<vnParallelConstraint*>(added.get()) &&
           !dynamic_cast<vnCongruenceConstraint*>(added.get());
}

// Recounts, recolours and brings the dialog up to date, so it has to follow every change of the
// marks or the selection. With on false the pass finds no hits, which also sets m_conflictCount to
// 0.
void vnDrawView::ResolveConstraintConflictMode::UpdateHighlight(bool on)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    const vnItemRef added = GetAddedItem();
    // Must come before the visitor, which asks IsConflicting for each item.
    CountConflicts();
    HighlightConflictingConstraintsVisitor visitor(on ? kHighlightOn : kHighlightOff, added, *this);
    doc->Accept(visitor, false);
    m_conflictCount = visitor.count;
    // SetRelaxed selects what it relaxes, so the size of the selection is the number of relaxed
    // constraints.
    m_relaxedCount = doc->GetSelectionCount();
    // Done after the pass, which has just cleared this item's mark. A selected item keeps no mark
    // of its own; otherwise the colour tells whether conflicts are still open.
    if (const vnItemPtr item = added.lock()) {
        if (!on || item->IsSelected())
            item->highlightKind = -1;
        else
            item->highlightKind = m_conflictCount > 0 ? kSearchKind : kFoundKind;
    }
    // There is no dialog yet during Activate's first calls, so Activate passes the counts and the
    // swatch on itself.
    if (RCCDialog* dialog = m_dialog.get()) {
        dialog->SetCounts(m_conflictCount, m_relaxedCount);
        dialog->SetAddedSwatch(m_conflictCount > 0 ? kSearchKind : kFoundKind);
    }
    doc->UpdateAllViews(nullptr, nullptr);
}

// Refills m_conflicting and m_notSolvable from a new trial plan and leaves that plan's marks
// behind for MayRelax. If the plan names the added constraint and two others, the set holds three
// and the result is 2, since the visitor leaves the added one out.
int vnDrawView::ResolveConstraintConflictMode::CountConflicts()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return 0;
    vnItemRefList named;
    m_notSolvable = doc->FindConflictingConstraints(GetAddedItem(), named) == vnDoc::kNotSolvable;
    m_conflicting.clear();
    for (const vnItemRef& item : named)
        if (const vnItemPtr locked = item.lock())
            m_conflicting.insert(locked.get());
    HighlightConflictingConstraintsVisitor visitor(kCountOnly, GetAddedItem(), *this);
    doc->Accept(visitor, false);
    return visitor.count;
}

// Returns true only if something changed, so a refused click can be told from a taken one. The
// added constraint and the others exclude each other: relaxing the added one drops all other
// relaxations, and relaxing another takes the added one back in.
bool vnDrawView::ResolveConstraintConflictMode::SetRelaxed(const vnItemRef& item, bool relax)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    const vnItemPtr locked = item.lock();
    if (!doc || !locked)
        return false;
    const bool isAdded = locked == GetAddedItem().lock();
    // Both flags are fixed by Activate, so they have to be set before its own call to this method.
    if (isAdded ? !m_canRelaxAdded : !m_canRelaxOther)
        return false;
    // The cheap test comes first, as RelaxingSolves needs a new plan. Taking a relaxation back is
    // not put to either test.
    if (!isAdded && relax && !MayRelax(item) && !RelaxingSolves(item))
        return false;
    // An item already in the wanted state is left alone, which spares a solve and a redraw.
    if (doc->IsRelaxMarked(item) == relax)
        return false;
    {
        // The trial is solved at once, so the figure follows the click.
        vnDocResolveConstraints batch(doc);
        if (relax) {
            if (isAdded) {
                doc->ClearRelaxMarks();
                doc->ClearSelection();
            } else if (const vnItemPtr addedItem = GetAddedItem().lock(); addedItem && IsAddedRelaxed()) {
                // Relaxing another constraint keeps the added one.
                doc->UnmarkForRelax(addedItem);
                addedItem->SetSelected(false);
            }
            doc->MarkForRelax(item);
        } else {
            doc->UnmarkForRelax(item);
        }
        // Covers taking the added constraint back in as well: the user then starts to choose
        // others from an empty selection.
        if (isAdded)
            doc->ClearSelection();
        // The selection has to mirror the marks, because Finish takes the relaxations to keep from
        // the selection and not from the marks.
        locked->SetSelected(relax);
        doc->SelectionChanged();
    }
    // Runs after the batch's scope has closed, so the count is not made inside the batch.
    UpdateHighlight(true);
    return true;
}

// The order matters: clear old highlights, find out what may be relaxed, and only then try the
// relaxation and open the dialog.
void vnDrawView::ResolveConstraintConflictMode::Activate()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    if (const vnItemPtr added = GetAddedItem().lock())
        added->autoHideSuspended = true;
    UpdateHighlight(false);
    m_canRelaxAdded = AddedMayBeRelaxed();
    // Counted while nothing is relaxed yet; with the added constraint given up on trial, the
    // conflicts that could be relaxed instead might no longer show.
    m_canRelaxOther = CountConflicts() > 0;
    m_view->SetConflictDisplay(true);
    // The mode starts with the added constraint given up, while the dialog starts on the discard
    // choice; both show the figure without the new constraint.
    if (m_canRelaxAdded)
        SetRelaxed(GetAddedItem(), true);
    // Needed even after SetRelaxed, which does nothing when the added constraint may not be
    // relaxed.
    UpdateHighlight(true);
    NotifyVariablesPanel(1);

    if (!m_dialog) {
        // The flags are handed over before ShowFor, which reads m_notSolvable for its text, and
        // before the update handlers first run.
        auto* dialog = new RCCDialog(this);
        dialog->m_canRelaxAdded = m_canRelaxAdded;
        dialog->m_canRelaxOther = m_canRelaxOther;
        dialog->m_notSolvable = m_notSolvable;
        wxWindow* parent = m_view->GetCanvas() ? wxGetTopLevelParent(m_view->GetCanvas()) : nullptr;
        if (dialog->ShowFor(parent, GetAddedItem(), m_conflictCount, m_relaxedCount)) {
            // Set only once the dialog shows, so the rest of the mode never sees one that failed
            // to load.
            m_dialog = dialog;
            dialog->SetAddedSwatch(m_conflictCount > 0 ? kSearchKind : kFoundKind);
        } else {
            // Without its resources no dialog shows; Esc still discards.
            delete dialog;
        }
    }
}

// Undoes what Activate and the trials left in the view and the document: colours, suspended
// hiding, marks and selection. Whatever is to be kept must have been taken from the selection
// before this runs.
void vnDrawView::ResolveConstraintConflictMode::Deactivate()
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    m_view->SetConflictDisplay(false);
    UpdateHighlight(false);
    RestoreAutoHideVisitor restore;
    doc->Accept(restore, false);
    {
        vnDocResolveConstraints batch(doc);
        doc->ClearRelaxMarks();
        doc->ClearSelection();
    }
}

void vnDrawView::ResolveConstraintConflictMode::Cancel()
{
    Finish(wxID_CANCEL);
}

// Ends the conflict once: a call when another mode is current, or a second call, returns at the
// first test. With wxID_OK the selected relaxations are made permanent, which may be the added
// constraint itself, then kept as relaxed; any other id rolls the addition back.
void vnDrawView::ResolveConstraintConflictMode::Finish(int id)
{
    if (!m_view || m_view->GetMode().get() != this || m_finished)
        return;
    vnDoc* doc = m_view->GetDoc();
    // The mode must outlive the stack's reset below.
    const ModePtr keep = m_view->GetMode();
    // Copied so that the steps after the change of mode do not go through this object.
    vnDrawView* view = m_view;
    // Set before the dialog is released and the mode replaced, so nothing these set off can settle
    // the conflict again, and the destructor does not roll back a kept addition.
    m_finished = true;
    if (doc && m_report) {
        const bool keepAdded = id == wxID_OK;
        // Remembered so that the earlier state is put back, which may already have been suspended.
        const bool suspended = doc->AreUpdatesSuspended();
        if (keepAdded && !IsAddedRelaxed()) {
            // The relaxations chosen become permanent inside the addition's
            // step.
            doc->ClearRelaxMarks();
            vnItemRefList relaxed;
            doc->GetSelection(relaxed);
            doc->RelaxItem(relaxed);
        } else {
            // Updates are held off while the added constraint is relaxed for good or rolled back.
            doc->SetUpdatesSuspended(true);
            if (keepAdded) {
                // The trial marks are cleared before the permanent relaxation takes their place;
                // the selection still names the items.
                doc->ClearRelaxMarks();
                vnItemRefList relaxed;
                doc->GetSelection(relaxed);
                doc->RelaxItem(relaxed);
            } else {
                doc->ClearRelaxMarks();
                if (m_report->undo)
                    m_report->undo->Rollback();
            }
            doc->SetUpdatesSuspended(suspended);
        }
    }
    // The dialog must be let go while the mode is still whole, before SetMode replaces it.
    ReleaseDialog();
    view->SetConflictInProgress(false);
    view->SetConflictLock(false);
    view->SetMode(std::make_shared<SelectMode>(view));
    NotifyVariablesPanel(0);
    // The addition's step closes here: recorded, or rolled back.
    m_report.reset();
}

void vnDrawView::ResolveConstraintConflictMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!event.LeftUp() || !m_view || !m_view->GetDoc())
        return;
    // Conflicting constraints show even where they are normally hidden.
    const auto target = m_view->PickItemTarget(event.GetPosition(), 2, kPickHidden);
    // A click on empty space changes nothing, not even the choice in the dialog.
    if (!target || target->item.expired())
        return;
    vnDoc* doc = m_view->GetDoc();
    // Each click toggles the item. Only a change that was accepted moves the dialog off the
    // discard choice; a refused click leaves it where it was.
    if (SetRelaxed(target->item, !doc->IsRelaxMarked(target->item)))
        if (RCCDialog* dialog = m_dialog.get())
            dialog->m_discard = false;
}

// ---- The dialog ----

wxBEGIN_EVENT_TABLE(RCCDialog, wxDialog) EVT_RADIOBUTTON(XRCID("RCC_DISCARD_ADDED_RADIO"),
                                                         RCCDialog::OnDiscardAdded)
    EVT_RADIOBUTTON(XRCID("RCC_RELAX_ADDED_RADIO"),
                    RCCDialog::OnRelaxAdded) EVT_RADIOBUTTON(XRCID("RCC_RELAX_OTHER_RADIO"),
                                                             RCCDialog::OnRelaxOther)
        EVT_UPDATE_UI(XRCID("RCC_DISCARD_ADDED_RADIO"),
                      RCCDialog::OnUpdateDiscardAdded) EVT_UPDATE_UI(XRCID("RCC_RELAX_ADDED_RADIO"),
                                                                     RCCDialog::OnUpdateRelaxAdded)
            EVT_UPDATE_UI(XRCID("RCC_RELAX_OTHER_RADIO"),
                          RCCDialog::OnUpdateRelaxOther) EVT_UPDATE_UI(XRCID("RCC_RELAX_OTHER_INSTRUCTIONS"),
                                                                       RCCDialog::OnUpdateRelaxOtherControls)
                EVT_UPDATE_UI(XRCID("RCC_CONFLICT_COLOR_STATIC"), RCCDialog::OnUpdateRelaxOtherControls)
                    EVT_UPDATE_UI(XRCID("RCC_CONFLICT_COUNT_STATIC"), RCCDialog::OnUpdateRelaxOtherControls)
                        EVT_UPDATE_UI(XRCID("RCC_CONFLICT_COUNT_LABEL_STATIC"),
                                      RCCDialog::OnUpdateRelaxOtherControls)
                            EVT_UPDATE_UI(XRCID("RCC_RELAXED_COLOR_STATIC"),
                                          RCCDialog::OnUpdateRelaxOtherControls)
                                EVT_UPDATE_UI(XRCID("RCC_RELAXED_COUNT_STATIC"),
                                              RCCDialog::OnUpdateRelaxOtherControls)
                                    EVT_UPDATE_UI(XRCID("RCC_RELAXED_COUNT_LABEL_STATIC"),
                                                  RCCDialog::OnUpdateRelaxOtherControls)
                                        EVT_UPDATE_UI(XRCID("RCC_ADDED_COLOR_STATIC"),
                                                      RCCDialog::OnUpdateRelaxOtherControls)
                                            EVT_UPDATE_UI(XRCID("RCC_ADDED_STATIC"),
                                                          RCCDialog::OnUpdateRelaxOtherControls)
                                                EVT_UPDATE_UI(wxID_OK, RCCDialog::OnUpdateOk)
                                                    EVT_BUTTON(wxID_OK, RCCDialog::OnOk)
                                                        EVT_BUTTON(wxID_CANCEL, RCCDialog::OnCancel)
                                                            EVT_BUTTON(wxID_HELP, RCCDialog::OnHelp)
                                                                EVT_ACTIVATE(RCCDialog::OnActivate)
                                                                    EVT_CLOSE(RCCDialog::OnClose)
                                                                        wxEND_EVENT_TABLE()

                                                                            bool RCCDialog::ShowFor(
                                                                                wxWindow* parent,
                                                                                const vnItemRef& added,
                                                                                int conflicts, int relaxed)
{
    // Loads the layout into this object, fills in the texts and places the window; false means
    // that the item is gone or the resource is missing, and the caller then deletes the dialog.
    const vnItemPtr item = added.lock();
    if (!item)
        return false;
    const bool valueConstraint =
        item->GetConstraintKind() == kConstraintWithValue && item->IsValueConstraint();
    const char* resource =
        valueConstraint ? "RESOLVE_CONSTRAINT_CONFLICT_DLG" : "RESOLVE_CONSTRAINT_CONFLICT_QUAL_DLG";
    // Discarding is the starting choice, so OK without any further action does the same as Cancel.
    m_discard = true;
    if (!wxXmlResource::Get()->LoadDialog(this, parent, resource))
        return false;

    // The labels say "constraint" themselves: a kind named with the word
    // ("perpendicular constraint", as told from the annotation) drops it.
    wxString kindName = item->GetTypeName();
    // With the leading blank the word has 11 characters, so "perpendicular constraint" is cut to
    // "perpendicular". The length test keeps a name from being cut down to nothing.
    const wxString word = wxString(" ") + wxGetTranslation("constraint");
    if (kindName.length() > word.length() && kindName.EndsWith(word))
        kindName.RemoveLast(word.length());
    // The label from the resource is itself the format string, so the number of arguments given
    // must match its placeholders. Controls the chosen layout lacks are passed over.
    const auto fill = [this, &kindName](const char* name, int arguments) {
        if (auto* control = dynamic_cast<wxControl*>(FindWindow(XRCID(name)))) {
            const wxString format = control->GetLabel();
            control->SetLabel(arguments == 2 ? wxString::Format(format, kindName, kindName)
                                             : wxString::Format(format, kindName));
        }
    };
    // Has to come before the fill of RCC_STATIC, which puts the kind's name into both placeholders
    // of this text too; a translation needs to keep both.
    if (m_notSolvable)
        if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(XRCID("RCC_STATIC"))))
            text->SetLabel(wxGetTranslation("The engine cannot solve the figure with the new %s constraint, "
                                            "whichever of the other constraints are relaxed.\n"
                                            "The %s constraint may be discarded or kept as a measurement."));
    fill("RCC_STATIC", 2);
    fill("RCC_DISCARD_ADDED_RADIO", 1);
    fill("RCC_RELAX_ADDED_RADIO", 1);
    fill("RCC_RELAX_OTHER_RADIO", 1);
    fill("RCC_ADDED_STATIC", 1);
    const auto swatch = [this](const char* name, int kind) {
        if (wxWindow* window = FindWindow(XRCID(name))) {
            const wxColour colour = DefaultLineColour(kind);
            // The same colour in front and behind hides any text and leaves a plain patch.
            window->SetForegroundColour(colour);
            window->SetBackgroundColour(colour);
        }
    };
    swatch("RCC_CONFLICT_COLOR_STATIC", kErrorKind);
    swatch("RCC_RELAXED_COLOR_STATIC", kSelectionKind);
    // The resources give the three radios the single-button style (it
    // cannot change after creation): which one is on is the update
    // handlers' decision alone.
    SetCounts(conflicts, relaxed);
    // Sizes are taken only now, since the filled labels are of other lengths than the formats.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Fit();

    if (parent) {
        const wxRect frame = parent->GetScreenRect();
        wxSize size = GetSize();
        size.IncTo(GetBestSize());
        // Aims at the parent's top right corner and then pulls the window onto the screen. With a
        // parent at 100 that is 1200 wide and a dialog of 300, x is 1000; on a screen of 1280 it
        // becomes 980. The final limit at 0 favours the top left corner when the dialog is larger
        // than the screen.
        int x = frame.x + frame.width - size.x;
        int y = frame.y;
        x = std::min(x, wxSystemSettings::GetMetric(wxSYS_SCREEN_X) - size.x);
        y = std::min(y, wxSystemSettings::GetMetric(wxSYS_SCREEN_Y) - size.y);
        Move(std::max(x, 0), std::max(y, 0));
    }
    Show();
    return true;
}

// Counts whose labels are absent from the loaded layout are skipped without complaint.
void RCCDialog::SetCounts(int conflicts, int relaxed)
{
    if (auto* count = dynamic_cast<wxStaticText*>(FindWindow(XRCID("RCC_CONFLICT_COUNT_STATIC"))))
        count->SetLabel(wxString::Format("%d", conflicts));
    if (auto* count = dynamic_cast<wxStaticText*>(FindWindow(XRCID("RCC_RELAXED_COUNT_STATIC"))))
        count->SetLabel(wxString::Format("%d", relaxed));
}

void RCCDialog::SetAddedSwatch(int kind)
{
    if (wxWindow* window = FindWindow(XRCID("RCC_ADDED_COLOR_STATIC"))) {
        const wxColour colour = DefaultLineColour(kind);
        window->SetForegroundColour(colour);
        window->SetBackgroundColour(colour);
        // The colour changes while the dialog is already up, so it has to be repainted.
        window->Refresh();
    }
}

bool RCCDialog::AddedRelaxed() const
{
    return m_mode && m_mode->IsAddedRelaxed();
}

// Works out the radio to show from the state instead of storing it. Discarding wins, because the
// added constraint is relaxed on trial under both of the first two choices and only m_discard
// tells them apart.
int RCCDialog::Choice() const
{
    if (m_discard || NoRelaxPossible())
        return kDiscardChoice;
    if (!m_canRelaxOther || (AddedRelaxed() && m_canRelaxAdded))
        return kRelaxAddedChoice;
    return kRelaxOtherChoice;
}

// Leaves the added constraint relaxed so that the view shows the figure without it; the rollback
// itself waits for Finish.
void RCCDialog::OnDiscardAdded(wxCommandEvent&)
{
    if (!m_mode)
        return;
    m_discard = true;
    m_mode->SetRelaxed(m_mode->GetAddedItem(), true);
}

// The trial state is the same as for discarding; the cleared flag makes OK keep the constraint in
// relaxed form.
void RCCDialog::OnRelaxAdded(wxCommandEvent&)
{
    if (!m_mode)
        return;
    m_discard = false;
    m_mode->SetRelaxed(m_mode->GetAddedItem(), true);
}

// Takes the added constraint back in, which clears the selection and brings the conflicts back.
// The user then relaxes others by clicking them in the view.
void RCCDialog::OnRelaxOther(wxCommandEvent&)
{
    if (!m_mode)
        return;
    m_discard = false;
    m_mode->SetRelaxed(m_mode->GetAddedItem(), false);
}

void RCCDialog::OnUpdateDiscardAdded(wxUpdateUIEvent& event)
{
    if (!m_mode)
        return;
    // The radios do not switch each other off, so each handler has to set its own button both on
    // and off.
    event.Check(Choice() == kDiscardChoice);
}

void RCCDialog::OnUpdateRelaxAdded(wxUpdateUIEvent& event)
{
    if (!m_mode)
        return;
    event.Enable(m_canRelaxAdded);
    event.Check(Choice() == kRelaxAddedChoice);
}

void RCCDialog::OnUpdateRelaxOther(wxUpdateUIEvent& event)
{
    if (!m_mode)
        return;
    event.Enable(m_canRelaxOther);
    event.Check(Choice() == kRelaxOtherChoice);
}

void RCCDialog::OnUpdateRelaxOtherControls(wxUpdateUIEvent& event)
{
    if (m_mode)
        event.Enable(m_canRelaxOther);
}

// OK is open when no conflict is left or when the choice makes the open ones irrelevant. With the
// third radio on and one conflicting constraint not yet relaxed, it stays disabled.
void RCCDialog::OnUpdateOk(wxUpdateUIEvent& event)
{
    if (m_mode)
        event.Enable(m_mode->GetConflictCount() < 1 || m_discard || NoRelaxPossible() ||
                     (m_canRelaxAdded && AddedRelaxed()));
}

// Confirming the discard choice takes the same path as Cancel. Finish gives the dialog up, so
// nothing may be done with it afterwards.
void RCCDialog::OnOk(wxCommandEvent&)
{
    if (m_mode)
        m_mode->Finish(m_discard || NoRelaxPossible() ? wxID_CANCEL : wxID_OK);
}

void RCCDialog::OnCancel(wxCommandEvent&)
{
    if (m_mode)
        m_mode->Finish(wxID_CANCEL);
}

void RCCDialog::OnClose(wxCloseEvent& event)
{
    // Closing the window is Cancel: the lock must never outlive the dialog.
    if (m_mode)
        m_mode->Finish(wxID_CANCEL);
    else
        event.Skip();
}

void RCCDialog::OnHelp(wxCommandEvent&)
{
    if (vnViewFrame* frame = GetViewFrame())
        if (wxHtmlHelpController* help = frame->GetHelpController())
            help->Display("Constraint_Conflicts.htm");
}

// Skipped first so that the default handling still runs. On activation the focus goes to the radio
// that matches the current choice, as that may have changed through clicks in the view.
void RCCDialog::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!m_mode || !event.GetActive())
        return;
    const char* focus = "RCC_RELAX_OTHER_RADIO";
    if (Choice() == kDiscardChoice)
        focus = "RCC_DISCARD_ADDED_RADIO";
    else if (Choice() == kRelaxAddedChoice)
        focus = "RCC_RELAX_ADDED_RADIO";
    if (wxWindow* window = FindWindow(XRCID(focus)))
        window->SetFocus();
}
