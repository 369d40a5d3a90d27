/*
 * Links two image edges to each other and carries a removal mark across the link. Both the
 * destructor and detach clear the partner's link back, so neither edge keeps a pointer to one that
 * has gone.
 */
#include "engine/graph/gimage.h"

gimage::gimage(gobject* transformation, gobject* object, bool source_side, int weight)
    : edge(transformation, object), source_side_(source_side)
{
    set_weight(weight);
}

gimage::~gimage()
{
    // The partner may have been paired anew, so its link is cleared only while it still points
    // here.
    if (partner_ != nullptr && partner_->partner_ == this)
        partner_->partner_ = nullptr;
}

void gimage::pair(gimage& a, gimage& b)
{
    a.partner_ = &b;
    b.partner_ = &a;
}

bool gimage::mark_parts_for_removal()
{
    if (!has_state(kRemoveMark))
        return false;
    bool changed = false;
    if (partner_ != nullptr && !partner_->has_state(kRemoveMark)) {
        partner_->set_state(kRemoveMark);
        changed = true;
    }
    gobject* image = second();
    // Only the edge that is not on the source side takes its object along, and only a curve-like
    // one.
    if (!source_side_ && image != nullptr && image->is_curve_like() && !image->has_state(kRemoveMark)) {
        image->set_state(kRemoveMark);
        changed = true;
    }
    return changed;
}

void gimage::detach()
{
    if (partner_ != nullptr) {
        if (partner_->partner_ == this)
            partner_->partner_ = nullptr;
        partner_ = nullptr;
    }
    edge::detach();
}

gtransform_definition::gtransform_definition(gobject* transformation, gobject* defining)
    : edge(transformation, defining)
{
    set_weight(2);
}
