#pragma once
// The point tool and the base of every drawing tool: the pointer snaps onto
// the objects under it (which show highlighted), a preview point follows it,
// and a release gets the point under the pointer or adds a named one.

#include "doc/items/vnItem.h"
#include "engine/SCGObject.h"
#include "view/modes/vnDrawViewMode.h"

class wxPoint;

class vnDrawView::DrawPointMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 4;
    // Half the side of the square searched around the pointer, in pixels.
    static constexpr int kPickPixels = 10;

    explicit DrawPointMode(vnDrawView* view) : m_view(view) {}

    bool OverlayFollowsPointer() const override { return true; }
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override;
    // Coordinates in the status bar, presses and releases to OnLeftDown and
    // OnLeftUp, then highlight, snap and move the preview point.
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    virtual void OnLeftDown(wxMouseEvent&) {}
    virtual void OnLeftUp(wxMouseEvent& event);

    // The existing point under the pixel, or a new point there (on the
    // objects under it) in one "Add Point" step; empty when refused.
    vnItemRef GetOrAddPoint(const wxPoint& pixel);
    // The point object as a temporary point item; without hints it shows no
    // incidence marks.
    void DrawPreviewPoint(vqDC* dc, const SCGObject& point, bool suppressHints);

    const SCGObject& GetPreviewPoint() const { return m_previewPoint; }
    vnItemRef GetLastPoint() const { return m_lastPoint; }

protected:
    // The view with its zoom and document; none when one is missing.
    vnDoc* Ready() const;

    vnDrawView* m_view;
    SCGObject m_previewPoint;
    vnItemRef m_lastPoint;
    // The objects a new point may lie on.
    int m_candidateMask = kPickSnapFilter;
};
