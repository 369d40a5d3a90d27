#pragma once
// The selection mode, the mode a drawing view is in most of the time: a click
// selects the item under the pointer (Shift adds, Ctrl toggles), a click on
// empty canvas clears the selection, a drag over empty canvas selects by a
// rubber band and a drag that starts on an item hands over to the drag mode.
// A single selected infinite line or function graph gets a handle that
// reshapes it; a single selected item has its parents highlighted for a
// while; selected measurements show the quantities their results depend on.

#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "doc/items/vnItem.h"
#include "doc/items/vnSystemVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_point.h"
#include "view/modes/vnDrawViewMode.h"

class vnDoc;
class vnDocUndo;
class vnItemTarget;

class vnDrawView::SelectMode : public vnDrawView::Mode
{
public:
    explicit SelectMode(vnDrawView* view);
    ~SelectMode() override;

    static constexpr int kKind = 0;
    // Pointer travel, in pixels, from which a press turns into a drag.
    static constexpr int kDragThreshold = 3;
    // How long the parents of a newly selected item stay highlighted.
    static constexpr int kParentHighlightMs = 3000;

    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    void Deactivate() override;
    void OnSelectionCleared() override;
    void OnIdle(wxIdleEvent& event) override;
    // A printable character typed without modifiers while one item is
    // selected starts editing that item's value with the character.
    void OnChar(wxKeyEvent& event) override;
    void OnMouseCaptureLost() override;
    // Before the context menu opens at the pixel: an item there that is not
    // selected becomes the selection, as a plain click would make it; a
    // selected item or empty canvas leaves the selection as it is.
    void SelectForContextMenu(const wxPoint& pixel);
    // Draws the quantities behind the selected measurements' results; true
    // when anything was drawn.
    bool DrawSystemVariables(vqDC& dc, vnZoom* zoom);

    // Touch-board interaction: a press selects without Control.
    bool GetTouchBoardMode() const { return m_touchBoard; }
    void SetTouchBoardMode(bool on) { m_touchBoard = on; }

    bool IsRubberBandActive() const { return m_rubberBandActive && m_buttonDown; }
    // The band's corners normalised: left and top the smaller coordinates.
    wxRect GetRubberBand() const;
    bool IsParentHighlightRunning() const { return m_parentHighlightTimer.IsRunning(); }
    bool AreSystemVariablesShown() const { return m_systemVariablesShown; }
    const vnSystemVariableHandler& GetSystemVariables() const { return m_systemVariables; }

    class LineInfinite;
    class Function;
    const std::shared_ptr<LineInfinite>& GetLineHandle() const { return m_lineHandle; }
    const std::shared_ptr<Function>& GetFunctionHandle() const { return m_functionHandle; }

    // The items whose highlight shows what a single selected item was built
    // from: its parents; for a perimeter measure of a polygon the polygon's
    // vertices and the segments joining two of them.
    static vnItemRefList FindSelectionParents(vnDoc& doc, const vnItemRef& item);

private:
    // Clears the highlight of the document when it fires, unless the
    // document went first.
    class ParentHighlightOffTimer : public wxTimer
    {
    public:
        void Hold(vnDoc* doc);
        void Notify() override;

    private:
        wxWeakRef<vnDoc> m_doc;
    };

    // The document's items, for the system-variable handler's searches.
    class DocumentFigure : public vnSystemVariableHandler::Figure
    {
    public:
        explicit DocumentFigure(vnDrawView* view) : m_view(view) {}
        void Accept(vnItemVisitor& visitor) override;

    private:
        vnDrawView* m_view;
    };

    void SelectTarget(const wxMouseEvent& event, const std::shared_ptr<vnItemTarget>& target);
    // Opens the in-place editor of the target; false when none opened.
    bool StartEdit(const std::shared_ptr<vnItemTarget>& target);
    void RecordPickPoint(const std::shared_ptr<vnItemTarget>& target, const wxPoint& pixel);
    // Rebuilds the selection from the band: bit 1 items wholly inside only,
    // bit 2 Shift, bit 4 the final pass.
    void RubberBandSelect(int bits);
    // With final set and a point given, the handles follow the single
    // selected item.
    void AfterSelectionChange(vnDoc* doc, const wxPoint* at, bool final);
    void UpdateSystemVariables(vnDoc* doc);
    void ReleaseHandles();
    void ReleaseCapture();
    // Moves the selection by the arrow key's step; false for other keys.
    bool Nudge(int key);

