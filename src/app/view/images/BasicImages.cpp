/*
 * Draws points, segments, infinite lines and circles on a device context. For each kind, Draw
 * takes the item's current numeric geometry, while DrawWithValue asks the item's engine object for
 * the geometry with one variable set to a given value; both then go through the same drawing
 * helper. Entry points lock the item and check the context and zoom, because the helpers use them
 * untested. Helpers drop non-finite geometry and change pen and brush only inside a DrawingScope.
 */
#include "view/images/BasicImages.h"

#include <cmath>

#include "doc/items/vnCircle.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "geom/s_line.h"
#include "geom/s_region.h"
#include "geom/s_segment.h"

namespace {

constexpr int kPointKind = 0;
// Arrowheads scale with the item's character width: at 5 pixels per character a head is 16 pixels
// long and 4 wide.
constexpr double kArrowLengthInChars = 3.2;
constexpr double kArrowWidthInChars = 0.8;

// Keeps the context's pen and brush and puts them back (after the null pen
// and brush) however the drawing ends; recording goes under part 1.
class DrawingScope
{
public:
    // Without a device the saved pen and brush stay invalid, and the destructor then leaves the
    // null ones selected. The recorder's target is not put back when the scope ends.
    explicit DrawingScope(vqDC& dc) : m_dc(dc)
    {
        if (wxDC* device = dc.GetDC()) {
            m_pen = device->GetPen();
            m_brush = device->GetBrush();
        }
        dc.GetRecorder().SetTarget(1);
    }
    ~DrawingScope()
    {
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
        if (m_pen.IsOk())
            m_dc.SetPen(m_pen);
        if (m_brush.IsOk())
            m_dc.SetBrush(m_brush);
    }
    // A copy would restore the pen and brush a second time, at the end of its own life.
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    vqDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};

// A coordinate must pass SCReal's own test and also hold a finite double, since the drawing code
// computes with the double directly.
bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite() && std::isfinite(p.x.x) && std::isfinite(p.y.x);
}

// Must succeed before a drawing helper is called, as the helpers dereference both pointers.
bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc != nullptr && zoom != nullptr && dc->GetDC() != nullptr;
}

// Gives null both for an expired reference and for an item of another class. The returned pointer
// keeps the item alive for as long as the drawing needs it.
template <class Item> std::shared_ptr<Item> Lock(const vnItemRef& ref)
{
    return std::dynamic_pointer_cast<Item>(ref.lock());
}

// Null when the item's engine object is of a different class; callers then draw nothing or try
// another class.
template <class Engine> const Engine* EngineObject(const vnItem& item)
{
    return dynamic_cast<const Engine*>(item.GetSCGObject().Get());
}

} // namespace

// ---- Points ----

void vnPointImage::DrawPointAt(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& device)
{
    // The position is already in device coordinates, and it has to be finite before it is rounded
    // to whole pixels.
    if (!IsFinitePoint(device))
        return;
    DrawingScope scope(*dc);
    const double size = item.displayProperties.GetPointSize(kPointKind) * ZoomScale(zoom);
    // The radius is kept between 1 and 1000000, so the conversion to int cannot overflow and a
    // tiny point stays visible: 0.4 gives 1 and 7.9 gives 7. A NaN size fails the first comparison
    // and also gives 1.
    const int radius = size >= 1.0 ? (size >= 1e6 ? 1000000 : static_cast<int>(size)) : 1;
    const wxPoint centre = DeviceRound(device);
    // The box around the point is 2 * radius + 1 pixels wide, counting the centre pixel, so radius
    // 3 gives 7. A point whose box misses the clip rectangle is skipped.
    if (dc->IsClipToVisible() && !dc->GetClipRect().Intersects(wxRect(centre.x - radius, centre.y - radius,
                                                                      2 * radius + 1, 2 * radius + 1)))
        return;
    const wxColour colour = item.displayProperties.GetPointColour(kPointKind);
    dc->SetPen(wxPen(colour, 2, wxPENSTYLE_SOLID));
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc->DrawDeviceCircle(centre, radius);
}

void vnPointImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto point = Lock<vnPoint>(item);
    if (!point || !Usable(dc, zoom))
        return;
    s_point position;
    if (!point->GetPosition(position) || !IsFinitePoint(position))
        return;
    DrawPointAt(dc, zoom, *point, zoom->ToDevice(position));
}

void vnPointImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                 const SymScalar& variable, const SCReal& value)
{
    const auto point = Lock<vnPoint>(item);
    if (!point || !Usable(dc, zoom))
        return;
    const SymGPoint* engine = EngineObject<SymGPoint>(*point);
    s_point position;
    // When the engine has no position for this value, nothing is drawn.
    if (!engine || !engine->ValueAt(variable, value, position))
        return;
    DrawPointAt(dc, zoom, *point, zoom->ToDevice(position));
}

// ---- Segments ----

void vnLineSegmentImage::DrawSegment(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& a,
                                     const s_point& b)
{
    if (!IsFinitePoint(a) || !IsFinitePoint(b))
        return;
    DrawingScope scope(*dc);
    const int kind = item.GetDisplayKind();
    const s_point A = zoom->ToDevice(a);
    const s_point B = zoom->ToDevice(b);
    // Checked again after the conversion, because scaling finite coordinates to the device can
    // still overflow.
    if (!IsFinitePoint(A) || !IsFinitePoint(B))
        return;
    dc->SetPen(GetScaledPen(item.displayProperties, kind, zoom));
    dc->DrawLine(A, B);

    // The placement picks the heads: 1 at the end, 2 at the start, 3 in the middle pointing to the
    // end, 4 at both ends. With any other value the plain line is complete.
    const int placement = item.displayProperties.GetArrowPlacement(kind);
    if (placement < 1 || placement > 4)
        return;
    const int charWidth = ItemCharWidth(dc, zoom, item);
    dc->SetBrush(wxBrush(item.displayProperties.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    const double length = kArrowLengthInChars * charWidth;
    const double dx = B.x.x - A.x.x, dy = B.y.x - A.y.x;
    const double norm = std::hypot(dx, dy);
    double ux = 0, uy = 0;
    // Ends that practically coincide have no direction. The unit vector then stays zero, which
    // avoids a division by zero and makes each head's base and tip the same point.
    if (norm > 1e-12) {
        ux = dx / norm;
        uy = dy / norm;
    }
    // Width and head length are truncated to whole pixels, while the base points below use the
    // exact length: a character width of 6 passes 19 as the head length but sets the base 19.2
    // pixels back.
    const int width = static_cast<int>(kArrowWidthInChars * charWidth);
    const int headLength = static_cast<int>(length);
    auto head = [&](double baseX, double baseY, double tipX, double tipY) {
        dc->DrawArrow(s_point(baseX, baseY), s_point(tipX, tipY), vqDC::kArrowFilled, width, headLength);
    };
    // From (0, 0) to (100, 0) with a length of 16, the end head runs from x = 84 to x = 100.
    if (placement == 1 || placement == 4)
        head(B.x.x - ux * length, B.y.x - uy * length, B.x.x, B.y.x);
    if (placement == 2 || placement == 4)
        head(A.x.x + ux * length, A.y.x + uy * length, A.x.x, A.y.x);
    if (placement == 3) {
        // The head is centred on the midpoint: in the same example it runs from x = 42 to x = 58.
        const double mx = (A.x.x + B.x.x) / 2, my = (A.y.x + B.y.x) / 2;
        head(mx - ux * length / 2, my - uy * length / 2, mx + ux * length / 2, my + uy * length / 2);
    }
}

void vnLineSegmentImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto segment = Lock<vnLineSegment>(item);
    if (!segment || !Usable(dc, zoom))
        return;
    s_point a, b;
    if (!segment->GetStartPoint(a) || !segment->GetEndPoint(b))
        return;
    DrawSegment(dc, zoom, *segment, a, b);
}

void vnLineSegmentImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                       const SymScalar& variable, const SCReal& value)
{
    const auto segment = Lock<vnLineSegment>(item);
    if (!segment || !Usable(dc, zoom))
        return;
    s_point a, b;
    bool known = false;
    // A vnLineSegment can be backed by a segment or by a vector in the engine, so both classes are
    // tried. If neither matches, or the ends have no value, nothing is drawn.
    if (const auto* engine = EngineObject<SymGSegment>(*segment))
        known = engine->ValueAt(variable, value, a, b);
    else if (const auto* vector = EngineObject<SymGVector>(*segment))
        known = vector->ValueAt(variable, value, a, b);
    if (known)
        DrawSegment(dc, zoom, *segment, a, b);
}

