// The handles the selection mode shows on a single selected infinite line or
// function graph.

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "engine/GeometryEngine.h"
#include "geom/numeric_primitives.h"
#include "geom/transform.h"
#include "view/images/OutputLabel.h"
#include "view/modes/SelectMode.h"

namespace {

// Display kinds whose records give the handle's sizes and pens.
constexpr int kPointKind = 1;
constexpr int kLineKind = 3;
// OnGraph takes the graph's line width under this kind, so a thick graph can be grabbed from
// farther away.
constexpr int kGraphKind = 7;
constexpr int kLabelKind = 8;
// Slack, in pixels, around a handle or a graph.
constexpr int kHandleSlack = 6;
// The turning indicator: arc radius and arrow head.
constexpr int kArcRadius = 20;
constexpr int kArrowHalfWidth = 3;
constexpr int kArrowLength = 9;

// A pinned point's parameter as 2-D math, its top-left corner at the pixel.
void DrawParameterLabel(vqDC& dc, const SymScalar& parameter, const wxPoint& topLeft,
                        const vqMath2DStyle& style)
{
    // The parameter is wrapped as a finished result so that DrawValue can lay it out like any
    // other value.
    const vnResult result(vnValueRef(SymExpression(parameter), 0), kResultComplete);
    // The first call only measures. DrawValue places a value by its centre, so half the size is
    // added to the wanted corner: a 30 by 12 label with its corner at (104, 54) is drawn at (119,
    // 60). An empty size draws nothing.
    const wxSize size = DrawValue(&dc, result, 0, 0, style, 0, false);
    if (size.x > 0 && size.y > 0)
        DrawValue(&dc, result, topLeft.x + size.x / 2, topLeft.y + size.y / 2, style, 0, true);
}

double Distance(const s_point& a, const s_point& b)
{
    return std::hypot(a.x.x - b.x.x, a.y.x - b.y.x);
}

// Dragging() is also true for a drag with another button, so the left button is tested as well.
bool IsMotionWithLeft(const wxMouseEvent& event)
{
    return event.Dragging() && event.LeftIsDown();
}

int LineWidthOf(const vnItemPtr& item, int kind)
{
    const vnDisplayProperties* properties = item ? item->GetDisplayProperties() : nullptr;
    return properties ? properties->GetLineWidth(kind) : 1;
}

// Falls back to a black pen when the item is gone or has no display properties, so callers need no
// check of their own.
wxPen PenOf(const vnItemPtr& item, int kind)
{
    const vnDisplayProperties* properties = item ? item->GetDisplayProperties() : nullptr;
    return properties ? properties->GetPen(kind) : *wxBLACK_PEN;
}

// Saves the context's pen and brush and puts them back on leaving.
class PenAndBrushScope
{
public:
    explicit PenAndBrushScope(vqDC& dc) : m_dc(dc)
    {
        // Without a device context both members stay invalid, and the destructor then leaves the
        // null pen and brush in place.
        if (const wxDC* device = dc.GetDC()) {
            m_pen = device->GetPen();
            m_brush = device->GetBrush();
        }
    }
    ~PenAndBrushScope()
    {
        // The null objects go in first so that the handle's own pen and brush are dropped even
        // where no valid earlier ones were saved.
        m_dc.SetBrush(wxNullBrush);
        m_dc.SetPen(wxNullPen);
        if (m_pen.IsOk())
            m_dc.SetPen(m_pen);
        if (m_brush.IsOk())
            m_dc.SetBrush(m_brush);
    }
    // A copy would restore the same context a second time, possibly in the middle of someone
    // else's drawing.
    PenAndBrushScope(const PenAndBrushScope&) = delete;
    PenAndBrushScope& operator=(const PenAndBrushScope&) = delete;

private:
    // Held by reference, so the context must outlive the scope.
    vqDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};

} // namespace

// ---- Line handle ----

