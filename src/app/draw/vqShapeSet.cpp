/*
 * Keeps drawn primitives as device-pixel shapes and answers from them where they lie, whether a
 * query rectangle touches them and how they look highlighted. The set passes each such call to its
 * shapes in the order they were added, and the Add methods only append. Segments, circles and
 * circular arcs count their stroke by growing the query with the pen width, while polygons walk
 * their edges after a quick check against stored bounds. Highlighting changes the context's pen
 * and often its brush, and the caller gets neither back.
 */
#include "draw/vqShapeSet.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/pen.h>

#include "draw/RectGeometry.h"
#include "draw/vqDC.h"

namespace {

// Shapes record a pen width but no line style, so a stroke that was drawn dashed is highlighted as
// a solid one.
void SelectHighlightPen(vqDC& dc, const wxColour& colour, int width)
{
    dc.SetPen(wxPen(colour, width, wxPENSTYLE_SOLID));
}

// The first `count` stored points, truncated to pixels.
std::vector<wxPoint> TruncatedPoints(const wxRealPolygon& polygon, int count)
{
    std::vector<wxPoint> points;
    // A negative count must become 0 here: converted to size_t it would be a huge number and
    // reserve would throw.
    points.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        points.emplace_back(static_cast<int>(polygon[i].x), static_cast<int>(polygon[i].y));
    return points;
}

} // namespace

// ---------------------------------------------------------------------------
// SolidRect

bool vqShapeSet::SolidRect::Intersects(const wxRect& query, bool) const
{
    // A filled rectangle is hit anywhere in its area, whichever mode is asked for.
    return query.Intersects(m_rect);
}

void vqShapeSet::SolidRect::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // Without extra width the plain rectangle is enough. With an extraWidth of 3, a 20 by 8
    // rectangle at (10, 10) is drawn 26 by 14 at (7, 7) with corners of radius 3.
    if (extraWidth <= 0) {
        dc->DrawRectangle(m_rect, true);
        return;
    }
    // The rounded halo goes straight to the device and is not recorded.
    if (wxDC* device = dc->GetDC())
        device->DrawRoundedRectangle(m_rect.x - extraWidth, m_rect.y - extraWidth,
                                     m_rect.width + 2 * extraWidth, m_rect.height + 2 * extraWidth,
                                     extraWidth);
}

// ---------------------------------------------------------------------------
// Segment

wxRect vqShapeSet::Segment::GetBounds() const
{
    return SegmentBoundingRect(m_x1, m_y1, m_x2, m_y2, m_pen);
}

bool vqShapeSet::Segment::Intersects(const wxRect& query, bool) const
{
    // The query is grown instead of the line, so the helper can test a segment without thickness
    // and a thick stroke is still hit beside its centre line.
    return SegmentTouchesRect(RectGrow(query, m_pen), m_x1, m_y1, m_x2, m_y2);
}

void vqShapeSet::Segment::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    // The extra width counts on both sides of the stroke: a pen of 2 with an extraWidth of 3 gives
    // 2 + 2 * 3 = 8.
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    dc->DrawDeviceLine(m_x1, m_y1, m_x2, m_y2);
}

void vqShapeSet::Segment::Translate(int dx, int dy)
{
    m_x1 += dx;
    m_x2 += dx;
    m_y1 += dy;
    m_y2 += dy;
}

// ---------------------------------------------------------------------------
// Circle and SolidCircle

wxRect vqShapeSet::Circle::GetBounds() const
{
    return SquareAroundPoint(m_cx, m_cy, m_radius, m_pen);
}

bool vqShapeSet::Circle::Intersects(const wxRect& query, bool) const
{
    return CircleTouchesRect(RectGrow(query, m_pen), m_cx, m_cy, m_radius);
}

void vqShapeSet::Circle::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    // A brush left from earlier drawing would fill the circle and hide what lies inside it.
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawDeviceCircle(wxPoint(m_cx, m_cy), m_radius);
}

void vqShapeSet::Circle::Translate(int dx, int dy)
{
    m_cx += dx;
    m_cy += dy;
}

bool vqShapeSet::SolidCircle::Intersects(const wxRect& query, bool outlineOnly) const
{
    // In outline mode the disc behaves as its base class does, so a query in the middle misses it.
    if (outlineOnly)
        return Circle::Intersects(query, true);
    // The disc test takes in the interior: for a radius of 20 about (50, 50), a small query at the
    // centre hits here but not in the outline test above.
    return DiscTouchesRect(RectGrow(query, m_pen), m_cx, m_cy, m_radius);
}

void vqShapeSet::SolidCircle::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc->DrawDeviceCircle(wxPoint(m_cx, m_cy), m_radius);
    // The highlight brush is dropped after use, so later shapes are not filled with it; the
    // highlight pen stays selected.
    dc->SetBrush(wxNullBrush);
}

// ---------------------------------------------------------------------------
// Arc

wxRect vqShapeSet::Arc::GetBounds() const
{
    return ArcBoundingRectGrown(m_start, m_end, m_centre, m_pen);
}

