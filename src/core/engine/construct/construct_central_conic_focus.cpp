/*
 * Recomputes a conic from the points its constraints lead to. construct() hands the target's
 * current conic to solve(), which runs the subclass's compute_conic() and then tests the result;
 * only a usable one is stored, otherwise the target is invalidated. The rules read their inputs by
 * position, so the order of edges given to the constructor is part of each rule's contract.
 * refresh() must run again after an edge changes its ends, because the inputs are cached there.
 */
#include "engine/construct/construct_central_conic_focus.h"

#include "engine/construct/central_conic_routines.h"
#include "engine/graph/gconic_focus.h"

namespace {

const SCReal kNearlyZero(1e-8);

bool IsCentral(int kind)
{
    return kind == s_ellipse::kEllipse || kind == s_ellipse::kHyperbola;
}

// Both outputs start at the centre, so they hold a defined point even where GetFoci() leaves them
// unwritten.
void Foci(const s_ellipse& conic, s_point& first, s_point& second)
{
    first = second = conic.GetCentre();
    conic.GetFoci(first, second);
}

} // namespace

central_conic_construction::central_conic_construction(gellipse* target,
                                                       std::initializer_list<edge*> constraints, int kind,
                                                       int freedom, bool checks_solution)
    : kind_(kind), target_(target), freedom_(freedom), checks_solution_(checks_solution)
{
    // Edges past kMaxConstraints are dropped. The position an edge gets here is the index that
    // input(), constraint() and focus_index() take.
    for (edge* e : constraints)
        if (count_ < kMaxConstraints)
            edges_[count_++] = edge_ptr(e);
    // Needs target_ and edges_ filled first. compute_conic() is still pure virtual at this point,
    // so nothing called from here may reach solve().
    refresh();
}

central_conic_construction::~central_conic_construction()
{
    for (gobject_ptr& input : inputs_)
        input.Reset();
    for (edge_ptr& e : edges_)
        e.Reset();
    target_.Reset();
}

bool central_conic_construction::inputs_ready() const
{
    for (int i = 0; i < count_; ++i)
        if (!ready(inputs_[i]))
            return false;
    return true;
}

void central_conic_construction::invalidate()
{
    invalidate_target_only(*target_);
}

// Leaves `out` untouched on failure. The usability test is the only check on the rules that return
// 0 unconditionally, so a degenerate result of theirs is caught here.
int central_conic_construction::solve(const s_ellipse& current, s_ellipse& out) const
{
    s_ellipse next; // the unit circle until the rule writes it
    if (compute_conic(current, next) != 0 || !is_usable_conic(next))
        return 1;
    out = next;
    return 0;
}

void central_conic_construction::construct()
{
    s_ellipse next;
    if (solve(target_->conic(), next) != 0) {
        invalidate();
        return;
    }
    target_->set_conic(next);
    target_->mark_stored();
}

bool central_conic_construction::solution_exists()
{
    if (!checks_solution_)
        return true;
    // Solves into a scratch conic, so asking the question does not change the target.
    s_ellipse scratch;
    return solve(target_->conic(), scratch) == 0;
}

void central_conic_construction::refresh()
{
    // An empty edge gives an empty input, which keeps the slots aligned with the constraints.
    for (int i = 0; i < count_; ++i)
        inputs_[i] = edges_[i] ? gobject_ptr(edges_[i]->other_end(target_.Get())) : gobject_ptr();
}

int central_conic_construction::focus_index(int i) const
{
    const auto* focus = dynamic_cast<const gconic_focus*>(edges_[i].Get());
    return focus != nullptr ? focus->focus_index() : -1;
}

int construct_central_conic_focus::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    // The given point replaces the focus nearer to it: with F = (5, 0) and foci (-3, 0) and (4,
    // 0), the distances are 8 and 1, so (-3, 0) is kept and (4, 0) moves to F.
    const s_point F = input(0);
    if (IsCentral(current.kind)) {
        s_point f1, f2;
        Foci(current, f1, f2);
        // Keep the focus farther from the given one; the second on a tie.
        const s_point kept = s_vector::Distance(F, f1) > s_vector::Distance(F, f2) ? f1 : f2;
        out = central_conic_from_foci_and_axis(F, kept, current.SecondSemiAxis(), kind_);
        return 0;
    }
    if (current.kind == s_ellipse::kParabola) {
        s_point focus, vertex;
        current.GetPoint2AndPoint1(focus, vertex);
        // For a parabola, index 0 means the given point is the vertex; any other index makes it
        // the focus. The other of the two points is kept.
        if (focus_index(0) == 0)
            vertex = F;
        else
            focus = F;
        out = s_ellipse(focus, vertex);
        return 0;
    }
    return 1;
}

int construct_central_conic_focus_focus::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    // Only the first edge's index is read; the second edge is taken to hold the other focus. The
    // swap makes the result independent of the order in which the two edges were given.
    const bool firstIsFirst = focus_index(0) == 0;
    const s_point a = input(firstIsFirst ? 0 : 1);
    const s_point b = input(firstIsFirst ? 1 : 0);
    if (IsCentral(current.kind)) {
        out = central_conic_from_foci_and_axis(a, b, current.SecondSemiAxis(), kind_);
        return 0;
    }
    if (current.kind == s_ellipse::kParabola) {
        // Index 1 on the first constraint: its point is the focus.
        if (focus_index(0) == 1)
            out = s_ellipse(input(0), input(1));
        else
            out = s_ellipse(input(1), input(0));
        return 0;
    }
    return 1;
}

