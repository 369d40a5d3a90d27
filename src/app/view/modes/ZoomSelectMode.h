#pragma once
// Choosing a region with a dragged rectangle (kind 20): on release the view
// zooms onto it or scales the geometry so that it fills the window, then the
// mode pops itself. A click without dragging applies nothing.

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::ZoomSelectMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 20;

    ZoomSelectMode(vnDrawView* view, bool scaling);

    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() const override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    int GetKind() const override { return kKind; }
    const wxCursor* GetCursor() const override { return &m_cursor; }
    void OnMouseCaptureLost() override;

    bool IsScaling() const { return m_scaling; }
    // The rectangle spanned by the press and the pointer, normalised.
    wxRect GetRegion() const;

private:
    void Apply();
    void Leave();

    vnDrawView* m_view;
    wxPoint m_anchor;
    wxPoint m_corner;
    wxPoint m_pointer;
    bool m_scaling;
    wxCursor m_cursor;
};