// Returns 3 when the pick box is centred close to the segment's midpoint, and the item's ordinary
// category otherwise. The category is also the answer when the zoom or an end is missing.
int vnLineSegmentImage::GetPickPriority(const vnItemRef& item, vnZoom* zoom, const wxRect& box) const
{
    const auto segment = Lock<vnLineSegment>(item);
    if (!segment)
        return kCategoryNone;
    const int fallback = segment->GetCategory();
    s_point a, b;
    if (!zoom || !segment->GetStartPoint(a) || !segment->GetEndPoint(b))
        return fallback;
    const wxPoint p1 = zoom->ToPixel(a), p2 = zoom->ToPixel(b);
    // The sums use long long because the pixel coordinates of two ends far outside the window can
    // add up to more than an int holds.
    const long long mx = (static_cast<long long>(p1.x) + p2.x) / 2;
    const long long my = (static_cast<long long>(p1.y) + p2.y) / 2;
    // This is the box's middle pixel: x = 10 with width 7 gives (20 + 6) / 2 = 13. The reach below
    // is then 7 / 2 + 3 = 6 pixels, and comparing squares avoids a root.
    const long long kx = (2LL * box.x + box.width - 1) / 2;
    const long long ky = (2LL * box.y + box.height - 1) / 2;
    const long long radius = box.width / 2 + 3;
    const long long ddx = kx - mx, ddy = ky - my;
    return ddx * ddx + ddy * ddy <= radius * radius ? 3 : fallback;
}

// ---- Infinite lines ----

void vnLineInfiniteImage::DrawLineAcross(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_line& line)
{
    if (!line.n.x.IsFinite() || !line.n.y.IsFinite() || !line.c.IsFinite())
        return;
    // An infinite line has no ends to draw between, so it is cut to a rectangle in geometry
    // coordinates: the visible part when the context clips to it, otherwise the zoom's whole pixel
    // area.
    s_region region;
    if (dc->IsClipToVisible())
        region = zoom->FromPixelRect(dc->GetVisibleRect());
    else
        region = zoom->FromPixelRect(zoom->GetPixelRect());
    bool crosses = false;
    const s_segment piece = region.ClipLine(line, crosses);
    // A line that misses the region ends here, before the scope touches the context.
    if (!crosses)
        return;
    DrawingScope scope(*dc);
    dc->SetPen(GetScaledPen(item.displayProperties, item.GetDisplayKind(), zoom));
    dc->DrawLine(zoom->ToDevice(piece.GetPoint1()), zoom->ToDevice(piece.GetPoint2()));
}

void vnLineInfiniteImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto line = Lock<vnLineInfinite>(item);
    if (!line || !Usable(dc, zoom))
        return;
    DrawLineAcross(dc, zoom, *line, line->GetNumericLine());
}

void vnLineInfiniteImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                        const SymScalar& variable, const SCReal& value)
{
    const auto line = Lock<vnLineInfinite>(item);
    if (!line || !Usable(dc, zoom))
        return;
    const SymGLine* engine = EngineObject<SymGLine>(*line);
    s_line numeric;
    // The line computed for this value gets the same clipping as the current one.
    if (engine && engine->ValueAt(variable, value, numeric))
        DrawLineAcross(dc, zoom, *line, numeric);
}

