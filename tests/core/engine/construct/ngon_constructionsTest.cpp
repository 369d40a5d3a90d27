/*
 * Tests constructions that place a regular polygon, or a point on one, from vertices, a centre or
 * a side. A polygon is fixed by two points, its centre and its first vertex, and vertex k is the
 * first turned by -2 pi k / n about the centre. The constructions move those two points, and the
 * tests then recompute vertices with Ngon::At to see whether they land where the constraints ask.
 * Most polygons start well away from the answer, so an unmoved one would fail.
 */
#include "engine/construct/construct_ngon.h"
#include "engine/graph/gline.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gpoint.h"

#include "geom/GeomTestSupport.h"
#include "geom/transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = SCReal::kPi;

// A regular polygon on its own centre and first vertex points, with the
// constraints the constructions read kept alive.
struct Ngon
{
    // The polygon is made from centre and first, so both members must stay declared before ngon.
    Ngon(int n, s_point c, s_point v)
        : centre(new gpoint(c)), first(new gpoint(v)), ngon(new gngon(centre.Get(), first.Get(), n))
    {
    }
    edge* Centre(gobject* point) { return Keep(new gngon_center(point, ngon.Get())); }
    edge* Vertex(gobject* point, int k) { return Keep(new gngon_point(point, ngon.Get(), k)); }
    edge* Side(gobject* line, int k1, int k2) { return Keep(new gngon_side(line, ngon.Get(), k1, k2)); }
    // Takes a reference and returns the raw pointer, so an edge lives as long as the Ngon and can
    // be passed straight to a construction.
    edge* Keep(edge* e)
    {
        kept.emplace_back(e);
        return e;
    }
    // Vertex k of the placed polygon.
    s_point At(int k) const
    {
        // The minus sign makes the indices run clockwise when y points up: on a square with first
        // vertex (1, 0), vertex 1 is (0, -1).
        const double a = -2 * kPi * k / ngon->count();
        // Read at the time of the call, so after a construction At describes the new placement.
        const s_vector r = first->as_point() - centre->as_point();
        return s_point(centre->as_point().x.x + std::cos(a) * r.x.x - std::sin(a) * r.y.x,
                       centre->as_point().y.x + std::sin(a) * r.x.x + std::cos(a) * r.y.x);
    }

    RefCountPtr<gpoint> centre;
    RefCountPtr<gpoint> first;
    RefCountPtr<gngon> ngon;
    std::vector<edge_ptr> kept;
};

template <class C> void RefreshAndRun(C& c)
{
    c.refresh();
    c.construct();
}

// The pointer stays good while keep lives, even when the vector grows, since only the references
// move.
gpoint* At(std::vector<gobject_ptr>& keep, double x, double y)
{
    auto* p = new gpoint(s_point(x, y));
    keep.emplace_back(p);
    return p;
}

} // namespace

// Turning a point about a centre gives the rotation transform's image bit
// for bit: the polygon's vertices must not move by a rounding when they are
// turned without the transform.
TEST(ngon_constructions, PointRotatedAboutIsTheRotationTransformsImage)
{
    const auto same = [](const SCReal& a, const SCReal& b) {
        // Comparing the bits also separates 0 from -0, which == would treat as equal.
        return a.kind == b.kind && std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x);
    };
    const struct
    {
        s_point p;
        s_point centre;
        int n;
    } cases[] = {
        {s_point(SCReal(5), SCReal(0)), s_point(SCReal(0), SCReal(0)), 999},
        {s_point(SCReal(-3.25), SCReal(7.5)), s_point(SCReal(1.1), SCReal(-2.3)), 7},
        {s_point(SCReal(1e6), SCReal(-1e-6)), s_point(SCReal(-4e5), SCReal(3e5)), 1000},
    };
    for (const auto& c : cases) {
        // Covers a full turn both ways, ends included, so the negative angles used for vertices
        // are tested along with the positive ones.
        for (int k = -c.n; k <= c.n; ++k) {
            const SCReal angle(2 * kPi * k / c.n);
            const s_point got = point_rotated_about(c.p, angle, c.centre);
            const s_point want = transform::ApplyToPoint(transform::RotationAbout(angle, c.centre), c.p);
            ASSERT_TRUE(same(got.x, want.x) && same(got.y, want.y)) << c.n << " " << k;
        }
    }
}

TEST(ngon_constructions, VertexPointAtIndex)
{
    Ngon g(4, s_point(0, 0), s_point(1, 0));
    RefCountPtr<gpoint> p(new gpoint(s_point(9, 9)));
    // The point starts at (9, 9) and is both the target and the constrained end of the edge.
    construct_c_ngon_special_point k(p.Get(), g.Vertex(p.Get(), 1));
    RefreshAndRun(k);
    EXPECT_TRUE(NearPoint(p->as_point(), 0, -1));
}

