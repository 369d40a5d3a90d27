#pragma once
// Integer-rectangle helpers, screen angles and the hit tests of the recorded
// shapes against a pick rectangle.
//
// A wxRect covers the columns x .. x + width - 1 and the rows y .. y + height
// - 1; a rectangle of zero width or height covers no pixel. Angles are in
// radians and measured as in mathematics with y turned upward (pixel rows grow
// downward), so pi/2 points to smaller rows; a sweep runs counter-clockwise in
// that sense from its start angle to its end angle, both ends included.

#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

class s_region;

// ---------------------------------------------------------------------------
// Integer rectangles

// ((2x + width - 1) / 2, (2y + height - 1) / 2), truncating: the middle pixel,
// the upper left one of the middle four for an even size.
wxPoint GetCentre(const wxRect& rect);
// x <= column <= x + width - 1, respectively for rows.
bool RectSpansX(const wxRect& rect, std::int64_t column);
bool RectSpansY(const wxRect& rect, std::int64_t row);
// Grows the rectangle just enough to cover the pixel; a rectangle of zero
// width and height becomes the 1 x 1 rectangle at the pixel.
void RectIncludePoint(wxRect& rect, int px, int py);
inline void RectIncludePoint(wxRect& rect, const wxPoint& p)
{
    RectIncludePoint(rect, p.x, p.y);
}
// Grows the rectangle to cover the first and the last pixel of `added`; an
// added rectangle of zero width or height changes nothing.
void RectIncludeRect(wxRect& rect, const wxRect& added);
// Position and size multiplied, each truncated.
void RectScale(wxRect& rect, double sx, double sy);
// Size multiplied about the middle; the new position and size truncated.
void RectScaleAboutCentre(wxRect& rect, double sx, double sy);
// Whether `outer` holds the first and the last pixel of `inner`.
bool RectContainsRect(const wxRect& outer, const wxRect& inner);
// The box from the first pixel to the last: bounds x, y, x + width - 1,
// y + height - 1.
s_region RectToRegion(const wxRect& rect);
// The rectangle grown by `margin` on every side.
wxRect RectGrow(const wxRect& rect, int margin);
// The pixels from one end to the other (inclusive), grown by m.
wxRect SegmentBoundingRect(int x1, int y1, int x2, int y2, int m);
// (cx - half - m, cy - half - m, 2 half + 2 m, 2 half + 2 m).
wxRect SquareAroundPoint(int cx, int cy, int half, int m);

// ---------------------------------------------------------------------------
// Angles and distances on pixels

// Into [0, 2 pi).
double WrapAngle(double a);
// Whether `a` lies on the sweep from `from` to `to`; equal ends make the
// sweep the single direction `from`.
bool AngleInSweep(double a, double from, double to);
// The angle of (px, py) about (cx, cy); false when the points coincide.
bool PointAngle(int px, int py, int cx, int cy, double& angle);
// Exact integer differences and squares before the square root, so that
// coordinates anywhere in the int range neither overflow nor wrap.
double PointDistance(int x1, int y1, int x2, int y2);
// The point's angle about the centre is defined and lies on the sweep.
bool PointInSweep(int px, int py, int cx, int cy, double from, double to);
// Where the circle meets a row: false when it misses it; otherwise x1 = cx + m
// and x2 = cx - m with m the half chord rounded half up.
bool CircleRowIntersections(int cx, int cy, double r, int row, std::int64_t& x1, std::int64_t& x2);
// The same for a column: y1 = cy + m, y2 = cy - m.
bool CircleColumnIntersections(int cx, int cy, double r, int column, std::int64_t& y1, std::int64_t& y2);

// One run of an arc: from the angle `from` counter-clockwise over `sweep`.
struct ArcPart
{
    double from;
    double sweep;
};
// The runs of the arc of radius r about (cx, cy), from `from` counter-
// clockwise over `sweep` (0 < sweep <= 2 pi), that lie inside the rectangle,
// in the arc's order: the whole arc when its circle never crosses the
// rectangle's border and runs inside it, none when it runs outside.
std::vector<ArcPart> ArcPartsInRect(const wxRect& rect, double cx, double cy, double r, double from,
                                    double sweep);

// ---------------------------------------------------------------------------
// Hit tests of a pick rectangle

bool SegmentTouchesRect(const wxRect& rect, int x1, int y1, int x2, int y2);
// The circle's line, not its disc: a rectangle inside it, clear of the line,
// is not touched.
bool CircleTouchesRect(const wxRect& rect, int cx, int cy, int r);
// The filled circle whose square is (cx - r, cy - r, 2r, 2r).
bool DiscTouchesRect(const wxRect& rect, int cx, int cy, int r);
// The arc from `start` counter-clockwise to `end` about `centre`, of radius
// |start - centre| (the end gives only a direction). It is tested where the
// circle crosses the rectangle's border rows and columns, so a rectangle
// wholly inside the circle, clear of the arc, is not touched.
bool ArcTouchesRect(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxPoint& centre);

// The elliptic arcs: `ellipse` is the ellipse's bounding box, and `start` and
// `end` are the arc's ends as the drawing context records them, on the circle
// of radius width / 2 about the box's middle. Stretching rows about the middle
// by width / height turns the ellipse into that circle, so the circular test
// runs on the pick rectangle with its rows stretched (each rounded half away
// from zero), and the circular bounds have their rows mapped back. For a
// square box both are exactly the circular forms.
bool EllipticArcTouchesRect(const wxRect& rect, const wxPoint& start, const wxPoint& end,
                            const wxRect& ellipse);

// The pixels from start to end, extended by the circle's points at the angles
// 0, pi/2, pi and -pi/2 that lie on the sweep (radius truncated).
wxRect ArcBoundingRect(const wxPoint& start, const wxPoint& end, const wxPoint& centre);
wxRect ArcBoundingRectGrown(const wxPoint& start, const wxPoint& end, const wxPoint& centre, int m);
// (0, 0, 0, 0) for a box of no width or height, which touches nothing.
wxRect EllipticArcBoundingRect(const wxPoint& start, const wxPoint& end, const wxRect& ellipse);
