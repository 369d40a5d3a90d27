#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/graph/gngon_center.h"
#include "engine/symbolic/SymConstructNgonCenter.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGNgon.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymTransform.h"
#include "support/SymValueTestSupport.h"

namespace {

const SymBasicGeomObj& Part(const gobject* object)
{
    return dynamic_cast<const SymBasicGeomObj&>(*object);
}

// A polygon on its own centre and first vertex points, and given points with
// exact values to tie to it.
struct Polygon
{
    explicit Polygon(int n) : Polygon(SymScalar(n)) {}
    explicit Polygon(const SymScalar& count)
        : centre(Point(0, 0)), first(Point(0, 0)), ngon(new SymGNgon(formulas, centre.Get(), first.Get(), count))
    {
    }
    gobject_ptr Point(double x, double y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(Real(x), Real(y))));
        static_cast<SymGPoint&>(*p).set_position(s_point(SCReal(x), SCReal(y)));
        return p;
    }
    edge* Vertex(const gobject_ptr& point, int index)
    {
        edges.emplace_back(new gngon_point(point.Get(), ngon.Get(), index));
        return edges.back().Get();
    }
    gngon* Target() const { return static_cast<gngon*>(ngon.Get()); }
    // The exact centre and first vertex agree with the numeric ones.
    ::testing::AssertionResult ExactMatchesNumeric() const
    {
        for (const gobject* p : {centre.Get(), first.Get()}) {
            const s_point q = p->as_point();
            auto r = AtPoint(Part(p).SymbolicPoint(), q.x.x, q.y.x);
            if (!r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }

    GeometryEngine engine;
    SymConstructionFormulas* formulas = engine.GetFormulas();
    gobject_ptr centre;
    gobject_ptr first;
    gobject_ptr ngon;
    std::vector<edge_ptr> edges;
};

SymScalar Variable(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

template <class C, class... Edges> void Place(Polygon& f, Edges... e)
{
    C c(f.formulas, f.Target(), e...);
    c.refresh();
    c.construct();
    ASSERT_TRUE(f.ngon->has_state(gobject::kExactDone));
}

} // namespace

TEST(SymConstructNgon, TwoVerticesGiveTheCentreAndFirstVertex)
{
    struct Case
    {
        int n, i1, i2;
        double x2, y2; // the second given point; the first is (0, 0)
        double cx, cy; // expected centre
        int gap;       // vertices from the first given point to the second
    } cases[] = {
        // Adjacent vertices of a square: the centre half a side from the
        // side's midpoint.
        {4, 0, 1, 2, 0, 1, -1, 1},
        // Indices -1 and 0 are neighbours too.
        {5, -1, 0, 2, 0, 1, -1 / std::tan(M_PI / 5), 1},
        // From vertex 2 on to vertex 0 of a pentagon are three steps.
        {5, 2, 0, 2, 0, 1, -1 / std::tan(3 * M_PI / 5), 3},
    };
    for (const Case& k : cases) {
        Polygon f(k.n);
        const gobject_ptr p1 = f.Point(0, 0);
        const gobject_ptr p2 = f.Point(k.x2, k.y2);
        Place<SymConstructNgonPP>(f, f.Vertex(p1, k.i1), f.Vertex(p2, k.i2));
        const SymPoint c = Part(f.centre.Get()).SymbolicPoint();
        EXPECT_TRUE(AtPoint(c, k.cx, k.cy)) << k.n << " " << k.i1 << " " << k.i2;
        EXPECT_TRUE(f.ExactMatchesNumeric()) << k.n << " " << k.i1 << " " << k.i2;
        // The two given points are `gap` vertices apart on the circumcircle.
        const double a1 = std::atan2(-k.cy, -k.cx);
        const double a2 = std::atan2(k.y2 - k.cy, k.x2 - k.cx);
        const double turn = std::remainder(a2 - a1, 2 * M_PI);
        EXPECT_NEAR(std::abs(turn), 2 * M_PI * std::min(k.gap, k.n - k.gap) / k.n, 1e-9);
    }
}

TEST(SymConstructNgon, VertexKIsTheFirstTurnedBackAboutTheCentre)
{
    Polygon f(4);
    const gobject_ptr p1 = f.Point(0, 0);
    const gobject_ptr p2 = f.Point(2, 0);
    Place<SymConstructNgonPP>(f, f.Vertex(p1, 0), f.Vertex(p2, 1));
    EXPECT_TRUE(AtPoint(Part(f.first.Get()).SymbolicPoint(), 0, 0));

    const struct
    {
        int index;
        double x, y;
    } vertices[] = {{1, 2, 0}, {2, 2, -2}, {-1, 0, -2}};
    for (const auto& v : vertices) {
        const gobject_ptr at = f.Point(9, 9);
        SymConstructCNgonSpecialPoint c(f.formulas, static_cast<gbasic_geomobj*>(at.Get()),
                                        f.Vertex(at, v.index));
        c.refresh();
        c.construct();
        EXPECT_TRUE(AtPoint(Part(at.Get()).SymbolicPoint(), v.x, v.y)) << v.index;
        EXPECT_NEAR(at->as_point().x.x, v.x, 1e-9) << v.index;
        EXPECT_NEAR(at->as_point().y.x, v.y, 1e-9) << v.index;
    }

    // A point bound passively keeps what it had.
    const gobject_ptr passive = f.Point(7, 7);
    SymConstructCNgonSpecialPoint c(f.formulas, static_cast<gbasic_geomobj*>(passive.Get()),
                                    f.Vertex(passive, 1), true);
    c.refresh();
    c.construct();
    EXPECT_TRUE(AtPoint(Part(passive.Get()).SymbolicPoint(), 7, 7));
}

TEST(SymConstructNgon, CentreAndVertexOrSide)
{
    {
        // Index 0: the given point itself becomes the first vertex.
        Polygon f(6);
        const gobject_ptr c = f.Point(1, 1);
        const gobject_ptr p = f.Point(3, 1);
        f.edges.emplace_back(new gngon_center(c.Get(), f.ngon.Get()));
        edge* centreEdge = f.edges.back().Get();
        Place<SymConstructNgonCenterP>(f, centreEdge, f.Vertex(p, 0));
        EXPECT_EQ(Part(f.first.Get()).SymbolicPoint().GetX().GetText(15),
                  Part(p.Get()).SymbolicPoint().GetX().GetText(15));
        EXPECT_TRUE(AtPoint(Part(f.centre.Get()).SymbolicPoint(), 1, 1));
    }
    {
        // Vertex 2 of a square about (0, 0) at (0, -1): the first vertex is
        // at (0, 1).
        Polygon f(4);
        const gobject_ptr c = f.Point(0, 0);
        const gobject_ptr p = f.Point(0, -1);
        f.edges.emplace_back(new gngon_center(c.Get(), f.ngon.Get()));
        edge* centreEdge = f.edges.back().Get();
        // A point tied to vertex 1 follows the polygon.
        const gobject_ptr q = f.Point(5, 5);
        f.Vertex(q, 1)->attach_to_endpoints();
        Place<SymConstructNgonCenterP>(f, centreEdge, f.Vertex(p, 2));
        EXPECT_TRUE(AtPoint(Part(f.first.Get()).SymbolicPoint(), 0, 1));
        EXPECT_TRUE(f.ExactMatchesNumeric());
        EXPECT_TRUE(AtPoint(Part(q.Get()).SymbolicPoint(), 1, 0));
    }
    {
        // A hexagon whose side lies on y = -h: circumradius 2 h / sqrt 3.
        const double h = 1.5;
        Polygon f(6);
        const gobject_ptr c = f.Point(0, 0);
        const gobject_ptr side(new SymGLine(f.formulas, SymLine(Real(0), Real(1), Real(h))));
        f.edges.emplace_back(new gngon_center(c.Get(), f.ngon.Get()));
        edge* centreEdge = f.edges.back().Get();
        f.edges.emplace_back(new gngon_side(side.Get(), f.ngon.Get(), 0, 1));
        edge* sideEdge = f.edges.back().Get();
        Place<SymConstructNgonCenterSide>(f, centreEdge, sideEdge);
        EXPECT_TRUE(f.ExactMatchesNumeric());
        SymScalar r;
        ASSERT_TRUE(f.engine.GetContext().KnownDistance(f.first.Get(), c.Get(), r));
        EXPECT_NEAR(Value(r), 2 * h / std::sqrt(3.0), 1e-12);
        const s_point v = f.first->as_point();
        EXPECT_NEAR(std::hypot(v.x.x, v.y.x), 2 * h / std::sqrt(3.0), 1e-9);
    }
}

// A vertex's formula is built term by term; it reads exactly as the rotation
// transform's image of the first vertex about the centre, and has its value.
TEST(SymConstructNgon, VertexFormulaIsTheRotationTransformsImage)
{
    const struct
    {
        SymScalar count;
        int index;
    } cases[] = {
        {SymScalar(5), 1}, {SymScalar(7), 3}, {SymScalar(6), -1}, {SymScalar(4), 0},
        {Variable(L"n", 8), 2}, {Variable(L"n", 8), -2},
    };
    for (const auto& k : cases) {
        Polygon f(k.count);
        const SymPoint c(Variable(L"a", 1), Variable(L"b", 2));
        const SymPoint v(Variable(L"p", 4), Variable(L"q", 6));
        dynamic_cast<SymBasicGeomObj&>(*f.centre).SetSymbolicPoint(c);
        dynamic_cast<SymBasicGeomObj&>(*f.first).SetSymbolicPoint(v);
        static_cast<SymGPoint&>(*f.centre).set_position(s_point(SCReal(1), SCReal(2)));
        static_cast<SymGPoint&>(*f.first).set_position(s_point(SCReal(4), SCReal(6)));

        const gobject_ptr at = f.Point(9, 9);
        SymConstructCNgonSpecialPoint vertex(f.formulas, static_cast<gbasic_geomobj*>(at.Get()),
                                             f.Vertex(at, k.index));
        vertex.refresh();
        vertex.construct();

        const auto& ngon = static_cast<const SymGNgon&>(*f.ngon);
        const SymScalar turn = -(SymScalar(2) * Pi() * ngon.IndexScalar(k.index) / k.count);
        const SymPoint expected = SymTransform::ApplyToPoint(SymRotate(turn, c), v);
        const SymPoint got = Part(at.Get()).SymbolicPoint();
        const std::wstring label = k.count.GetText(15) + L" vertex " + std::to_wstring(k.index);
        EXPECT_EQ(got.GetX().GetText(15), expected.GetX().GetText(15)) << label;
        EXPECT_EQ(got.GetY().GetText(15), expected.GetY().GetText(15)) << label;
        EXPECT_EQ(Value(got.GetX()), Value(expected.GetX())) << label;
        EXPECT_EQ(Value(got.GetY()), Value(expected.GetY())) << label;
        EXPECT_NEAR(Fresh(got.GetX()), at->as_point().x.x, 1e-9) << label;
        EXPECT_NEAR(Fresh(got.GetY()), at->as_point().y.x, 1e-9) << label;
    }
}

// Placing the polygon stores every tied vertex in one pass, sharing the
// terms all vertices have; each vertex reads exactly as the rotation
// transform's image, as one stored on its own does.
TEST(SymConstructNgon, EveryTiedVertexIsTheRotationTransformsImage)
{
    for (const SymScalar& count : {SymScalar(7), Variable(L"n", 8)}) {
        Polygon f(count);
        const SymPoint exactCentre(Variable(L"a", 1), Variable(L"b", 2));
        const SymPoint exactFirst(Variable(L"p", 4), Variable(L"q", 6));
        const gobject_ptr c = f.Point(1, 2);
        const gobject_ptr p = f.Point(4, 6);
        dynamic_cast<SymBasicGeomObj&>(*c).SetSymbolicPoint(exactCentre);
        dynamic_cast<SymBasicGeomObj&>(*p).SetSymbolicPoint(exactFirst);
        f.edges.emplace_back(new gngon_center(c.Get(), f.ngon.Get()));
        edge* centreEdge = f.edges.back().Get();
        const int indices[] = {1, 2, 3, -1, -2};
        std::vector<gobject_ptr> tied;
        for (const int index : indices) {
            tied.push_back(f.Point(9, 9));
            f.Vertex(tied.back(), index)->attach_to_endpoints();
        }
        Place<SymConstructNgonCenterP>(f, centreEdge, f.Vertex(p, 0));

        const auto& ngon = static_cast<const SymGNgon&>(*f.ngon);
        for (std::size_t i = 0; i < tied.size(); ++i) {
            const SymScalar turn = -(SymScalar(2) * Pi() * ngon.IndexScalar(indices[i]) / count);
            const SymPoint expected = SymTransform::ApplyToPoint(SymRotate(turn, exactCentre), exactFirst);
            const SymPoint got = Part(tied[i].Get()).SymbolicPoint();
            const std::wstring label = count.GetText(15) + L" vertex " + std::to_wstring(indices[i]);
            EXPECT_EQ(got.GetX().GetText(15), expected.GetX().GetText(15)) << label;
            EXPECT_EQ(got.GetY().GetText(15), expected.GetY().GetText(15)) << label;
            EXPECT_EQ(Value(got.GetX()), Value(expected.GetX())) << label;
            EXPECT_EQ(Value(got.GetY()), Value(expected.GetY())) << label;
        }
    }
}

// The tied vertex numbers, read in one walk of the polygon's edges: a
// removed tie no longer counts.
TEST(SymGNgon, VertexNumbersComeFromTheLiveTies)
{
    for (const bool variable : {false, true}) {
        Polygon f(variable ? Variable(L"n", 6) : SymScalar(6));
        const gobject_ptr points[] = {f.Point(0, 0), f.Point(1, 0), f.Point(2, 0), f.Point(3, 0)};
        f.Vertex(points[0], 2)->attach_to_endpoints();
        f.Vertex(points[1], -1)->attach_to_endpoints();
        f.Vertex(points[2], 0)->attach_to_endpoints();
        edge* removed = f.Vertex(points[3], 4);
        removed->attach_to_endpoints();
        removed->set_list_state(gobject::kRemoved);

        const auto& ngon = static_cast<const SymGNgon&>(*f.ngon);
        int lowest = 0;
        int highest = 0;
        ngon.IndexRange(lowest, highest);
        EXPECT_EQ(lowest, -1) << variable;
        EXPECT_EQ(highest, 2) << variable;
        std::vector<gobject*> table(4, nullptr);
        ngon.VertexTable(table);
        const std::vector<gobject*> expected = {points[1].Get(), points[2].Get(), nullptr, points[0].Get()};
        EXPECT_EQ(table, expected) << variable;
        // Numbers running from -1 to 2 leave the count open only when it is
        // not a plain number; then -1 to 2 is the closing side.
        EXPECT_EQ(ngon.OpenCount(lowest, highest), variable);
        EXPECT_EQ(ngon.IsClosingSide(2, -1), variable);
        EXPECT_FALSE(ngon.IsClosingSide(0, 2));
    }
}