vnDrawView::SelectMode::LineInfinite::LineInfinite(vnDrawView* view, const vnItemRef& item,
                                                   const wxPoint& click)
    : m_item(item)
{
    // Without a zoom the click cannot be turned into a document point. The state then stays
    // kNoHandle, and OnMouse starts no drag.
    if (const vnZoom* zoom = view ? view->GetZoom() : nullptr) {
        m_handlePoint = ClosestPointOnLine(zoom->FromPixel(click));
        m_handleState = kIdle;
    }
}

// Gives p itself back when the item has expired or is not a line. Callers that measure a distance
// to the result must rule that case out first, because the distance would be zero.
s_point vnDrawView::SelectMode::LineInfinite::ClosestPointOnLine(const s_point& p) const
{
    const auto line = std::dynamic_pointer_cast<vnLine>(m_item.lock());
    if (!line)
        return p;
    s_line numeric = line->GetNumericLine();
    numeric.Normalize();
    return foot_of_perpendicular(numeric, p);
}

bool vnDrawView::SelectMode::LineInfinite::HitHandle(vnDrawView* view, const wxPoint& pixel) const
{
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    const vnItemPtr item = m_item.lock();
    if (!zoom || !item)
        return false;
    // The reach is set in pixels and converted to document length, so it looks the same at every
    // zoom. A point width of 1 gives 1 + 6 = 7 pixels.
    const double reach = zoom->PixelsToLength(LineWidthOf(item, kPointKind) + kHandleSlack).x;
    return Distance(zoom->FromPixel(pixel), m_handlePoint) <= reach;
}

bool vnDrawView::SelectMode::LineInfinite::NearLine(vnDrawView* view, const wxPoint& pixel) const
{
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    // The line is checked here because ClosestPointOnLine returns its argument for a missing line,
    // which would make every pixel count as near.
    if (!zoom || !std::dynamic_pointer_cast<vnLine>(m_item.lock()))
        return false;
    const s_point at = zoom->FromPixel(pixel);
    return Distance(at, ClosestPointOnLine(at)) <= zoom->PixelsToLength(kNearLinePixels).x;
}

// Only decides what a drag does and records the pointer; OnIdle changes the document. Events other
// than a left drag end a running drag and decide whether the turning indicator is shown.
bool vnDrawView::SelectMode::LineInfinite::OnMouse(vnDrawView* view, const wxMouseEvent& event)
{
    vnDoc* doc = view ? view->GetDoc() : nullptr;
    if (!doc || !view->GetZoom())
        return false;
    const wxPoint pointer = event.GetPosition();
    const bool hit = HitHandle(view, pointer);
    m_nearLine = NearLine(view, pointer);
    if (IsMotionWithLeft(event)) {
        if (m_handleState == kMoving || m_handleState == kTurning) {
            // Motion events between two idle calls collapse into one change: with the pointer last
            // applied at x = 10, motions to 14 and then 25 give a single drag by 15 pixels.
            m_currentPointer = pointer;
            return true;
        }
        if (m_handleState == kNoHandle)
            return false;
        // A drag starts: on the circle it moves the line, near the line it
        // turns it, elsewhere it belongs to the selection mode. Its step is
        // stored once an idle step changed the line.
        if (hit) {
            // The circle lies on the line, so a pointer on it usually passes the near test too.
            // The hit has to be tested first, or the line would turn where it should move.
            m_handleState = kMoving;
            m_rotateArmed = false;
        } else if (m_nearLine) {
            m_handleState = kTurning;
            m_rotateArmed = true;
        }
        m_currentPointer = pointer;
        // Makes the next OnIdle take this pointer as the starting point without moving anything.
        // Otherwise the line would jump by the distance from the pointer position where the
        // previous drag ended.
        m_synced = false;
        // A drag that started away from the line leaves the state at kIdle, opens no undo step and
        // is reported as not consumed.
        if (m_handleState != kIdle)
            m_dragStep = std::make_shared<vnDocUndo>(doc, _("Drag Selection"));
        return m_handleState != kIdle;
    }
    // The line ends where the pointer left it, even without an idle step
    // since the last motion.
    if ((m_handleState == kMoving || m_handleState == kTurning) && m_synced)
        OnIdle(view);
    // Comes after the last OnIdle call, which acts only while the state is kMoving or kTurning.
    if (m_handleState != kNoHandle)
        m_handleState = kIdle;
    // Released only after that last change, so the change still belongs to the drag's undo step.
    m_dragStep.reset();
    // A press near the line but off the circle arms turning before any motion, so the user sees
    // the arc at once. The views are redrawn only when this flag changes, not on every mouse
    // event.
    const bool armed = event.LeftIsDown() && !hit && m_nearLine;
    if (armed != m_rotateArmed) {
        m_rotateArmed = armed;
        doc->UpdateAllViews();
    }
    // Only a press on the circle is consumed. A press elsewhere near the line arms turning but is
    // still reported as unhandled.
    return event.LeftIsDown() && hit;
}

