/*
 * Creates point objects and answers how they are copied, transformed, moved and hit-tested. Each
 * constructor sets the current and previous records to the same place and gives the point the
 * flags of a free, held object. Images and copies are new points made through the same
 * constructor, so they start out free too.
 */
#include "engine/graph/gpoint.h"

#include "engine/graph/constraint_engine.h"
#include "geom/s_region.h"
#include "geom/transform.h"

namespace {

void SetFreePointFlags(gobject& p)
{
    // Clears bits 0x6000, sets bits 0x1020 and keeps the rest: 0x6001 becomes 0x1021.
    p.set_display_word(static_cast<uint16_t>((p.display() & 0x9fffu) | 0x1020u));
    p.set_placement(gobject::kPinned, false);
    p.set_placement(gobject::kHeld);
    p.set_placement(gobject::kMayHold);
}

} // namespace

gpoint::gpoint()
{
    current_.set_point(s_point());
    previous_ = current_;
    SetFreePointFlags(*this);
}

gpoint::gpoint(const s_point& p)
{
    current_.set_point(p);
    previous_ = current_;
    SetFreePointFlags(*this);
}

gobject* gpoint::copy_for(constraint_engine& target)
{
    // A point shared by several objects must be copied once, or two segments meeting at it would
    // come apart in the target.
    if (cached_copy() != nullptr)
        return cached_copy();
    return register_copy(new gpoint(as_point()), target);
}

gobject* gpoint::image_under(constraint_engine& engine, gobject& transformation, image_collector* collector)
{
    return engine.add_image(transformation, *this, collector);
}

gobject* gpoint::create_image(gobject& transformation)
{
    return image_point(transformation);
}

gpoint* gpoint::image_point(const gobject& transformation) const
{
    transform t;
    if (!numeric_transform_of(transformation, t))
        return nullptr;
    return new gpoint(transform::ApplyToPoint(t, as_point()));
}

bool gpoint::bounding_region(s_region& out) const
{
    out = s_region(as_point(), as_point());
    return true;
}

bool gpoint::intersects_region(const s_region& region) const
{
    return has_value() && has_display(kVisible) && region.Contains(as_point());
}

void gpoint::translate_by(const s_vector& v)
{
    // Only the current record moves; previous_ still holds the earlier place.
    current_.set_point(as_point() + v);
}
