#include "engine/graph/gimage.h"

gimage::gimage(gobject* transformation, gobject* object, bool source_side, int weight)
    : edge(transformation, object), source_side_(source_side)
{
    set_weight(weight);
}

gimage::~gimage()
{
    if (partner_ != nullptr && partner_->partner_ == this)
        partner_->partner_ = nullptr;
}

void gimage::pair(gimage& a, gimage& b)
{
    a.partner_ = &b;
    b.partner_ = &a;
}

gtransform_definition::gtransform_definition(gobject* transformation, gobject* defining)
    : edge(transformation, defining)
{
    set_weight(2);
}
