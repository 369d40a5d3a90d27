/*
 * Turns mouse and keyboard input in the view into selection changes, drags, edits and nudges of
 * the document's items. A mouse event goes first to the handle of the selected line or function;
 * what it leaves unhandled runs through press, motion and release, which share m_buttonDown,
 * m_clickPending, m_rubberBandActive and m_pressTarget. Motion past the threshold either pushes a
 * DragMode or stretches a rubber band, while a release without such motion counts as a click.
 * Selection changes made here end in AfterSelectionChange, which renews the handles, highlights
 * the parents for a while and gathers the system variables that DrawOverlay paints later.
 */
#include "view/modes/SelectMode.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <set>

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocUndo.h"
#include "draw/ShapeRecorder.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/graph/gob_list.h"
#include "view/images/vnCoordinateImage.h"
#include "view/images/vnDirectionImage.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DragMode.h"
#include "view/vnCanvas.h"

namespace {

// Pick radius, in pixels, of a click.
constexpr int kPickRadius = 2;
// Highlight kind of the items a selected item was built from.
constexpr int kParentHighlight = 20;
// Display kind whose record holds the touch-board setting.
constexpr int kSelectionDisplayKind = 7;

// Compares by identity. A reference whose item is gone locks to null and so matches nothing.
bool SameItem(const vnItem& item, const vnItemRef& ref)
{
    return ref.lock().get() == &item;
}

// The segments of the document whose two ends are both among the points.
class SegmentFinder : public vnItemVisitor
{
public:
    explicit SegmentFinder(const std::set<const gobject*>& points) : m_points(points) {}
    void VisitLineSegment(vnLineSegment& item, const vnItemRef& self) override
    {
        // Only the ends count, not whether the segment is a side: with corners A, B, C and D a
        // diagonal AC is found just as AB is.
        if (m_points.count(item.GetFirstPointObject()) && m_points.count(item.GetSecondPointObject()))
            found.push_back(self);
    }
    vnItemRefList found;

private:
    // Held by reference, so the set must outlive the finder.
    const std::set<const gobject*>& m_points;
};

// What a selected item was built from, found while visiting the document.
class SecondarySelectionParentFinder : public vnItemVisitor
{
public:
    // The lookup is kept by reference and must live until the visit is over. The finder is passed
    // over the whole document and reacts to the target alone.
    SecondarySelectionParentFinder(vnDoc& doc, const vnItemRef& target, const vnDoc::ItemLookup& lookup)
        : m_doc(doc), m_target(target), m_lookup(lookup)
    {
    }
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (!SameItem(item, m_target))
            return;
        const vnItemRefList parents = item.GetParentItems(m_lookup);
        found.insert(found.end(), parents.begin(), parents.end());
    }
    // An approximation answers with its own vertices and sides instead of what GetParentItems
    // would give.
    void VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef&) override
    {
        if (!SameItem(item, m_target))
            return;
        found.insert(found.end(), item.GetVertices().begin(), item.GetVertices().end());
        found.insert(found.end(), item.GetSides().begin(), item.GetSides().end());
    }
    // A polygon's perimeter shows the polygon's corners and the segments
    // joining two of them.
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self) override
    {
        if (!SameItem(item, m_target))
            return;
        const vnItemRefList parents = item.GetParentItems(m_lookup);
        // Only a perimeter with exactly one parent, and that a polygon, takes the special path;
        // any other shows its plain parents through VisitItem.
        const auto polygon =
            parents.size() == 1 ? std::dynamic_pointer_cast<vnPolygon>(parents.front().lock()) : nullptr;
        if (!polygon) {
            VisitItem(item, self);
            return;
        }
        // Without a curvilinear polygon behind the item there are no corners to read, and nothing
        // is found, not even the polygon itself.
        const auto* outline = dynamic_cast<gcurvilinear_polygon*>(polygon->GetSCGObject().Get());
        if (!outline)
            return;
        gob_list corners;
        outline->visit_vertices(corners);
        std::set<const gobject*> points;
        for (gobject* vertex = corners.begin_all(); vertex; vertex = corners.next_all()) {
            // The geometric vertex goes into the set even when no document item stands for it, so
            // the segments ending there are still recognised; only corners with an item are added
            // to the result.
            points.insert(vertex);
            if (const vnItemRef corner = m_lookup.FindItem(SCGObject(gobject_ptr(vertex))); corner.lock())
                found.push_back(corner);
        }
        SegmentFinder segments(points);
        // A second visit of the document, nested in the one that reached this item. It has to wait
        // until the set of corners is complete.
        m_doc.VisitItems(segments, 0);
        found.insert(found.end(), segments.found.begin(), segments.found.end());
    }

    vnItemRefList found;

