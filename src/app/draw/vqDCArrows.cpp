// Arrows, arrow heads, arcs through three points and placed texts.

#include "draw/vqDC.h"

#include <cmath>
#include <numbers>

#include "draw/RectGeometry.h"
#include "geom/transform.h"

namespace {

// Draws shafts with heads, single heads, three-point arcs and texts through the context's line,
// polygon, arc and text calls. Points are worked out in real coordinates and rounded for the
// device, except that DrawDeviceArrowHead adds truncated offsets to an integer tip. An open head
// is two lines and a filled one a triangle; another style gets no head.
constexpr double kShortVector = 1e-12;
// Wing offsets are truncated towards zero; this absorbs the rounding error of
// the rotation (sin 30 degrees is 0.49999999999999994) so that a wing of
// exactly 5 pixels stays 5.
constexpr double kTruncationSlack = 1e-9;

// The box from (x, y) to (x + width, y + height) of a device rectangle.
s_region RegionOf(const wxRect& rect)
{
    return s_region(SCReal(rect.x), SCReal(rect.y), SCReal(rect.x + rect.width),
                    SCReal(rect.y + rect.height));
}

wxRect Spanning(const wxPoint& a, const wxPoint& b)
{
    // The corners may come in either order and both pixels count, so (2, 3) and (5, 3) give a box
    // 4 wide and 1 high.
    return wxRect(a, b);
}

// The two wing vectors of a head: `size` times the reversed direction turned
// by plus and minus the half angle.
void Wings(const s_vector& direction, double halfAngleDegrees, int size, s_vector& w1, s_vector& w2)
{
    const double alpha = halfAngleDegrees * 2 * std::numbers::pi / 360.0;
    // The direction is not normalised, so its length scales the wings. Direction (1, 0), size 10
    // and 30 degrees give wings with x near -8.66 and y of plus and minus 5.
    const s_vector back = -direction;
    w1 = SCReal(size) * transform::ApplyToVector(transform::Rotation(SCReal(alpha)), back);
    w2 = SCReal(size) * transform::ApplyToVector(transform::Rotation(SCReal(-alpha)), back);
}

} // namespace

bool vqDC::DrawArrow(const s_point& tail, const s_point& tip, int style, int q, int p)
{
    const double ax = DeviceValue(tail.x), ay = DeviceValue(tail.y);
    const double bx = DeviceValue(tip.x), by = DeviceValue(tip.y);
    double vx = ax - bx, vy = ay - by;
    // Rounded up in the test below, so a length of 8.2 still carries a head of p = 9. The negated
    // test also turns away a NaN length.
    const double length = std::hypot(vx, vy);
    // An arrow shorter than its head shows nothing, not even its shaft.
    if (!(std::ceil(length) >= p))
        return false;
    DrawLine(tail, tip);

    // Guards the division; a length this small gets here only when p is 1 or less.
    if (length > kShortVector) {
        vx /= length;
        vy /= length;
    }
    double nx = -vy, ny = vx;
    const double nl = std::hypot(nx, ny);
    if (nl > kShortVector) {
        nx /= nl;
        ny /= nl;
    }
    // The corners lie p back along the shaft and q to either side. Tail (0, 0), tip (10, 0), p = 6
    // and q = 4 give (4, -4) and (4, 4).
    const s_point c1(bx + p * vx + q * nx, by + p * vy + q * ny);
    const s_point c2(bx + p * vx - q * nx, by + p * vy - q * ny);
    const wxPoint b = DeviceRound(tip), d1 = DeviceRound(c1), d2 = DeviceRound(c2);

    wxRect headBox = Spanning(d1, b);
    RectIncludeRect(headBox, Spanning(d2, b));
    s_region clip;
    GetClipRegion(clip);
    // The shaft has already gone to DrawLine, so false here means only that the head was left out.
    if (m_clipToVisible && !RegionOf(headBox).Intersects(clip))
        return false;

    if (style == kArrowOpen) {
        DrawLine(tip, c1);
        DrawLine(tip, c2);
    } else if (style == kArrowFilled) {
        const wxPoint points[] = {b, d1, d2};
        DrawDevicePolygon(3, points, 0, 0, true, wxODDEVEN_RULE);
    }
    return true;
}

bool vqDC::DrawFontArrow(const s_point& tail, const s_point& tip, int style)
{
    const int width = GetCharWidth();
    // Multiplying before the integer division keeps the half: width 7 gives a head 10 long, not 7.
    return DrawArrow(tail, tip, style, width, 3 * width / 2);
}

void vqDC::DrawArrowHead(const s_point& tip, const s_vector& direction, double halfAngleDegrees, int size,
                         int style)
{
    s_vector w1, w2;
    Wings(direction, halfAngleDegrees, size, w1, w2);
    const s_point p1 = tip + w1, p2 = tip + w2;
    if (style == kArrowOpen) {
        DrawLine(tip, p1);
        DrawLine(tip, p2);
    } else if (style == kArrowFilled) {
        const wxPoint points[] = {DeviceRound(tip), DeviceRound(p1), DeviceRound(p2)};
        wxRect box(points[0], points[0]);
        RectIncludePoint(box, points[1]);
        RectIncludePoint(box, points[2]);
        s_region clip;
        GetClipRegion(clip);
        // Tested whatever the clip switch.
        if (RegionOf(wxRect(box.x, box.y, box.width - 1, box.height - 1)).Intersects(clip))
            DrawDevicePolygon(3, points, 0, 0, true, wxODDEVEN_RULE);
    }
}

void vqDC::DrawDeviceArrowHead(const wxPoint& tip, const s_vector& direction, double halfAngleDegrees,
                               int size, int style)
{
    s_vector w1, w2;
    Wings(direction, halfAngleDegrees, size, w1, w2);
    auto truncated = [](const SCReal& v) {
        const double d = DeviceValue(v);
        // Converting a non-finite value to int is undefined, so such an offset becomes 0.
        if (!std::isfinite(d))
            return 0;
        return static_cast<int>(std::trunc(d + (d < 0 ? -kTruncationSlack : kTruncationSlack)));
    };
    // The offsets are truncated apart from the tip, so a head keeps the same pixel shape wherever
    // the tip lies.
    const wxPoint p1(tip.x + truncated(w1.x), tip.y + truncated(w1.y));
    const wxPoint p2(tip.x + truncated(w2.x), tip.y + truncated(w2.y));
    if (style == kArrowOpen) {
        DrawDeviceLine(tip, p1);
        DrawDeviceLine(tip, p2);
    } else if (style == kArrowFilled) {
        const wxPoint points[] = {tip, p1, p2};
        DrawDevicePolygon(3, points, 0, 0, true, wxODDEVEN_RULE);
    }
}

void vqDC::DrawArc(const s_point& start, const s_point& end, const s_point& centre)
{
    const wxPoint s = DeviceRound(start), e = DeviceRound(end), c = DeviceRound(centre);
    DrawDeviceArc(s.x, s.y, e.x, e.y, c.x, c.y);
}

void vqDC::DrawTextAt(const wxString& text, const s_point& position)
{
    if (!m_dc)
        return;
    // Measured before drawing because the clip test needs the text's far corner.
    const wxSize size = GetTextExtent(text);
    const wxPoint at = DeviceRound(position);
    const s_region box(position, s_point(at.x + size.x, at.y + size.y));
    s_region clip;
    GetClipRegion(clip);
    if (m_clipToVisible && !box.Intersects(clip))
        return;
    DrawDeviceText(text, at.x, at.y);
}