// Applies the movement between the last applied pointer and the current one, then makes the
// current one the new base. The first call after a drag starts only sets that base. OnMouse also
// calls this directly when a drag ends.
void vnDrawView::SelectMode::LineInfinite::OnIdle(vnDrawView* view)
{
    vnDoc* doc = view ? view->GetDoc() : nullptr;
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    if (m_synced && m_currentPointer != m_appliedPointer && zoom && doc) {
        const s_point to = zoom->FromPixel(m_currentPointer);
        if (m_handleState == kMoving) {
            doc->DragSelection(zoom->FromPixel(m_appliedPointer), to, zoom->FromPixelBase(m_appliedPointer),
                               zoom->FromPixelBase(m_currentPointer));
            // Computed after the drag, so that the circle sits on the line in its new position.
            m_handlePoint = ClosestPointOnLine(to);
        } else if (m_handleState == kTurning) {
            // Points too close to tell a direction give a horizontal line.
            const s_line fallback(s_vector(SCReal(0), SCReal(1)), m_handlePoint);
            // The handle point is both a point of the new line and the pivot, so it stays where it
            // is while the line turns towards the pointer.
            doc->DragItem(m_item, line_through_points(m_handlePoint, to, fallback), m_handlePoint);
        }
        // Reached only after a change, so a press and release without movement commits no undo
        // entry.
        if (m_dragStep && (m_handleState == kMoving || m_handleState == kTurning))
            m_dragStep->Commit();
    }
    m_appliedPointer = m_currentPointer;
    m_synced = true;
}

void vnDrawView::SelectMode::LineInfinite::DrawArrow(vqDC& dc, const wxPoint& from, const wxPoint& to,
                                                     int halfWidth, int length)
{
    // Equal ends have no direction, and the division by the length below would be by zero.
    if (from == to)
        return;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double norm = std::hypot(dx, dy);
    const double ux = dx / norm, uy = dy / norm;
    const double nx = -uy, ny = ux;
    dc.DrawDeviceLine(from, to);
    // The base of the head lies length pixels back from the tip, with a corner on each side. From
    // (0, 0) to (20, 0) with half width 3 and length 9, the base is at (11, 0) and the corners are
    // at (11, 3) and (11, -3).
    const double bx = to.x - length * ux;
    const double by = to.y - length * uy;
    const wxPoint head[] = {
        to,
        wxPoint(static_cast<int>(std::lround(bx + halfWidth * nx)),
                static_cast<int>(std::lround(by + halfWidth * ny))),
        wxPoint(static_cast<int>(std::lround(bx - halfWidth * nx)),
                static_cast<int>(std::lround(by - halfWidth * ny))),
    };
    dc.DrawDevicePolygon(3, head, 0, 0, true);
}