private:
    vnDoc& m_doc;
    vnItemRef m_target;
    const vnDoc::ItemLookup& m_lookup;
};

} // namespace

// Names the document whose highlight Notify will clear; it is set before the timer starts.
void vnDrawView::SelectMode::ParentHighlightOffTimer::Hold(vnDoc* doc)
{
    m_doc = doc;
}

void vnDrawView::SelectMode::ParentHighlightOffTimer::Notify()
{
    // Clears the document's whole highlight, not just the parents' part of it.
    if (vnDoc* doc = m_doc.get())
        doc->ClearHighlight();
}

// Asks the view for its document on every call instead of keeping one, so the visit goes to the
// document the view has at that moment.
void vnDrawView::SelectMode::DocumentFigure::Accept(vnItemVisitor& visitor)
{
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        doc->VisitItems(visitor, 0);
}

vnDrawView::SelectMode::SelectMode(vnDrawView* view)
    : m_view(view), m_touchBoard(vnDisplayProperties().GetTouchBoardMode(kSelectionDisplayKind)),
      m_figure(view)
{
    // The handler gets a pointer to this mode's own member, so the figure it sees is tied to this
    // object.
    m_systemVariables.SetFigure(&m_figure);
}

vnDrawView::SelectMode::~SelectMode()
{
    // The mode may go while a highlight is still timed or an arrow key is still down. The timer
    // must not fire into a destroyed mode, and the nudge step has to be closed here because
    // OnKeyUp will not do it.
    m_parentHighlightTimer.Stop();
    if (m_nudgeStep)
        m_nudgeStep->Commit();
}

vnItemRefList vnDrawView::SelectMode::FindSelectionParents(vnDoc& doc, const vnItemRef& item)
{
    if (!item.lock())
        return {};
    // The finder only refers to the lookup, so this pointer keeps it alive through the visit.
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc.CreateItemLookup();
    SecondarySelectionParentFinder finder(doc, item, *lookup);
    doc.VisitItems(finder, 0);
    return finder.found;
}

wxString vnDrawView::SelectMode::GetStatusText() const
{
    return wxGetTranslation("Selecting");
}

// Puts the two corners in order, whichever way the band was pulled, and counts both corner pixels.
// Anchor (10, 20) and corner (4, 25) give left 4, top 20, width 7 and height 6; equal corners give
// a band of one pixel.
wxRect vnDrawView::SelectMode::GetRubberBand() const
{
    const int left = std::min(m_anchor.x, m_corner.x);
    const int top = std::min(m_anchor.y, m_corner.y);
    return wxRect(left, top, std::abs(m_corner.x - m_anchor.x) + 1, std::abs(m_corner.y - m_anchor.y) + 1);
}

