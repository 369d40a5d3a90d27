// Bodies of the transformation constructions: transformations from their
// defining objects, points at a centre, images, and mirror images.

#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_ob_definition.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construct_translation_v.h"
#include "engine/construct/line_construction.h"
#include "engine/construct/numeric_primitives.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gtransform.h"

namespace {

bool is_line_kind(const gobject& o)
{
    return o.type_code() == gobject::kCodeLine || o.type_code() == gobject::kCodeSegment;
}

s_line normalized(s_line line)
{
    line.Normalize();
    return line;
}

} // namespace

// ---- construct_central_transform_p

construct_central_transform_p::construct_central_transform_p(gobject* centre, gcentral_transform* target)
    : centre_(centre), target_(target)
{
}

construct_central_transform_p::~construct_central_transform_p()
{
    target_.Reset();
    centre_.Reset();
}

bool construct_central_transform_p::inputs_ready() const
{
    return centre_ && centre_->has_value();
}

void construct_central_transform_p::invalidate()
{
    invalidate_target_only(*target_);
}

void construct_central_transform_p::construct()
{
    target_->set_centre(centre_->as_point());
    // rebuild comes after set_centre so that it works from the new centre; the reflections and the
    // translation keep the same order with their axis and vector.
    target_->rebuild();
    mark_constructed();
}

gobject_ptr construct_central_transform_p::target() const
{
    return gobject_ptr(target_.Get());
}

// ---- construct_p_central_transform

construct_p_central_transform::construct_p_central_transform(gobject* transformation, gbasic_geomobj* target)
    : point_construction(target), transformation_(transformation)
{
}

construct_p_central_transform::~construct_p_central_transform()
{
    transformation_.Reset();
}

// The reverse of construct_central_transform_p: the point is read from the transformation's
// centre. A transformation of another type fails the cast and invalidates, as does a centre that
// is not finite.
void construct_p_central_transform::construct()
{
    const auto* central = dynamic_cast<const gcentral_transform*>(transformation_.Get());
    if (central == nullptr || !is_finite_point(central->centre())) {
        invalidate();
        return;
    }
    target_->set_point(central->centre());
    mark_constructed();
}

// ---- construct_reflection_l

construct_reflection_l::construct_reflection_l(gobject* mirror, greflection* target)
    : mirror_(mirror), target_(target)
{
}

construct_reflection_l::~construct_reflection_l()
{
    target_.Reset();
    mirror_.Reset();
}

void construct_reflection_l::invalidate()
{
    invalidate_target_only(*target_);
}

void construct_reflection_l::construct()
{
    target_->set_axis(mirror_->as_line());
    target_->rebuild();
    mark_constructed();
}

gobject_ptr construct_reflection_l::target() const
{
    return gobject_ptr(target_.Get());
}

// ---- construct_reflection_p_p

construct_reflection_p_p::construct_reflection_p_p(gobject* a, gobject* b, greflection* target)
    : a_(a), b_(b), target_(target)
{
}

construct_reflection_p_p::~construct_reflection_p_p()
{
    target_.Reset();
    b_.Reset();
    a_.Reset();
}

void construct_reflection_p_p::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_reflection_p_p::construct()
{
    // The target's own axis is the fallback, so when the two points coincide the mirror passes
    // through the first and keeps its previous direction.
    target_->set_axis(perpendicular_bisector_line(a_->as_point(), b_->as_point(), target_->axis()));
    target_->rebuild();
    mark_constructed();
}

gobject_ptr construct_reflection_p_p::target() const
{
    return gobject_ptr(target_.Get());
}

// ---- construct_translation_v

construct_translation_v::construct_translation_v(gobject* vector, gtranslation* target)
    : vector_(vector), target_(target)
{
}

construct_translation_v::~construct_translation_v()
{
    target_.Reset();
    vector_.Reset();
}

void construct_translation_v::invalidate()
{
    invalidate_target_only(*target_);
}

void construct_translation_v::construct()
{
    target_->set_vector(vector_->as_vector());
    target_->rebuild();
    mark_constructed();
}

gobject_ptr construct_translation_v::target() const
{
    return gobject_ptr(target_.Get());
}

// ---- construct_transformation_image

construct_transformation_image::construct_transformation_image(gobject* transformation, gobject* source,
                                                               gobject* target, bool inverse)
    : transformation_(transformation), source_(source), target_(target), inverse_(inverse ? 1 : 0)
{
}

construct_transformation_image::~construct_transformation_image()
{
    target_.Reset();
    source_.Reset();
    transformation_.Reset();
}

// Splits an image link into its transformation, its partner object and its side. The three outputs
// are written only on success, so a caller must not rely on them after false. A null link also
// gives false, since dynamic_cast passes null through.
bool image_link_parts(const edge* link, gobject*& transformation, gobject*& other, bool& sourceSide)
{
    const auto* image = dynamic_cast<const gimage*>(link);
    if (image == nullptr || image->partner_object() == nullptr)
        return false;
    transformation = image->first();
    other = image->partner_object();
    sourceSide = image->source_side();
    return true;
}