    vnDrawView* m_view;
    std::shared_ptr<vnItemTarget> m_pressTarget;
    bool m_clickPending = false;
    wxPoint m_pressPosition;
    bool m_rubberBandActive = false;
    bool m_buttonDown = false;
    bool m_editStarting = false;
    bool m_doubleClicked = false;
    bool m_lineHandleDragging = false;
    bool m_functionHandleDragging = false;
    bool m_touchBoard = false;
    bool m_systemVariablesShown = false;
    wxPoint m_anchor;
    wxPoint m_corner;
    wxPoint m_lastPointer;
    std::shared_ptr<LineInfinite> m_lineHandle;
    std::shared_ptr<Function> m_functionHandle;
    ParentHighlightOffTimer m_parentHighlightTimer;
    DocumentFigure m_figure;
    vnSystemVariableHandler m_systemVariables;
    // Open from the first arrow-key press to the key's release, so that a
    // held key's repeats form one undo step.
    std::unique_ptr<vnDocUndo> m_nudgeStep;
};

// The handle of a single selected infinite line: a small circle on the line
// with arrows. Dragging the circle moves the line parallel to itself;
// dragging near the line elsewhere turns it about the circle. Movement is
// applied at idle time; each drag is one undo step.
class vnDrawView::SelectMode::LineInfinite
{
public:
    // States of the handle.
    enum { kNoHandle = 0, kIdle = 1, kMoving = 2, kTurning = 3 };
    // Pixels within which the pointer counts as near the line.
    static constexpr int kNearLinePixels = 20;
    static constexpr int kHandleRadius = 6;

    LineInfinite(vnDrawView* view, const vnItemRef& item, const wxPoint& click);

    // True when the event was consumed.
    bool OnMouse(vnDrawView* view, const wxMouseEvent& event);
    void OnIdle(vnDrawView* view);
    void Draw(vnDrawView* view, vqDC& dc);

    bool HitHandle(vnDrawView* view, const wxPoint& pixel) const;
    bool NearLine(vnDrawView* view, const wxPoint& pixel) const;
    s_point ClosestPointOnLine(const s_point& p) const;
    static void DrawArrow(vqDC& dc, const wxPoint& from, const wxPoint& to, int halfWidth, int length);

    const vnItemRef& GetItem() const { return m_item; }
    int GetState() const { return m_handleState; }
    const s_point& GetHandlePoint() const { return m_handlePoint; }
    bool IsNearLine() const { return m_nearLine; }
    bool IsRotateArmed() const { return m_rotateArmed; }

private:
    vnItemRef m_item;
    int m_handleState = kNoHandle;
    s_point m_handlePoint;
    wxPoint m_currentPointer;
    wxPoint m_appliedPointer;
    bool m_synced = false;
    bool m_rotateArmed = false;
    bool m_nearLine = false;
    std::shared_ptr<vnDocUndo> m_dragStep;
};

// The handle of a single selected function graph: a drag on the graph pins
// a drag point there and reshapes the function through the engine; pinned
// points are drawn as circles labelled with their parameter values.
class vnDrawView::SelectMode::Function
{
public:
    static constexpr int kHandleRadius = 6;

    struct PinnedHandle
    {
        s_point point;
        SymScalar parameter;
    };

    Function(vnDrawView* view, const vnItemRef& item, const wxPoint& click);

    bool OnMouse(vnDrawView* view, const wxMouseEvent& event);
    void OnIdle(vnDrawView* view);
    void Draw(vnDrawView* view, vqDC& dc);

    // The first pinned point near the pixel, -1 for none.
    int HandleAt(vnDrawView* view, const wxPoint& pixel) const;
    bool OnGraph(vnDrawView* view, const wxPoint& pixel) const;
    s_point PointOnGraph(const s_point& p) const;
    void SetHandle(int index, const s_point& point, const SymScalar& parameter);

    const vnItemRef& GetItem() const { return m_item; }
    bool IsEngaged() const { return m_engaged; }
    const std::vector<PinnedHandle>& GetHandles() const { return m_handles; }
    int GetActiveHandle() const { return m_activeHandle; }

private:
    vnItemRef m_item;
    wxPoint m_currentPointer;
    wxPoint m_appliedPointer;
    s_point m_handlePoint;
    bool m_synced = false;
    bool m_freshPress = false;
    bool m_noPinnedYet = true;
    bool m_onHandle = false;
    bool m_engaged = false;
    int m_activeHandle = -1;
    SymScalarList m_pinnedParameters;
    SymScalar m_activeParameter;
    std::shared_ptr<vnDocUndo> m_dragStep;
    std::vector<PinnedHandle> m_handles;
};