void vnDrawView::SelectMode::ReleaseCapture()
{
    vnCanvas* canvas = m_view ? m_view->GetCanvas() : nullptr;
    // wxWidgets asserts when a window that does not hold the mouse releases it, so the capture is
    // checked first.
    if (canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
}

// Works in stages: the handle, then a left drag begun by a press seen here, then plain motion,
// then the button events. Each stage returns once it has dealt with the event, so the order
// decides who gets it.
void vnDrawView::SelectMode::OnMouseEvent(wxMouseEvent& event)
{
    // The handles see the event first.
    bool handled = false;
    const bool leftDrag = event.Dragging() && event.LeftIsDown();
    if (m_lineHandle && !m_rubberBandActive) {
        // The handle may be dropped while it answers.
        const std::shared_ptr<LineInfinite> handle = m_lineHandle;
        handled = handle->OnMouse(m_view, event);
        // The flag pairs the two HideEnvelopesOnDrag calls: true goes out once, on the first drag
        // motion near the line, and false on the first event that is no longer a left drag. A drag
        // that strays off the line leaves the flag as it is.
        if (handle->IsNearLine() && leftDrag) {
            if (!m_lineHandleDragging && m_view)
                m_view->HideEnvelopesOnDrag(true);
            m_lineHandleDragging = true;
        } else if (m_lineHandleDragging && !leftDrag) {
            if (m_view)
                m_view->HideEnvelopesOnDrag(false);
            m_lineHandleDragging = false;
        }
    } else if (m_functionHandle && !m_rubberBandActive && !m_doubleClicked) {
        // The function handle is passed over after a double click until the button comes up, so
        // the rest of that click does not move it. The local copy keeps it alive during the call.
        const std::shared_ptr<Function> handle = m_functionHandle;
        handled = handle->OnMouse(m_view, event);
        if (handle->IsEngaged() && leftDrag) {
            if (!m_functionHandleDragging && m_view)
                m_view->HideEnvelopesOnDrag(true);
            m_functionHandleDragging = true;
        } else if (m_functionHandleDragging && !leftDrag) {
            if (m_view)
                m_view->HideEnvelopesOnDrag(false);
            m_functionHandleDragging = false;
        }
    } else if (m_editStarting) {
        // Counting the event as handled ends the method just below, so the press state stays
        // untouched while StartEdit runs.
        handled = true;
    }
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (handled || !doc)
        return;
    const wxPoint pointer = event.GetPosition();
    // Kept for the callers that have no mouse event of their own: a key pressed while a band is
    // up, and a lost capture.
    m_lastPointer = pointer;

    // m_buttonDown ties the drag to a press this mode accepted; a drag begun elsewhere starts
    // nothing here.
    if (event.Dragging() && event.LeftIsDown() && m_buttonDown) {
        m_doubleClicked = false;
        // The distance is measured from the press and cut to whole pixels, so an offset of (4, 4),
        // about 5.66 pixels, counts as 5. If a band is already up and the pointer comes back
        // within the threshold, the band keeps its last corner until the release.
        const double travel = std::hypot(pointer.x - m_anchor.x, pointer.y - m_anchor.y);
        if (static_cast<int>(travel) < kDragThreshold)
            return;
        // From here on the release must not select like a click.
        m_clickPending = false;
        if (m_pressTarget) {
            m_rubberBandActive = false;
            // Dragging an unselected item selects it first, under the same Shift and Ctrl rules as
            // a click. An item already selected is left alone, so that dragging one of several
            // moves them all.
            if (!m_pressTarget->IsSelected())
                SelectTarget(event, m_pressTarget);
            m_pressTarget.reset();
            m_view->PushMode(std::make_shared<DragMode>(m_view, m_pressPosition));
            // The drag mode takes this same motion as its first.
            m_view->AddPendingEvent(event);
            // Puts the flags back as after a press, but with no press target: a release that still
            // reaches this mode is treated as a click at its position.
            m_buttonDown = true;
            m_clickPending = true;
            ReleaseCapture();
            return;
        }
        m_rubberBandActive = true;
        m_view->ShowPointerPosition(pointer);
        // Selecting again is costly and pointless while the corner has not moved.
        if (pointer != m_corner) {
            m_corner = pointer;
            RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0));
            m_view->OnUpdate(nullptr);
        }
        return;
    }
    m_view->ShowPointerPosition(pointer);
    if (event.Moving() || event.Dragging())
        return;

    if (event.LeftDClick()) {
        // The release that follows a double click must neither select again nor finish a band.
        m_clickPending = false;
        m_rubberBandActive = false;
        m_doubleClicked = true;
        if (const std::shared_ptr<vnItemTarget> target = m_view->PickItemTarget(pointer, kPickRadius, 0)) {
            if (event.ControlDown()) {
                // With Ctrl a double click only toggles the item and opens no editor.
                SelectTarget(event, target);
            } else if (!StartEdit(target)) {
                // With nothing to edit, the double click acts as a selection, and clearing the
                // flag gives the function handle its events back.
                SelectTarget(event, target);
                m_doubleClicked = false;
            }
        }
    } else if (event.LeftDown()) {
        // The press is dropped when the capture is refused while the canvas already holds the
        // mouse; a refusal without such a capture still starts a press.
        if (!m_view->CaptureMouse(false) && m_view->GetCanvas() && m_view->GetCanvas()->HasCapture())
            return;
        m_anchor = m_corner = pointer;
        m_buttonDown = true;
        m_clickPending = true;
        m_rubberBandActive = false;
        // The target is only remembered here. Selecting waits for the release or for the drag, so
        // pressing on one of several selected items does not yet break up the selection.
        m_pressTarget = m_view->PickItemTarget(pointer, kPickRadius, 0);
        if (m_pressTarget)
            m_pressPosition = pointer;
    } else if (event.LeftUp()) {
        // m_buttonDown is cleared last of all, because the band's final pass below still tests it.
        ReleaseCapture();
        m_doubleClicked = false;
        m_pressTarget.reset();
        if (m_clickPending) {
            m_clickPending = false;
            m_rubberBandActive = false;
            // Picks again at the release point: after a small move below the threshold, the item
            // under the release counts, not the one under the press.
            if (const std::shared_ptr<vnItemTarget> target =
                    m_view->PickItemTarget(pointer, kPickRadius, 0)) {
                SelectTarget(event, target);
                target->OnActivate(doc);
            } else if (!event.ControlDown() && !event.ShiftDown() && !m_touchBoard) {
                // A click on empty ground clears the selection, but not with Ctrl or Shift held or
                // in touch-board mode, where a missed click would lose what was gathered.
                doc->ClearSelection();
                AfterSelectionChange(doc, &pointer, true);
            }
        } else if (m_rubberBandActive && m_buttonDown) {
            m_rubberBandActive = false;
            m_corner = pointer;
            // The added 4 marks the final pass, the only one of a band that may create handles.
            RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0) | 4);
            m_view->OnUpdate(nullptr);
        }
        m_buttonDown = false;
    }
}

