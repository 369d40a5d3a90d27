#pragma once
// A point that is a focus of a conic; index 0 or 1 says which.

#include "engine/graph/gobject.h"

class gconic_focus : public edge
{
public:
    gconic_focus(gobject* focus, gobject* conic, int index);

    int type_code() const override { return 59; }
    int solver_category() const override { return 40; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gconic_focus(a, b, index_); }

    int focus_index() const { return index_; }

private:
    int index_;
};
