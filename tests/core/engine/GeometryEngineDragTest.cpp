#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

namespace {

void ExpectAt(const gobject_ptr& point, double x, double y)
{
    const s_point p = point->as_point();
    EXPECT_NEAR(p.x.x, x, 1e-9);
    EXPECT_NEAR(p.y.x, y, 1e-9);
}

} // namespace

TEST(GeometryEngineDrag, SelectionMovesAroundAPointFixedByCoordinates)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(0));
    gobject_ptr c = engine.AddPoint(SymScalar(0), SymScalar(3));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    ASSERT_TRUE(engine.AddCoordinates(b, SymScalar(4), SymScalar(0)));
    ASSERT_EQ(engine.ResolveConstraints(), 0);

    engine.Select(a);
    engine.Select(b);
    engine.Select(c);
    EXPECT_TRUE(engine.DragSelection(SCReal(1), SCReal(2)));
    EXPECT_TRUE(engine.tentative_open());
    ExpectAt(a, 1, 2);
    ExpectAt(b, 4, 0);
    ExpectAt(c, 1, 5);
    // The segment follows its endpoints at once.
    EXPECT_NEAR(s_vector::Dot(ab->as_line().n, s_vector(SCReal(3), SCReal(-2))).x, 0, 1e-9);

    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_FALSE(engine.tentative_open());
    ExpectAt(a, 1, 2);
    ExpectAt(b, 4, 0);
    ExpectAt(c, 1, 5);
}

TEST(GeometryEngineDrag, NonFiniteShiftsAndWrongTargetsChangeNothing)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(2), SymScalar(0));
    gobject_ptr segment = engine.AddSegment(a, b, false);
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    engine.Select(a);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double dx, dy;
    } shifts[] = {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}};
    for (const auto& s : shifts) {
        EXPECT_FALSE(engine.DragSelection(SCReal(s.dx), SCReal(s.dy))) << s.dx << " " << s.dy;
        EXPECT_FALSE(engine.tentative_open());
        ExpectAt(a, 0, 0);
    }

    const s_line up(SCReal(0), SCReal(1), SCReal(-3));
    EXPECT_FALSE(engine.DragLine(segment, up));
    EXPECT_FALSE(engine.DragLine(gobject_ptr(), up));
    EXPECT_FALSE(engine.DragLine(line, s_line(SCReal(0), SCReal(0), SCReal(1))));
    EXPECT_FALSE(engine.DragLine(line, s_line(SCReal(nan), SCReal(1), SCReal(1))));
    EXPECT_FALSE(engine.DragLine(line, s_line(SCReal(0), SCReal(1), SCReal(inf))));
    EXPECT_FALSE(engine.tentative_open());
    EXPECT_NEAR(line->as_line().c.x, -1, 1e-12);
}

TEST(GeometryEngineDrag, DraggedLineKeepsItsOrientation)
{
    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false); // y = 1
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const struct
    {
        double a, b, c;
        double sign;
    } cases[] = {{0, -1, 3, -1}, {0, 2, -6, 1}, {1, 1, 0, 1}};
    for (const auto& t : cases) {
        ASSERT_TRUE(engine.DragLine(line, s_line(SCReal(t.a), SCReal(t.b), SCReal(t.c))));
        EXPECT_TRUE(engine.tentative_open());
        const s_line now = line->as_line();
        EXPECT_NEAR(now.n.x.x, t.sign * t.a, 1e-12);
        EXPECT_NEAR(now.n.y.x, t.sign * t.b, 1e-12);
        EXPECT_NEAR(now.c.x, t.sign * t.c, 1e-12);
        EXPECT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(line->as_line().c.x, t.sign * t.c, 1e-9);
    }
}

