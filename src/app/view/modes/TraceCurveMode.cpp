#include "view/modes/TraceCurveMode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "geom/s_ellipse.h"
#include "view/generators/ConstructionGenerators.h"
#include "view/images/vnItemImage.h"

namespace {

constexpr double kTwoPi = SCReal::kTwoPi;
// A jump of the parameter by more than this between two pointer positions
// counts as passing the parameter's wrap.
constexpr double kCircleHalfTurn = SCReal::kPi;
constexpr double kEllipseHalfTurn = 0.5;
// The highlight of the traced piece: the selection's colour, this much wider
// than the curve's own line.
constexpr int kSelectionKind = 7;
constexpr int kPreviewExtraWidth = 6;
// Points along the previewed piece: enough for a smooth curve at any size
// the canvas shows, few enough for a motion step.
constexpr int kPreviewSegments = 180;

bool IsClosedKind(int kind)
{
    return kind == vnDrawView::TraceCurveMode::kCircle || kind == vnDrawView::TraceCurveMode::kEllipse;
}

} // namespace

bool vnDrawView::TraceCurveMode::IsTraceable(const vnItemRef& item, CurveKind* kind)
{
    const vnItemPtr locked = item.lock();
    const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
    if (!object)
        return false;
    CurveKind found;
    const gobject* engine = object.Get();
    if (dynamic_cast<const gbasic_circle*>(engine)) {
        found = kCircle;
    } else if (const auto* conic = dynamic_cast<const gellipse*>(engine)) {
        switch (conic->conic_kind()) {
        case s_ellipse::kEllipse:
            found = kEllipse;
            break;
        case s_ellipse::kParabola:
            found = kParabola;
            break;
        case s_ellipse::kHyperbola:
            found = kHyperbola;
            break;
        default:
            // A conic of no known shape: traced as an open curve in its
            // own parameter.
            found = kParametric;
            break;
        }
    } else if (engine->type_code() == SymGFunction::kTypeCode) {
        found = kFunctionGraph;
    } else if (dynamic_cast<const SymGAbstractParametricCurve*>(engine)) {
        found = kParametric;
    } else {
        return false;
    }
    if (kind)
        *kind = found;
    return true;
}

void vnDrawView::TraceCurveMode::SetTracedCurve(const vnItemRef& item)
{
    m_tracedCurve = item;
    CurveKind kind = kParametric;
    IsTraceable(item, &kind);
    m_curveKind = kind;
}

bool vnDrawView::TraceCurveMode::Project(const s_point& point, SCReal& parameter, s_point* nearest) const
{
    const vnItemPtr curve = m_tracedCurve.lock();
    const SCGObject object = curve ? curve->GetSCGObject() : SCGObject();
    if (!object)
        return false;
    SCReal t(0);
    const s_point on = object->nearest_point(point, t);
    if (!t.IsFinite() || !std::isfinite(t.x))
        return false;
    parameter = t;
    if (nearest)
        *nearest = on;
    return true;
}

vnItemRef vnDrawView::TraceCurveMode::PointUnder(const wxPoint& pixel)
{
    if (!m_view)
        return vnItemRef();
    vnItemRef point;
    for (const auto& target : m_view->PickClosestItemsTargets(pixel, kPickPixels, 0))
        if (target && std::dynamic_pointer_cast<vnPoint>(target->item.lock()))
            point = target->item;
    return point;
}

bool vnDrawView::TraceCurveMode::StartTrace(wxMouseEvent& event)
{
    vnZoom* zoom = m_view->GetZoom();
    vnDoc* doc = m_view->GetDoc();
    s_point point = zoom->FromPixel(event.GetPosition());
    const s_region region = zoom->GetPickRegion(point, kPickPixels);
    const TargetList near = m_view->PickClosestItemsTargets(event.GetPosition(), kPickPixels, 0);
    point = m_view->SnapPoint(near, point, region, nullptr, true);

    m_candidates.clear();
    for (const auto& target :
         m_view->PickClosestItemsTargets(zoom->ToPixel(point), kPickPixels, kPickHidden)) {
        if (!target || !IsTraceable(target->item))
            continue;
        const vnItemPtr item = target->item.lock();
        const bool known = std::any_of(m_candidates.begin(), m_candidates.end(),
                                       [&item](const vnItemRef& c) { return c.lock() == item; });
        if (!known)
            m_candidates.push_back(target->item);
    }
    if (m_candidates.empty())
        return false;
    m_view->CaptureMouse(false);
    DrawPointMode::OnMouseEvent(event);
    if (!m_startObject || !m_view->GetDoc()) {
        m_candidates.clear();
        return false;
    }
    doc->ClearSelection();
    // While tracing, the preview point snaps to points only.
    m_candidateMask = kPickPoints;
    return true;
}

