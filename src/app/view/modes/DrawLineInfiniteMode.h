#pragma once
// The infinite-line tool: a free line through two clicked positions (click,
// click or press, drag, release). It never makes points: a position on an
// existing point snaps to it and the line is made incident to that point.
// The point under the pointer shows selected while hovering.

#include "doc/items/vnItem.h"
#include "engine/SCGObject.h"
#include "geom/s_point.h"
#include "view/modes/vnDrawViewMode.h"

class vnDrawView::DrawLineInfiniteMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 6;
    // Half the side of the square searched around the pointer, in pixels.
    static constexpr int kPickPixels = 10;
    // A press followed this many pixels away drags.
    static constexpr int kDragPixels = 6;

    // The gesture's states.
    enum State {
        kIdle = 0,
        // Pressed; the pointer has not left the press by kDragPixels.
        kPressed = 1,
        // Pressed and moved kDragPixels or more; the mouse is captured.
        kDragging = 2,
        // The first click was released in place; waiting for the second.
        kWaiting = 3
    };

    explicit DrawLineInfiniteMode(vnDrawView* view) : m_view(view) {}

    bool OverlayFollowsPointer() const override { return m_state != kDragging; }
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    // Cancels a line waiting for its second click; else Undo goes on to the
    // document.
    void OnUndo(wxCommandEvent& event) override;
    void Cancel() override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // The line through the first position and the point, with incidences to
    // the points under both ends, in one "Add Infinite Line" step; false when
    // nothing was made.
    bool AddInfiniteLine(const s_point& at);

    int GetState() const { return m_state; }
    vnItemRef GetHoveredPoint() const { return m_hovered; }
    vnItemRef GetLastLine() const { return m_lastLine; }
    const SCGObject& GetPreviewLine() const { return m_previewLine; }

private:
    void Finish(const s_point& at);

    vnDrawView* m_view;
    vnItemRef m_hovered;
    vnItemRef m_firstPoint;
    vnItemRef m_lastLine;
    s_point m_firstPosition;
    SCGObject m_previewLine;
    int m_state = kIdle;
};