bool vqShapeSet::Arc::Intersects(const wxRect& query, bool) const
{
    return ArcTouchesRect(RectGrow(query, m_pen), m_start, m_end, m_centre);
}

void vqShapeSet::Arc::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    // Only the curve is wanted, not a filled slice between it and the centre.
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawDeviceArc(m_start.x, m_start.y, m_end.x, m_end.y, m_centre.x, m_centre.y);
}

// All three points must move together, since the radius is the distance from start to centre.
void vqShapeSet::Arc::Translate(int dx, int dy)
{
    const wxPoint d(dx, dy);
    m_start += d;
    m_end += d;
    m_centre += d;
}

// ---------------------------------------------------------------------------
// EllipticalArc

wxRect vqShapeSet::EllipticalArc::GetBounds() const
{
    // An empty box stays empty, so that unions of bounds pass it over.
    const wxRect bounds = EllipticArcBoundingRect(m_start, m_end, m_ellipse);
    return bounds.IsEmpty() ? bounds : RectGrow(bounds, m_pen);
}

bool vqShapeSet::EllipticalArc::Intersects(const wxRect& query, bool) const
{
    return EllipticArcTouchesRect(query, m_start, m_end, m_ellipse);
}

void vqShapeSet::EllipticalArc::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    // Drawing goes by the angles, but bounds and hit tests go by the start and end points, so both
    // must describe the same arc.
    dc->DrawDeviceEllipticArc(m_ellipse.GetPosition(), m_ellipse.GetSize(), m_startAngle, m_endAngle, true);
}

// The angles are relative to the ellipse and do not change with a move.
void vqShapeSet::EllipticalArc::Translate(int dx, int dy)
{
    const wxPoint d(dx, dy);
    m_start += d;
    m_end += d;
    m_ellipse.Offset(d);
}

// ---------------------------------------------------------------------------
// Polygon, PolyLine and SolidPolygon

vqShapeSet::Polygon::Polygon(int n, const wxPoint points[], int dx, int dy, int penWidth)
    : m_pen(penWidth), m_givenCount(std::max(n, 0))
{
    // A negative n adds no points, in step with m_givenCount, which is then 0.
    for (int i = 0; i < n; ++i)
        m_points.AddPoint(wxRealPoint(points[i].x + dx, points[i].y + dy));
    // Closing comes after m_givenCount is set: three distinct points are stored as four, while a
    // polyline still walks only the three given.
    m_points.Close();
    // A shape of no points covers nothing, so that unions of bounds pass it
    // over; one point covers its own place (not the origin, where the
    // polygon's bounds of fewer than two points would put it).
    if (m_points.GetCount() == 0) {
        m_bounds = wxRect(0, 0, 0, 0);
        return;
    }
    const RealRect real =
        m_points.GetCount() == 1 ? RealRect(m_points[0].x, m_points[0].y, 0, 0) : m_points.GetBoundingBox();
    // An extent of 0 counts as 1 so that a flat polygon still covers a pixel.
    const double w = real.width == 0 ? 1 : real.width;
    const double h = real.height == 0 ? 1 : real.height;
    m_bounds.x = static_cast<int>(std::trunc(real.x));
    m_bounds.y = static_cast<int>(std::trunc(real.y));
    // Both end columns belong to the bounds: x 10 with a width of 20 gives 30 - 10 + 1 = 21. A
    // flat extent, counted as 1, gives 11 - 10 + 1 = 2.
    m_bounds.width = static_cast<int>(std::trunc(real.x + w)) - m_bounds.x + 1;
    m_bounds.height = static_cast<int>(std::trunc(real.y + h)) - m_bounds.y + 1;
}

bool vqShapeSet::Polygon::OutlineIntersects(const wxRect& query) const
{
    // A cheap rejection that spares copying the points and testing the edges.
    if (!query.Intersects(m_bounds))
        return false;
    // The count is virtual: a closed outline walks all stored points, a polyline stops before the
    // closing one.
    const int count = GetOutlinePointCount();
    // A single point has no edge to touch.
    if (count <= 1)
        return false;
    const std::vector<wxPoint> points = TruncatedPoints(m_points, count);
    for (size_t i = 1; i < points.size(); ++i)
        if (SegmentTouchesRect(query, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y))
            return true;
    return false;
}

bool vqShapeSet::Polygon::Intersects(const wxRect& query, bool) const
{
    return OutlineIntersects(query);
}

void vqShapeSet::Polygon::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    const int count = GetOutlinePointCount();
    if (count <= 0)
        return;
    const std::vector<wxPoint> points = TruncatedPoints(m_points, count);
    // The offsets are 0 because the constructor already added dx and dy to the points.
    dc->DrawDeviceLines(count, points.data(), 0, 0);
}

void vqShapeSet::Polygon::Translate(int dx, int dy)
{
    m_points.Translate(dx, dy);
    // The bounds are not worked out again from the points, so they must follow by the same offset;
    // otherwise the early rejection would test the old place.
    m_bounds.Offset(dx, dy);
}