bool vnDrawView::TraceCurveMode::BeginTrace(const vnItemRef& curve, const s_point& at)
{
    if (m_startObject || !IsTraceable(curve) || !Ready())
        return false;
    m_candidates.assign(1, curve);
    m_startPoint.reset();
    m_startObject = SCGObject(gobject_ptr(new gpoint(at)));
    m_previewPoint = SCGObject(gobject_ptr(new gpoint(at)));
    m_pressPosition = at;
    m_candidateMask = kPickPoints;
    UpdateTracedCurve(m_view->GetZoom()->ToPixel(at));
    m_t1 = m_t0;
    m_reversed = false;
    return true;
}

void vnDrawView::TraceCurveMode::UpdateTracedCurve(const wxPoint& pixel)
{
    if (m_tracedCurve.expired() && !m_candidates.empty()) {
        SetTracedCurve(m_candidates.front());
        Project(m_pressPosition, m_t0, nullptr);
    }
    if (m_candidates.size() < 2)
        return;
    // With several curves through the start, the trace follows the one the
    // pointer moves onto.
    const vnItemPtr traced = m_tracedCurve.lock();
    for (const auto& target : m_view->PickClosestItemsTargets(pixel, kPickPixels, 0)) {
        const vnItemPtr item = target ? target->item.lock() : vnItemPtr();
        if (!item || item == traced)
            continue;
        const bool candidate = std::any_of(m_candidates.begin(), m_candidates.end(),
                                           [&item](const vnItemRef& c) { return c.lock() == item; });
        if (candidate) {
            SetTracedCurve(target->item);
            Project(m_pressPosition, m_t0, nullptr);
            return;
        }
    }
}

void vnDrawView::TraceCurveMode::FollowPointer(wxMouseEvent& event)
{
    vnZoom* zoom = m_view->GetZoom();
    const double old = m_t1.x;
    SCReal t1(0);
    s_point onCurve;
    if (!Project(zoom->FromPixel(event.GetPosition()), t1, &onCurve))
        return;
    m_t1 = t1;
    if (IsClosedKind(m_curveKind)) {
        const double t0 = m_t0.x;
        const double half = m_curveKind == kCircle ? kCircleHalfTurn : kEllipseHalfTurn;
        const bool forward = old - t1.x > half;
        const bool backward = t1.x - old > half;
        if (old >= t0 && (t0 > t1.x || backward) && !forward)
            m_reversed = true;
        else if (old <= t0 && (t0 < t1.x || forward) && !backward)
            m_reversed = false;
    }
    // Back at the start: the trace closes on it.
    if (zoom->GetPickRegion(m_pressPosition, kPickPixels).Contains(onCurve)) {
        onCurve = m_pressPosition;
        m_t1 = m_t0;
    }
    const wxPoint pixel = zoom->ToPixel(onCurve);
    event.m_x = pixel.x;
    event.m_y = pixel.y;
}

void vnDrawView::TraceCurveMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!m_view || !m_view->GetZoom() || !m_view->GetDoc())
        return;
    bool firstPress = false;
    if (event.LeftIsDown()) {
        if (m_startObject) {
            m_dragging = true;
        } else if (event.LeftDown()) {
            firstPress = true;
            if (StartTrace(event)) {
                UpdateTracedCurve(event.GetPosition());
                // The trace starts closed on its start.
                m_t1 = m_t0;
                m_reversed = false;
            }
            return;
        }
    }
    if (!m_view->GetZoom())
        return;
    UpdateTracedCurve(event.GetPosition());
    if (!firstPress && m_startObject && !m_tracedCurve.expired() && !m_finished)
        FollowPointer(event);
    if (!m_finished)
        DrawPointMode::OnMouseEvent(event);
}

void vnDrawView::TraceCurveMode::OnLeftDown(wxMouseEvent& event)
{
    const vnItemRef point = PointUnder(event.GetPosition());
    if (m_startObject) {
        m_endPoint = point;
        if (m_view)
            m_view->ReleaseMouse(false);
        FinishTrace();
        return;
    }
    m_startPoint = point;
    if (!dynamic_cast<gpoint*>(m_previewPoint.Get()))
        return;
    m_startObject = m_previewPoint;
    m_previewPoint = SCGObject(gobject_ptr(new gpoint(s_point())));
    m_pressPosition = m_startObject->as_point();
}

void vnDrawView::TraceCurveMode::OnLeftUp(wxMouseEvent& event)
{
    if (m_view)
        m_view->ReleaseMouse(false);
    if (m_startObject && m_dragging) {
        m_endPoint = PointUnder(event.GetPosition());
        FinishTrace();
    }
    m_dragging = false;
}