// A line whose direction is fixed cannot take a turned target: it goes
// through the pivot the pointer holds, in its own direction; a pivot that is
// not finite changes nothing.
TEST(GeometryEngineDrag, DraggedLineTurnsAboutThePivot)
{
    GeometryEngine engine;
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(-1), false); // y = 1
    ASSERT_TRUE(engine.AddDirection(line, SymScalar(0), false));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_line horizontal = line->as_line();

    const s_line diagonal(SCReal(-1), SCReal(1), SCReal(0)); // y = x
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(engine.DragLine(line, diagonal, s_point(SCReal(nan), SCReal(0))));
    EXPECT_FALSE(engine.tentative_open());

    ASSERT_TRUE(engine.DragLine(line, diagonal, s_point(SCReal(3), SCReal(3))));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_line now = line->as_line();
    EXPECT_NEAR(std::abs(s_vector::Dot(now.n, horizontal.n).x), 1, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(s_point(SCReal(3), SCReal(3)), now).x, 0, 1e-9);
}

TEST(GeometryEngineDrag, CurveParametersFollowTheGrabbedPoint)
{
    GeometryEngine engine;
    const SymScalar a(std::wstring(L"a"), SCReal(2));
    const SymScalar b(std::wstring(L"b"), SCReal(1));
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    gobject_ptr graph = engine.AddFunction(a * x + b, x);
    ASSERT_TRUE(graph);
    auto& curve = dynamic_cast<SymDraggableCurve&>(*graph);
    const int ib = curve.index_of_parameter(b);
    ASSERT_GE(ib, 0);

    // y = 2 x + b through (1, 3), grabbed there and moved up to (1, 5); the
    // drag rule's root search is good to about 1e-4.
    engine.SetCurveParameterByDrag(graph, b, SCReal(1), SCReal(3), SCReal(1), SCReal(5));
    EXPECT_NEAR(curve.parameter_value(ib).x, 3, 1e-3);
    // A parameter the curve does not have, or an object without any: nothing.
    const SymScalar c(std::wstring(L"c"), SCReal(7));
    engine.SetCurveParameterByDrag(graph, c, SCReal(1), SCReal(5), SCReal(1), SCReal(9));
    EXPECT_NEAR(curve.parameter_value(ib).x, 3, 1e-3);
    gobject_ptr p = engine.AddPoint(SymScalar(0), SymScalar(0));
    engine.SetCurveParameterByDrag(p, b, SCReal(1), SCReal(5), SCReal(1), SCReal(9));

    SymScalarList used;
    EXPECT_EQ(
        engine.DragCurveParameter(p, SCReal(1), SCReal(1), SCReal(5), SCReal(1), SCReal(6), used).GetText(6),
        L"0");
    const SymScalar moved =
        engine.DragCurveParameter(graph, SCReal(1), SCReal(1), SCReal(5), SCReal(1), SCReal(6), used);
    const int i = curve.index_of_parameter(moved);
    ASSERT_GE(i, 0);
    // The chosen parameter now puts (1, 6) on the curve.
    const SCReal av = curve.parameter_value(curve.index_of_parameter(a));
    const SCReal bv = curve.parameter_value(ib);
    EXPECT_NEAR(av.x + bv.x, 6, 1e-3);
    // Every parameter already in use: nothing moves.
    used.Append(a);
    used.Append(b);
    EXPECT_EQ(engine.DragCurveParameter(graph, SCReal(1), SCReal(1), SCReal(6), SCReal(1), SCReal(8), used)
                  .GetText(6),
              L"0");
    EXPECT_NEAR(curve.parameter_value(ib).x + curve.parameter_value(curve.index_of_parameter(a)).x, 6, 1e-3);
}

