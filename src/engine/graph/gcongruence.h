#pragma once
// Base of the congruence objects, the auxiliary vertex that makes two
// segments equally long. Seen from the constraint a construction goes
// through, it stands for a point (the centre of a circle on which an endpoint
// must lie) or for a line (the perpendicular bisector on which a shared
// endpoint lies); its numeric record holds whichever was stored last.

#include "engine/graph/gbasic_geomobj.h"

class gcongruence : public gbasic_geomobj
{
public:
    // The endpoint whose position the object copied last; null while it
    // stands for a line.
    gobject* centre() const { return centre_; }
    void set_centre(gobject* point) { centre_ = point; }

protected:
    gcongruence() = default;

private:
    gobject* centre_ = nullptr; // not owned
};