// Also updates m_handlePoint, which HitHandle and the next drag use, so drawing is not free of
// side effects.
void vnDrawView::SelectMode::LineInfinite::Draw(vnDrawView* view, vqDC& dc)
{
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    const auto line = std::dynamic_pointer_cast<vnLine>(m_item.lock());
    if (!zoom || !line)
        return;
    PenAndBrushScope keep(dc);
    // The line may have moved since the handle was placed.
    m_handlePoint = ClosestPointOnLine(m_handlePoint);
    const wxPoint p = zoom->ToPixel(m_handlePoint);
    const wxPen pen = PenOf(line, kLineKind);
    dc.SetPen(pen);
    if (m_rotateArmed) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // A quarter-turn mark centred on the handle: its ends are 20 pixels above and 20 pixels to
        // the right of p.
        dc.DrawDeviceArc(p.x, p.y - kArcRadius, p.x + kArcRadius, p.y, p.x, p.y);
        dc.SetBrush(wxBrush(pen.GetColour()));
        // The head continues the arc.
        const transform turn = transform::Rotation(SCReal(std::asin(9.0 / 40.0)));
        // The angle is the one between a tangent and a 9 pixel chord of a circle of radius 20: its
        // sine is 4.5 / 20 = 9 / 40, about 13 degrees. It changes with kArcRadius and
        // kArrowLength, so the three must be kept in step.
        const s_vector v = transform::ApplyToVector(turn, s_vector(SCReal(0), SCReal(-kArrowLength)));
        const wxPoint end(p.x + kArcRadius, p.y);
        DrawArrow(dc, end, end + wxPoint(static_cast<int>(v.x.x), static_cast<int>(v.y.x)), kArrowHalfWidth,
                  kArrowLength);
    } else {
        dc.SetBrush(wxBrush(pen.GetColour()));
        s_line numeric = line->GetNumericLine();
        numeric.Normalize();
        // The normal turned by a right angle points along the line. It has unit length after
        // Normalize, so the arrow is kArcRadius pixels long at any zoom.
        const s_vector direction(-numeric.n.y, numeric.n.x);
        const s_point ahead = m_handlePoint + direction * zoom->PixelsToLength(kArcRadius);
        const wxPoint q = zoom->ToPixel(ahead);
        DrawArrow(dc, p, q, kArrowHalfWidth, kArrowLength);
        // Mirrors the first arrow's tip in the handle: with p at (100, 50) and q at (120, 50) the
        // second tip is at (80, 50).
        DrawArrow(dc, p, 2 * p - q, kArrowHalfWidth, kArrowLength);
    }
    dc.SetPen(PenOf(line, kPointKind));
    dc.SetBrush(*wxWHITE_BRUSH);
    // Drawn last, so that its white fill covers the arrow tails that start at its centre.
    dc.DrawDeviceCircle(p, kHandleRadius);
}

// ---- Function handle ----

namespace {

// Null when the item has expired, is not a function or has no parametric curve. The raw pointer
// keeps nothing alive, so callers that go on using it should hold the locked item meanwhile.
gobject* CurveOf(const vnItemPtr& item)
{
    const auto function = std::dynamic_pointer_cast<vnFunction>(item);
    return function ? function->GetSCGObject().AsAbstractParametricCurve() : nullptr;
}

} // namespace

vnDrawView::SelectMode::Function::Function(vnDrawView* view, const vnItemRef& item, const wxPoint& click)
    : m_item(item)
{
    if (const vnZoom* zoom = view ? view->GetZoom() : nullptr)
        m_handlePoint = PointOnGraph(zoom->FromPixel(click));
}

// Returns p unchanged when there is no curve. The curve parameter that nearest_point also reports
// is not needed here.
s_point vnDrawView::SelectMode::Function::PointOnGraph(const s_point& p) const
{
    const gobject* curve = CurveOf(m_item.lock());
    if (!curve)
        return p;
    SCReal t;
    return curve->nearest_point(p, t);
}