namespace {

// A figure built through the facade from its points' places, with the
// measurements that a drag must keep exact.
struct DragFigure
{
    const char* name;
    std::vector<s_point> places;
    // Adds segments and constraints between the points.
    void (*constrain)(GeometryEngine&, const std::vector<gobject_ptr>&);
    int dragged;
    double dx, dy;
    // Whether the drag changes a branch of the plan.
    bool crossesBranch;
};

struct BuiltFigure
{
    GeometryEngine engine;
    std::vector<gobject_ptr> points;
};

void Build(BuiltFigure& f, const DragFigure& figure, const std::vector<s_point>& places)
{
    for (const s_point& p : places)
        f.points.push_back(f.engine.AddPoint(p.x, p.y));
    figure.constrain(f.engine, f.points);
}

// The exact texts and numbers of every point's coordinates and of the
// distances from the first point to the others.
struct Readings
{
    std::vector<std::wstring> texts;
    std::vector<double> values;
};

Readings Read(BuiltFigure& f)
{
    Readings r;
    const auto take = [&r](SymScalar s) {
        r.texts.push_back(s.GetText(15));
        s.Reevaluate();
        r.values.push_back(s.GetValue().x);
    };
    for (const gobject_ptr& p : f.points) {
        SymScalar x;
        SymScalar y;
        f.engine.MeasureCoordinates(p, x, y);
        take(x);
        take(y);
    }
    for (std::size_t i = 1; i < f.points.size(); ++i)
        take(f.engine.MeasureDistance(f.points[0], f.points[i]));
    return r;
}

std::vector<s_point> Places(const BuiltFigure& f)
{
    std::vector<s_point> places;
    for (const gobject_ptr& p : f.points)
        places.push_back(p->as_point());
    return places;
}

void DistanceChain(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    for (std::size_t i = 1; i < p.size(); ++i) {
        engine.AddSegment(p[i - 1], p[i], false);
        const SCReal length = s_vector::Distance(p[i - 1]->as_point(), p[i]->as_point());
        ASSERT_TRUE(engine.AddDistance(p[i - 1], p[i], SymScalar(SCName(L"a", std::to_wstring(i)), length)));
    }
}

void AngleChain(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    std::vector<gobject_ptr> segments;
    for (std::size_t i = 1; i < p.size(); ++i) {
        segments.push_back(engine.AddSegment(p[i - 1], p[i], false));
        ASSERT_TRUE(engine.AddDistance(p[i - 1], p[i], SymScalar(SCReal(1))));
    }
    for (std::size_t i = 1; i < segments.size(); ++i)
        ASSERT_TRUE(engine.AddAngle(segments[i - 1], segments[i], SymScalar(SCReal(20)), 1, 1, true));
}

// The apex of a triangle at two stated distances from the base's ends.
void Apex(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    engine.AddSegment(p[0], p[1], false);
    engine.AddSegment(p[1], p[2], false);
    engine.AddSegment(p[2], p[0], false);
    ASSERT_TRUE(engine.AddDistance(p[0], p[2], SymScalar(SCName(L"b"), SCReal(2.5))));
    ASSERT_TRUE(engine.AddDistance(p[1], p[2], SymScalar(SCName(L"c"), SCReal(std::hypot(2.5, 2.0)))));
}

// A point on the line through the first two at a stated distance from the
// first.
void PointOnLineAtDistance(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    const gobject_ptr line = engine.AddSegment(p[0], p[1], false);
    ASSERT_TRUE(engine.AddIncidence(p[2], line));
    ASSERT_TRUE(engine.AddDistance(p[0], p[2], SymScalar(SCName(L"e"), SCReal(1.5))));
}

// A right triangle with the circle about one vertex through another.
void RightTriangle(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    const gobject_ptr ab = engine.AddSegment(p[0], p[1], false);
    const gobject_ptr ac = engine.AddSegment(p[0], p[2], false);
    engine.AddSegment(p[1], p[2], false);
    engine.AddCircle(p[2], p[1], false);
    ASSERT_TRUE(engine.AddDistance(p[0], p[1], SymScalar(SCName(L"d"), SCReal(4))));
    bool ok = false;
    engine.AddPerpendicularConstraint(ab, ac, ok);
    ASSERT_TRUE(ok);
}

// A triangle on the first three points with the circle about the fourth
// through the fifth touching its three sides.
void TriangleWithIncircle(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    const gobject_ptr circle = engine.AddCircle(p[3], p[4], false);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(engine.AddTangency(circle, engine.AddSegment(p[i], p[(i + 1) % 3], false)));
}

const DragFigure kDragFigures[] = {
    {"distance chain, inner joint",
     {{0, 0}, {1, 0.5}, {2, 0}, {3, 0.7}, {4, 0}, {5, 0.4}},
     DistanceChain,
     3,
     0.2,
     -0.3,
     false},
    {"distance chain, last point",
     {{0, 0}, {1, 0.5}, {2, 0}, {3, 0.7}, {4, 0}, {5, 0.4}},
     DistanceChain,
     5,
     -0.4,
     0.6,
     false},
    // Turning the chain turns the side its angles are taken on.
    {"chain with angles, turned",
     {{0, 0}, {1, 0}, {1.94, 0.34}, {2.71, 0.98}},
     AngleChain,
     3,
     0.3,
     0.2,
     true},
    {"chain with angles, moved a little",
     {{0, 0}, {0.866, 0.5}, {1.509, 1.266}, {1.851, 2.206}, {1.851, 3.206}, {1.509, 4.146}},
     AngleChain,
     3,
     0.1,
     -0.12,
     false},
    // Longer chains: each point's coordinates extend the sums of the one
    // before, and the second drag walks them again.
    {"long distance chain, inner joint",
     {{0, 0}, {1, 0.5}, {2, 0}, {3, 0.7}, {4, 0}, {5, 0.4}, {6, 0}, {7, 0.6}, {8, 0}, {9, 0.3}, {10, 0}, {11, 0.5}},
     DistanceChain,
     7,
     0.15,
     0.1,
     false},
    {"long chain with angles, moved a little",
     {{0, 0},
      {0.866, 0.5},
      {1.509, 1.266},
      {1.851, 2.206},
      {1.851, 3.206},
      {1.509, 4.145},
      {0.866, 4.911},
      {0, 5.411},
      {-0.985, 5.585},
      {-1.970, 5.411}},
     AngleChain,
     5,
     0.05,
     -0.04,
     false},
    {"apex kept on its side", {{0, 0}, {4, 0}, {1.5, 2}}, Apex, 2, 0.3, 0.4, false},
    {"apex dragged across the base", {{0, 0}, {4, 0}, {1.5, 2}}, Apex, 2, 0, -4, true},
    {"point on a line, line turned",
     {{0, 0}, {3, 0.5}, {1.48, 0.25}},
     PointOnLineAtDistance,
     1,
     0.2,
     0.6,
     false},
    {"point on a line, line turned over",
     {{0, 0}, {3, 0.5}, {1.48, 0.25}},
     PointOnLineAtDistance,
     1,
     -6,
     -1,
     true},
    {"right triangle with circle", {{0, 0}, {4, 0.5}, {0.3, 3}}, RightTriangle, 0, 1.5, -0.5, false},
    {"triangle with incircle",
     {{0, 0}, {4, 0.5}, {1.5, 3}, {1.6, 1.2}, {2.5, 1.2}},
     TriangleWithIncircle,
     0,
     0.3,
     -0.2,
     false},
};

} // namespace

