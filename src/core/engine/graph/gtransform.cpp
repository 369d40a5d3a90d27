/*
 * Holds the transformations of the figure as graph objects: rotation, dilatation, reflection and
 * translation. Each keeps its own parameters, such as a centre and angle or an axis, and rebuild
 * turns them into the numeric transform through set_transform, which also sets the value and
 * validity flags. When the planner asks for a construction, the count of unprocessed edges decides
 * whether the object is free, follows a defining object or, for a reflection, follows from a point
 * and its image. Saving and restoring cover the transform, the flags and the parameters together.
 */
#include "engine/graph/gtransform.h"

#include <utility>

#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/construct_translation_v.h"
#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gimage.h"
#include "geom/numeric_primitives.h"

namespace {

const SCReal kNearlyZero(1e-8);

// Points and lines answer their numeric values through as_point / as_line.
bool is_point(const gobject& o)
{
    return o.type_code() == gobject::kCodePoint;
}

bool is_line(const gobject& o)
{
    return o.type_code() == gobject::kCodeLine || o.type_code() == gobject::kCodeSegment;
}

// The answer of a transformation that is either free (counter 0) or built by
// Rule from the object at the other end of its one definition edge
// (counter 2, an edge of category 30).
template <class Rule, class Transformation>
bool answer_free_or_defined(Transformation* self, std::unique_ptr<construction>& out, bool create)
{
    // Counter 0 means that nothing constrains the object, so it keeps what it has through a null
    // construction. Counter 2 with one definition edge builds it from the object at that edge's
    // other end; another category of edge, or another count, is declined.
    switch (self->counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, self);
    case 2: {
        edge* p = self->first_unprocessed_edge();
        if (edge_category(p) != 30)
            return false;
        return answer_rule<Rule>(out, create, p->other_end(self), self);
    }
    default:
        return false;
    }
}

} // namespace

bool is_transformation(const gobject* object)
{
    if (object == nullptr)
        return false;
    const int code = object->type_code();
    // The type code settles the kinds numbered 29 to 33; an object with a different code still
    // qualifies through the numeric_transformation interface.
    return (code >= 29 && code <= 33) || dynamic_cast<const numeric_transformation*>(object) != nullptr;
}

// ---- gtransform

bool gtransform::propagate_removal()
{
    if (has_state(kRemoveMark))
        return false;
    // Only definition edges carry removal here: losing the object that defines the transformation
    // removes it, while other edges, such as image links, are passed over.
    for (const edge* e = first_edge(); e != nullptr; e = next_edge(*e)) {
        if (e->type_code() != kCodeTransformDefinition)
            continue;
        const gobject* defining = e->second();
        if (defining != nullptr && defining->has_state(kRemoveMark)) {
            set_state(kRemoveMark);
            return true;
        }
    }
    return false;
}

void gtransform::save_state()
{
    saved_ = current_;
    save_flags();
    save_parameters();
}

int gtransform::restore_state()
{
    // The records are exchanged, not copied, so the state given up is kept and a second call
    // brings it back.
    std::swap(current_, saved_);
    exchange_saved_flags();
    exchange_parameters();
    return 0;
}

bool gtransform::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return counter() == 0 && answer_rule<null_construction>(out, create, this);
}

void gtransform::transform_numeric(const transform& t)
{
    set_transform(t * current_);
}

SCReal gtransform::parameter_from_pair(const gobject&, const gobject&, bool& success) const
{
    // The base has no parameter to read from a pair; kinds that have one override this and report
    // success.
    success = false;
    return SCReal(0);
}

void gtransform::set_transform(const transform& t)
{
    current_ = t;
    set_display(kHasValue);
    // A determinant that is not finite marks the object not valid, although the transform is
    // stored and flagged as having a value.
    set_state(kValid, t.GetDeterminant().IsFinite());
}

gobject* gtransform::defining_object() const
{
    for (const edge* e = first_edge(); e != nullptr; e = next_edge(*e))
        if (e->type_code() == kCodeTransformDefinition)
            return e->other_end(this);
    return nullptr;
}

// ---- gcentral_transform

gcentral_transform::gcentral_transform(const s_point& centre, const SCReal& parameter)
    : centre_(centre), parameter_(parameter), saved_parameter_(0)
{
}

bool gcentral_transform::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return answer_free_or_defined<construct_central_transform_p>(this, out, create);
}

// Estimates the parameter from the image pairs linked to this transformation and takes their plain
// mean: rotation pairs giving 0.5 and 0.7 yield 0.6. Pairs that cannot tell a parameter are left
// out, and with none usable the stored parameter is returned, which also avoids dividing by zero.
SCReal gcentral_transform::average_parameter_from_images() const
{
    SCReal sum(0);
    int count = 0;
    for (const edge* e = first_edge(); e != nullptr; e = next_edge(*e)) {
        const auto* link = dynamic_cast<const gimage*>(e);
        // An image relation has two partnered links; taking just the source side counts each pair
        // once and tells which object is the original.
        if (link == nullptr || !link->source_side() || link->partner() == nullptr)
            continue;
        const gobject* source = link->second();
        const gobject* image = link->partner()->second();
        if (source == nullptr || image == nullptr)
            continue;
        bool ok = false;
        const SCReal value = parameter_from_pair(*source, *image, ok);
        if (ok) {
            sum = sum + value;
            ++count;
        }
    }
    return count > 0 ? sum / SCReal(count) : parameter_;
}