void vnDrawView::TraceCurveMode::FinishTrace()
{
    m_finished = true;
    const bool closed = m_t0 == m_t1;
    if (closed && !IsClosedKind(m_curveKind)) {
        // No piece of length zero on an open curve.
        Cancel();
        return;
    }
    SCReal t0 = m_t0, t1 = m_t1;
    vnItemRef start = m_startPoint, end = m_endPoint;
    const auto swapEnds = [&] {
        std::swap(t0, t1);
        std::swap(start, end);
    };
    switch (m_curveKind) {
    case kCircle:
        if (m_reversed)
            swapEnds();
        if (t0 >= t1)
            t1 = SCReal(t1.x + kTwoPi);
        break;
    case kEllipse:
        if (closed) {
            t1 = SCReal(t1.x + kTwoPi);
            break;
        }
        if (m_reversed)
            swapEnds();
        if (t0 >= t1)
            t1 = SCReal(t1.x + kTwoPi);
        break;
    default:
        if (t0 >= t1)
            swapEnds();
        break;
    }
    const vnItemRef curve = m_tracedCurve;
    CreateFromTrace(curve, t0, t1, closed, start, end);
    Cancel();
}

void vnDrawView::TraceCurveMode::Cancel()
{
    m_startObject = SCGObject();
    m_previewPoint = SCGObject();
    m_finished = false;
    m_tracedCurve.reset();
    m_candidates.clear();
    m_t0 = SCReal(0);
    m_t1 = SCReal(0);
    m_candidateMask = kPickSnapFilter;
    m_dragging = false;
    m_reversed = false;
    m_startPoint.reset();
    m_endPoint.reset();
    EndCancelledGesture();
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        doc->ClearSelection();
}

void vnDrawView::TraceCurveMode::DrawTracePreview(vqDC& dc, vnZoom& zoom) const
{
    const vnItemPtr curve = m_tracedCurve.lock();
    const SCGObject object = curve ? curve->GetSCGObject() : SCGObject();
    if (!object || m_t0 == m_t1)
        return;
    double from = m_t0.x, to = m_t1.x;
    switch (m_curveKind) {
    case kCircle:
    case kEllipse:
        // Counter-clockwise from the start unless traced the other way.
        if (m_reversed)
            std::swap(from, to);
        if (from > to)
            to += kTwoPi;
        break;
    default:
        if (from > to)
            std::swap(from, to);
        break;
    }
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    // The buffer is kept between motions, so a step allocates nothing.
    std::vector<s_point>& points = m_previewPoints;
    points.clear();
    points.reserve(kPreviewSegments + 1);
    for (int i = 0; i <= kPreviewSegments; ++i) {
        const double t = from + (to - from) * i / kPreviewSegments;
        const s_point p = object->point_at(SCReal(t));
        if (std::isfinite(p.x.x) && std::isfinite(p.y.x))
            points.push_back(zoom.ToDevice(p));
    }
    if (points.size() < 2)
        return;
    // A fresh record answers the selection kind's defaults.
    const vnDisplayProperties defaults;
    wxColour colour = defaults.GetLineColour(kSelectionKind);
    colour.Set(colour.Red(), colour.Green(), colour.Blue(),
               TransparencyToAlpha(defaults.GetTransparency(kSelectionKind)));
    const int width = GetScaledPen(curve->displayProperties, curve->GetDisplayKind(), &zoom).GetWidth() +
                      kPreviewExtraWidth;
    wxDC* device = dc.GetDC();
    const wxPen previous = device ? device->GetPen() : wxNullPen;
    dc.SetPen(wxPen(colour, width, wxPENSTYLE_SOLID));
    dc.DrawClippedPolyline(points);
    dc.SetPen(previous.IsOk() ? previous : *wxTRANSPARENT_PEN);
}

void vnDrawView::TraceCurveMode::DrawOverlay(vqDC& dc, vnZoom* zoom)
{
    if (!Ready())
        return;
    if (m_startObject && !m_tracedCurve.expired() && zoom) {
        DrawTracePreview(dc, *zoom);
        DrawPreviewPoint(&dc, m_startObject, true);
    }
    DrawPointMode::DrawOverlay(dc, zoom);
}

// ---- The two tools ----

wxString vnDrawView::DrawArcMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Arcs");
}

void vnDrawView::DrawArcMode::CreateFromTrace(const vnItemRef& curve, const SCReal& t0, const SCReal& t1,
                                              bool closed, const vnItemRef& startPoint,
                                              const vnItemRef& endPoint)
{
    if (!m_view)
        return;
    ArcGenerator arc(t0, t1, curve, closed, startPoint, endPoint);
    m_view->RunGenerator(arc);
}

wxString vnDrawView::DrawCurveApproximationMode::GetStatusText() const
{
    return wxGetTranslation("Drawing Curve Approximation");
}

void vnDrawView::DrawCurveApproximationMode::CreateFromTrace(const vnItemRef& curve, const SCReal& t0,
                                                             const SCReal& t1, bool closed,
                                                             const vnItemRef& startPoint,
                                                             const vnItemRef& endPoint)
{
    if (!m_view)
        return;
    CurveApproximationGenerator approximation(t0, t1, curve, closed, startPoint, endPoint);
    m_view->RunGenerator(approximation);
}