bool construct_central_conic_oncurve::inputs_ready() const
{
    return central_conic_construction::inputs_ready() && constraint(0)->is_valid();
}

int construct_central_conic_oncurve::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    const s_point P = input(0);
    if (IsCentral(current.kind)) {
        s_point f1, f2;
        Foci(current, f1, f2);
        out = central_conic_from_foci_and_point(f1, f2, P, kind_);
        return 0;
    }
    if (current.kind == s_ellipse::kParabola) {
        // The vertex slides along the axis to half the focal distance of P.
        s_point focus, vertex;
        current.GetPoint2AndPoint1(focus, vertex);
        const s_vector u = (focus - vertex).Normalized();
        const SCReal d = s_vector::Distance(P, focus);
        out = s_ellipse(focus, focus - (d * SCReal(0.5)) * u);
        return 0;
    }
    return 1;
}

int construct_central_conic_oncurve2::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    // The current conic supplies the centre and is also passed whole, since two points and a
    // centre still leave a family of conics.
    out = central_conic_through_two_points(current.GetCentre(), input(0), input(1), current);
    return 0;
}

int construct_central_conic_oncurve3::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    out = central_conic_through_three_points(current.GetCentre(), input(0), input(1), input(2), current);
    return 0;
}

int construct_central_conic_oncurve4::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    // The conics through four points in general position form a one-parameter family; the
    // quadratic form of the current conic is what selects a member of it.
    out = conic_through_four_points(input(0), input(1), input(2), input(3), current.GetQuadraticForm());
    return 0;
}

// Five points leave nothing open, so the current conic is ignored and the result does not depend
// on the drag's history.
int construct_central_conic_oncurve5::compute_conic(const s_ellipse&, s_ellipse& out) const
{
    out = conic_through_five_points(input(0), input(1), input(2), input(3), input(4));
    return 0;
}

int construct_central_conic_oncurve_focus::compute_conic(const s_ellipse& current, s_ellipse& out) const
{
    const s_point P = input(0);
    const s_point F = input(1);
    if (IsCentral(current.kind)) {
        s_point f1, f2;
        Foci(current, f1, f2);
        // F takes the place of the focus with its own index and the other one is kept, so the two
        // foci never trade roles between runs.
        if (focus_index(1) == 1)
            out = central_conic_from_foci_and_point(f1, F, P, kind_);
        else
            out = central_conic_from_foci_and_point(F, f2, P, kind_);
        return 0;
    }
    if (current.kind != s_ellipse::kParabola)
        return 1;

    s_point focus, vertex;
    current.GetPoint2AndPoint1(focus, vertex);
    const s_vector w = P - F;
    if (focus_index(1) == 0) {
        // F is the vertex; the axis keeps pointing at the current focus.
        const s_vector u = (focus - F).Normalized();
        // In axes at the vertex the parabola is along = k * across^2, with focal length 1 / (4k).
        // For F = (0, 0), u = (0, 1) and P = (2, 1), k = 1/4 and the focus lands at (0, 1). A
        // negative k puts the focus on the other side of F.
        const SCReal along = s_vector::Dot(w, u);
        const SCReal across = Cross(w, u);
        // P on the axis would divide by zero here.
        if (!(Fabs(across) >= kNearlyZero))
            return 1;
        const SCReal k = along / (across * across);
        // P level with the vertex would send the focus to infinity.
        if (!(Fabs(k) >= kNearlyZero))
            return 1;
        out = s_ellipse(F + (SCReal(1) / (SCReal(4) * k)) * u, F);
        return 0;
    }
    // F is the focus; the vertex stays on the side of the current vertex.
    const s_vector u = (vertex - F).Normalized();
    const SCReal r = w.Length();
    const SCReal along = s_vector::Dot(w, u);
    const SCReal across = Cross(w, u);
    SCReal radicand = r * r - across * across;
    if (radicand < SCReal(0))
        radicand = SCReal(0); // only rounding makes it negative
    const SCReal alongLength = Sqrt(radicand);
    // P is as far from the focus as from the directrix, which lies 2f along u, so r = 2f - along
    // and f = (r + along) / 2; the two branches restore the sign that the root lost. With F = (0,
    // 0), u = (0, -1) and P = (4, 3), r = 5 and along = -3, so f = 1 and the vertex is (0, -1).
    const SCReal f = along > SCReal(0) ? (r + alongLength) * SCReal(0.5) : (r - alongLength) * SCReal(0.5);
    out = s_ellipse(F, F + f * u);
    return 0;
}

int construct_central_conic_oncurve_focus_focus::compute_conic(const s_ellipse&, s_ellipse& out) const
{
    // Input 0 is the curve point, so the focus edges start at index 1. Both foci are given, hence
    // the current conic is not needed.
    const bool firstIsFirst = focus_index(1) == 0;
    const s_point a = input(firstIsFirst ? 1 : 2);
    const s_point b = input(firstIsFirst ? 2 : 1);
    out = central_conic_from_foci_and_point(a, b, input(0), kind_);
    return 0;
}
