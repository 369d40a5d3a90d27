#pragma once
// The conic tools: an ellipse or hyperbola from its two foci and a point of
// the curve (three clicks), a parabola from two clicked points handed to the
// document in click order. A preview follows the pointer meanwhile.

#include "geom/s_point.h"
#include "view/modes/DrawPointMode.h"

class vnDrawView::DrawCentralConicMode : public vnDrawView::DrawPointMode
{
public:
    static constexpr int kEllipse = 0;
    static constexpr int kHyperbola = 1;
    static constexpr int kEllipseKind = 10;
    static constexpr int kHyperbolaKind = 11;

    // conicKind: kEllipse or kHyperbola.
    DrawCentralConicMode(vnDrawView* view, int conicKind) : DrawPointMode(view), m_conicKind(conicKind) {}

    int GetKind() const override { return m_conicKind == kHyperbola ? kHyperbolaKind : kEllipseKind; }
    wxString GetStatusText() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    // First press: the first focus; second press: the second focus; third
    // press: the conic, made or not.
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void Cancel() override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // The conic with the chosen foci through the event's point, in one step
    // named after the kind; false when nothing was made.
    bool AddConic(wxMouseEvent& event);

    int GetConicKind() const { return m_conicKind; }
    // 0 nothing chosen, 1 the first focus, 2 both foci.
    int GetFociChosen() const { return m_secondFocus ? 2 : m_firstFocus ? 1 : 0; }
    vnItemRef GetLastConic() const { return m_lastConic; }

protected:
    // A conic in progress, which Undo cancels.
    bool InGesture() const override { return static_cast<bool>(m_firstFocus); }

private:
    void Clear();

    s_point m_firstPress;
    s_point m_secondPress;
    SCGObject m_previewConic;
    SCGObject m_previewSegment;
    SCGObject m_firstFocus;
    SCGObject m_secondFocus;
    vnItemRef m_lastConic;
    int m_conicKind;
};

class vnDrawView::DrawParabolaMode : public vnDrawView::DrawPointMode
{
public:
    static constexpr int kKind = 12;

    explicit DrawParabolaMode(vnDrawView* view) : DrawPointMode(view) {}

    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void Cancel() override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // The parabola of the first point and the event's point, in click
    // order, in one "Add Parabola" step; false when nothing was made.
    bool AddParabola(wxMouseEvent& event);

    bool HasFirstPoint() const { return static_cast<bool>(m_firstPoint); }
    vnItemRef GetLastParabola() const { return m_lastParabola; }

protected:
    // A parabola in progress, which Undo cancels.
    bool InGesture() const override { return static_cast<bool>(m_firstPoint); }

private:
    s_point m_pressPosition;
    SCGObject m_previewParabola;
    SCGObject m_firstPoint;
    vnItemRef m_lastParabola;
};