// The readings of the dragged figure match those of the same figure built
// fresh where the drag left it.
void ExpectReadingsOfAFreshBuild(const DragFigure& figure, BuiltFigure& dragged, const Readings& after)
{
    BuiltFigure fresh;
    Build(fresh, figure, Places(dragged));
    ASSERT_EQ(fresh.engine.ResolveConstraints(), 0);
    const Readings expected = Read(fresh);
    ASSERT_EQ(after.texts.size(), expected.texts.size());
    for (std::size_t i = 0; i < after.texts.size(); ++i) {
        EXPECT_EQ(after.texts[i], expected.texts[i]) << "reading " << i;
        EXPECT_NEAR(after.values[i], expected.values[i], 1e-9) << "reading " << i;
    }
}

// A drag resolves to what the same figure, built where the drag left it,
// resolves to: the same formulas and the same numbers, also when the drag
// changes a branch and the formulas must be built again, and in a second
// drag after the first (after a branch change, from the formulas built then).
TEST(GeometryEngineDrag, DragGivesTheFormulasAndNumbersOfAFreshResolve)
{
    for (const DragFigure& figure : kDragFigures) {
        SCOPED_TRACE(figure.name);
        BuiltFigure dragged;
        Build(dragged, figure, figure.places);
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
        const Readings before = Read(dragged);

        dragged.engine.Select(dragged.points[static_cast<std::size_t>(figure.dragged)]);
        ASSERT_TRUE(dragged.engine.DragSelection(SCReal(figure.dx), SCReal(figure.dy)));
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
        const s_point target = figure.places[static_cast<std::size_t>(figure.dragged)];
        const s_point landed = dragged.points[static_cast<std::size_t>(figure.dragged)]->as_point();
        const Readings after = Read(dragged);
        ExpectReadingsOfAFreshBuild(figure, dragged, after);
        // The figure moved, and the formulas changed only with the branch.
        EXPECT_GT(std::hypot(landed.x.x - target.x.x, landed.y.x - target.y.x), 0.1);
        EXPECT_EQ(after.texts != before.texts, figure.crossesBranch);

        // Resolving again changes nothing.
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
        const Readings again = Read(dragged);
        EXPECT_EQ(again.texts, after.texts);
        for (std::size_t i = 0; i < again.values.size(); ++i)
            EXPECT_NEAR(again.values[i], after.values[i], 1e-9) << "reading " << i;

        // A short second drag on the same side.
        ASSERT_TRUE(dragged.engine.DragSelection(SCReal(0.05), SCReal(0.04)));
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
        const Readings second = Read(dragged);
        ExpectReadingsOfAFreshBuild(figure, dragged, second);
        EXPECT_EQ(second.texts, after.texts);
    }
}

