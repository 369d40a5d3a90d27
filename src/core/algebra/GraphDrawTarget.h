#pragma once
// The sink into which the curve tracer emits a traced curve in pixel-accurate
// segments. Curve items store the segments in their line cache, polygon
// approximations collect them, plots paint them; the drawing side adapts this
// interface to its own drawing context.

#include "expr/numbers/SCReal.h"
#include "geom/s_point.h"
#include "geom/s_region.h"

class GraphDrawTarget
{
public:
    virtual ~GraphDrawTarget() = default;

    // One finished piece, in model coordinates, with the curve parameters of
    // its ends.
    virtual void AddSegment(const s_point& a, const s_point& b, SCReal ta, SCReal tb) = 0;
    // The length of one pixel in model units (1 for a polygon collector).
    virtual SCReal Resolution() const = 0;
    // The region the curve is to cover; pieces are clipped to it.
    virtual s_region VisibleRegion() const = 0;
};
