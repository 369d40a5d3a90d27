#pragma once
// Dragging the whole figure: moving the geometry on the page (kind 3) or
// panning the view over it (kind 30). A sticky one is a tool that stays
// current; a temporary one follows a button drag pushed by the view.

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::DragGridMode : public vnDrawView::Mode
{
public:
    static constexpr int kMoveKind = 3;
    static constexpr int kPanKind = 30;

    DragGridMode(vnDrawView* view, bool pan, bool sticky);

    int GetKind() const override { return m_pan ? kPanKind : kMoveKind; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override { return &m_cursor; }
    void OnMouseEvent(wxMouseEvent& event) override;

    // A drag that began before the mode was pushed starts at that point.
    void StartAt(const wxPoint& at)
    {
        m_last = at;
        m_dragging = true;
    }
    bool IsPanning() const { return m_pan; }
    bool IsSticky() const { return m_sticky; }
    // True once a motion applied a move that was not zero.
    bool HasMoved() const { return m_moved; }

private:
    vnDrawView* m_view;
    bool m_pan;
    bool m_sticky;
    bool m_moved = false;
    bool m_dragging = false;
    wxPoint m_last;
    wxCursor m_cursor;
};