int vnDrawView::SelectMode::Function::HandleAt(vnDrawView* view, const wxPoint& pixel) const
{
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    const vnItemPtr item = m_item.lock();
    if (!zoom || !item)
        return -1;
    const s_point at = zoom->FromPixel(pixel);
    const double reach = zoom->PixelsToLength(LineWidthOf(item, kPointKind) + kHandleSlack).x;
    // Where circles overlap, the point pinned earliest wins, because new ones are appended at the
    // end.
    for (size_t i = 0; i < m_handles.size(); ++i)
        if (Distance(m_handles[i].point, at) <= reach)
            return static_cast<int>(i);
    return -1;
}

bool vnDrawView::SelectMode::Function::OnGraph(vnDrawView* view, const wxPoint& pixel) const
{
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    const vnItemPtr item = m_item.lock();
    const gobject* curve = CurveOf(item);
    if (!zoom || !curve)
        return false;
    const s_point at = zoom->FromPixel(pixel);
    SCReal t;
    // Uses the graph's own line width, unlike HandleAt: a graph 2 pixels wide is hit within 2 + 6
    // = 8 pixels.
    const double reach = zoom->PixelsToLength(LineWidthOf(item, kGraphKind) + kHandleSlack).x;
    return Distance(curve->nearest_point(at, t), at) <= reach;
}

void vnDrawView::SelectMode::Function::SetHandle(int index, const s_point& point, const SymScalar& parameter)
{
    // Also covers index -1, the value m_activeHandle has while no point is active.
    if (index < 0 || index >= static_cast<int>(m_handles.size()))
        return;
    m_handles[index].point = point;
    m_handles[index].parameter = parameter;
}

// A press decides whether the function is engaged and whether an existing point is grabbed; the
// drag events that follow pin a new point or move the active one. Unlike the line handle, this
// changes the curve directly and not only at idle time.
bool vnDrawView::SelectMode::Function::OnMouse(vnDrawView* view, const wxMouseEvent& event)
{
    vnDoc* doc = view ? view->GetDoc() : nullptr;
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    const vnItemPtr item = m_item.lock();
    gobject* curve = CurveOf(item);
    if (!doc || !zoom || !curve)
        return false;
    const wxPoint pointer = event.GetPosition();
    const s_point m = zoom->FromPixel(pointer);
    if (!event.LeftDClick() && IsMotionWithLeft(event) && m_engaged) {
        // Each drag event's step opens inside the last one, so a whole drag
        // stores one entry.
        auto step = std::make_shared<vnDocUndo>(doc, _("Drag Selection"));
        // The new step is already open when this assignment lets the previous one go; that overlap
        // is what keeps the drag in one entry.
        m_dragStep = step;
        item->SetSelected(true);
        m_currentPointer = pointer;
        GeometryEngine* engine = doc->GetGeometryEngine();
        if (m_freshPress) {
            m_freshPress = false;
            if (!m_noPinnedYet)
                m_pinnedParameters.Append(m_activeParameter);
            m_noPinnedYet = false;
            SCReal t;
            // Called only for t, the curve parameter at the handle point, which the engine needs
            // along with the coordinates.
            curve->nearest_point(m_handlePoint, t);
            // The engine refuses (zero) a curve without free parameters
            // left: then there is no active point.
            m_activeParameter =
                engine ? engine->DragCurveParameter(gobject_ptr(curve), t, m_handlePoint.x, m_handlePoint.y,
                                                    m.x, m.y, m_pinnedParameters)
                       : SymScalar(0);
            if (m_activeParameter.IsZero()) {
                // With no active point, the remaining motions of this drag change nothing here,
                // but they are still consumed.
                m_activeHandle = -1;
            } else {
                m_handles.push_back({m_handlePoint, m_activeParameter});
                m_activeHandle = static_cast<int>(m_handles.size()) - 1;
                step->Commit();
            }
        } else if (m_activeHandle >= 0 && engine) {
            // Read before SetHandle overwrites it, since the engine needs both the old and the new
            // position.
            const s_point from = m_handles[m_activeHandle].point;
            SetHandle(m_activeHandle, m, m_activeParameter);
            engine->SetCurveParameterByDrag(gobject_ptr(curve), m_activeParameter, from.x, from.y, m.x, m.y);
            step->Commit();
        }
        return true;
    }
    bool consumed = false;
    // Any event that is not part of a drag prepares the next drag to pin a new point. A press on
    // an existing point takes this back below.
    m_freshPress = true;
    m_onHandle = false;
    if (event.LeftDown()) {
        m_engaged = OnGraph(view, pointer);
        const int index = HandleAt(view, pointer);
        if (index >= 0) {
            // Grabbing a pinned point brings back its stored parameter, so the drag goes on
            // changing that one instead of asking the engine for another. It engages the function
            // even if the graph itself is not under the pointer.
            m_activeHandle = index;
            m_activeParameter = m_handles[index].parameter;
            m_freshPress = false;
            m_onHandle = true;
            m_engaged = true;
        }
    } else if (m_engaged && event.LeftUp() && !OnGraph(view, pointer)) {
        // The release is the end of a drag, not a click on empty canvas.
        view->ReleaseMouse(false);
        consumed = true;
    }
    m_dragStep.reset();
    return consumed;
}

