#pragma once
// Dragging the whole figure: moving the geometry on the page (kind 3) or
// panning the view over it (kind 30). Ctrl held switches to panning and a key
// released without Ctrl back to moving. The view sets it as a tool dragging
// with the left button, or pushes it for a right-button drag and pops it
// when that drag ends. Each drag that moved the geometry is one undo step
// "Move Geometry"; panning stores nothing.

#include <memory>

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include "view/modes/vnDrawViewMode.h"

class vnDocUndo;

class vnDrawView::DragGridMode : public vnDrawView::Mode
{
public:
    static constexpr int kMoveKind = 3;
    static constexpr int kPanKind = 30;

    DragGridMode(vnDrawView* view, bool panning, bool useLeftButton);
    ~DragGridMode() override;

    void OnKeyDown(wxKeyEvent& event) override;
    void OnKeyUp(wxKeyEvent& event) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() const override;
    int GetKind() const override { return m_panning ? kPanKind : kMoveKind; }
    const wxCursor* GetCursor() const override { return &m_cursor; }
    void OnMouseCaptureLost() override;

    // Pans or moves the geometry by a pixel offset; false without a zoom.
    bool MoveBy(int dx, int dy);

    // A drag whose press the view saw before it pushed the mode starts from
    // that press.
    void StartAt(const wxPoint& at);
    bool IsPanning() const { return m_panning; }
    bool UsesLeftButton() const { return m_useLeftButton; }
    bool IsDragging() const { return m_dragging; }
    // True once a motion applied a move that was not zero.
    bool HasMoved() const { return m_moved; }

private:
    // Recomputes the scrollbars and redraws every view; marks the document
    // modified while a drag moves the geometry. False without a document.
    bool Refresh();
    void SetPanMode(bool panning);
    void BeginDrag(const wxPoint& at);
    // Stores the step of a drag that moved the geometry.
    void EndDrag();
    void OpenMoveStep();

    vnDrawView* m_view;
    bool m_panning;
    wxPoint m_lastPointer;
    bool m_dragging = false;
    bool m_useLeftButton;
    std::unique_ptr<vnDocUndo> m_moveStep;
    bool m_moved = false;
    wxCursor m_cursor;
};
