#pragma once

#include "geom/s_line.h"
#include "geom/s_point.h"

// Numeric circle. Any radius is accepted, negative and non-finite ones
// included; the gaps below use it as given.
class s_circle : public s_geometry
{
public:
    // The unit circle about the origin.
    s_circle() : radius(1) {}
    s_circle(const s_point& centre_, const SCReal& radius_) : centre(centre_), radius(radius_) {}
    s_circle(const SCReal& x, const SCReal& y, const SCReal& radius_) : centre(x, y), radius(radius_) {}

    s_point GetCentre() const { return centre; }

    s_point centre;
    SCReal radius;
};

// |Evaluate(centre, line)| - radius: for a normalised line the clearance
// between the line and the circle's outline (negative when it cuts it).
SCReal LineCircleGap(const s_line& line, const s_circle& circle);

// Clearance between two outlines: positive when apart (separate or nested),
// 0 when touching, negative when they cross.
SCReal CircleCircleGap(const s_circle& first, const s_circle& second);
