#pragma once
// The circle tool: a centre and a point on the circle, by click, click or by
// press, drag, release, with a circle through the pointer shown meanwhile;
// Shift bends the radius to horizontal or vertical. The N-gon tool uses the
// same gesture and preview for a regular polygon about the centre.

#include "geom/s_point.h"
#include "view/modes/DrawPointMode.h"

class vnDrawView::DrawCircleMode : public vnDrawView::DrawPointMode
{
public:
    static constexpr int kKind = 9;

    explicit DrawCircleMode(vnDrawView* view) : DrawPointMode(view) {}

    bool OverlayFollowsPointer() const override { return !m_dragging; }
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    // The first press chooses the centre; the second ends the construction,
    // made or not.
    void OnLeftDown(wxMouseEvent& event) override;
    // Ends the construction when the item was made.
    void OnLeftUp(wxMouseEvent& event) override;
    void Cancel() override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // The item from the centre and the point under the pointer; true when it
    // was added.
    virtual bool CreateItem(wxMouseEvent& event);

    bool HasCentre() const { return static_cast<bool>(m_centre); }
    bool IsDragging() const { return m_dragging; }
    vnItemRef GetLastCircle() const { return m_lastCircle; }

protected:
    // A circle in progress, which Undo cancels.
    bool InGesture() const override { return static_cast<bool>(m_centre); }

    bool m_dragging = false;
    s_point m_pressPosition;
    SCGObject m_previewCircle;
    SCGObject m_centre;
    vnItemRef m_lastCircle;
};

// The N-gon tool: the centre and a first vertex of a regular polygon, five
// sides to begin with. The second press ends the construction whether or not
// the polygon was made, so CreateItem always answers false.
class vnDrawView::DrawNgonMode : public vnDrawView::DrawCircleMode
{
public:
    static constexpr int kKind = 40;

    explicit DrawNgonMode(vnDrawView* view) : DrawCircleMode(view) {}

    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    // Gets or adds the two points and runs the N-gon generator on them, all
    // in one "Add N-gon" step, stored when the N-gon or a point was made.
    bool CreateItem(wxMouseEvent& event) override;

    vnItemRef GetLastNgon() const { return m_lastNgon; }

private:
    vnItemRef m_lastNgon;
};
