#pragma once
// A regular polygon, held by its centre point, its first vertex point and
// its vertex count; vertex k is the first vertex turned about the centre by
// -2 pi k / n. Other points are tied to it by n-gon centre, vertex and side
// constraints.

#include "engine/graph/gobject.h"

class gngon : public vertex
{
public:
    // The default pattern polygon: no points, three vertices.
    gngon() = default;
    gngon(gobject* centre, gobject* first_vertex, int count);

    int type_code() const override { return 75; }
    int solver_category() const override { return 16; }

    gobject* centre() const { return centre_.Get(); }
    gobject* first_vertex() const { return first_vertex_.Get(); }
    int count() const { return count_; }

private:
    gobject_ptr centre_;
    gobject_ptr first_vertex_;
    int count_ = 3;
};
