// Real-valued lines, circles, polylines and polygons of the drawing context,
// clipped to the clip region before they are rounded to pixels.

#include "draw/vqDC.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geom/s_circle.h"
#include "geom/s_segment.h"

namespace {

struct RealPoint
{
    double x;
    double y;
};

// A side of the clip region: an axis-parallel line and the half-plane kept.
struct Side
{
    bool horizontal; // y = value, else x = value
    double value;
    bool keepBelow; // keep coordinates <= value, else >= value

    bool Inside(const RealPoint& p) const
    {
        const double c = horizontal ? p.y : p.x;
        return keepBelow ? c <= value : c >= value;
    }
    // Where the segment p-q crosses the side; exact on the side's own axis.
    RealPoint Crossing(const RealPoint& p, const RealPoint& q) const
    {
        if (horizontal) {
            const double t = (value - p.y) / (q.y - p.y);
            return {p.x + t * (q.x - p.x), value};
        }
        const double t = (value - p.x) / (q.x - p.x);
        return {value, p.y + t * (q.y - p.y)};
    }
};

bool IsFinite(const RealPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The sides in the order the passes use them: bottom, top, left, right
// (device rows grow downwards, so the bottom is the largest y).
std::array<Side, 4> SidesOf(const s_region& region)
{
    return {{{true, DeviceValue(region.maxY), true},
             {true, DeviceValue(region.minY), false},
             {false, DeviceValue(region.minX), false},
             {false, DeviceValue(region.maxX), true}}};
}

RealPoint ToReal(const s_point& p)
{
    return {DeviceValue(p.x), DeviceValue(p.y)};
}

using Piece = std::vector<RealPoint>;

// Cuts one polyline against one side, appending its pieces to `out`. A
// crossing that cannot be computed (a point with a non-finite coordinate)
// is left out, so that such a point only breaks the polyline.
void ClipPolylineToSide(const Piece& in, const Side& side, std::vector<Piece>& out)
{
    out.emplace_back();
    for (size_t i = 0; i < in.size(); ++i) {
        const RealPoint& p = in[i];
        const bool pInside = side.Inside(p);
        if (i == 0) {
            if (pInside)
                out.back().push_back(p);
            continue;
        }
        const RealPoint& prev = in[i - 1];
        const bool prevInside = side.Inside(prev);
        if (prevInside && pInside) {
            out.back().push_back(p);
        } else if (prevInside) {
            const RealPoint c = side.Crossing(prev, p);
            if (IsFinite(c))
                out.back().push_back(c);
        } else if (pInside) {
            if (!out.back().empty())
                out.emplace_back();
            const RealPoint c = side.Crossing(prev, p);
            if (IsFinite(c))
                out.back().push_back(c);
            out.back().push_back(p);
        }
    }
}

// Sutherland-Hodgman against one side.
Piece ClipPolygonToSide(const Piece& in, const Side& side)
{
    Piece out;
    for (size_t i = 0; i < in.size(); ++i) {
        const RealPoint& p = in[i];
        const RealPoint& prev = in[i == 0 ? in.size() - 1 : i - 1];
        const bool pInside = side.Inside(p);
        const bool prevInside = side.Inside(prev);
        if (pInside) {
            if (!prevInside) {
                const RealPoint c = side.Crossing(prev, p);
                if (IsFinite(c))
                    out.push_back(c);
            }
            out.push_back(p);
        } else if (prevInside) {
            const RealPoint c = side.Crossing(prev, p);
            if (IsFinite(c))
                out.push_back(c);
        }
    }
    return out;
}

std::vector<wxPoint> Rounded(const Piece& piece)
{
    std::vector<wxPoint> points;
    points.reserve(piece.size());
    for (const RealPoint& p : piece)
        points.emplace_back(DeviceRound(p.x), DeviceRound(p.y));
    return points;
}

} // namespace

bool vqDC::GetClipRegion(s_region& region) const
{
    const wxRect clip = GetClipRect();
    region = s_region(s_point(clip.x, clip.y), s_point(clip.x + clip.width - 1, clip.y + clip.height - 1));
    return region.valid != 0;
}

void vqDC::DrawLine(const s_point& a, const s_point& b)
{
    s_region region;
    GetClipRegion(region);
    if (!m_clipToVisible || (region.Contains(a) && region.Contains(b))) {
        DrawDeviceLine(DeviceRound(a), DeviceRound(b));
        return;
    }
    if (!region.IntersectsSegment(a, b))
        return;
    bool accepted = false;
    const s_segment clipped = s_segment(a, b).ClipToRegion(region, accepted);
    if (accepted)
        DrawDeviceLine(DeviceRound(clipped.p1), DeviceRound(clipped.p2));
}

void vqDC::DrawCircle(const s_point& centre, const SCReal& radius)
{
    s_region region;
    GetClipRegion(region);
    if (m_clipToVisible && !region.IntersectsCircle(s_circle(centre, radius)))
        return;
    const double r = DeviceValue(radius);
    DrawDeviceCircle(DeviceRound(centre), std::isfinite(r) ? DeviceRound(std::trunc(r)) : 0);
}

void vqDC::DrawClippedPolyline(const std::vector<s_point>& points)
{
    std::vector<Piece> pieces(1);
    pieces.front().reserve(points.size());
    for (const s_point& p : points)
        pieces.front().push_back(ToReal(p));

    if (m_clipToVisible) {
        s_region region;
        GetClipRegion(region);
        for (const Side& side : SidesOf(region)) {
            std::vector<Piece> next;
            for (const Piece& piece : pieces)
                ClipPolylineToSide(piece, side, next);
            pieces = std::move(next);
        }
    }
    for (const Piece& piece : pieces) {
        const std::vector<wxPoint> device = Rounded(piece);
        DrawDeviceLines(static_cast<int>(device.size()), device.data(), 0, 0);
    }
}

void vqDC::DrawClippedCurve(int n, const s_point points[], int dx, int dy, bool filled,
                            wxPolygonFillMode fillRule)
{
    s_region region;
    GetClipRegion(region);
    Piece polygon;
    polygon.reserve(static_cast<size_t>(std::max(n, 0)));
    bool allInside = true;
    for (int i = 0; i < n; ++i) {
        polygon.push_back(ToReal(points[i]));
        allInside = allInside && region.Contains(points[i]);
    }
    // With the clip switch off the polygon is cut all the same: only the
    // shortcut for a polygon wholly inside depends on the switch.
    if (!(m_clipToVisible && allInside))
        for (const Side& side : SidesOf(region))
            polygon = ClipPolygonToSide(polygon, side);
    if (polygon.size() <= 2)
        return;
    const std::vector<wxPoint> device = Rounded(polygon);
    DrawDevicePolygon(static_cast<int>(device.size()), device.data(), dx, dy, filled, fillRule);
}
