#pragma once

#include "geom/s_point.h"

class quadratic_form;
class s_circle;
class s_region;

// The two end points of a segment, in order. A plain pair handed to and
// returned by the clipping routines; not one of the s_geometry values.
class s_segment
{
public:
    s_segment() = default;
    s_segment(const SCReal& x1, const SCReal& y1, const SCReal& x2, const SCReal& y2) : p1(x1, y1), p2(x2, y2) {}
    s_segment(const s_vector& first, const s_vector& second) : p1(first), p2(second) {}

    s_point GetPoint1() const { return p1; }
    s_point GetPoint2() const { return p2; }

    // The part of the segment inside the box, by outcodes in a fixed number
    // of passes. `accepted` tells whether a part was found; a segment with a
    // non-finite coordinate comes back unchanged and not accepted.
    s_segment ClipToRegion(const s_region& box, bool& accepted) const;

    s_point p1;
    s_point p2;
};

// Distance from p to the closed segment ab. Ends closer than 1e-10 count as
// the single point a.
SCReal PointSegmentDistance(const s_point& p, const s_point& a, const s_point& b);

// How the segments p1p2 and p3p4 meet: 0 not at all; 2 an end point of the
// second segment lies on the first; 1 they meet elsewhere (for parallel
// segments: an end of the first lies on the second).
int SegmentRelation(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4);

// Crossings of the segment pq with the circle's outline: each crossing whose
// parameter along pq lies in [0, 1] is reported, entry before exit, in
// `first` and then `second`. Returns the count (0, 1 or 2); outputs that are
// not reported are left untouched.
int SegmentCircleIntersection(const s_point& p, const s_point& q, const s_circle& circle, s_point& first,
                              s_point& second);

// Crossings of the segment pq with the conic of `form`; those on the segment
// come first. 0 when the segment's line lies in the conic.
int SegmentConicIntersections(s_point p, s_point q, const quadratic_form& form, s_point& first,
                              s_point& second);
