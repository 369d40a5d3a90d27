/*
 * Turns mouse and key events into selection changes, in-place edits, drags and nudges. A left
 * press records an anchor and the target under it; motion past the threshold then pushes DragMode
 * if a target was hit, or grows a rubber band if not, and a release before that counts as a click.
 * Selection changes by click or band end in AfterSelectionChange, which notifies the document and
 * highlights the parents of the selected item for a while. Arrow keys move the selection under an
 * undo step that stays open between key repeats.
 */
#include "view/modes/SelectMode.h"

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocUndo.h"
#include "draw/vnCanvas.h"
#include "draw/vqDC.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DragMode.h"
#include "view/vnZoom.h"

namespace {

// Pick radius, in pixels, of a click.
constexpr int kPickRadius = 2;
// Highlight kind of the items a selected item was built from.
constexpr int kParentHighlight = 20;
// Display kind whose record holds the touch-board setting.
constexpr int kSelectionDisplayKind = 7;
// Dash style of the rubber band's outline.
constexpr int kBandDashStyle = 103;

} // namespace

// The document is looked up when the timer fires, not when it starts, so a view that has none by
// then is skipped.
void vnDrawView::SelectMode::ParentHighlightOffTimer::Notify()
{
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        doc->ClearHighlight();
}

vnDrawView::SelectMode::SelectMode(vnDrawView* view)
    : m_view(view), m_touchBoard(vnDisplayProperties().GetTouchBoardMode(kSelectionDisplayKind)),
      m_parentHighlightTimer(view)
{
}

// The key release that closes a nudge step may not reach this mode before it goes, so a step still
// open is committed here.
vnDrawView::SelectMode::~SelectMode()
{
    m_parentHighlightTimer.Stop();
    if (m_nudgeStep)
        m_nudgeStep->Commit();
}

wxString vnDrawView::SelectMode::GetStatusText() const
{
    return wxGetTranslation("Selecting");
}

// Both corner pixels belong to the band, hence the + 1: an anchor at (10, 20) and a corner at (4,
// 25) give left 4, top 20, width 7 and height 6.
wxRect vnDrawView::SelectMode::GetRubberBand() const
{
    const int left = std::min(m_anchor.x, m_corner.x);
    const int top = std::min(m_anchor.y, m_corner.y);
    return wxRect(left, top, std::abs(m_corner.x - m_anchor.x) + 1, std::abs(m_corner.y - m_anchor.y) + 1);
}

void vnDrawView::SelectMode::ReleaseCapture()
{
    vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr;
    // wxWidgets asserts when a window releases a mouse it has not captured, so the capture is
    // tested first.
    if (canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
}

void vnDrawView::SelectMode::OnMouseEvent(wxMouseEvent& event)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc || m_editStarting)
        return;
    const wxPoint pointer = event.GetPosition();

    if (event.Dragging() && event.LeftIsDown() && m_buttonDown) {
        const double travel = std::hypot(pointer.x - m_anchor.x, pointer.y - m_anchor.y);
        // The distance is cut to a whole number before the test: a move by (2, 2), about 2.83
        // pixels, counts as 2 and stays a click, while (3, 0) starts a drag.
        if (static_cast<int>(travel) < kDragThreshold)
            return;
        m_clickPending = false;
        if (m_pressTarget) {
            m_rubberBandActive = false;
            // An item not yet selected is selected first, so that the drag includes it. Every
            // branch of SelectTarget leaves such an item selected, whichever modifier is held.
            if (!m_pressTarget->IsSelected())
                SelectTarget(event, m_pressTarget);
            m_pressTarget.reset();
            m_view->PushMode(std::make_shared<DragMode>(m_view, m_pressPosition));
            // The drag mode takes this same motion as its first.
            m_view->AddPendingEvent(event);
            m_buttonDown = true;
            m_clickPending = true;
            ReleaseCapture();
            return;
        }
        m_rubberBandActive = true;
        m_view->ShowPointerPosition(pointer);
        // Each pass rebuilds the selection, so a motion event at an unchanged position is not
        // worth one.
        if (pointer != m_corner) {
            m_corner = pointer;
            RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0));
            m_view->OnUpdate(nullptr);
        }
        return;
    }
    m_view->ShowPointerPosition(pointer);
    // Motion that does not belong to a press recorded here ends after the pointer position is
    // shown.
    if (event.Moving() || event.Dragging())
        return;

    if (event.LeftDClick()) {
        // With both flags down, the release that follows a double click selects nothing; it only
        // frees the capture and resets the press. Ctrl skips the editor, and a target that opens
        // none is selected as by a click.
        m_clickPending = false;
        m_rubberBandActive = false;
        if (const std::shared_ptr<vnItemTarget> target = m_view->PickItemTarget(pointer, kPickRadius, 0)) {
            if (event.ControlDown() || !StartEdit(target))
                SelectTarget(event, target);
        }
    } else if (event.LeftDown()) {
        // The press is dropped only if the capture is refused while the canvas already holds the
        // mouse; a refusal without a held capture still lets the click through.
        if (!m_view->CaptureMouse(false) && m_view->GetCanvas() && m_view->GetCanvas()->HasCapture())
            return;
        m_anchor = m_corner = pointer;
        m_buttonDown = true;
        m_clickPending = true;
        m_rubberBandActive = false;
        m_pressTarget = m_view->PickItemTarget(pointer, kPickRadius, 0);
        if (m_pressTarget)
            m_pressPosition = pointer;
    } else if (event.LeftUp()) {
        ReleaseCapture();
        m_pressTarget.reset();
        // The item is picked again at the release point, which can lie up to the threshold away
        // from the press, so the click goes to what is under the pointer now. On empty canvas the
        // selection survives if Shift, Ctrl or the touch board is on, since a click then adds or
        // toggles instead of replacing.
        if (m_clickPending) {
            m_clickPending = false;
            m_rubberBandActive = false;
            if (const std::shared_ptr<vnItemTarget> target =
                    m_view->PickItemTarget(pointer, kPickRadius, 0)) {
                SelectTarget(event, target);
                target->OnActivate(doc);
            } else if (!event.ControlDown() && !event.ShiftDown() && !m_touchBoard) {
                doc->ClearSelection();
                AfterSelectionChange(doc, true);
            }
        } else if (m_rubberBandActive && m_buttonDown) {
            // Cleared before the update so that DrawOverlay no longer draws the band. The corner
            // is taken from the release, which may lie beyond the last motion event.
            m_rubberBandActive = false;
            m_corner = pointer;
            RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0) | 4);
            m_view->OnUpdate(nullptr);
        }
        m_buttonDown = false;
    }
}

