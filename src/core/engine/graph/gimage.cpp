/*
 * Keeps the two links of a transformed object and its image tied together. Each link points at its
 * partner and also lists it among its own edges, so pairing and unpairing must change both sides.
 * A removal mark spreads from one link to the other and, on the image side, to the image curve.
 */
#include "engine/graph/gimage.h"

#include "engine/graph/gob_list.h"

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
    a.link_to(b);
    b.link_to(a);
}

void gimage::link_to(gimage& partner)
{
    partner_ = &partner;
    ensure_edge_list().append(&partner);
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
    if (!source_side_ && image != nullptr && image->is_curve_like() && !image->has_state(kRemoveMark)) {
        image->set_state(kRemoveMark);
        changed = true;
    }
    return changed;
}

void gimage::unpair()
{
    if (partner_ == nullptr)
        return;
    gimage* partner = partner_;
    // Cleared before the lists change, because a removal may destroy a link and its destructor
    // follows these pointers.
    partner_ = nullptr;
    if (partner->edge_list() != nullptr)
        partner->edge_list()->remove(this);
    if (partner->partner_ == this) {
        partner->partner_ = nullptr;
        if (edge_list() != nullptr)
            edge_list()->remove(partner); // may release the partner: last
    }
}

void gimage::detach()
{
    unpair();
    edge::detach();
}

gtransform_definition::gtransform_definition(gobject* transformation, gobject* defining)
    : edge(transformation, defining)
{
    set_weight(2);
}