TEST(ngon_constructions, CentreAndVertex)
{
    std::vector<gobject_ptr> keep;
    // k = -1 with n = 6 works as k = 5.
    Ngon g(6, s_point(5, 5), s_point(7, 7));
    gpoint* c = At(keep, 0, 0);
    gpoint* p = At(keep, 1, 0);
    construct_ngon_center_p k(g.ngon.Get(), g.Centre(c), g.Vertex(p, -1));
    RefreshAndRun(k);
    EXPECT_TRUE(NearPoint(g.centre->as_point(), 0, 0));
    // Vertex 5 of 6 is the first turned by -300 degrees. To bring it to (1, 0) the first vertex
    // must land at 60 degrees below the x axis, not on the given point.
    const s_point v5 = g.At(5);
    EXPECT_TRUE(NearPoint(v5, 1, 0));
}

TEST(ngon_constructions, TwoVertices)
{
    std::vector<gobject_ptr> keep;
    struct Case
    {
        int n, k1, k2;
        double x1, y1, x2, y2;
        double cx, cy;
    };
    const double c72 = std::cos(2 * kPi / 5), s72 = std::sin(2 * kPi / 5);
    const double c216 = std::cos(-6 * kPi / 5), s216 = std::sin(-6 * kPi / 5);
    // The expected points follow the clockwise rule. In a pentagon vertex 3 lies at -216 degrees,
    // so the row uses c216 and s216, and vertex 1 lies at -72 degrees, hence the -s72.
    const Case cases[] = {
        {4, 0, 1, 1, 0, 0, -1, 0, 0},      // square vertices 0 and 1
        {5, 2, 2, 1, 0, 3, 2, 2, 1},       // k1 = k2: the midpoint
        {5, 0, 3, 1, 0, c216, s216, 0, 0}, // d > n/2: across the chord
        {5, 0, 1, 1, 0, c72, -s72, 0, 0},
    };
    for (const Case& t : cases) {
        Ngon g(t.n, s_point(9, 9), s_point(9, 8));
        construct_ngon_p_p k(g.ngon.Get(), g.Vertex(At(keep, t.x1, t.y1), t.k1),
                             g.Vertex(At(keep, t.x2, t.y2), t.k2));
        RefreshAndRun(k);
        EXPECT_TRUE(NearPoint(g.centre->as_point(), t.cx, t.cy)) << t.n << " " << t.k1 << " " << t.k2;
        // One vertex cannot be at two different points, so with equal indices only the centre is
        // checked: (1, 0) and (3, 2) give (2, 1).
        if (t.k1 != t.k2) {
            EXPECT_TRUE(NearPoint(g.At(t.k1), t.x1, t.y1));
            EXPECT_TRUE(NearPoint(g.At(t.k2), t.x2, t.y2));
        }
    }
}

TEST(ngon_constructions, CentreAndSideTakesTheLowerVertex)
{
    std::vector<gobject_ptr> keep;
    // Hexagon of circumradius 1 about the origin; side (2, 3).
    Ngon truth(6, s_point(0, 0), s_point(1, 0));
    const s_point v2 = truth.At(2);
    const s_point v3 = truth.At(3);
    // Turns v3 - v2 by a right angle to get the normal and passes the line through v2. The line
    // carries no end points, so the construction has to work out from the centre where on it the
    // vertices lie.
    RefCountPtr<gline> side(new gline(s_line(s_vector(v3.y - v2.y, v2.x - v3.x).Normalized(), v2)));
    Ngon g(6, s_point(4, 4), s_point(8, 8));
    construct_ngon_center_side k(g.ngon.Get(), g.Centre(At(keep, 0, 0)), g.Side(side.Get(), 2, 3));
    RefreshAndRun(k);
    EXPECT_TRUE(NearPoint(g.first->as_point(), 1, 0));
    // Swapped ends would put vertex 2 at v3, so this pins the lower index to the right end of the
    // side.
    EXPECT_TRUE(NearPoint(g.At(2), v2.x.x, v2.y.x));
}

TEST(ngon_constructions, SingleVertex)
{
    std::vector<gobject_ptr> keep;
    // Another point: the centre moves onto it, the first vertex stays.
    Ngon g(4, s_point(0, 0), s_point(1, 0));
    construct_ngon_p k(g.ngon.Get(), g.Vertex(At(keep, 3, 4), 2));
    RefreshAndRun(k);
    EXPECT_TRUE(NearPoint(g.centre->as_point(), 3, 4));
    EXPECT_TRUE(NearPoint(g.first->as_point(), 1, 0));
    // The polygon's own first vertex as vertex 1: it turns by 2 pi / 4.
    Ngon h(4, s_point(0, 0), s_point(1, 0));
    construct_ngon_p own(h.ngon.Get(), h.Vertex(h.first.Get(), 1));
    RefreshAndRun(own);
    // Vertex 1 lies a quarter turn clockwise from the first. For it to come to rest at (1, 0), the
    // first vertex itself has to go to (0, 1).
    EXPECT_TRUE(NearPoint(h.first->as_point(), 0, 1));
}