// A drag that keeps the plan and its branches keeps the figure's parameters
// (the very variables the formulas hold) and gives them the numbers of a
// build at the new place; measurements taken before the drag read the new
// figure when evaluated again.
TEST(GeometryEngineDrag, DragThatKeepsTheBranchesGivesTheSameParametersNewNumbers)
{
    const DragFigure& figure = kDragFigures[0];
    BuiltFigure dragged;
    Build(dragged, figure, figure.places);
    ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
    SymScalar far = dragged.engine.MeasureDistance(dragged.points[0], dragged.points[5]);
    const auto nodesOf = [](const GeometryEngine& engine) {
        VariableValueArray values;
        engine.GetParameterValues(values);
        std::vector<const RValue*> nodes;
        for (int i = 0; i < values.Count(); ++i)
            nodes.push_back(values.ValueAt(i).GetNode());
        return nodes;
    };
    const std::vector<const RValue*> before = nodesOf(dragged.engine);

    dragged.engine.Select(dragged.points[3]);
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(dragged.engine.DragSelection(SCReal(0.1), SCReal(-0.1)));
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
    }
    EXPECT_EQ(nodesOf(dragged.engine), before);

    BuiltFigure fresh;
    Build(fresh, figure, Places(dragged));
    ASSERT_EQ(fresh.engine.ResolveConstraints(), 0);
    VariableValueArray now;
    VariableValueArray expected;
    dragged.engine.GetParameterValues(now);
    fresh.engine.GetParameterValues(expected);
    ASSERT_EQ(now.Count(), expected.Count());
    for (int i = 0; i < now.Count(); ++i) {
        EXPECT_EQ(now.NameAt(i).GetText(), expected.NameAt(i).GetText());
        EXPECT_NEAR(now.NumericValueAt(i).x, expected.NumericValueAt(i).x, 1e-12) << i;
        EXPECT_EQ(now.NumericValueAt(i).x, now.ValueAt(i).GetNode()->NumericValue().x) << i;
    }
    far.Reevaluate();
    const double distance =
        s_vector::Distance(dragged.points[0]->as_point(), dragged.points[5]->as_point()).x;
    EXPECT_NEAR(far.GetValue().x, distance, 1e-9);
}