// ---- Circles ----

namespace {

// The device box of the circle about the centre through the point: its
// top-left corner and size; false when it is not finite.
bool CircleBox(const vnZoom* zoom, const s_point& centre, const s_point& through, s_point& corner,
               s_vector& size)
{
    if (!IsFinitePoint(centre) || !IsFinitePoint(through))
        return false;
    // The radius is measured in geometry units and converted separately for each axis. The
    // conversion can make a component negative, hence the absolute values. A device centre of
    // (100, 80) with radii (20, -20) gives the corner (80, 60) and the size (40, 40).
    const SCReal r = (through - centre).Length();
    const s_point d = zoom->ToDevice(centre);
    const s_vector radii = zoom->ToDeviceVector(s_vector(r, r));
    const double rx = std::fabs(radii.x.x), ry = std::fabs(radii.y.x);
    // The corner and size are written only after this test, so a false result leaves the caller's
    // variables unchanged.
    if (!IsFinitePoint(d) || !std::isfinite(rx) || !std::isfinite(ry))
        return false;
    corner = s_point(d.x.x - rx, d.y.x - ry);
    size = s_vector(2 * rx, 2 * ry);
    return true;
}

} // namespace

void vnCircleImage::DrawCircle(vqDC* dc, const vnZoom* zoom, const vnItem& item, const s_point& centre,
                               const s_point& through, const wxBrush* brush)
{
    s_point corner;
    s_vector size;
    if (!CircleBox(zoom, centre, through, corner, size))
        return;
    DrawingScope scope(*dc);
    const int kind = item.GetDisplayKind();
    // A null brush selects the item's own fill; a caller that passes a brush overrides it.
    dc->SetBrush(brush ? *brush : item.displayProperties.GetBrush(kind));
    dc->SetPen(GetScaledPen(item.displayProperties, kind, zoom));
    dc->DrawConic(corner, size);
}

void vnCircleImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto circle = Lock<vnCircle>(item);
    if (!circle || !Usable(dc, zoom))
        return;
    DrawCircle(dc, zoom, *circle, circle->GetFirstDefiningPoint(), circle->GetSecondDefiningPoint(), nullptr);
}

void vnCircleImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                  const SymScalar& variable, const SCReal& value)
{
    const auto circle = Lock<vnCircle>(item);
    if (!circle || !Usable(dc, zoom))
        return;
    const SymGCircle* engine = EngineObject<SymGCircle>(*circle);
    s_point centre, through;
    // The transparent brush leaves just the outline, so a circle drawn for one value does not
    // cover what lies inside it.
    if (engine && engine->ValueAt(variable, value, centre, through))
        DrawCircle(dc, zoom, *circle, centre, through, wxTRANSPARENT_BRUSH);
}

void vnCircleImage::DrawArc(vqDC* dc, vnZoom* zoom, const vnItemRef& item, double from, double to)
{
    const auto circle = Lock<vnCircle>(item);
    if (!circle || !Usable(dc, zoom))
        return;
    s_point corner;
    s_vector size;
    // The box is that of the full circle; the two angles, passed on unchanged, select the part to
    // draw.
    if (!CircleBox(zoom, circle->GetFirstDefiningPoint(), circle->GetSecondDefiningPoint(), corner, size))
        return;
    DrawingScope scope(*dc);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(GetScaledPen(circle->displayProperties, circle->GetDisplayKind(), zoom));
    // The device call takes whole pixels, so corner and size are each rounded here, unlike in
    // DrawCircle, which passes them on exactly.
    dc->DrawDeviceEllipticArc(DeviceRound(corner), wxSize(DeviceRound(size.x.x), DeviceRound(size.y.x)), from,
                              to, true);
}
