#pragma once

#include "expr/numbers/SCRealRange.h"
#include "geom/s_point.h"
#include "geom/s_segment.h"

class s_circle;
class s_ellipse;
class s_line;

// Axis-aligned box; the y axis points up, so the top edge is maxY. Only the
// two-point constructor orders its input: the tests use the bounds as they
// stand, so an inverted box contains nothing. `valid` is read by Extend only.
class s_region : public s_geometry
{
public:
    // Empty box: bounds 0, valid 0.
    s_region() = default;
    // The box spanned by two points.
    s_region(const s_point& a, const s_point& b);
    s_region(const SCRealRange& xRange, const SCRealRange& yRange);
    s_region(const SCReal& minX_, const SCReal& minY_, const SCReal& maxX_, const SCReal& maxY_);

    SCRealRange GetXRange() const { return SCRealRange(minX, maxX); }
    SCRealRange GetYRange() const { return SCRealRange(minY, maxY); }
    s_point GetMinCorner() const { return s_point(minX, minY); }
    s_point GetMaxCorner() const { return s_point(maxX, maxY); }
    // Top left and bottom right.
    s_point GetCorner1() const { return s_point(minX, maxY); }
    s_point GetCorner2() const { return s_point(maxX, minY); }

    // Grows the box to take in p; the first point of an empty box makes it.
    void Extend(const s_point& p);
    // Widens a side thinner than 1e-8 to 0.1.
    void EnsureMinimumExtent();

    // Closed box, no tolerance.
    bool Contains(const s_point& p) const;
    // Overlap within 1e-12; touching boxes overlap.
    bool Intersects(const s_region& other) const;
    bool IntersectsSegment(const s_point& a, const s_point& b) const;
    // The line need not be normalised; a corner within 1e-12 (equation
    // value) counts as on it.
    bool IntersectsLine(const s_line& line) const;
    // Whether the circle's outline (not its disc) meets the box.
    bool IntersectsCircle(const s_circle& circle) const;
    // Whether the conic's curve may pass through the box (picking, visibility).
    bool MeetsConic(const s_ellipse& conic) const;

    // The part of an infinite line inside the box.
    s_segment ClipLine(const s_line& line, bool& accepted) const;

    SCReal minX;
    SCReal maxX;
    SCReal maxY;
    SCReal minY;
    int valid = 0;
};

// Four-bit code of (x, y) against the box: 8 left, 4 right, 2 below, 1 above,
// each beyond a margin of 1e-12.
int RegionOutcode(const SCReal& x, const SCReal& y, const s_region& box);

// 1 above 1e-12, -1 below -1e-12, 0 between.
int SignWithTolerance(const SCReal& value);
