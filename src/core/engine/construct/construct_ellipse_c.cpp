/*
 * Computes where an ellipse goes when points are bound to its centre or axis ends. refresh looks
 * up the far end of each constraint, construct hands the target's present conic to the kind's
 * compute_conic, and the result is stored, or the target invalidated on a nonzero code.
 * solution_exists runs the same rule into a scratch conic, so asking leaves the target's conic as
 * it was.
 */
#include "engine/construct/construct_ellipse_c.h"

namespace {

// The conic moved by v as a whole: its defining points and its coefficients
// (a conic given by its coefficients is moved through them).
s_ellipse Moved(const s_ellipse& conic, const s_vector& v)
{
    s_ellipse out = conic;
    if (out.definedByPoints && out.kind <= s_ellipse::kParabola) {
        out.Translate(v);
        out.UpdateCoefficients();
    } else {
        out.Transform(transform::Translation(v));
    }
    return out;
}

// v divided by its length; a vector of length 1e-12 or less is left as it is.
s_vector Unit(const s_vector& v)
{
    const SCReal length = v.Length();
    if (!(length > SCReal(1e-12)))
        return v;
    return s_vector(v.x / length, v.y / length);
}

} // namespace

ellipse_axes_construction::ellipse_axes_construction(gellipse* target,
                                                     std::initializer_list<edge*> constraints,
                                                     bool asks_inputs)
    : target_(target), asks_inputs_(asks_inputs)
{
    // The order of the constraints fixes what input(0), input(1) and input(2) mean in each kind's
    // rule; edges beyond kMaxConstraints are dropped.
    for (edge* e : constraints)
        if (count_ < kMaxConstraints)
            edges_[count_++] = edge_ptr(e);
    refresh();
}

ellipse_axes_construction::~ellipse_axes_construction()
{
    for (gobject_ptr& input : inputs_)
        input.Reset();
    for (edge_ptr& e : edges_)
        e.Reset();
    target_.Reset();
}

bool ellipse_axes_construction::inputs_ready() const
{
    for (int i = 0; i < count_; ++i)
        if (!ready(inputs_[i]))
            return false;
    return true;
}

void ellipse_axes_construction::invalidate()
{
    invalidate_with_target(*target_);
}

void ellipse_axes_construction::construct()
{
    s_ellipse next;
    if (compute_conic(target_->conic(), next) != 0) {
        invalidate();
        return;
    }
    target_->set_conic(next);
    target_->mark_stored();
}

bool ellipse_axes_construction::solution_exists()
{
    if (asks_inputs_ && !inputs_ready())
        return false;
    s_ellipse scratch;
    return compute_conic(target_->conic(), scratch) == 0;
}

void ellipse_axes_construction::refresh()
{
    for (int i = 0; i < count_; ++i)
        inputs_[i] = edges_[i] ? gobject_ptr(edges_[i]->other_end(target_.Get())) : gobject_ptr();
}

int construct_ellipse_c::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    out = Moved(current, input(0) - current.point1);
    return 0;
}

int construct_ellipse_ax::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    // Shape and turn stay, as the conic is only shifted: an end at (3, 0) and an input at (5, 1)
    // move it by (2, 1).
    const s_point end = selector_ != 0 ? current.point2 : current.point3;
    out = Moved(current, input(0) - end);
    return 0;
}

int construct_ellipse_ax_ax::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    const s_point A = input(0);
    const s_point B = input(1);
    const s_point M = Midpoint(A, B);
    const s_point oldMid = Midpoint(current.point2, current.point3);
    // u picks the side of AB. With A = (2, 0) and B = (0, 2) unmoved and the old centre at the
    // origin, M is (1, 1), d is sqrt 2 and the centre lands on the origin again.
    const s_vector u = Unit(current.point1 - oldMid);
    const SCReal d = s_vector::Distance(A, M);
    // On the circle over AB, so that the two semi-axes are perpendicular.
    out = s_ellipse(M + d * u, A, B, s_ellipse::kEllipse);
    return 0;
}

int construct_ellipse_c_ax::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    const s_point C = input(0);
    const s_point A = input(1);
    s_vector e1, e2;
    current.GetAxisVectors(e1, e2);
    e1 = Unit(e1);
    e2 = Unit(e2);
    const s_vector w = A - C;
    // Unit axis vectors make this compare directions, not axis lengths; a tie counts as the first
    // axis. With C at the origin, A = (0, 5), axes along x and y and semi-axes 3 and 2, A is on
    // the second axis, n is (-1, 0) and the other end is (-3, 0).
    const bool onSecond = Fabs(s_vector::Dot(w, e2)) > Fabs(s_vector::Dot(w, e1));
    SCReal a, b;
    current.GetSemiAxes(a, b);
    const s_vector n = Unit(s_vector(-w.y, w.x));
    out = s_ellipse(C, A, C + (onSecond ? a : b) * n, s_ellipse::kEllipse);
    return 0;
}

int construct_ellipse_c_ax_ax::compute_conic(const s_ellipse&, s_ellipse& out) const
{
    out = s_ellipse(input(0), input(1), input(2), s_ellipse::kEllipse);
    return 0;
}