// Tries an edit request at the target first and a value edit only when there is no request. A
// request the view refuses is not tried again as a value edit. Returns whether an editor opened,
// which decides whether the double click falls back to selecting.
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

// Shift adds, Ctrl or the touch board toggles, and a plain click leaves this target alone
// selected. With A and B selected, a plain click on B leaves B, while a Ctrl click on B leaves A.
void vnDrawView::SelectMode::SelectTarget(const wxMouseEvent& event,
                                          const std::shared_ptr<vnItemTarget>& target)
{
    vnDoc* doc = m_view->GetDoc();
    // Read before anything changes, since both the toggle and the Shift case depend on the earlier
    // state.
    const bool wasSelected = target->IsSelected();
    const wxPoint at = event.GetPosition();
    if (event.ShiftDown()) {
        target->SetSelected(true);
        RecordPickPoint(target, at);
        // Nothing was added, so the handles and highlights stay; only the pick point is new.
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
    AfterSelectionChange(doc, &at, true);
}

// A right click on a selected item, or on empty ground, keeps the selection, so the menu can apply
// to several items; an unselected item replaces the selection.
void vnDrawView::SelectMode::SelectForContextMenu(const wxPoint& pixel)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    const std::shared_ptr<vnItemTarget> target = m_view->PickItemTarget(pixel, kPickRadius, 0);
    if (!target || target->IsSelected())
        return;
    doc->ClearSelection();
    target->SetSelected(true);
    RecordPickPoint(target, pixel);
    AfterSelectionChange(doc, &pixel, true);
    m_view->OnUpdate(nullptr);
}

// Stores the point as the zoom converts it from pixels. Without a zoom, or once the item is gone,
// nothing is recorded.
void vnDrawView::SelectMode::RecordPickPoint(const std::shared_ptr<vnItemTarget>& target,
                                             const wxPoint& pixel)
{
    const vnZoom* zoom = m_view->GetZoom();
    if (const vnItemPtr item = target->item.lock(); item && zoom)
        item->SetPickPoint(zoom->FromPixel(pixel));
}

// Bit 1 is passed on as the Ctrl state and bit 4 marks the pass made on release. Calls without bit
// 4 come from motion and key events while the band is still open.
void vnDrawView::SelectMode::RubberBandSelect(int bits)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return;
    // Starting from nothing lets items drop out again when the band shrinks. On a touch board the
    // earlier selection is not cleared.
    if (!m_touchBoard)
        doc->ClearSelection();
    const wxRect band = GetRubberBand();
    m_view->SelectItemsInRect(band.x, band.y, band.width, band.height, (bits & 1) != 0);
    AfterSelectionChange(doc, &m_lastPointer, (bits & 4) != 0);
}

void vnDrawView::SelectMode::ReleaseHandles()
{
    m_lineHandle.reset();
    m_functionHandle.reset();
}