void gcentral_transform::save_parameters()
{
    saved_centre_ = centre_;
    saved_parameter_ = parameter_;
}

void gcentral_transform::exchange_parameters()
{
    // Centre and parameter must change places together with the transform that restore_state
    // swaps, or a later rebuild would produce a different transform.
    std::swap(centre_, saved_centre_);
    std::swap(parameter_, saved_parameter_);
}

// ---- grotation

grotation::grotation(const s_point& centre, const SCReal& angle) : gcentral_transform(centre, angle)
{
    // The base constructor has already stored the centre and angle that rebuild reads.
    rebuild();
}

void grotation::rebuild()
{
    set_transform(transform::RotationAbout(parameter_, centre_));
}

SCReal grotation::parameter_from_pair(const gobject& object, const gobject& image, bool& success) const
{
    success = false;
    if (is_point(object) && is_point(image)) {
        success = true;
        return AngleBetween(object.as_point() - centre_, image.as_point() - centre_);
    }
    if (is_line(object) && is_line(image)) {
        // The turn is the difference of the line angles, brought up by a full turn when negative:
        // an image at 0.5 and an object at 6.0 give -5.5, which becomes about 0.783.
        SCReal d = s_line::Angle(image.as_line()) - s_line::Angle(object.as_line());
        if (d < SCReal(0))
            d = d + SCReal(SCReal::kTwoPi);
        success = true;
        return d;
    }
    return SCReal(0);
}

// ---- gdilatation

gdilatation::gdilatation(const s_point& centre, const SCReal& factor) : gcentral_transform(centre, factor)
{
    rebuild();
}

void gdilatation::rebuild()
{
    set_transform(transform::DilationAbout(parameter_, centre_));
}

SCReal gdilatation::parameter_from_pair(const gobject& object, const gobject& image, bool& success) const
{
    success = false;
    s_vector a;
    s_vector b;
    if (is_point(object) && is_point(image)) {
        a = object.as_point() - centre_;
        b = image.as_point() - centre_;
    } else if (is_line(object) && is_line(image)) {
        // A line is represented by the foot of the perpendicular from the centre, since a
        // dilatation carries that foot to the foot on the image line.
        a = foot_of_perpendicular(object.as_line(), centre_) - centre_;
        b = foot_of_perpendicular(image.as_line(), centre_) - centre_;
    } else {
        // The factor 1 is only a filler here, as success stays false.
        return SCReal(1);
    }
    success = true;
    const SCReal aa = s_vector::Dot(a, a);
    // An object at the centre, or a line through it, gives no length to divide by, so the factor
    // is 1 and no reciprocal is taken.
    if (Fabs(aa) < kNearlyZero)
        return SCReal(1);
    // Projects b on a, which keeps the sign: a = (2, 0) with b = (6, 0) gives 12 / 4 = 3, and with
    // b = (-2, 0) gives -1.
    return s_vector::Dot(a, b) * aa.Reciprocal();
}

// ---- greflection

greflection::greflection(const s_line& axis) : axis_(axis)
{
    rebuild();
}

bool greflection::make_construction(std::unique_ptr<construction>& out, bool create)
{
    // Counter 4 is the case of a point and its image, handled below; other counts go to the common
    // free-or-defined answer.
    if (counter() != 4)
        return answer_free_or_defined<construct_reflection_l>(this, out, create);
    edge* p = first_unprocessed_edge();
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    // Both open edges must be of category 29, and below both far ends must be points; a pair of
    // lines is declined.
    if (edge_category(p) != 29 || edge_category(q) != 29)
        return false;
    gobject* a = p->other_end(this);
    gobject* b = q->other_end(this);
    if (a == nullptr || b == nullptr || !is_point(*a) || !is_point(*b))
        return false;
    // The edges come in graph order, not source first. If p is the image-side link, a holds the
    // image, and the swap puts the source back in front.
    const auto* link = dynamic_cast<const gimage*>(p);
    if (link != nullptr && !link->source_side())
        std::swap(a, b);
    return answer_rule<construct_reflection_p_p>(out, create, a, b, this);
}

void greflection::rebuild()
{
    set_transform(transform::Reflection(axis_));
}

void greflection::exchange_parameters()
{
    // Keeps the axis in step with the transform swapped by restore_state, so that rebuild would
    // give the restored reflection.
    std::swap(axis_, saved_axis_);
}

// ---- gtranslation

gtranslation::gtranslation(const s_vector& v) : vector_(v)
{
    rebuild();
}

bool gtranslation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return answer_free_or_defined<construct_translation_v>(this, out, create);
}

void gtranslation::rebuild()
{
    // The vector is the only parameter; after it changes, the stored transform is out of step
    // until this runs.
    set_transform(transform::Translation(vector_));
}

void gtranslation::exchange_parameters()
{
    std::swap(vector_, saved_vector_);
}