// Prefers an edit request for the target at the current zoom and falls back to editing the item's
// value when there is no zoom or no request. OnMouseEvent ignores everything while m_editStarting
// is set, so a new early return here must reset it first or the mode stops answering the mouse.
bool vnDrawView::SelectMode::StartEdit(const std::shared_ptr<vnItemTarget>& target)
{
    vnDoc* doc = m_view->GetDoc();
    const vnZoom* zoom = m_view->GetZoom();
    // Events that arrive while the editor opens belong to nobody.
    m_editStarting = true;
    bool started = false;
    if (std::shared_ptr<vnEditRequest> request = zoom ? target->CreateEditRequestAt(doc, *zoom) : nullptr) {
        EditStart start;
        start.request = std::move(request);
        start.item = target->item;
        start.target = target;
        started = m_view->StartEdit(start);
    } else if (target->AllowsValueEdit()) {
        started = m_view->EditItemValue(target->item);
    }
    m_editStarting = false;
    return started;
}

void vnDrawView::SelectMode::SelectTarget(const wxMouseEvent& event,
                                          const std::shared_ptr<vnItemTarget>& target)
{
    vnDoc* doc = m_view->GetDoc();
    const bool wasSelected = target->IsSelected();
    const wxPoint at = event.GetPosition();
    // Shift only adds: a click on an item already selected moves its pick point but sends no
    // change notice, as the selection is the same. Ctrl and the touch board toggle, recording a
    // pick point only when selecting; a plain click replaces the selection.
    if (event.ShiftDown()) {
        target->SetSelected(true);
        RecordPickPoint(target, at);
        if (wasSelected)
            return;
    } else if (event.ControlDown() || m_touchBoard) {
        target->SetSelected(!wasSelected);
        if (!wasSelected)
            RecordPickPoint(target, at);
    } else {
        doc->ClearSelection();
        target->SetSelected(true);
        RecordPickPoint(target, at);
    }
    AfterSelectionChange(doc, true);
}

void vnDrawView::SelectMode::RecordPickPoint(const std::shared_ptr<vnItemTarget>& target,
                                             const wxPoint& pixel)
{
    const vnZoom* zoom = m_view->GetZoom();
    // The target holds its item weakly, so the item may be gone by now. The point is stored after
    // conversion from pixels by the zoom.
    if (const vnItemPtr item = target->item.lock(); item && zoom)
        item->SetPickPoint(zoom->FromPixel(pixel));
}

void vnDrawView::SelectMode::RubberBandSelect(int bits)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    // Starting from nothing on each pass drops items that a shrinking band has left. On a touch
    // board the earlier selection is not cleared.
    if (!m_touchBoard)
        doc->ClearSelection();
    const wxRect band = GetRubberBand();
    m_view->SelectItemsInRect(band.x, band.y, band.width, band.height, (bits & 1) != 0);
    AfterSelectionChange(doc, (bits & 4) != 0);
}