// Brings everything that depends on the selection up to date. Handles are made only on a final
// pass with a pointer position and a single live item; any other pass drops them. The old
// highlight goes before the parents are marked, or the two would mix.
void vnDrawView::SelectMode::AfterSelectionChange(vnDoc* doc, const wxPoint* at, bool final)
{
    if (!doc)
        return;
    doc->SelectionChanged();
    doc->ClearHighlight();
    vnItemRef selected;
    const bool single = doc->GetSelectedItem(selected);
    const vnItemPtr item = single ? selected.lock() : nullptr;
    if (final && at && item) {
        if (dynamic_cast<vnLineInfinite*>(item.get())) {
            // A handle that already belongs to this item is kept along with its state; one for
            // another item is replaced.
            if (m_lineHandle && m_lineHandle->GetItem().lock() != item)
                m_lineHandle.reset();
            if (!m_lineHandle)
                m_lineHandle = std::make_shared<LineInfinite>(m_view, selected, *at);
        } else if (dynamic_cast<vnFunction*>(item.get()) && !dynamic_cast<vnLocus*>(item.get())) {
            if (m_functionHandle && m_functionHandle->GetItem().lock() != item)
                m_functionHandle.reset();
            if (!m_functionHandle)
                m_functionHandle = std::make_shared<Function>(m_view, selected, *at);
        } else {
            // Items without a handle come here, a locus among them. The output pages follow only
            // on a final pass, so they do not change under a moving band.
            ReleaseHandles();
            m_view->ShowItemOutputPages(selected);
        }
    } else {
        ReleaseHandles();
    }
    // The parents of a single selected item show for a while.
    if (item) {
        const vnItemRefList parents = FindSelectionParents(*doc, selected);
        if (!parents.empty()) {
            doc->HighlightItems(parents, kParentHighlight);
            // The timer must know the document before it starts, since Notify clears the highlight
            // there.
            m_parentHighlightTimer.Hold(doc);
            m_parentHighlightTimer.StartOnce(kParentHighlightMs);
        }
    }
    UpdateSystemVariables(doc);
}

// Gathers the variables of the selected measures afresh, then lets the engine add to them.
// Clearing first means that a selection without a complete measure leaves nothing to draw.
void vnDrawView::SelectMode::UpdateSystemVariables(vnDoc* doc)
{
    m_systemVariables.Clear();
    vnItemRefList selection;
    doc->GetSelection(selection);
    bool interested = false;
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        // A reference whose item is gone gives null here too, and the test below stops before the
        // item is used.
        const auto* measure = dynamic_cast<const vnItemSymbolicResult*>(item.get());
        if (!measure || !item->IsMeasure())
            continue;
        const vnResult result = measure->GetCurrentResult();
        if (result.kind != kResultComplete)
            continue;
        // A scalar counts with its variables, a vector with both parts'.
        SymScalarList parts(result.GetValue2().GetExpression(0));
        // A scalar leaves the second entry null, so one loop serves both cases.
        for (const SymScalar* part : {parts.GetFirst(), parts.GetSecond()})
            if (part) {
                m_systemVariables.AddVariablesOf(*part);
                interested = true;
            }
    }
    if (!interested)
        return;
    if (GeometryEngine* engine = doc->GetGeometryEngine())
        engine->ReportAddedVariables(m_systemVariables);
}