// A drag that keeps the branches keeps the trees every point and line of
// the figure holds, through lines at an angle and points at two distances;
// one that crosses a branch builds the dragged point's anew.
TEST(GeometryEngineDrag, DragThatKeepsTheBranchesKeepsTheFormulaTrees)
{
    // Handles, so that no tree let go can hand its address to a new one.
    const auto treesOf = [](const BuiltFigure& f) {
        std::vector<SymScalar> trees;
        for (const gobject_ptr& p : f.points)
            for (edge* e = p->first_edge(); e != nullptr; e = p->next_edge(*e)) {
                const gobject* const ends[2] = {p.Get(), e->other_end(p.Get())};
                for (const gobject* o : ends)
                    if (const auto* part = dynamic_cast<const SymBasicGeomObj*>(o))
                        for (int i = 0; i < 3; ++i)
                            trees.push_back(part->scalar(i));
            }
        return trees;
    };
    const auto nodesOf = [](const std::vector<SymScalar>& trees) {
        std::vector<const RValue*> nodes;
        for (const SymScalar& t : trees)
            nodes.push_back(t.GetNode());
        return nodes;
    };
    for (const char* name : {"chain with angles, moved a little", "apex kept on its side",
                             "apex dragged across the base", "point on a line, line turned"}) {
        SCOPED_TRACE(name);
        const DragFigure* figure = nullptr;
        for (const DragFigure& f : kDragFigures)
            if (std::string(f.name) == name)
                figure = &f;
        ASSERT_NE(figure, nullptr);
        BuiltFigure dragged;
        Build(dragged, *figure, figure->places);
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
        const std::vector<SymScalar> before = treesOf(dragged);
        const gobject_ptr& point = dragged.points[static_cast<std::size_t>(figure->dragged)];
        const SymScalar pointTree = dynamic_cast<const SymBasicGeomObj&>(*point).scalar(0);
        dragged.engine.Select(point);
        ASSERT_TRUE(dragged.engine.DragSelection(SCReal(figure->dx), SCReal(figure->dy)));
        ASSERT_EQ(dragged.engine.ResolveConstraints(), 0);
        if (figure->crossesBranch)
            EXPECT_NE(dynamic_cast<const SymBasicGeomObj&>(*point).scalar(0).GetNode(), pointTree.GetNode());
        else
            EXPECT_EQ(nodesOf(treesOf(dragged)), nodesOf(before));
    }
}

// After a drag, one call gives every free parameter of the figure's exact
// values with its number: the variables the measured formulas hold, each
// once, at the numbers the drag left.
TEST(GeometryEngineDrag, ParameterValuesComeInOneCall)
{
    const DragFigure& figure = kDragFigures[0];
    BuiltFigure f;
    Build(f, figure, figure.places);
    ASSERT_EQ(f.engine.ResolveConstraints(), 0);
    f.engine.Select(f.points[3]);
    ASSERT_TRUE(f.engine.DragSelection(SCReal(0.2), SCReal(-0.3)));
    ASSERT_EQ(f.engine.ResolveConstraints(), 0);
    // A second resolve goes on from the standing head of the plan.
    ASSERT_EQ(f.engine.ResolveConstraints(), 0);

    VariableValueArray values;
    f.engine.GetParameterValues(values);
    std::map<std::wstring, double> numbers;
    for (int i = 0; i < values.Count(); ++i)
        numbers[values.NameAt(i).GetText()] = values.NumericValueAt(i).x;
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(values.Count())) << "a parameter listed twice";

    std::size_t seen = 0;
    for (const gobject_ptr& p : f.points) {
        SymScalar x;
        SymScalar y;
        f.engine.MeasureCoordinates(p, x, y);
        for (const SymScalar* s : {&x, &y}) {
            SymScalarList variables;
            s->GetVariables(variables);
            SymScalarListIterator it(variables);
            for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
                const std::wstring name = v->GetText(15);
                if (name[0] == L'a')
                    continue; // the stated distances
                const auto found = numbers.find(name);
                ASSERT_NE(found, numbers.end()) << "missing " << name.size();
                EXPECT_EQ(found->second, v->GetNode()->NumericValue().x);
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, 0u);
}

