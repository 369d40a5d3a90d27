#pragma once
// The curve tracing tools: a press on a circle, conic or parametric curve
// starts a trace, the preview point then slides along that curve after the
// pointer and the traced piece shows highlighted; a second press (or the
// release of a drag) ends it. The arc tool makes an arc of the piece, the
// curve approximation tool a chain of segments along it.
//
// The trace follows the curve's own parameter. On closed curves (circles
// and ellipses) the direction of travel decides which way round the piece
// goes: tracing clockwise from the start gives the other piece than tracing
// counter-clockwise, and coming back to the start gives the whole curve. On
// open curves the piece runs from the smaller parameter to the larger,
// whichever way it was traced; ends that coincide make nothing.

#include <vector>

#include "doc/items/vnItem.h"
#include "engine/SCGObject.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_point.h"
#include "view/modes/DrawPointMode.h"

class vnDrawView::TraceCurveMode : public vnDrawView::DrawPointMode
{
public:
    // How the traced curve's parameter behaves.
    enum CurveKind {
        kCircle = 0,
        kEllipse = 1,
        kParabola = 2,
        kHyperbola = 3,
        // Curves given by a parametric form: polar functions, loci,
        // envelopes, parametric curves; also a conic of no known shape.
        kParametric = 5,
        kFunctionGraph = 6,
    };

    explicit TraceCurveMode(vnDrawView* view) : DrawPointMode(view) {}

    bool OverlayFollowsPointer() const override { return !m_dragging; }
    // The trace: starting it on the first press, following the pointer
    // along the curve, then the point tool's handling of the event.
    void OnMouseEvent(wxMouseEvent& event) override;
    // The point under the first press is the start point; under the second
    // press the end point, which finishes the trace.
    void OnLeftDown(wxMouseEvent& event) override;
    // The release of a drag finishes the trace.
    void OnLeftUp(wxMouseEvent& event) override;
    // Forgets the trace and clears the selection.
    void Cancel() override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;

    // Makes the item of the traced piece: from parameter t0 to t1 of the
    // curve, closed when the trace came back to its start, with the point
    // items clicked at the ends (either may be empty).
    virtual void CreateFromTrace(const vnItemRef& curve, const SCReal& t0, const SCReal& t1, bool closed,
                                 const vnItemRef& startPoint, const vnItemRef& endPoint) = 0;

    // Starts a trace on the curve from the model point, as a first press
    // there does once picking has found the curve (for callers that know
    // the curve already); false for an item that cannot be traced or while
    // a trace is under way.
    bool BeginTrace(const vnItemRef& curve, const s_point& at);

    // Whether the item's engine object can be traced, and how its parameter
    // behaves; false for every other item.
    static bool IsTraceable(const vnItemRef& item, CurveKind* kind = nullptr);

    bool IsTracing() const { return static_cast<bool>(m_startObject); }
    vnItemRef GetTracedCurve() const { return m_tracedCurve; }
    int GetCurveKind() const { return m_curveKind; }
    SCReal GetStart() const { return m_t0; }
    SCReal GetEnd() const { return m_t1; }
    bool IsReversed() const { return m_reversed; }
    int GetCandidateMask() const { return m_candidateMask; }

protected:
    // A trace under way, which Undo cancels.
    bool InGesture() const override { return IsTracing(); }

private:
    // The first press: the traceable items near the snapped pointer become
    // the candidates; with any, the trace starts. True when it started.
    bool StartTrace(wxMouseEvent& event);
    // The traced curve follows the pointer onto another candidate.
    void UpdateTracedCurve(const wxPoint& pixel);
    void SetTracedCurve(const vnItemRef& item);
    // The parameter of the point of the traced curve nearest to the model
    // point; the nearest point goes to `nearest`.
    bool Project(const s_point& point, SCReal& parameter, s_point* nearest) const;
    // Follows the pointer along the curve; the event moves onto the curve.
    void FollowPointer(wxMouseEvent& event);
    // The last point item in the square about the pixel, or none.
    vnItemRef PointUnder(const wxPoint& pixel);
    void FinishTrace();
    // The traced piece, highlighted over the drawing.
    void DrawTracePreview(vqDC& dc, vnZoom& zoom) const;

    bool m_dragging = false;
    s_point m_pressPosition;
    SCGObject m_startObject;
    bool m_finished = false;
    std::vector<vnItemRef> m_candidates;
    vnItemRef m_tracedCurve;
    int m_curveKind = kCircle;
    SCReal m_t0 = SCReal(0);
    SCReal m_t1 = SCReal(0);
    bool m_reversed = false;
    vnItemRef m_startPoint;
    vnItemRef m_endPoint;
    // The device points of the previewed piece.
    mutable std::vector<s_point> m_previewPoints;
};

// The arc tool: an arc of a traced circle.
class vnDrawView::DrawArcMode : public vnDrawView::TraceCurveMode
{
public:
    static constexpr int kKind = 38;

    explicit DrawArcMode(vnDrawView* view) : TraceCurveMode(view) {}
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void CreateFromTrace(const vnItemRef& curve, const SCReal& t0, const SCReal& t1, bool closed,
                         const vnItemRef& startPoint, const vnItemRef& endPoint) override;
};

// The curve approximation tool: a chain of segments along a traced curve.
class vnDrawView::DrawCurveApproximationMode : public vnDrawView::TraceCurveMode
{
public:
    static constexpr int kKind = 36;

    explicit DrawCurveApproximationMode(vnDrawView* view) : TraceCurveMode(view) {}
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    void CreateFromTrace(const vnItemRef& curve, const SCReal& t0, const SCReal& t1, bool closed,
                         const vnItemRef& startPoint, const vnItemRef& endPoint) override;
};