namespace {

constexpr int kSystemVariableMargin = 2;

// Draws the system variables with the view's item images.
class SystemVariablePainter : public vnSystemVariableHandler::Painter
{
public:
    SystemVariablePainter(vnDrawView& view, const vnSystemVariableHandler& handler, vqDC& dc, vnZoom* zoom,
                          vnItem::ItemLookup* lookup)
        : m_view(view), m_handler(handler), m_dc(dc), m_zoom(zoom), m_lookup(lookup)
    {
    }
    void DrawCoordinate(const vnCoordinate& item) override { Draw(item, &m_coordinate); }
    void DrawDistance(const vnDistance& item) override { Draw(item, vnDrawView::kDistanceImage); }
    void DrawCircleRadius(const vnCircleRadius& item) override { Draw(item, vnDrawView::kCircleRadiusImage); }
    void DrawPointProportional(const vnPointProportional& item) override
    {
        Draw(item, vnDrawView::kPointProportionalImage);
    }
    void DrawDirection(const vnDirection& item) override { Draw(item, &m_direction); }
    void DrawLineSegment(const vnLineSegment& item) override { Draw(item, vnDrawView::kLineSegmentImage); }

private:
    void Draw(const vnItem& item, vnDrawView::ImageKind kind) { Draw(item, m_view.GetImage(kind)); }
    // Draws nothing when the view has no image for the kind or the item cannot be traced to a
    // reference. The images work on references, while the handler passes plain items.
    void Draw(const vnItem& item, vnItemImage* image)
    {
        const vnItemRef ref = Find(item);
        if (image && !ref.expired())
            image->DrawWithLookup(&m_dc, m_zoom, ref, m_lookup);
    }
    // The handler holds the item; its reference is found among its records.
    vnItemRef Find(const vnItem& item) const
    {
        // Matches by address among the handler's own records, which keep the item alive, so the
        // reference returned is a live one.
        for (const wchar_t* key : {L"distance", L"radius", L"coordinate", L"angle", L"point_proportional"})
            for (const vnItemPtr& held : m_handler.GetItems(key))
                if (held.get() == &item)
                    return held;
        // A direction's line is the direction's parent.
        for (const vnItemPtr& held : m_handler.GetItems(L"angle"))
            if (const auto* direction = dynamic_cast<const vnDirection*>(held.get()))
                if (const vnItemRef line = direction->GetParentItem(0); line.lock().get() == &item)
                    return line;
        // The empty reference counts as expired, and Draw skips the item.
        return vnItemRef();
    }

    vnDrawView& m_view;
    // The view keeps images only for the document's kinds: a plain
    // coordinate's label and a plain direction's mark have their own.
    vnCoordinateImage m_coordinate{kSystemVariableMargin};
    vnDirectionImage m_direction{kSystemVariableMargin};
    const vnSystemVariableHandler& m_handler;
    vqDC& m_dc;
    vnZoom* m_zoom;
    vnItem::ItemLookup* m_lookup;
};

} // namespace

bool vnDrawView::SelectMode::DrawSystemVariables(vqDC& dc, vnZoom* zoom)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc || !zoom || m_systemVariables.IsEmpty()) {
        m_systemVariablesShown = false;
        return false;
    }
    // The painter gets a bare pointer to the lookup, so this owner must last until the drawing is
    // done.
    const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
    SystemVariablePainter painter(*m_view, m_systemVariables, dc, zoom, lookup.get());
    m_systemVariablesShown = m_systemVariables.Draw(painter);
    return m_systemVariablesShown;
}

// Typing a printable character with one item selected opens an edit on its value. Every way out
// before the editor opens skips the event, so that others can still handle the key.
void vnDrawView::SelectMode::OnChar(wxKeyEvent& event)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    const wxChar typed = event.GetUnicodeKey();
    vnItemRef selected;
    // Shift counts as a modifier here, so a character typed with Shift held opens no edit.
    const bool plain = !event.ControlDown() && !event.ShiftDown() && !event.AltDown() && !event.MetaDown();
    if (!doc || !plain || typed == WXK_NONE || !std::iswprint(static_cast<wint_t>(typed)) ||
        !doc->GetSelectedItem(selected)) {
        event.Skip();
        return;
    }
    // The edit opens on the item's value part as the last pass drew it.
    vnItemImage* image = m_view->GetItemImage(selected);
    const ShapeRecorder* shapes = m_view->GetPickSet().FindShapes(selected);
    const vnZoom* zoom = m_view->GetZoom();
    // A part of -1 means there is no value to edit. The shapes come from the last drawing, so an
    // item not yet drawn has none and opens nothing either.
    const int part = image ? image->GetValuePart() : -1;
    if (part == -1 || !shapes || !zoom) {
        event.Skip();
        return;
    }
    EditStart start;
    start.target = image->CreateTarget(selected, shapes->GetBounds(part), part);
    start.request = start.target ? start.target->CreateEditRequestAt(doc, *zoom) : nullptr;
    if (!start.request) {
        event.Skip();
        return;
    }
    start.request->item = selected;
    start.item = selected;
    // Points to the event being handled, so it is valid only while this handler runs.
    start.key = &event;
    if (!m_view->StartEdit(start)) {
        event.Skip();
        return;
    }
    event.Skip(false);
    m_view->OnUpdate(nullptr);
}