void vnDrawView::SelectMode::Function::OnIdle(vnDrawView* view)
{
    vnDoc* doc = view ? view->GetDoc() : nullptr;
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    if (m_synced && m_currentPointer != m_appliedPointer && zoom && doc) {
        doc->DragSelection(zoom->FromPixel(m_appliedPointer), zoom->FromPixel(m_currentPointer),
                           zoom->FromPixelBase(m_appliedPointer), zoom->FromPixelBase(m_currentPointer));
        // Computed after the drag, because the drag may have changed the curve the point has to
        // lie on.
        m_handlePoint = PointOnGraph(zoom->FromPixel(m_currentPointer));
    }
    m_appliedPointer = m_currentPointer;
    m_synced = true;
}

void vnDrawView::SelectMode::Function::Draw(vnDrawView* view, vqDC& dc)
{
    const vnZoom* zoom = view ? view->GetZoom() : nullptr;
    const vnItemPtr item = m_item.lock();
    const gobject* curve = CurveOf(item);
    if (!zoom || !curve)
        return;
    PenAndBrushScope keep(dc);
    // Each parameter is shown as a formula in the item's text font and
    // colour, its lines as thick as the zoom's whole scale.
    vqMath2DStyle style;
    if (const vnDisplayProperties* properties = item->GetDisplayProperties()) {
        style.font = properties->GetTextFont(kLabelKind);
        style.colour = properties->GetTextColour(kLabelKind);
    }
    // The fraction is cut off and 1 is the minimum: a scale of 2.7 gives 2, and 0.5 gives 1
    // instead of an invisible line.
    style.lineWidth = std::max(1, static_cast<int>(zoom->GetScale().x));
    for (PinnedHandle& handle : m_handles) {
        // The point stays on the reshaped graph.
        SCReal t;
        // OnMouse stores the raw pointer position, which can be off the graph. The corrected point
        // is written back, so HandleAt later tests the place where the circle was drawn.
        handle.point = curve->nearest_point(handle.point, t);
        const wxPoint at = zoom->ToPixel(handle.point);
        // The label goes first so that the circle stays whole: the label's corner, 4 pixels right
        // and down, is about 5.7 pixels from the centre and so just inside the radius of 6.
        DrawParameterLabel(dc, handle.parameter, wxPoint(at.x + 4, at.y + 4), style);
        dc.SetPen(PenOf(item, kPointKind));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawDeviceCircle(at, kHandleRadius);
    }
}
