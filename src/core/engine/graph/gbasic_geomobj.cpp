/*
 * Storage, saving, mapping and copying for objects whose whole value is one numeric record.
 * Changes go to current_; most of them first move the old record to previous_, while saved_
 * belongs to the save and restore pair. The free functions at the end finish copies and images for
 * other kinds of objects too, and the member versions here call them after setting the value.
 */
#include "engine/graph/gbasic_geomobj.h"

#include "engine/graph/constraint_engine.h"
#include "geom/transform.h"

#include <utility>

void gbasic_geomobj::save_state()
{
    saved_ = current_;
    save_flags();
}

// Swaps instead of copying, so the record in force before the call lands in saved_ and a second
// call brings it back. previous_ takes no part.
int gbasic_geomobj::restore_state()
{
    std::swap(current_, saved_);
    exchange_saved_flags();
    return 0;
}

void gbasic_geomobj::transform_numeric(const transform& t)
{
    previous_ = current_;
    current_.apply_transform(t);
    after_transform();
}

// Works on a copy, so this object's own record stays as it is. Mode -1 stores the mapped line with
// its direction reversed and marks the target as valid; the other modes replace the whole record
// and leave the target's marks alone.
void gbasic_geomobj::place_transformed(gobject& image, const transform& t, bool inverse, int mode)
{
    auto* target = dynamic_cast<gbasic_geomobj*>(&image);
    if (target == nullptr)
        return;
    numeric_point_state copy = current_;
    copy.apply_transform(inverse ? t.Inverse() : t);
    if (mode == -1) {
        target->set_geometry(-copy.line());
        return;
    }
    target->previous_ = target->current_;
    target->current_ = copy;
}

bool gbasic_geomobj::equal_value(const gobject& other) const
{
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(&other);
    return basic != nullptr && current_.equals(basic->current_);
}

void gbasic_geomobj::set_value_from(const gobject& other)
{
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(&other);
    if (basic == nullptr)
        return;
    previous_ = current_;
    current_ = basic->current_;
}

// previous_ is not touched here; a caller that needs the replaced record calls save_previous
// first.
void gbasic_geomobj::set_point(const s_point& p)
{
    current_.set_point(p);
    mark_stored();
}

void gbasic_geomobj::set_geometry(const s_line& line)
{
    previous_ = current_;
    current_.set_line(line);
    mark_stored();
}

void gbasic_geomobj::set_parameter(const SCReal& t)
{
    previous_ = current_;
    current_.value4 = t;
}

void gbasic_geomobj::set_radius(const SCReal& r)
{
    previous_ = current_;
    current_.value3 = r;
}

void gbasic_geomobj::mark_stored()
{
    set_display(kHasValue);
    set_state(kValid);
}

gobject* gbasic_geomobj::register_copy(gbasic_geomobj* copy, constraint_engine& target)
{
    // Takes ownership at once, so the copy is released if the target refuses it.
    gobject_ptr keep(copy);
    copy->current_ = current_;
    // The copy starts with no older value of its own: both records hold the original's current
    // one.
    copy->previous_ = current_;
    return register_value_copy(*this, std::move(keep), target);
}

gobject* register_value_copy(gobject& original, gobject_ptr copy, constraint_engine& target)
{
    copy->set_state_word(original.state());
    copy->set_display_word(original.display());
    copy->set_placement_word(original.placement());
    copy->set_name(original.name());
    if (!target.add_gobject(copy.Get()))
        return nullptr;
    // Cached only after the target has accepted the copy, so a refused one is never handed out by
    // a later copy_for.
    original.set_cached_copy(copy.Get());
    return copy.Get();
}

bool numeric_transform_of(const gobject& transformation, transform& out, bool* keepsCircles)
{
    const auto* t = dynamic_cast<const numeric_transformation*>(&transformation);
    if (t == nullptr)
        return false;
    // out and keepsCircles are written only on success; on false the caller's initial values
    // remain.
    out = t->numeric_transform();
    if (keepsCircles != nullptr)
        *keepsCircles = t->keeps_circles();
    return true;
}

gobject* gbasic_geomobj::add_linked_image(constraint_engine& engine, gobject& transformation,
                                          gobject_ptr image, image_collector* collector)
{
    return link_image(engine, *this, transformation, std::move(image), collector);
}

gobject* link_image(constraint_engine& engine, gobject& source, gobject& transformation, gobject_ptr image,
                    image_collector* collector)
{
    image->copy_display_flags(source);
    // The image must be in the engine before the image edges can refer to it, and the collector
    // hears only of images that were accepted and linked.
    if (!engine.add_gobject(image.Get()))
        return nullptr;
    engine.link_images(transformation, source, *image, 2);
    if (collector != nullptr)
        collector->collect(image, gobject_ptr(&source), 0);
    return image.Get();
}
