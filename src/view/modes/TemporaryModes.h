#pragma once
// Modes pushed over the current one for a while: choosing a region to
// copy and a drag arriving from a tool panel. This holds what the view
// relies on; the gestures come with each mode's tools.

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::CopyMarqueeMode : public vnDrawView::Mode
{
public:
    CopyMarqueeMode(vnDrawView* view, bool copy, bool first, bool second, const wxRect& rect);
    int GetKind() const override { return 35; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override { return &m_cursor; }

private:
    vnDrawView* m_view;
    bool m_copy;
    bool m_first;
    bool m_second;
    wxRect m_rect;
    wxCursor m_cursor;
};

// Pops itself at the first mouse event without the left button down.
class vnDrawView::DragFromOutsideMode : public vnDrawView::Mode
{
public:
    explicit DragFromOutsideMode(vnDrawView* view) : m_view(view) {}
    int GetKind() const override { return 2; }
    void OnMouseEvent(wxMouseEvent& event) override;

private:
    vnDrawView* m_view;
};