// The line handle comes first, in the same order as for mouse events.
void vnDrawView::SelectMode::OnIdle(wxIdleEvent&)
{
    if (m_lineHandle)
        m_lineHandle->OnIdle(m_view);
    else if (m_functionHandle)
        m_functionHandle->OnIdle(m_view);
}

void vnDrawView::SelectMode::OnMouseCaptureLost()
{
    // The release will not come: no click, band or handle drag goes on.
    m_buttonDown = false;
    m_clickPending = false;
    m_rubberBandActive = false;
    m_pressTarget.reset();
    if ((m_lineHandleDragging || m_functionHandleDragging) && m_view)
        m_view->HideEnvelopesOnDrag(false);
    // Cleared before the handles are told, so the envelopes are shown again only once.
    m_lineHandleDragging = m_functionHandleDragging = false;
    // The handles get a made-up release directly, not through OnMouseEvent, so they end their drag
    // without a click changing the selection.
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(m_lastPointer);
    if (m_lineHandle)
        std::shared_ptr<LineInfinite>(m_lineHandle)->OnMouse(m_view, release);
    if (m_functionHandle)
        std::shared_ptr<Function>(m_functionHandle)->OnMouse(m_view, release);
}

// Returns whether the key was an arrow, not whether something moved: with an empty selection the
// arrow is still used up.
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
    if (!doc || doc->GetSelectionCount() == 0)
        return true;
    // The step is kept across the repeats of a held key, which thus share one object; OnKeyUp
    // drops it and the next press makes a new one.
    if (!m_nudgeStep)
        m_nudgeStep = std::make_unique<vnDocUndo>(doc, _("Drag Selection"));
    // Shift wins over Ctrl when both are held. Shift with Left gives (-1, 0) times 5, an offset of
    // five pixels to the left.
    const int step = m_view->IsShiftDown() ? 5 : m_view->IsCtrlDown() ? 2 : 1;
    if (const vnZoom* zoom = m_view->GetZoom()) {
        const wxPoint origin(0, 0);
        const wxPoint offset = direction * step;
        // The offset is in pixels and goes through the zoom, so the distance moved in the figure
        // depends on the current scale.
        doc->DragSelection(zoom->FromPixel(origin), zoom->FromPixel(offset), zoom->FromPixelBase(origin),
                           zoom->FromPixelBase(offset));
        m_nudgeStep->Commit();
    }
    m_view->OnUpdate(nullptr);
    return true;
}

// Keys other than arrows are skipped for others to handle. An open band is selected again after
// any key, as a pass that is not final.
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
    // Any key coming up closes the step, not just the arrow: letting go of Shift while an arrow
    // repeats ends one step, and the next repeat begins another.
    if (m_nudgeStep) {
        m_nudgeStep->Commit();
        m_nudgeStep.reset();
    }
    if (IsRubberBandActive())
        RubberBandSelect((event.ControlDown() ? 1 : 0) | (event.ShiftDown() ? 2 : 0));
    event.Skip();
}

// Draws from the bottom up: the variables, then the handles, then the band, which ends on top.
void vnDrawView::SelectMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    DrawSystemVariables(dc, zoom);
    if (m_lineHandle)
        m_lineHandle->Draw(m_view, dc);
    if (m_functionHandle)
        m_functionHandle->Draw(m_view, dc);
    if (!IsRubberBandActive())
        return;
    DrawDashedOutline(dc, GetRubberBand());
}

void vnDrawView::SelectMode::Deactivate()
{
    m_systemVariables.Clear();
    // With the timer stopped, nothing would take the parents' highlight away later, so it is
    // cleared directly below.
    m_parentHighlightTimer.Stop();
    m_buttonDown = false;
    m_rubberBandActive = false;
    m_clickPending = false;
    m_lineHandle.reset();
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        doc->ClearHighlight();
}

void vnDrawView::SelectMode::OnSelectionCleared()
{
    m_buttonDown = false;
    m_rubberBandActive = false;
    m_clickPending = false;
    m_lineHandle.reset();
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr) {
        doc->ClearHighlight();
        // No pointer and not final: the handles are released and none is made, while the variables
        // are gathered again for the selection as it now stands.
        AfterSelectionChange(doc, nullptr, false);
    }
}
