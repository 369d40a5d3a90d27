/*
 * Places a regular polygon by moving two points, its centre and its first vertex, from which the
 * other vertices follow. In each construction refresh reads the bound objects and vertex indices
 * from the edges, and construct then works out the centre and turns a known vertex back to the
 * first one. The last class goes the other way and puts a point on a vertex of a polygon already
 * placed, so it depends on those two points being current.
 */
#include "engine/construct/construct_ngon.h"

#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gpoint.h"
#include "geom/numeric_primitives.h"
#include "geom/transform.h"

#include <array>
#include <cmath>

namespace {

// The turn that carries vertex k back onto the first vertex, 2 pi k / n.
SCReal turn_of(int k, int n)
{
    // The product is formed before dividing by n, so k / n is never an integer division. Vertex 1
    // of a square gives pi / 2.
    return SCReal(2 * SCReal::kPi * k / n);
}

s_point rotated(const s_point& p, const SCReal& angle, const s_point& centre)
{
    return point_rotated_about(p, angle, centre);
}

// The cast is unchecked: the edge must be a gngon_point.
int vertex_of(const edge_ptr& e)
{
    return static_cast<const gngon_point&>(*e).vertex_index();
}

} // namespace

s_point point_rotated_about(const s_point& p, const SCReal& angle, const s_point& centre)
{
    // The factors of RotationAbout, forward maps only: back to the centre,
    // the turn, to the origin.
    using Rows = std::array<std::array<SCReal, 3>, 3>;
    const SCReal zero(0);
    const SCReal one(1);
    // Negating twice and summing from zero keep the rounding equal to the transform's; a shorter
    // formula could change the last digits. Turning (2, 1) by pi / 2 about (1, 1) gives the
    // offsets 2 and 0 and the result (1, 2).
    const s_vector to = -centre;
    const s_vector back = -to;
    const s_vector none;
    const SCReal c = Cos(angle);
    const SCReal s = Sin(angle);
    const Rows toCentre = {{{one, zero, back.x}, {zero, one, back.y}, {zero, zero, one}}};
    const Rows turn = {{{c, -s, none.x}, {s, c, none.y}, {zero, zero, one}}};
    const Rows toOrigin = {{{one, zero, to.x}, {zero, one, to.y}, {zero, zero, one}}};
    // Rows 0 and 1 of (toCentre turn) toOrigin, each entry summed from 0 in
    // the order the transform's product sums it; row 2 is never read.
    const auto entry = [](const Rows& a, const Rows& b, int i, int j) {
        SCReal sum(0);
        for (int k = 0; k < 3; ++k)
            sum = sum + a[i][k] * b[k][j];
        return sum;
    };
    Rows turned;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            turned[i][j] = entry(toCentre, turn, i, j);
    SCReal m[2][3];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = entry(turned, toOrigin, i, j);
    return s_vector(m[0][0] * p.x + m[0][1] * p.y, m[1][0] * p.x + m[1][1] * p.y) +
           s_vector(m[0][2], m[1][2]);
}

s_line line_through_point_rotated(const s_line& line, const SCReal& angle, const s_point& p)
{
    return s_line(transform::ApplyToVector(transform::Rotation(angle), line.n), p);
}

ngon_construction::ngon_construction(gngon* target, edge* first, edge* second)
    : ngon_(target), target_(target), first_(first), second_(second)
{
}

ngon_construction::~ngon_construction() = default;

gobject* ngon_construction::far_end(const edge_ptr& e) const
{
    // Kinds with a single constraint pass a null second edge, which gives a null input here.
    return e ? e->other_end(ngon_) : nullptr;
}

void ngon_construction::place_centre(const s_point& c) const
{
    // A centre that is not a gpoint is left where it is.
    if (auto* p = dynamic_cast<gpoint*>(ngon_->centre()))
        p->set_position(c);
}

void ngon_construction::place_first_vertex(const s_point& v) const
{
    if (auto* p = dynamic_cast<gpoint*>(ngon_->first_vertex()))
        p->set_position(v);
}

s_point ngon_construction::centre_position() const
{
    return ngon_->centre()->as_point();
}

void construct_ngon_center::refresh()
{
    first_input_ = gobject_ptr(far_end(first_));
}

void construct_ngon_center::construct()
{
    place_centre(first_input_->as_point());
}

void construct_ngon_p::refresh()
{
    first_input_ = gobject_ptr(far_end(first_));
    index_ = vertex_of(first_);
}

void construct_ngon_p::construct()
{
    const s_point p = first_input_->as_point();
    // The polygon's own first vertex is taken to stand where vertex index_ belongs, so it is
    // turned back about the present centre.
    if (first_input_.Get() == ngon_->first_vertex())
        place_first_vertex(rotated(p, turn_of(index_, ngon_->count()), centre_position()));
    else
        place_centre(p);
}

