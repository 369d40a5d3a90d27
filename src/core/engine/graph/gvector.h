#pragma once
// A directed segment. It differs from a segment only in its type code and
// the display bit 5 that marks it for the drawing.

#include "engine/graph/gsegment.h"

class gvector : public gsegment
{
public:
    gvector(gobject* first, gobject* second) : gsegment(first, second) { set_display(1u << 5); }

    int type_code() const override { return kCodeVector; }
    gsegment* new_same_kind(gobject* first, gobject* second) const override
    {
        return new gvector(first, second);
    }
};