void vnDrawView::SelectMode::AfterSelectionChange(vnDoc* doc, bool)
{
    if (!doc)
        return;
    doc->SelectionChanged();
    // The old highlight goes before the early returns, so none is left from the previous item when
    // there is no selected item or it has no parents.
    doc->ClearHighlight();
    vnItemRef selected;
    if (!doc->GetSelectedItem(selected))
        return;
    const vnItemPtr item = selected.lock();
    if (!item)
        return;
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    const vnItemRefList parents = item->GetParentItems(*lookup);
    if (parents.empty())
        return;
    doc->HighlightItems(parents, kParentHighlight);
    // Starting a running timer restarts it, so the highlight lasts its full time from the latest
    // change.
    m_parentHighlightTimer.StartOnce(kParentHighlightMs);
}

bool vnDrawView::SelectMode::Nudge(int key)
{
    wxPoint direction;
    switch (key) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        direction = wxPoint(-1, 0);
        break;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        direction = wxPoint(0, -1);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        direction = wxPoint(1, 0);
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        direction = wxPoint(0, 1);
        break;
    default:
        return false;
    }
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    // An arrow key counts as handled even with nothing selected, so OnKeyDown does not pass it on.
    if (!doc || doc->GetSelectionCount() == 0)
        return true;
    // Key repeats reuse the open step. Commit runs after each move and again on release, so it has
    // to stand repeated calls on one step.
    if (!m_nudgeStep)
        m_nudgeStep = std::make_unique<vnDocUndo>(doc, _("Drag Selection"));
    // Shift is tested before Ctrl, so both together move by 5. The step is in pixels: Ctrl with
    // the left arrow gives the offset (-2, 0), which the zoom then converts for the document.
    const int step = m_view->IsShiftDown() ? 5 : m_view->IsCtrlDown() ? 2 : 1;
    if (const vnZoom* zoom = m_view->GetZoom()) {
        const wxPoint origin(0, 0);
        const wxPoint offset = direction * step;
        doc->DragSelection(zoom->FromPixel(origin), zoom->FromPixel(offset), zoom->FromPixelBase(origin),
                           zoom->FromPixelBase(offset));
        m_nudgeStep->Commit();
    }
    m_view->OnUpdate(nullptr);
    return true;
}

void vnDrawView::SelectMode::OnKeyDown(wxKeyEvent& event)
{
    if (!Nudge(event.GetKeyCode()))
        event.Skip();
    // Ctrl switches a band between touching and lying wholly inside at once.
    if (IsRubberBandActive())
        RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0));
}

void vnDrawView::SelectMode::OnKeyUp(wxKeyEvent& event)
{
    // The release of any key closes the step, so letting go of Shift while an arrow is held makes
    // the next repeat open a new one.
    if (m_nudgeStep) {
        m_nudgeStep->Commit();
        m_nudgeStep.reset();
    }
    if (IsRubberBandActive())
        RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0));
    event.Skip();
}

void vnDrawView::SelectMode::DrawOverlay(vqDC& dc, vnZoom*)
{
    if (!IsRubberBandActive())
        return;
    const wxDC* device = dc.GetDC();
    // The device's pen and brush are kept to be put back after the band is drawn. Without a device
    // both stay null and the restoring calls at the end are skipped.
    const wxPen pen = device ? device->GetPen() : wxNullPen;
    const wxBrush brush = device ? device->GetBrush() : wxNullBrush;
    wxPen dashed(*wxBLACK_PEN);
    ApplyPenDashStyle(dashed, kBandDashStyle);
    dc.SetPen(dashed);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(GetRubberBand(), true);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    if (pen.IsOk())
        dc.SetPen(pen);
    if (brush.IsOk())
        dc.SetBrush(brush);
}

// Stopping the timer means nobody else would clear the parents' highlight, so it is cleared here
// at once. The flags are reset so that a later motion or release does not carry on an old press.
void vnDrawView::SelectMode::Deactivate()
{
    m_parentHighlightTimer.Stop();
    m_buttonDown = false;
    m_rubberBandActive = false;
    m_clickPending = false;
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        doc->ClearHighlight();
}

// Also abandons a press or band in progress; otherwise its next motion or release could select
// items again right after the clearing.
void vnDrawView::SelectMode::OnSelectionCleared()
{
    m_buttonDown = false;
    m_rubberBandActive = false;
    m_clickPending = false;
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr) {
        doc->ClearHighlight();
        AfterSelectionChange(doc, false);
    }
}