void construct_ngon_center_p::refresh()
{
    first_input_ = gobject_ptr(far_end(first_));
    second_input_ = gobject_ptr(far_end(second_));
    index_ = vertex_of(second_);
}

void construct_ngon_center_p::construct()
{
    const int n = ngon_->count();
    const s_point c = first_input_->as_point();
    const s_point p = second_input_->as_point();
    int k = index_;
    // Negative indices count from the end: -1 with n = 6 is vertex 5.
    if (k < 0)
        k += n;
    // Index 0 skips the rotation, so the first vertex gets p exactly, without rounding.
    place_first_vertex(k == 0 ? p : rotated(p, turn_of(k, n), c));
    place_centre(c);
}

void construct_ngon_center_side::refresh()
{
    first_input_ = gobject_ptr(far_end(first_));
    second_input_ = gobject_ptr(far_end(second_));
    const auto& side = static_cast<const gngon_side&>(*second_);
    first_index_ = side.first_index();
    second_index_ = side.second_index();
}

void construct_ngon_center_side::construct()
{
    const int n = ngon_->count();
    const s_point c = first_input_->as_point();
    const s_line side = second_input_->as_line();
    // The lower index names the vertex reached by a positive turn of pi / n from the foot of the
    // perpendicular, because vertices run in the negative sense. The closing side given as -1 and
    // 0 yields m = -1, which becomes n - 1 below.
    int m = first_index_ < second_index_ ? first_index_ : second_index_;
    const s_line across = line_through_point_rotated(side, SCReal(SCReal::kPi / 2), c);
    const s_line towards =
        transform::ApplyToLine(transform::RotationAbout(SCReal(SCReal::kPi / n), c), across);
    int parallel = 0;
    // For n of 3 or more, towards is at most 60 degrees off the perpendicular, so it meets the
    // side and the parallel flag is not read. For a square centred on the origin with the side y =
    // -1, x is (1, -1).
    const s_point x = intersect_lines(towards, side, parallel, s_point::Origin());
    if (m < 0)
        m += n;
    place_first_vertex(m == 0 ? x : rotated(x, turn_of(m, n), c));
    place_centre(c);
}

void construct_ngon_p_p::refresh()
{
    first_input_ = gobject_ptr(far_end(first_));
    second_input_ = gobject_ptr(far_end(second_));
    first_index_ = vertex_of(first_);
    second_index_ = vertex_of(second_);
}

void construct_ngon_p_p::construct()
{
    const int n = ngon_->count();
    const s_point p1 = first_input_->as_point();
    const s_point p2 = second_input_->as_point();
    int d = second_index_ - first_index_;
    if (d < 0)
        d += n;
    // theta is the angle the two vertices span at the centre, and phi the base angle of the
    // isosceles triangle they form with it. Past half a turn phi is negative, which puts the
    // centre on the other side of the chord.
    const double theta = 2 * SCReal::kPi * d / n;
    const double phi = (SCReal::kPi - theta) / 2;
    const s_vector half = SCReal(0.5) * (p2 - p1);
    const SCReal h = half.Length();
    const s_vector normal = s_vector(-half.y, half.x).Normalized();
    SCReal dist(0);
    // Equal indices give phi = pi / 2, where the tangent grows without bound; dist then stays 0
    // and the centre is the midpoint.
    if (std::abs(phi - SCReal::kPi / 2) >= 1e-8 && std::abs(phi + SCReal::kPi / 2) >= 1e-8)
        dist = h * SCReal(std::tan(phi));
    // For a square with vertex 0 at (0, 0) and vertex 1 at (2, 0), h and dist are 1, the normal is
    // (0, 1) and the centre is (1, -1).
    const s_point c = p1 + half - dist * normal;
    place_centre(c);
    place_first_vertex(rotated(p2, turn_of(second_index_, n), c));
}

construct_c_ngon_special_point::construct_c_ngon_special_point(gbasic_geomobj* target, edge* vertex,
                                                               bool centre)
    : point_construction(target), edge_(vertex), centre_(centre ? 1 : 0)
{
}

construct_c_ngon_special_point::~construct_c_ngon_special_point() = default;

void construct_c_ngon_special_point::refresh()
{
    ngon_ = gobject_ptr(far_end(edge_));
}

void construct_c_ngon_special_point::construct()
{
    if (centre_ != 0)
        return;
    const auto* ngon = dynamic_cast<const gngon*>(ngon_.Get());
    if (ngon == nullptr || ngon->centre() == nullptr || ngon->first_vertex() == nullptr)
        return;
    // The turn is negated because this goes from the first vertex out to vertex k, the reverse of
    // the placements above.
    const int k = static_cast<const gngon_point&>(*edge_).vertex_index();
    store(rotated(ngon->first_vertex()->as_point(), -turn_of(k, ngon->count()), ngon->centre()->as_point()));
}