// Tells whether the target of a source-side link can be placed now through its image edge alone.
// The target must be unprocessed, neither pinned nor held, have a counter equal to the image's
// weight, and have that image as its single unprocessed edge. A second unprocessed edge makes
// next_unprocessed_edge return it, and the answer is false.
bool image_placed_from_source(const edge* link)
{
    const auto* source = dynamic_cast<const gimage*>(link);
    // Null is carried through these steps, so a link of another type or side, or one without a
    // partner, ends at the target test; a non-null target also proves image non-null for the lines
    // below.
    const gimage* image = source != nullptr && source->source_side() ? source->partner() : nullptr;
    gobject* target = image != nullptr ? image->second() : nullptr;
    if (target == nullptr || target->is_processed() || image->has_state(gobject::kProcessed) ||
        target->has_placement(gobject::kPinned | gobject::kHeld) || target->counter() != image->weight())
        return false;
    edge* first = target->first_unprocessed_edge();
    return first == image && target->next_unprocessed_edge(*first) == nullptr;
}

// Chooses which way the image line's normal points. A line can be written with either of two
// opposite normals, so the mapped one is compared with the target's present one: (0, 1) against
// (0, -1) has dot product -1 and gives sign -1. construct reuses this sign until the next refresh.
// The sign stays 1 when the source is not a line or segment, or the transformation has no numeric
// value.
void construct_transformation_image::refresh()
{
    sign_ = 1;
    transform t;
    if (is_line_kind(*source_) && numeric_transform_of(*transformation_, t)) {
        if (inverse_ != 0)
            t = t.Inverse();
        const s_line mapped = transform::ApplyToLine(t, source_->as_line());
        sign_ = s_vector::Dot(mapped.GetVector(), target_->as_line().GetVector()) > SCReal(0) ? 1 : -1;
    }
    set_changed(false);
}

void construct_transformation_image::construct()
{
    transform t;
    if (!numeric_transform_of(*transformation_, t)) {
        invalidate();
        return;
    }
    // t is passed uninverted together with the inverse flag, while refresh, which maps the line
    // itself, inverts its own copy.
    source_->place_transformed(*target_, t, inverse_ != 0, sign_);
    target_->set_state(gobject::kValid);
    target_->set_display(gobject::kHasValue);
    mark_constructed();
}

// ---- construct_reflection

construct_reflection::construct_reflection(gobject* source, gobject* mirror, gbasic_geomobj* target)
    : mirror_(mirror), source_(source), target_(target)
{
}

construct_reflection::~construct_reflection()
{
    target_.Reset();
    source_.Reset();
    mirror_.Reset();
}

// Carries no sign correction: refresh measures the sign against this line and construct applies
// it, so both must start from the same one.
s_line construct_reflection::mirrored_line() const
{
    return transform::ApplyToLine(transform::Reflection(mirror_->as_line()), source_->as_line());
}

void construct_reflection::refresh()
{
    if (is_line_kind(*source_))
        sign_ =
            s_vector::Dot(mirrored_line().GetVector(), target_->as_line().GetVector()) > SCReal(0) ? 1 : -1;
    set_changed(false);
}

void construct_reflection::construct()
{
    if (source_->type_code() == gobject::kCodePoint) {
        // The mirror is normalised first because reflect_point_in_line takes the foot of the
        // perpendicular on a line with unit normal.
        const s_point p = reflect_point_in_line(normalized(mirror_->as_line()), source_->as_point());
        if (!is_finite_point(p)) {
            invalidate();
            return;
        }
        target_->set_point(p);
    } else if (is_line_kind(*source_)) {
        // Negating a line keeps its points and swaps its positive side, so the sign changes the
        // orientation but not the position.
        const s_line l = sign_ == -1 ? -mirrored_line() : mirrored_line();
        if (!is_finite_line(l)) {
            invalidate();
            return;
        }
        target_->set_geometry(l);
    }
    mark_constructed();
}

// ---- construct_ob_definition

construct_ob_definition::construct_ob_definition(edge* definition, gbasic_geomobj* target)
    : definition_(definition), target_(target)
{
}

construct_ob_definition::~construct_ob_definition()
{
    target_.Reset();
    definition_.Reset();
}

void construct_ob_definition::construct()
{
    // The record belongs to defining_record, not to edge, hence the cast; a definition of another
    // type has none to hand over and invalidates.
    const auto* holder = dynamic_cast<const defining_record*>(definition_.Get());
    if (holder == nullptr) {
        invalidate();
        return;
    }
    target_->set_record(holder->record());
    mark_constructed();
}