namespace {

// Two free points a and b with the segment ab, the circle about a through
// b, or both.
void SegmentAndCircle(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    engine.AddSegment(p[0], p[1], false);
    engine.AddCircle(p[0], p[1], false);
}

void CircleOnly(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    engine.AddCircle(p[0], p[1], false);
}

void SegmentOnly(GeometryEngine& engine, const std::vector<gobject_ptr>& p)
{
    engine.AddSegment(p[0], p[1], false);
}

bool AllFinite(const Readings& r)
{
    for (const double v : r.values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

// A drag that would make the ends of a segment meet or shrink a circle to a
// point is undone: the resolve says so, and the numbers and formulas are
// those from before the drag. A drag that stops short of that goes through.
TEST(GeometryEngineDrag, DragIntoADegeneratePlaceKeepsTheLastGoodState)
{
    const struct
    {
        const char* name;
        void (*constrain)(GeometryEngine&, const std::vector<gobject_ptr>&);
        double dx, dy;
        int result;
    } cases[] = {
        {"segment and circle, ends met", SegmentAndCircle, -3, -1, GeometryEngine::kDragRefused},
        {"circle shrunk to its centre", CircleOnly, -3, -1, GeometryEngine::kDragRefused},
        {"segment, ends met", SegmentOnly, -3, -1, GeometryEngine::kDragRefused},
        {"segment and circle, short of it", SegmentAndCircle, -2.5, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DragFigure figure{c.name, {{0, 0}, {3, 1}}, c.constrain, 1, c.dx, c.dy, false};
        BuiltFigure f;
        Build(f, figure, figure.places);
        ASSERT_EQ(f.engine.ResolveConstraints(), 0);
        const Readings before = Read(f);

        f.engine.Select(f.points[1]);
        ASSERT_TRUE(f.engine.DragSelection(SCReal(c.dx), SCReal(c.dy)));
        EXPECT_EQ(f.engine.ResolveConstraints(), c.result);
        EXPECT_FALSE(f.engine.tentative_open());
        const Readings after = Read(f);
        EXPECT_TRUE(AllFinite(after));
        EXPECT_EQ(after.texts, before.texts);
        if (c.result == 0) {
            ExpectAt(f.points[1], 3 + c.dx, 1 + c.dy);
            continue;
        }
        ExpectAt(f.points[1], 3, 1);
        for (std::size_t i = 0; i < after.values.size(); ++i)
            EXPECT_NEAR(after.values[i], before.values[i], 1e-12) << "reading " << i;
        // The next drag starts from there.
        ASSERT_TRUE(f.engine.DragSelection(SCReal(1), SCReal(0)));
        EXPECT_EQ(f.engine.ResolveConstraints(), 0);
        ExpectAt(f.points[1], 4, 1);
    }
}

// A figure that is degenerate before the drag is dragged as it always was.
TEST(GeometryEngineDrag, FigureDegenerateBeforeTheDragIsDraggedAsBefore)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(SCReal(0), SCReal(0));
    const gobject_ptr b = engine.AddPoint(SCReal(0), SCReal(0));
    const gobject_ptr c = engine.AddPoint(SCReal(2), SCReal(2));
    engine.AddSegment(a, b, false);
    engine.AddSegment(b, c, false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    engine.Select(c);
    ASSERT_TRUE(engine.DragSelection(SCReal(1), SCReal(0)));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    ExpectAt(c, 3, 2);
}

// A tile |AB| = |AC| = a with the angle θ between AB and AC, whose side AB
// lies along the x axis: dragging A up turns AB's direction past 0, which
// must not wrap it by a whole turn. The drag keeps the trees of every point
// and side (the choices their build made stay as they were), and they give
// the new places; a drag down and a second drag back across go the same way.
TEST(GeometryEngineDrag, DirectionTurningPastZeroKeepsTheFormulaTrees)
{
    const struct
    {
        const char* name;
        double dx, dy;
    } drags[] = {{"A up, AB turns below 0", 0.2, 0.1}, {"A down", 0.2, -0.1}, {"A up again", -0.1, 0.3}};
    GeometryEngine engine;
    const double side = 3;
    const double angle = 1.1;
    const gobject_ptr a = engine.AddPoint(SCReal(0), SCReal(0));
    const gobject_ptr b = engine.AddPoint(SCReal(side), SCReal(0));
    const gobject_ptr c = engine.AddPoint(SCReal(side * std::cos(angle)), SCReal(side * std::sin(angle)));
    const gobject_ptr ab = engine.AddSegment(a, b, false);
    const gobject_ptr ca = engine.AddSegment(c, a, false);
    ASSERT_TRUE(engine.AddDistance(a, b, SymScalar(SCName(L"a"), SCReal(side))));
    ASSERT_TRUE(engine.AddDistance(a, c, SymScalar(SCName(L"a"), SCReal(side))));
    ASSERT_TRUE(engine.AddAngle(ab, ca, SymScalar(SCName(L"t"), SCReal(angle)), 1, -1, true));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const std::vector<gobject_ptr> objects = {a, b, c, ab, ca};
    const auto treesOf = [&objects] {
        std::vector<SymScalar> trees;
        for (const gobject_ptr& o : objects)
            for (int i = 0; i < 3; ++i)
                trees.push_back(dynamic_cast<const SymBasicGeomObj&>(*o).scalar(i));
        return trees;
    };
    const std::vector<SymScalar> before = treesOf();
    engine.Select(a);
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        const s_point start = a->as_point();
        ASSERT_TRUE(engine.DragSelection(SCReal(drag.dx), SCReal(drag.dy)));
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        ExpectAt(a, start.x.x + drag.dx, start.y.x + drag.dy);
        EXPECT_FALSE(engine.SymbolicResultsChanged()) << "the formulas were built again";
        const std::vector<SymScalar> now = treesOf();
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].GetNode(), before[i].GetNode()) << "tree " << i << " was built again";
        // The kept trees give the numbers of the new figure.
        for (const gobject_ptr& p : {a, b, c}) {
            const auto& part = dynamic_cast<const SymBasicGeomObj&>(*p);
            EXPECT_NEAR(part.scalar(0).GetNode()->NumericValue().x, p->as_point().x.x, 1e-9);
            EXPECT_NEAR(part.scalar(1).GetNode()->NumericValue().x, p->as_point().y.x, 1e-9);
        }
        for (const gobject_ptr& line : {ab, ca}) {
            const auto& part = dynamic_cast<const SymBasicGeomObj&>(*line);
            const s_line exact = part.SymbolicLine().ToNumeric();
            for (const gobject* end : {line->part(0), line->part(1)})
                EXPECT_NEAR(s_line::Evaluate(end->as_point(), exact).x, 0, 1e-9);
        }
        EXPECT_NEAR(s_vector::Distance(a->as_point(), b->as_point()).x,
                    s_vector::Distance(a->as_point(), c->as_point()).x, 1e-9);
    }
}