bool vqShapeSet::SolidPolygon::Intersects(const wxRect& query, bool outlineOnly) const
{
    // Fewer than two points enclose nothing and draw nothing visible.
    if (m_points.GetCount() < 2)
        return false;
    // The interior can be met without touching an edge in two ways: the query lies inside the
    // polygon, or the polygon lies inside the query. The corner test finds the first and the
    // containment test the second.
    if (!outlineOnly && query.Intersects(m_bounds)) {
        // These are the last pixels inside the query: x 10 with a width of 5 ends at 14, not 15.
        const int right = query.x + query.width - 1, bottom = query.y + query.height - 1;
        const wxRealPoint corners[] = {{double(query.x), double(query.y)},
                                       {double(right), double(query.y)},
                                       {double(right), double(bottom)},
                                       {double(query.x), double(bottom)}};
        for (const wxRealPoint& corner : corners)
            if (m_points.Contains(corner))
                return true;
        if (RectContainsRect(query, m_bounds))
            return true;
    }
    // What remains is an edge crossing the query with no corner inside, such as a thin spike
    // through one side. In outline mode this is the only test.
    return OutlineIntersects(query);
}

void vqShapeSet::SolidPolygon::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    if (!dc)
        return;
    SelectHighlightPen(*dc, colour, m_pen + 2 * extraWidth);
    // Takes the stored count, not the virtual outline count, since a filled area is always closed.
    const int count = m_points.GetCount();
    const std::vector<wxPoint> points = TruncatedPoints(m_points, count);
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // With the odd-even rule, areas enclosed an even number of times stay empty, such as the
    // middle of a five-pointed star drawn in one stroke.
    dc->DrawDevicePolygon(count, points.data(), 0, 0, true, wxODDEVEN_RULE);
    dc->SetBrush(wxNullBrush);
}

// ---------------------------------------------------------------------------
// The set

wxRect vqShapeSet::GetBounds() const
{
    // The union starts from an empty rectangle and relies on empty ones being passed over;
    // otherwise the origin would be drawn into the bounds.
    wxRect bounds(0, 0, 0, 0);
    for (const auto& shape : m_shapes)
        RectIncludeRect(bounds, shape->GetBounds());
    return bounds;
}

bool vqShapeSet::Intersects(const wxRect& query, bool outlineOnly) const
{
    // Stops at the first shape hit; an empty set is never hit.
    for (const auto& shape : m_shapes)
        if (shape->Intersects(query, outlineOnly))
            return true;
    return false;
}

void vqShapeSet::DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const
{
    // Later shapes are painted over earlier ones. A null context may be passed on, since each
    // shape checks for it.
    for (const auto& shape : m_shapes)
        shape->DrawHighlighted(dc, colour, extraWidth);
}

void vqShapeSet::Translate(int dx, int dy)
{
    // Copies of a set share their shapes, so a move made through one copy shows in the others and
    // must not be repeated there.
    for (const auto& shape : m_shapes)
        shape->Translate(dx, dy);
}

void vqShapeSet::AddSolidRect(const wxRect& rect)
{
    m_shapes.push_back(std::make_shared<SolidRect>(rect));
}

void vqShapeSet::AddSegment(int x1, int y1, int x2, int y2, int penWidth)
{
    m_shapes.push_back(std::make_shared<Segment>(x1, y1, x2, y2, penWidth));
}

void vqShapeSet::AddCircle(int cx, int cy, int radius, int penWidth)
{
    m_shapes.push_back(std::make_shared<Circle>(cx, cy, radius, penWidth));
}

void vqShapeSet::AddSolidCircle(int cx, int cy, int radius, int penWidth)
{
    m_shapes.push_back(std::make_shared<SolidCircle>(cx, cy, radius, penWidth));
}

void vqShapeSet::AddArc(int x1, int y1, int x2, int y2, int cx, int cy, int penWidth)
{
    m_shapes.push_back(std::make_shared<Arc>(wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(cx, cy), penWidth));
}

void vqShapeSet::AddEllipticalArc(int x, int y, int width, int height, int x1, int y1, int x2, int y2,
                                  double startAngle, double endAngle, int penWidth)
{
    m_shapes.push_back(std::make_shared<EllipticalArc>(wxRect(x, y, width, height), wxPoint(x1, y1),
                                                       wxPoint(x2, y2), startAngle, endAngle, penWidth));
}

// The points are copied with the offset added, so the caller's array need not outlive the call.
void vqShapeSet::AddPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth)
{
    m_shapes.push_back(std::make_shared<Polygon>(n, points, dx, dy, penWidth));
}

void vqShapeSet::AddPolyLine(int n, const wxPoint points[], int dx, int dy, int penWidth)
{
    m_shapes.push_back(std::make_shared<PolyLine>(n, points, dx, dy, penWidth));
}

void vqShapeSet::AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth)
{
    m_shapes.push_back(std::make_shared<SolidPolygon>(n, points, dx, dy, penWidth));
}
