// Exact measurements and curve equations of a figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "algebra/SimplificationLevels.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gob_list.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/grelation.h"
#include "engine/symbolic/ExactCircle.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"
#include "support/SymValueTestSupport.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// The zero form of an equation at (x, y), freshly evaluated.
double EquationAt(const SymScalar& equation, double x, double y)
{
    SymScalar e = equation;
    if (e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    e = e.GetNode()->Substitute(EquationVariableX(), Real(x), 0);
    e = e.GetNode()->Substitute(EquationVariableY(), Real(y), 0);
    e.Reevaluate();
    return e.GetValue().x;
}

bool OnlyVariablesNamed(const SymScalar& value, std::initializer_list<const wchar_t*> allowed)
{
    SymScalarList variables;
    value.GetVariables(variables);
    SymScalarListIterator it(variables);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        bool ok = false;
        for (const wchar_t* name : allowed)
            ok = ok || v->GetText(15) == name;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

TEST(GeometryEngineMeasure, DistancesOfPointsAndLines)
{
    GeometryEngine engine;
    const SymScalar a = Var(L"a", 3);
    const gobject_ptr p = engine.AddPoint(a, Real(4));
    const gobject_ptr origin = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr line = engine.AddLine(Real(0), Real(1), Real(-1), false); // y = 1

    const SymScalar pp = engine.MeasureDistance(p, origin);
    EXPECT_DOUBLE_EQ(Fresh(pp), 5.0);
    EXPECT_TRUE(pp.Contains(a));
    // Either order, never negative.
    EXPECT_DOUBLE_EQ(Fresh(engine.MeasureDistance(p, line)), 3.0);
    EXPECT_DOUBLE_EQ(Fresh(engine.MeasureDistance(line, p)), 3.0);
    EXPECT_DOUBLE_EQ(Fresh(engine.MeasureDistance(line, origin)), 1.0);

    // A stated distance is the answer itself.
    const gobject_ptr q = engine.AddPoint(Real(6), Real(8));
    ASSERT_TRUE(engine.AddDistance(origin, q, Var(L"k", 10)));
    EXPECT_EQ(engine.MeasureDistance(q, origin).GetText(15), L"k");

    // Kinds that are not covered, and missing objects, measure 0.
    const gobject_ptr segment = engine.AddSegment(p, q, false);
    EXPECT_TRUE(engine.MeasureDistance(segment, line).IsZero());
    EXPECT_TRUE(engine.MeasureDistance(gobject_ptr(), line).IsZero());
}

TEST(GeometryEngineMeasure, ResultsHaveTheirIntermediateVariablesInlined)
{
    GeometryEngine engine;
    const SymScalar u = Var(L"u", 2);
    const SymScalar named = engine.GetContext().NameAsDistance(u * u + SymScalar(1));
    const gobject_ptr p = engine.AddPoint(named, Real(1));
    const gobject_ptr q = engine.AddPoint(Real(1), Real(1));
    const gobject_ptr v = engine.AddVector(q, p, false);

    SymScalar x, y;
    engine.MeasureCoordinates(p, x, y);
    EXPECT_DOUBLE_EQ(Fresh(x), 5.0);
    EXPECT_FALSE(x.ContainsType(RValue::kIntermediateVariable));
    EXPECT_TRUE(x.Contains(u));

    // A vector measures its end minus its start.
    engine.MeasureCoordinates(v, x, y);
    EXPECT_DOUBLE_EQ(Fresh(x), 4.0);
    EXPECT_DOUBLE_EQ(Fresh(y), 0.0);
    EXPECT_FALSE(engine.MeasureDistance(p, q).ContainsType(RValue::kIntermediateVariable));
}

TEST(GeometryEngineMeasure, OrientAngleBySidesAndTurningSense)
{
    GeometryEngine engine;
    // Normals (1, 0) and (1, 1): the directions turn counter-clockwise.
    const gobject_ptr l1 = engine.AddLine(Real(1), Real(0), Real(0), false);
    const gobject_ptr l2 = engine.AddLine(Real(1), Real(1), Real(0), false);
    ASSERT_GT(Cross(l1->as_vector(), l2->as_vector()), SCReal(0));
    const SymScalar v = Real(0.5);
    struct Case
    {
        const gobject* first;
        const gobject* second;
        int side1, side2;
        double expected;
    } cases[] = {
        {l1.Get(), l2.Get(), 1, -1, 0.5},       // positive turn: unchanged
        {l2.Get(), l1.Get(), 1, -1, -0.5},      // negative turn: negated
        {l1.Get(), l2.Get(), 1, 1, M_PI - 0.5}, // agreeing sides: reversed, plus pi
        {l2.Get(), l1.Get(), -1, -1, M_PI + 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Fresh(GeometryEngine::OrientAngle(v, c.first, c.second, c.side1, c.side2)), c.expected,
                    1e-12);
}

TEST(GeometryEngineMeasure, AnglesSlopesAndDirections)
{
    GeometryEngine engine;
    const SymScalar m = Var(L"m", 1);
    const gobject_ptr l1 = engine.AddLine(Real(0), Real(1), Real(0), false); // y = 0
    const gobject_ptr l2 = engine.AddLine(m, Real(1), Real(0), false);       // x + y = 0
    const SymScalar radians = engine.MeasureAngle(l1, l2, 1, -1);
    EXPECT_TRUE(radians.Contains(m));
    const double angle = Fresh(radians);
    EXPECT_GE(angle, 0.0);
    EXPECT_LE(angle, M_PI);
    EXPECT_NEAR(std::fmod(angle, M_PI / 2), M_PI / 4, 1e-12);
    EXPECT_NEAR(Fresh(engine.MeasureAngle(l1, l2, 1, -1, true)), angle * 180 / M_PI, 1e-9);

    EXPECT_DOUBLE_EQ(Fresh(engine.MeasureSlope(l2)), -1.0);
    EXPECT_TRUE(engine.MeasureSlope(l2).Contains(m));
    // Direction (1, -1): -pi / 4 becomes 7 pi / 4.
    EXPECT_NEAR(Fresh(engine.MeasureDirection(l2)), 7 * M_PI / 4, 1e-12);
    EXPECT_NEAR(Fresh(engine.MeasureDirection(l2, true)), 315.0, 1e-9);
}

// A vector whose end is held at a distance from its start turns about it by a
// free angle; along an axis its direction reads the axis's angle in [0, 2 pi),
// 0 along the positive horizontal, however its line's normal came to be
// written (theta + pi/2 or theta + 5 pi/2).
TEST(GeometryEngineMeasure, DirectionOfAVectorAlongAnAxisIsTheAxisAngle)
{
    struct Case
    {
        double x, y, expected;
    };
    const Case cases[] = {{3, 0, 0}, {0, 3, M_PI / 2}, {-3, 0, M_PI}, {0, -3, 3 * M_PI / 2}};
    for (const Case& c : cases) {
        GeometryEngine engine;
        const gobject_ptr start = engine.AddPoint(Real(0), Real(0));
        const gobject_ptr end = engine.AddPoint(Real(c.x), Real(c.y));
        ASSERT_TRUE(engine.AddDistance(start, end, Var(L"s", 3)));
        const gobject_ptr v = engine.AddVector(start, end, false);
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(Fresh(engine.MeasureDirection(v)), c.expected, 1e-12)
            << "towards (" << c.x << ", " << c.y << ")";
    }
}

TEST(GeometryEngineMeasure, AngleFromAnAngleConstraintHasNoFreeDirection)
{
    GeometryEngine engine;
    const gobject_ptr l1 = engine.AddLine(Real(0), Real(1), Real(0), false);
    const gobject_ptr l2 = engine.AddLine(Real(1), Real(1), Real(0), false);
    // A free variable would take the drawing's angle: the value is fixed.
    const SymScalar value = Pi() / SymScalar(3);
    ASSERT_TRUE(engine.AddAngle(l1, l2, value, 1, -1));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const SymScalar angle = engine.MeasureAngle(l1, l2, 1, -1);
    // No direction parameter is left, and no arctangent of coefficients.
    EXPECT_TRUE(OnlyVariablesNamed(angle, {})) << angle.GetText(15);
    EXPECT_FALSE(angle.ContainsType(RValue::kATan2));
    const double numeric = Fresh(angle);
    EXPECT_TRUE(std::abs(numeric - M_PI / 3) < 1e-9 || std::abs(numeric - 2 * M_PI / 3) < 1e-9) << numeric;
}

// The angle planner is kept between measurements: the answers do not
// depend on which angles were asked for before, it learns of a constraint
// added since, and it still answers after a drag.
TEST(GeometryEngineMeasure, AngleAnswersDoNotDependOnWhatWasMeasuredBefore)
{
    struct Figure
    {
        GeometryEngine engine;
        gobject_ptr a = engine.AddPoint(Real(0), Real(0));
        gobject_ptr b = engine.AddPoint(Real(4), Real(0.5));
        gobject_ptr c = engine.AddPoint(Real(0.5), Real(3));
        gobject_ptr lines[3] = {engine.AddSegment(a, b, false), engine.AddSegment(b, c, false),
                                engine.AddSegment(c, a, false)};
        Figure()
        {
            engine.AddPerpendicularConstraint(lines[0], lines[2], nullptr);
            engine.ResolveConstraints();
        }
        std::wstring Angle(int i, int j) { return engine.MeasureAngle(lines[i], lines[j], 1, 1).GetText(15); }
    };
    Figure forward, backward;
    const std::pair<int, int> pairs[] = {{0, 2}, {0, 1}, {1, 2}, {2, 0}};
    std::wstring first[4], second[4];
    for (int k = 0; k < 4; ++k)
        first[k] = forward.Angle(pairs[k].first, pairs[k].second);
    for (int k = 3; k >= 0; --k)
        second[k] = backward.Angle(pairs[k].first, pairs[k].second);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(first[k], second[k]) << k;
        EXPECT_EQ(forward.Angle(pairs[k].first, pairs[k].second), first[k]) << "asked again " << k;
    }
    EXPECT_NEAR(Fresh(forward.engine.MeasureAngle(forward.lines[0], forward.lines[2], 1, 1)), M_PI / 2, 1e-9);

    // A constraint added after the first measurement is part of the next.
    const SymScalar beta(std::wstring(L"beta"), SCReal(0.5));
    ASSERT_TRUE(forward.engine.AddAngle(forward.lines[0], forward.lines[1], beta, 1, 1));
    ASSERT_EQ(forward.engine.ResolveConstraints(), 0);
    const SymScalar measured = forward.engine.MeasureAngle(forward.lines[0], forward.lines[1], 1, 1);
    EXPECT_TRUE(measured.Contains(beta)) << measured.GetText(15);

    forward.engine.Select(forward.c);
    ASSERT_TRUE(forward.engine.DragSelection(SCReal(0.2), SCReal(0.7)));
    ASSERT_EQ(forward.engine.ResolveConstraints(), 0);
    const SymScalar after = forward.engine.MeasureAngle(forward.lines[0], forward.lines[1], 1, 1);
    EXPECT_EQ(after.GetText(15), measured.GetText(15));
    EXPECT_NEAR(Fresh(forward.engine.MeasureAngle(forward.lines[0], forward.lines[2], 1, 1)), M_PI / 2, 1e-9);
}

// A strip of triangles with right angles stated between some of its sides,
// whose angles are measured for each pair of neighbouring sides, with
// several side choices and units.
struct AngleStrip
{
    struct Step
    {
        int point;
        double dx, dy;
    };
    static constexpr int kPoints = 6;

    AngleStrip()
    {
        for (int i = 0; i < kPoints; ++i)
            points.push_back(engine.AddPoint(SCReal(i * 0.5), SCReal((i % 2) * 1.0 + (i % 3) * 0.1)));
        for (int i = 0; i + 1 < kPoints; ++i) {
            sides.push_back(engine.AddSegment(points[i], points[i + 1], false));
            if (i + 2 < kPoints)
                sides.push_back(engine.AddSegment(points[i], points[i + 2], false));
        }
        engine.AddPerpendicularConstraint(sides[0], sides[1], nullptr);
        engine.AddPerpendicularConstraint(sides[6], sides[7], nullptr);
        resolved = engine.ResolveConstraints() == 0;
    }

    void Drag(const Step& step)
    {
        engine.ClearSelection();
        engine.Select(points[step.point]);
        engine.DragSelection(SCReal(step.dx), SCReal(step.dy));
        resolved = engine.ResolveConstraints() == 0 && resolved;
        engine.ClearSelection();
    }

    int Pairs() const { return static_cast<int>(sides.size()) - 1; }

    std::pair<std::wstring, double> Angle(int k)
    {
        const int side = k % 3 == 0 ? -1 : 1;
        const SymScalar angle = engine.MeasureAngle(sides[k], sides[k + 1], side, 1, k % 4 == 1);
        return {angle.GetText(15), Fresh(angle)};
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> sides;
    bool resolved = false;
};

// The unsigned angle, in [0, pi/2], between the lines of two sides.
double AcuteAngleOf(const gobject_ptr& first, const gobject_ptr& second)
{
    const s_vector u = first->as_vector();
    const s_vector v = second->as_vector();
    const double cosine = std::abs(s_vector::Dot(u, v).x) / (u.Length().x * v.Length().x);
    return std::acos(std::min(1.0, cosine));
}

// A variable's own number, whatever mark it carries.
double OwnNumber(const SymScalar& variable)
{
    return static_cast<const RVVariable*>(variable.GetNode())->GetVariableValue().x;
}

// A fresh measurement answers the same whatever was measured before it in
// the figure: each answer equals that of a figure measuring only its pair,
// and makes the lines' angle or its supplement. Orders: the right-angle
// pairs first, every pair after each other pair, and all pairs backwards.
TEST(GeometryEngineMeasure, FreshAngleAnswersDoNotDependOnTheMeasurementsBefore)
{
    AngleStrip alone;
    ASSERT_TRUE(alone.resolved);
    std::vector<std::pair<std::wstring, double>> expected;
    for (int k = 0; k < alone.Pairs(); ++k) {
        AngleStrip single;
        expected.push_back(single.Angle(k));
        const double acute = AcuteAngleOf(single.sides[k], single.sides[k + 1]);
        const double radians = k % 4 == 1 ? expected[k].second * M_PI / 180 : expected[k].second;
        EXPECT_NEAR(std::min(std::abs(radians - acute), std::abs(radians - (M_PI - acute))), 0.0, 1e-9)
            << "pair " << k << ": " << radians << " against " << acute;
    }
    std::vector<std::vector<int>> orders = {{0, 6, 1, 2, 3, 4, 5, 7}, {7, 6, 5, 4, 3, 2, 1, 0}};
    for (int j = 0; j < alone.Pairs(); ++j)
        for (int k = 0; k < alone.Pairs(); ++k)
            if (j != k)
                orders.push_back({j, k});
    // The figure's own parameters keep their numbers through the measurements.
    VariableValueArray before;
    alone.engine.GetParameterValues(before);
    for (const std::vector<int>& order : orders) {
        AngleStrip strip;
        std::wstring asked;
        for (const int k : order) {
            asked += std::to_wstring(k) + L" ";
            const auto answer = strip.Angle(k);
            // The formulas run to thousands of characters: only say whether they differ.
            EXPECT_TRUE(answer.first == expected[k].first) << "after " << asked;
            EXPECT_NEAR(answer.second, expected[k].second, 1e-9) << "after " << asked;
        }
        VariableValueArray after;
        strip.engine.GetParameterValues(after);
        ASSERT_GE(after.Count(), before.Count());
        for (int i = 0; i < before.Count(); ++i)
            EXPECT_EQ(OwnNumber(after.ValueAt(i)), OwnNumber(before.ValueAt(i))) << "after " << asked;
    }
}

// After a drag that leaves the plan as it was, an angle measured before
// answers from its kept formula with the new numbers. Whatever the drag
// (small steps, an apex taken across its neighbours' line so that sides
// turn over, a move of a constrained corner, corners moved far enough that
// a formula built again turns a polar angle the other way by pi), each
// answer is that of the same figure, dragged the same way, that measures
// only this angle at the end.
TEST(GeometryEngineMeasure, KeptAngleAnswersAreTheFreshOnesAfterEveryDrag)
{
    const std::vector<AngleStrip::Step> walk = {
        {3, 0.01, 0.005}, {3, -0.02, 0.01}, {3, 0.0, -1.6},   {4, 0.3, 2.2},
        {1, 0.05, -0.02}, {3, 0.0, 1.6},    {2, -1.84, 0.43}, {0, 0.92, 0.68},
    };
    AngleStrip measured;
    ASSERT_TRUE(measured.resolved);
    for (int k = 0; k < measured.Pairs(); ++k)
        measured.Angle(k);
    for (std::size_t step = 0; step < walk.size(); ++step) {
        measured.Drag(walk[step]);
        for (int k = 0; k < measured.Pairs(); ++k) {
            const auto answer = measured.Angle(k);
            AngleStrip fresh;
            for (std::size_t j = 0; j <= step; ++j)
                fresh.Drag(walk[j]);
            ASSERT_TRUE(measured.resolved && fresh.resolved) << "step " << step;
            const auto expected = fresh.Angle(k);
            EXPECT_EQ(answer.first, expected.first) << "step " << step << ", pair " << k;
            EXPECT_NEAR(answer.second, expected.second, 1e-9) << "step " << step << ", pair " << k;
        }
        if (step == 0) {
            // Right angles too: their answers stand by the choices that made them.
            EXPECT_EQ(measured.engine.ReusedAngleAnswers(), static_cast<std::uint64_t>(measured.Pairs()))
                << "a small drag keeps the answers";
        }
    }
    // A constraint added since is part of the next answers.
    const std::uint64_t reused = measured.engine.ReusedAngleAnswers();
    ASSERT_TRUE(measured.engine.AddPerpendicularConstraint(measured.sides[2], measured.sides[3], nullptr));
    ASSERT_EQ(measured.engine.ResolveConstraints(), 0);
    EXPECT_NEAR(Fresh(measured.engine.MeasureAngle(measured.sides[2], measured.sides[3], 1, 1)), M_PI / 2,
                1e-9);
    EXPECT_EQ(measured.engine.ReusedAngleAnswers(), reused);
}

// The angle planner gives each free direction a parameter while it works
// out an answer; the figure's parameter list does not keep them after it.
TEST(GeometryEngineMeasure, AngleMeasuresLeaveTheParameterListAsLongAsOneRoundDid)
{
    AngleStrip strip;
    ASSERT_TRUE(strip.resolved);
    const auto measureAll = [&strip](int side1, int side2, bool inDegrees) {
        for (int k = 0; k < strip.Pairs(); ++k)
            strip.engine.MeasureAngle(strip.sides[k], strip.sides[k + 1], side1, side2, inDegrees);
    };
    measureAll(1, 1, false);
    VariableValueArray once;
    strip.engine.GetParameterValues(once);
    // Each other orientation is another question, worked out afresh.
    for (const int side1 : {1, -1})
        for (const int side2 : {1, -1})
            for (const bool inDegrees : {false, true})
                measureAll(side1, side2, inDegrees);
    VariableValueArray after;
    strip.engine.GetParameterValues(after);
    EXPECT_EQ(after.Count(), once.Count());
}

TEST(GeometryEngineMeasure, LineAndCircleEquations)
{
    GeometryEngine engine;
    const SymScalar s = Var(L"s", 1);
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(s, s);
    const gobject_ptr segment = engine.AddSegment(a, b, false);

    SymScalar equation;
    ASSERT_TRUE(engine.ImplicitCurveEquation(segment, equation, 0, true));
    EXPECT_EQ(equation.GetNode()->Kind(), RValue::kEqual);
    EXPECT_NEAR(EquationAt(equation, 2, 2), 0.0, 1e-12);
    EXPECT_NEAR(EquationAt(equation, -3, -3), 0.0, 1e-12);
    EXPECT_GT(std::abs(EquationAt(equation, 1, 0)), 0.5);
    EXPECT_TRUE(equation.Contains(s));

    // With numbers only X, Y or t remain.
    ASSERT_TRUE(engine.ImplicitCurveEquation(segment, equation, 1, false));
    EXPECT_TRUE(OnlyVariablesNamed(equation, {L"X", L"Y"}));
    SymScalar x, y;
    ASSERT_TRUE(engine.ParametricEquations(segment, x, y, false));
    EXPECT_TRUE(OnlyVariablesNamed(x, {L"t"}) && OnlyVariablesNamed(y, {L"t"}));

    // The segment's parametric form starts at its first point.
    ASSERT_TRUE(engine.ParametricEquations(segment, x, y, true));
    const SymScalar t(std::wstring(L"t"), SCReal(0));
    EXPECT_DOUBLE_EQ(Fresh(x.GetNode()->Substitute(t, Real(0), 0)), 0.0);
    EXPECT_DOUBLE_EQ(Fresh(y.GetNode()->Substitute(t, Real(0), 0)), 0.0);
    EXPECT_DOUBLE_EQ(Fresh(x.GetNode()->Substitute(t, Real(1), 0)), 1.0);

    // Objects without an equation answer false.
    const gobject_ptr ratio = engine.AddDistance(a, b, Var(L"d", 1));
    EXPECT_FALSE(engine.ImplicitCurveEquation(ratio, equation, 0, true));
    EXPECT_FALSE(engine.ParametricEquations(gobject_ptr(), x, y, true));
}

TEST(GeometryEngineMeasure, CirclesMeasureAndGiveTheirEquations)
{
    GeometryEngine engine;
    const SymScalar r = Var(L"r", 2);
    gobject_ptr circle(new exact_circle(engine.GetFormulas(), 1, 0, r));
    engine.add_gobject(circle.Get());
    const gobject_ptr inside = engine.AddPoint(Real(1), Real(1));

    // Inside the circle the distance is negative: |PC| - r.
    const SymScalar d = engine.MeasureDistance(inside, circle);
    EXPECT_DOUBLE_EQ(Fresh(d), -1.0);
    EXPECT_TRUE(d.Contains(r));
    EXPECT_EQ(engine.MeasureRadius(circle).GetText(15), L"r");
    EXPECT_NEAR(Fresh(engine.MeasureArea(circle)), 4 * M_PI, 1e-12);

    SymScalar equation;
    ASSERT_TRUE(engine.ImplicitCurveEquation(circle, equation, 0, true));
    EXPECT_NE(equation.GetNode()->Kind(), RValue::kEqual);
    EXPECT_NEAR(EquationAt(equation, 3, 0), 0.0, 1e-12);
    EXPECT_NEAR(EquationAt(equation, 1, -2), 0.0, 1e-12);
    EXPECT_NEAR(EquationAt(equation, 1, 0), -4.0, 1e-12);

    // A circle leaves the coordinates alone; a circle's parametric form
    // starts at angle 0.
    SymScalar x = Real(7), y = Real(8);
    engine.MeasureCoordinates(circle, x, y);
    EXPECT_DOUBLE_EQ(Fresh(x), 7.0);
    ASSERT_TRUE(engine.ParametricEquations(circle, x, y, false));
    EXPECT_TRUE(OnlyVariablesNamed(x, {L"t"}));
    const SymScalar t(std::wstring(L"t"), SCReal(0));
    EXPECT_NEAR(Fresh(x.GetNode()->Substitute(t, Real(0), 0)), 3.0, 1e-12);
}

TEST(GeometryEngineMeasure, ConicEquations)
{
    GeometryEngine engine;
    // A free-standing ellipse centred at (1, 0) with semi-axes 2 and 1.
    gobject_ptr ellipse(
        new gellipse(s_ellipse(s_point(1, 0), s_point(3, 0), s_point(1, 1), s_ellipse::kEllipse)));
    ASSERT_TRUE(engine.add_gobject(ellipse.Get()));
    SymScalar equation;
    ASSERT_TRUE(engine.ImplicitCurveEquation(ellipse, equation, 0, true));
    EXPECT_TRUE(OnlyVariablesNamed(equation, {L"X", L"Y"}));
    const double scale = std::abs(EquationAt(equation, 1, 0));
    ASSERT_GT(scale, 1e-6);
    for (const auto& [px, py] :
         {std::pair{3.0, 0.0}, {-1.0, 0.0}, {1.0, 1.0}, {1.0 + std::sqrt(2.0), std::sqrt(0.5)}})
        EXPECT_NEAR(EquationAt(equation, px, py) / scale, 0.0, 1e-9) << px << ", " << py;
    SymScalar x, y;
    EXPECT_FALSE(engine.ParametricEquations(ellipse, x, y, true));

    // A central conic on its foci and a point: x^2/25 + y^2/16 = 1; every
    // point of its parametric form lies on it.
    const gobject_ptr f1 = engine.AddPoint(Real(-3), Real(0));
    const gobject_ptr f2 = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr p = engine.AddPoint(Real(0), Real(4));
    auto* central = new gcentral_conic(f1.Get(), f2.Get(), p.Get(), 0);
    gobject_ptr conic(central);
    central->update_from_members();
    ASSERT_TRUE(engine.ParametricEquations(conic, x, y, false));
    EXPECT_TRUE(OnlyVariablesNamed(x, {L"t"}) && OnlyVariablesNamed(y, {L"t"}));
    const SymScalar t(std::wstring(L"t"), SCReal(0));
    for (double at : {0.0, 1.0, 2.5}) {
        const double u = Fresh(x.GetNode()->Substitute(t, Real(at), 0));
        const double v = Fresh(y.GetNode()->Substitute(t, Real(at), 0));
        EXPECT_NEAR(u * u / 25 + v * v / 16, 1.0, 1e-9) << at;
    }
}

// Once resolved, the distance from the centre is known; the measure still
// answers the distance from the circle itself.
TEST(GeometryEngineMeasure, DistanceFromAPointToACircleSubtractsTheRadius)
{
    for (const bool resolve : {false, true}) {
        GeometryEngine engine;
        const gobject_ptr centre = engine.AddPoint(Real(0), Real(0));
        const gobject_ptr through = engine.AddPoint(Real(3), Real(4));
        const gobject_ptr circle = engine.AddCircle(centre, through, false);
        const gobject_ptr far = engine.AddPoint(Real(10), Real(0));
        if (resolve)
            engine.ResolveConstraints();
        EXPECT_DOUBLE_EQ(Fresh(engine.MeasureDistance(far, circle)), 5.0) << resolve;
        EXPECT_DOUBLE_EQ(Fresh(engine.MeasureDistance(circle, far)), 5.0) << resolve;
    }
}

namespace {

// The two coordinate axes as the document shows them: fixed lines held by
// line equations that carry the axis mark.
void AddAxes(GeometryEngine& engine)
{
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    const SymScalar y(std::wstring(L"y"), SCReal(0));
    bool ok = false;
    const gobject_ptr horizontal = engine.AddLine(Real(0), Real(1), Real(0), false);
    ASSERT_TRUE(engine.AddLineEquation(horizontal, y, &ok, true));
    ASSERT_TRUE(ok);
    const gobject_ptr vertical = engine.AddLine(Real(-1), Real(0), Real(0), false);
    ASSERT_TRUE(engine.AddLineEquation(vertical, x, &ok, true));
    ASSERT_TRUE(ok);
}

// A measurement taken as the document takes it: simplified while the
// normalisation's marks are set.
std::wstring Taken(const SymScalar& measured)
{
    FullSubstituteAndSimplifyMorpher simplify;
    return simplify.Apply(measured).GetText(15);
}

struct AxesFigure
{
    const char* name;
    // Builds the figure and answers its measurements' texts.
    std::vector<std::wstring> (*measure)(GeometryEngine& engine);
};

std::vector<std::wstring> FreeTriangle(GeometryEngine& engine)
{
    const gobject_ptr a = engine.AddPoint(Real(1), Real(2));
    const gobject_ptr b = engine.AddPoint(Real(5), Real(3));
    const gobject_ptr c = engine.AddPoint(Real(2), Real(6));
    const gobject_ptr ab = engine.AddSegment(a, b, false);
    const gobject_ptr ac = engine.AddSegment(a, c, false);
    const gobject_ptr k = engine.AddCircle(c, b, false);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    return {Taken(engine.MeasureDistance(a, b)),  Taken(engine.MeasureDistance(b, c)),
            Taken(engine.MeasureDistance(c, ab)), Taken(engine.MeasureAngle(ab, ac, 1, 1)),
            Taken(engine.MeasureRadius(k)),       Taken(engine.MeasureDirection(ab)),
            Taken(engine.MeasureSlope(ac))};
}

std::vector<std::wstring> RightTriangleWithLegs(GeometryEngine& engine)
{
    const gobject_ptr a = engine.AddPoint(Real(0.5), Real(0.5));
    const gobject_ptr b = engine.AddPoint(Real(4), Real(1));
    const gobject_ptr c = engine.AddPoint(Real(0.2), Real(3));
    const gobject_ptr ab = engine.AddSegment(a, b, false);
    const gobject_ptr ac = engine.AddSegment(a, c, false);
    const gobject_ptr bc = engine.AddSegment(b, c, false);
    bool ok = false;
    EXPECT_TRUE(engine.AddPerpendicularConstraint(ab, ac, &ok));
    EXPECT_TRUE(engine.AddDistance(a, b, Var(L"a", 3.5)));
    EXPECT_TRUE(engine.AddDistance(a, c, Var(L"b", 2.5)));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    return {Taken(engine.MeasureDistance(b, c)), Taken(engine.MeasureDistance(a, bc)),
            Taken(engine.MeasureAngle(ab, bc, 1, 1))};
}

std::vector<std::wstring> PointOnCircleAndChord(GeometryEngine& engine)
{
    const gobject_ptr o = engine.AddPoint(Real(1), Real(1));
    const gobject_ptr p = engine.AddPoint(Real(4), Real(1));
    const gobject_ptr k = engine.AddCircle(o, p, false);
    const gobject_ptr q = engine.AddPoint(Real(1), Real(4));
    EXPECT_TRUE(engine.AddIncidence(q, k));
    const gobject_ptr chord = engine.AddSegment(p, q, false);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    return {Taken(engine.MeasureDistance(p, q)), Taken(engine.MeasureDistance(o, chord)),
            Taken(engine.MeasureRadius(k))};
}

// A free line (its direction and constant are parameters) and a free point.
std::vector<std::wstring> PointAndFreeLine(GeometryEngine& engine)
{
    const gobject_ptr p = engine.AddPoint(Real(1), Real(2));
    const gobject_ptr line = engine.AddLine(Real(0.6), Real(0.8), Real(-4), false);
    const gobject_ptr q = engine.AddPoint(Real(3), Real(1));
    EXPECT_TRUE(engine.AddIncidence(q, line));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    return {Taken(engine.MeasureDistance(p, line)), Taken(engine.MeasureDistance(p, q))};
}

} // namespace

// The axes the document shows fix nothing: each measurement reads the same
// with and without them, and so loses the origin and angle terms that a
// figure free to move and turn does not depend on.
TEST(GeometryEngineMeasure, ShownAxesLeaveFormulasAsTheyAre)
{
    const AxesFigure figures[] = {
        {"free triangle", FreeTriangle},
        {"right triangle with given legs", RightTriangleWithLegs},
        {"point on a circle and a chord", PointOnCircleAndChord},
        {"point and a free line", PointAndFreeLine},
    };
    for (const AxesFigure& figure : figures) {
        GeometryEngine plain;
        const std::vector<std::wstring> without = figure.measure(plain);
        GeometryEngine shown;
        AddAxes(shown);
        const std::vector<std::wstring> with = figure.measure(shown);
        ASSERT_EQ(with.size(), without.size()) << figure.name;
        for (std::size_t i = 0; i < with.size(); ++i)
            EXPECT_EQ(with[i], without[i]) << figure.name << ", measurement " << i;
        EXPECT_EQ(shown.GetContext().CountPositionFixers(), plain.GetContext().CountPositionFixers())
            << figure.name;
        EXPECT_FALSE(shown.GetContext().TouchesAxis()) << figure.name;
    }
}

// A point held on an axis does fix the figure's place: its incidence counts,
// the axis equations themselves do not.
TEST(GeometryEngineMeasure, PointOnAnAxisFixesThePlace)
{
    GeometryEngine engine;
    AddAxes(engine);
    EXPECT_EQ(engine.GetContext().CountPositionFixers(), 0);
    gobject_ptr axis;
    gob_list_iterator it(engine.objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (object->type_code() == gobject::kCodeLine && !axis)
            axis = gobject_ptr(object);
    ASSERT_TRUE(axis);
    const gobject_ptr p = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr q = engine.AddPoint(Real(1), Real(2));
    ASSERT_TRUE(engine.AddIncidence(p, axis));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_TRUE(engine.GetContext().TouchesAxis());
    EXPECT_EQ(engine.GetContext().CountPositionFixers(), 1);
    const s_vector pq = q->as_point() - p->as_point();
    EXPECT_NEAR(Fresh(engine.MeasureDistance(p, q)), std::hypot(pq.x.x, pq.y.x), 1e-9);
}

namespace {

// The triangle of a lesson: A(0, 0), B(4, 0), C(1, 3) drawn as three
// segments, |AB| = a, |AC| = b and the angle theta at A stated, as Draw >
// Segment and Constrain give them. Its variables take new values as the
// Variables pane gives them.
struct LessonTriangle
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    gobject_ptr b = engine.AddPoint(Real(4), Real(0));
    gobject_ptr c = engine.AddPoint(Real(1), Real(3));
    gobject_ptr ab = engine.AddSegment(a, b, false);
    gobject_ptr bc = engine.AddSegment(b, c, false);
    gobject_ptr ca = engine.AddSegment(c, a, false);
    bool built = false;

    LessonTriangle()
    {
        built =
            engine.AddDistance(a, b, Var(L"a", 4)) && engine.AddDistance(a, c, Var(L"b", std::sqrt(10.0)));
        int s1 = 0, s2 = 0;
        SidesOfRays(ab, b, ca, c, a, s1, s2);
        built = built && engine.AddAngle(ab, ca, Var(L"\u03B8", std::atan2(3.0, 1.0)), s1, s2);
        built = built && engine.ResolveConstraints() == 0;
    }

    // The side factors of the angle between the ray from the corner towards
    // `toward1` on line1 and the one towards `toward2` on line2, as an angle
    // item picks them from the quadrant a person clicks.
    static void SidesOfRays(const gobject_ptr& line1, const gobject_ptr& toward1, const gobject_ptr& line2,
                            const gobject_ptr& toward2, const gobject_ptr& corner, int& s1, int& s2)
    {
        const s_line l1 = line1->as_line();
        const s_line l2 = line2->as_line();
        const s_vector r1 = toward1->as_point() - corner->as_point();
        const s_vector r2 = toward2->as_point() - corner->as_point();
        const vqAngleQuadrant quadrant(s_vector::Dot(LineDirection(l1), r1) > SCReal(0),
                                       s_vector::Dot(LineDirection(l2), r2) > SCReal(0));
        quadrant.GetLineSides(l1, l2, s1, s2);
    }

    // The angle at B measured exactly, as Calculate > Angle on BA and BC
    // asks for it.
    SymScalar AngleAtB()
    {
        int s1 = 0, s2 = 0;
        SidesOfRays(ab, a, bc, c, b, s1, s2);
        return engine.MeasureAngle(ab, bc, s1, s2);
    }

    // The same angle read from the points as they are drawn.
    double DrawnAngleAtB() const
    {
        const s_vector u = a->as_point() - b->as_point();
        const s_vector v = c->as_point() - b->as_point();
        return std::atan2(std::abs(Cross(u, v).x), s_vector::Dot(u, v).x);
    }

    bool Set(const wchar_t* name, double value) { return Give(name, value) && engine.ResolveConstraints() == 0; }

    // New values as the document gives them: the values, then the figure
    // solved with them, keeping its plan.
    bool Change(const wchar_t* name, double value)
    {
        return Give(name, value) && engine.ResolveWithVariableValues() == 0;
    }

    // The variable of that name takes the value; false when there is none.
    bool Give(const wchar_t* name, double value)
    {
        VariableValueArray values;
        engine.GetVariableEngine().GetVariables(values);
        bool found = false;
        for (int i = 0; i < values.Count(); ++i)
            if (values.NameAt(i).GetText() == name) {
                values.SetValueAt(i, SCReal(value));
                found = true;
            }
        engine.SetVariableValues(values);
        return found;
    }

    // A formula's value at the variables' current values, each variable
    // put in by its number.
    double At(const SymScalar& formula)
    {
        VariableValueArray values;
        engine.GetVariableEngine().GetVariables(values);
        SymScalar e = formula;
        SymScalarList variables;
        formula.GetVariables(variables);
        SymScalarListIterator it(variables);
        for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
            for (int i = 0; i < values.Count(); ++i)
                if (values.NameAt(i).GetText() == v->GetText(15))
                    e = e.GetNode()->Substitute(*v, Real(values.NumericValueAt(i).x), 0);
        return Fresh(e);
    }
};

} // namespace

// The exact angle at B holds for every value at which the triangle exists,
// whichever side of a right angle B had when it was measured: the label's
// formula, simplified as the document shows it, evaluated at each value
// of a table's row, is the angle between the drawn sides BA and BC.
TEST(GeometryEngineMeasure, ExactAngleIsTheDrawnAngleOnBothSidesOfARightAngle)
{
    struct Row
    {
        double a, theta;
    };
    // B is obtuse while a < b cos(theta) (b = sqrt(10)); theta beyond pi
    // puts C on the other side of AB.
    const Row rows[] = {
        {4, 1.249},
        {0.5, 1.249},
        {1.0, 1.249},
        {1.05, 1.249},
        {3.5, 1.249},
        {0.5, 0.4},
        {2.0, 0.4},
        {3.0, 0.4},
        {9.0, 0.4},
        {1.0, 2.2},
        {6.0, 2.9},
        {0.2, 0.05},
        {7.0, 1.1},
        {0.8, 1.1},
        {0.5, 1.249},
        // Through the flat triangle at theta = pi to C below AB.
        {4.0, 3.0},
        {4.0, 3.3},
        {0.5, 4.0},
        {5.0, 5.5},
        {2.0, 2.0},
    };
    // Measured first with B acute, then with B obtuse.
    for (const double measuredAt : {4.0, 0.5}) {
        LessonTriangle figure;
        ASSERT_TRUE(figure.built);
        ASSERT_TRUE(figure.Set(L"a", measuredAt));
        const SymScalar measured = figure.AngleAtB();
        const SymScalar shown = FullSubstituteAndSimplifyMorpher().Apply(measured);
        const SymScalar direction =
            FullSubstituteAndSimplifyMorpher().Apply(figure.engine.MeasureDirection(figure.bc));
        for (const Row& row : rows) {
            ASSERT_TRUE(figure.Set(L"a", row.a) && figure.Set(L"\u03B8", row.theta))
                << "a = " << row.a << ", theta = " << row.theta;
            const double drawn = figure.DrawnAngleAtB();
            EXPECT_NEAR(figure.At(measured), drawn, 1e-9)
                << "measured at a = " << measuredAt << "; a = " << row.a << ", theta = " << row.theta << ": "
                << measured.GetText(15);
            EXPECT_NEAR(figure.At(shown), drawn, 1e-9)
                << "measured at a = " << measuredAt << "; a = " << row.a << ", theta = " << row.theta << ": "
                << shown.GetText(15);
            // The direction of BC, (b, -a) for its line a x + b y + c = 0, in
            // [0, 2 pi).
            const s_vector n = figure.bc->as_line().GetVector();
            const double drawnDirection = std::fmod(std::atan2(-n.x.x, n.y.x) + 2 * M_PI, 2 * M_PI);
            EXPECT_NEAR(figure.At(direction), drawnDirection, 1e-9)
                << "measured at a = " << measuredAt << "; a = " << row.a << ", theta = " << row.theta << ": "
                << direction.GetText(15);
            // Asked again, the answer is the drawn angle too.
            EXPECT_NEAR(Fresh(figure.AngleAtB()), drawn, 1e-9)
                << "a = " << row.a << ", theta = " << row.theta;
        }
    }
}

// New values of the variables keep the figure's plan and formulas: an angle
// measured before answers from its kept formula, and that answer is the one
// a figure given the same values before its first measurement works out,
// also across the right angle at B.
TEST(GeometryEngineMeasure, KeptAngleAnswersStandThroughNewValuesOfTheVariables)
{
    struct Row
    {
        double a;
        bool mustKeep; // B stays acute
    };
    const Row rows[] = {{3.5, true}, {3.0, true}, {0.5, false}, {2.0, false}};
    LessonTriangle figure;
    ASSERT_TRUE(figure.built);
    figure.AngleAtB();
    for (const Row& row : rows) {
        const std::uint64_t reused = figure.engine.ReusedAngleAnswers();
        ASSERT_TRUE(figure.Change(L"a", row.a)) << row.a;
        const SymScalar answer = figure.AngleAtB();
        if (row.mustKeep) {
            EXPECT_GT(figure.engine.ReusedAngleAnswers(), reused) << "a = " << row.a;
        }
        LessonTriangle fresh;
        ASSERT_TRUE(fresh.Change(L"a", row.a));
        const SymScalar expected = fresh.AngleAtB();
        EXPECT_EQ(answer.GetText(15), expected.GetText(15)) << "a = " << row.a;
        EXPECT_NEAR(Fresh(answer), figure.DrawnAngleAtB(), 1e-9) << "a = " << row.a;
    }
}

// The angle measures of a batch, as the document's pass over its results
// makes them, share one run of the angle planner, and each answer is the one
// measured alone; outside a batch each measure runs the planner anew.
TEST(GeometryEngineMeasure, AngleMeasuresOfABatchShareOneRunOfThePlanner)
{
    using Side = gobject_ptr LessonTriangle::*;
    const Side pairs[][2] = {{&LessonTriangle::ab, &LessonTriangle::bc},
                             {&LessonTriangle::bc, &LessonTriangle::ca},
                             {&LessonTriangle::ca, &LessonTriangle::ab}};
    for (const bool batched : {true, false}) {
        LessonTriangle figure;
        ASSERT_TRUE(figure.built);
        std::vector<std::wstring> answers;
        {
            const GeometryEngine::MeasurementBatch batch(batched ? &figure.engine : nullptr);
            for (const auto& pair : pairs) {
                const SymScalar answer = figure.engine.MeasureAngle(figure.*pair[0], figure.*pair[1], 1, 1);
                answers.push_back(answer.GetText(15));
            }
        }
        EXPECT_EQ(figure.engine.AnglePlannerRuns(), batched ? 1U : 3U) << (batched ? "batched" : "alone");
        for (std::size_t k = 0; k < answers.size(); ++k) {
            LessonTriangle alone;
            const SymScalar expected =
                alone.engine.MeasureAngle(alone.*pairs[k][0], alone.*pairs[k][1], 1, 1);
            EXPECT_EQ(answers[k], expected.GetText(15)) << "pair " << k;
        }
    }
}

// With its three sides stated the angle at B comes from the law of
// cosines, which holds on both sides of a right angle too.
TEST(GeometryEngineMeasure, AngleFromThreeSidesIsTheDrawnAngleOnBothSidesOfARightAngle)
{
    LessonTriangle figure;
    ASSERT_TRUE(figure.built);
    GeometryEngine& engine = figure.engine;
    // The angle at A gives way to the third side.
    gob_list_iterator it(engine.objects());
    gobject_ptr angle;
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == 50)
            angle = gobject_ptr(o);
    ASSERT_TRUE(angle);
    engine.RemoveObject(angle, nullptr, false);
    ASSERT_TRUE(engine.AddDistance(figure.b, figure.c, Var(L"c", std::sqrt(18.0))));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(figure.Set(L"a", 4));
    const SymScalar measured = FullSubstituteAndSimplifyMorpher().Apply(figure.AngleAtB());
    EXPECT_TRUE(measured.PolyContainsType(RValue::kACos)) << measured.GetText(15);
    // B is obtuse while c^2 > a^2 + b^2 (b = sqrt(10)).
    for (const double c : {2.0, 3.5, 4.2, 4.5, 5.5, 6.9}) {
        ASSERT_TRUE(figure.Set(L"c", c)) << c;
        EXPECT_NEAR(figure.At(measured), figure.DrawnAngleAtB(), 1e-9)
            << "c = " << c << ": " << measured.GetText(15);
    }
}

// A side whose value goes to 0 and back takes the triangle through a
// degenerate figure; it comes back as it was, not as its mirror image, and
// the exact side BC still describes the triangle drawn.
TEST(GeometryEngineMeasure, ASideThroughZeroBringsTheTriangleBackUnmirrored)
{
    LessonTriangle figure;
    ASSERT_TRUE(figure.built);
    ASSERT_TRUE(figure.Set(L"b", 5) && figure.Set(L"\u03B8", 1.1) && figure.Set(L"a", 7));
    const SymScalar bc = figure.engine.MeasureDistance(figure.b, figure.c);
    const auto angleAtA = [&figure] {
        const s_vector u = figure.b->as_point() - figure.a->as_point();
        const s_vector v = figure.c->as_point() - figure.a->as_point();
        return std::atan2(std::abs(Cross(u, v).x), s_vector::Dot(u, v).x);
    };
    const auto drawnBC = [&figure] {
        const s_vector d = figure.c->as_point() - figure.b->as_point();
        return std::hypot(d.x.x, d.y.x);
    };
    const double turnBefore =
        Cross(figure.b->as_point() - figure.a->as_point(), figure.c->as_point() - figure.a->as_point()).x;
    EXPECT_NEAR(drawnBC(), 6.499867, 1e-6);
    for (const double a : {0.0, 7.0, 0.001, 7.0, 0.0, 2.5}) {
        ASSERT_TRUE(figure.Set(L"a", a)) << a;
        if (a == 0.0)
            continue;
        const double turn =
            Cross(figure.b->as_point() - figure.a->as_point(), figure.c->as_point() - figure.a->as_point()).x;
        EXPECT_GT(turn * turnBefore, 0) << "a = " << a << ": the triangle turned over";
        EXPECT_NEAR(angleAtA(), 1.1, 1e-9) << "a = " << a;
        EXPECT_NEAR(figure.At(bc), drawnBC(), 1e-9) << "a = " << a;
        gob_list_iterator it(figure.engine.objects());
        for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
            if (o->is_edge()) {
                EXPECT_TRUE(o->is_satisfied(SCReal(1e-9)))
                    << "a = " << a << ", edge of type " << o->type_code();
            }
        }
    }
}

// An angle constraint is met by the rays it was stated between: a segment
// whose line has turned over against its own points (the mirror image the
// figure took before) makes the supplementary angle at the corner, though
// the lines' angle is still the value, and so does not meet it.
TEST(GeometryEngineMeasure, AnAngleIsNotMetByItsMirrorImage)
{
    LessonTriangle figure;
    ASSERT_TRUE(figure.built);
    const gangle* angle = nullptr;
    gob_list_iterator it(figure.engine.objects());
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live())
        if (o->type_code() == 50)
            angle = static_cast<const gangle*>(o);
    ASSERT_NE(angle, nullptr);
    EXPECT_TRUE(angle->is_satisfied(SCReal(1e-9)));
    // B put across A while the line of AB keeps its orientation.
    const s_point b = figure.b->as_point();
    static_cast<gpoint*>(figure.b.Get())->set_position(figure.a->as_point() - (b - figure.a->as_point()));
    EXPECT_NEAR(angle->current_measure().x, angle->edge_value().x, 1e-9) << "the lines' angle is unchanged";
    EXPECT_FALSE(angle->is_satisfied(SCReal(1e-9))) << "the mirror image counts as meeting the angle";
    static_cast<gpoint*>(figure.b.Get())->set_position(b);
    EXPECT_TRUE(angle->is_satisfied(SCReal(1e-9)));
}

namespace {

// A curve of a figure and how far a point lies off it, from the figure's
// own numbers.
struct PlacedCurve
{
    const char* name;
    gobject_ptr curve;
    std::vector<s_point> on;                // points of the figure on the curve
    std::function<double(double, double)> off; // signed distance of (x, y) from the curve
};

std::function<double(double, double)> OffCircle(const gobject_ptr& centre, const gobject_ptr& through)
{
    return [centre, through](double x, double y) {
        const s_point c = centre->as_point();
        const s_point t = through->as_point();
        return std::hypot(x - c.x.x, y - c.y.x) - std::hypot((t.x - c.x).x, (t.y - c.y).x);
    };
}

std::function<double(double, double)> OffLine(const gobject_ptr& first, const gobject_ptr& second)
{
    return [first, second](double x, double y) {
        const s_point p = first->as_point();
        const s_point q = second->as_point();
        const double dx = (q.x - p.x).x, dy = (q.y - p.y).x;
        return (dx * (y - p.y.x) - dy * (x - p.x.x)) / std::hypot(dx, dy);
    };
}

} // namespace

// An equation says where its curve lies, whatever measurement came before
// (a measurement may leave the origin's coordinates counting as zero) and
// whether or not part of the figure has a place of its own (a free line, a
// free point that coincides with the origin).
TEST(GeometryEngineMeasure, EquationsKeepTheFigurePlaceWhateverWasMeasuredBefore)
{
    GeometryEngine engine;
    // A triangle away from the origin with two sides given.
    const gobject_ptr a = engine.AddPoint(Real(1.5), Real(0.8));
    const gobject_ptr b = engine.AddPoint(Real(5.5), Real(0.8));
    const gobject_ptr c = engine.AddPoint(Real(2.5), Real(3.8));
    const gobject_ptr ab = engine.AddSegment(a, b, false);
    ASSERT_TRUE(engine.AddDistance(a, b, Var(L"a", 4)));
    ASSERT_TRUE(engine.AddDistance(a, c, Var(L"b", std::sqrt(10.0))));
    const gobject_ptr aroundC = engine.AddCircle(c, b, false);
    // A free line: its place is its own.
    const gobject_ptr line = engine.AddLine(Real(0.6), Real(0.8), Real(-9), false);
    const gobject_ptr q = engine.AddPoint(Real(7), Real(6));
    ASSERT_TRUE(engine.AddIncidence(q, line));
    // A second free point on A has coordinates of its own too, not A's.
    const gobject_ptr onA = engine.AddPoint(Real(1.5), Real(0.8));
    const gobject_ptr aroundOnA = engine.AddCircle(onA, b, false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_point pa = a->as_point(), pb = b->as_point(), pc = c->as_point(), pq = q->as_point();
    const s_point mirrorB(2 * pc.x.x - pb.x.x, 2 * pc.y.x - pb.y.x);
    const s_point mirrorA(2 * pa.x.x - pb.x.x, 2 * pa.y.x - pb.y.x);
    const s_point alongLine(pq.x.x + 0.8 * 3, pq.y.x - 0.6 * 3);

    const PlacedCurve curves[] = {
        {"side AB", ab, {pa, pb}, OffLine(a, b)},
        {"circle about C through B", aroundC, {pb, mirrorB}, OffCircle(c, b)},
        {"free line", line, {pq, alongLine},
         [&](double x, double y) { return 0.6 * x + 0.8 * y - 9; }},
        {"circle about a second point on A through B", aroundOnA, {pb, mirrorA}, OffCircle(onA, b)},
    };
    const SymScalar t(std::wstring(L"t"), SCReal(0));
    for (const PlacedCurve& curve : curves) {
        SCOPED_TRACE(curve.name);
        // A measurement first, as the document's update takes them in turn.
        engine.MeasureDistance(b, c);
        SymScalar equation;
        ASSERT_TRUE(engine.ImplicitCurveEquation(curve.curve, equation, 0, true));
        for (const s_point& p : curve.on)
            EXPECT_NEAR(EquationAt(equation, p.x.x, p.y.x), 0.0, 1e-9) << "at (" << p.x.x << ", " << p.y.x << ")";
        engine.MeasureDistance(a, c);
        SymScalar x, y;
        ASSERT_TRUE(engine.ParametricEquations(curve.curve, x, y, true));
        for (const double at : {0.4, 2.5}) {
            const double px = Fresh(x.GetNode()->Substitute(t, Real(at), 0));
            const double py = Fresh(y.GetNode()->Substitute(t, Real(at), 0));
            EXPECT_NEAR(curve.off(px, py), 0.0, 1e-9) << "t = " << at;
        }
    }
}

// A line whose direction an angle to a segment fixes has its place as a free
// constant, measured from the plane's origin: a measurement that holds it is
// read in the plane's own frame, not with the first point moved to the
// origin. Here B is the mirror image of C in the perpendicular bisector of
// B and C, at an angle phi to CA, and the circle about A passes through B.
TEST(GeometryEngineMeasure, AreaThroughALineAtAnAngleWithAFreePlaceIsTheDrawnArea)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(-3.074), Real(-5.741));
    const gobject_ptr b = engine.AddPoint(Real(-1.448), Real(1.866));
    const gobject_ptr c = engine.AddPoint(Real(-1.166), Real(-2.343));
    const gobject_ptr ca = engine.AddSegment(c, a, false);
    const gobject_ptr circle = engine.AddCircle(a, b, false);
    const gobject_ptr bisector = engine.AddPerpendicularBisectorConstraint(b, c, gobject_ptr());
    ASSERT_TRUE(bisector);
    const gobject_ptr line(static_cast<grelation*>(bisector.Get())->member(2));
    ASSERT_TRUE(line);
    ASSERT_TRUE(engine.AddAngle(line, ca, Var(L"\u03C6", 1.508), 1, 1, false));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    // As drawn, then turned to either side of a right angle and past a half turn.
    for (const double phi : {-1.0, 0.7, 2.5, 4.1}) {
        if (phi >= 0) {
            VariableValueArray values;
            engine.GetVariableEngine().GetVariables(values);
            ASSERT_EQ(values.Count(), 1);
            values.SetValueAt(0, SCReal(phi));
            engine.SetVariableValues(values);
            ASSERT_EQ(engine.ResolveConstraints(), 0) << phi;
        }
        const SymScalar area = FullSubstituteAndSimplifyMorpher().Apply(engine.MeasureArea(circle));
        const double drawn = M_PI * std::pow(s_vector::Distance(a->as_point(), b->as_point()).x, 2);
        EXPECT_NEAR(Fresh(area), drawn, 1e-9 * drawn) << "phi = " << phi << ": " << area.GetText(15);
    }
}

// A point of a conic that a distance places is placed first, and the conic
// through it takes a focus at the coordinates where it stands:
// a place against the plane's own origin, as a free line's constant is. A
// measurement that holds it is read where the figure stands, not with the
// first point moved to the origin while the focus stays. So is one that
// holds a free point at its own coordinates on the first point's place.
TEST(GeometryEngineMeasure, CircleMeasuresThroughAPlaceOfItsOwnAreTheDrawnOnes)
{
    struct Figure
    {
        const char* name;
        // Adds the figure; gives the circle's centre and the point it passes through.
        std::function<std::pair<gobject_ptr, gobject_ptr>(GeometryEngine&)> add;
    };
    // The conic with foci F and G through A; P on it at the distance s from A.
    const auto onConic = [](int kind, s_point f0, s_point g0, s_point a0, s_point p0, double s) {
        return [=](GeometryEngine& engine) {
            const gobject_ptr f = engine.AddPoint(f0.x, f0.y);
            const gobject_ptr g = engine.AddPoint(g0.x, g0.y);
            const gobject_ptr a = engine.AddPoint(a0.x, a0.y);
            const gobject_ptr conic = engine.AddCentralConic(f, g, a, kind, false);
            const gobject_ptr p = engine.AddPoint(p0.x, p0.y);
            EXPECT_TRUE(engine.AddIncidence(p, conic));
            EXPECT_TRUE(engine.AddDistance(p, a, Var(L"s", s)));
            return std::make_pair(p, f);
        };
    };
    const Figure figures[] = {
        {"hyperbola",
         onConic(1, s_point(1.68, -3.705), s_point(5.391, 1.446), s_point(-2.176, -2.758), s_point(-6.282, -2.382),
                 3.327)},
        {"ellipse",
         onConic(0, s_point(-3.1, 0.2), s_point(3, 0.1), s_point(0.3, 4), s_point(-4.2, -2), 5.3)},
        {"parabola through two points at a distance",
         [](GeometryEngine& engine) {
             const gobject_ptr f = engine.AddPoint(Real(-1.095), Real(-6.22));
             const gobject_ptr v = engine.AddPoint(Real(5.825), Real(-6.542));
             const gobject_ptr parabola = engine.AddParabola(f, v, false);
             const gobject_ptr p = engine.AddPoint(Real(-4.101), Real(6.738));
             const gobject_ptr q = engine.AddPoint(Real(-5.141), Real(5.551));
             EXPECT_TRUE(engine.AddIncidence(p, parabola));
             EXPECT_TRUE(engine.AddIncidence(q, parabola));
             EXPECT_TRUE(engine.AddDistance(q, p, Var(L"s", 3.395)));
             return std::make_pair(q, v);
         }},
        {"a second free point on the first",
         [](GeometryEngine& engine) {
             const gobject_ptr a = engine.AddPoint(Real(1.5), Real(0.8));
             const gobject_ptr b = engine.AddPoint(Real(5.5), Real(2.8));
             const gobject_ptr onA = engine.AddPoint(Real(1.5), Real(0.8));
             return std::make_pair(onA, b);
         }},
    };
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        GeometryEngine engine;
        const auto [centre, through] = figure.add(engine);
        const gobject_ptr circle = engine.AddCircle(centre, through, false);
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        const double r = s_vector::Distance(centre->as_point(), through->as_point()).x;
        // Read at the parameters' numbers, as the result's value is.
        EXPECT_NEAR(Fresh(engine.MeasureArea(circle)), M_PI * r * r, 1e-9 * r * r) << "area";
        EXPECT_NEAR(Fresh(engine.MeasurePerimeter(circle)), 2 * M_PI * r, 1e-9 * r) << "perimeter";
    }
}

// Two segments on a shared point P1, the far end P3 of the second dragged
// onto the line of the first, beyond P1 from P2 or on P2's side: the arms
// make a straight angle or none. For every choice of arms and either way
// round the second segment runs, the exact angle on the line is the end of
// [0, pi] that the angle just off it comes to, asked fresh and asked again
// after the drag onto the line.
TEST(GeometryEngineMeasure, AngleBetweenSegmentsOnOneLineIsTheEndTheArmsComeTo)
{
    // P1 (0, 0), P2 (3, 1) and P3 (-2, 4); the segments P2 P1 and P1 P3 (or
    // P3 P1).
    struct Arms
    {
        GeometryEngine engine;
        gobject_ptr first, second, end;
        bool resolved = false;

        explicit Arms(bool intoShared)
        {
            const gobject_ptr p1 = engine.AddPoint(SCReal(0), SCReal(0));
            const gobject_ptr p2 = engine.AddPoint(SCReal(3), SCReal(1));
            end = engine.AddPoint(SCReal(-2), SCReal(4));
            first = engine.AddSegment(p2, p1, false);
            second = intoShared ? engine.AddSegment(end, p1, false) : engine.AddSegment(p1, end, false);
            resolved = engine.ResolveConstraints() == 0;
        }
        bool Drag(double dx, double dy)
        {
            engine.ClearSelection();
            engine.Select(end);
            engine.DragSelection(SCReal(dx), SCReal(dy));
            resolved = engine.ResolveConstraints() == 0 && resolved;
            engine.ClearSelection();
            return resolved;
        }
        double Angle(int side1, int side2) { return Fresh(engine.MeasureAngle(first, second, side1, side2)); }
    };
    const double off = 1.0 / 1024; // so that the drag back lands on the line exactly
    for (const bool intoShared : {false, true})
        for (const double y : {2.0, -2.0}) // P3 to (6, 2) or (-6, -2), on y = x / 3
            for (const int side1 : {1, -1})
                for (const int side2 : {1, -1}) {
                    const std::string what = std::string(intoShared ? "into" : "out of") +
                                             " P1, P3 at y = " + std::to_string(y) + ", sides " +
                                             std::to_string(side1) + " " + std::to_string(side2);
                    Arms arms(intoShared);
                    ASSERT_TRUE(arms.Drag(3 * y + 2, y - 4 + off)) << what;
                    const double near = arms.Angle(side1, side2);
                    const double end = near < M_PI / 2 ? 0 : M_PI;
                    ASSERT_NEAR(near, end, 1e-3) << what;
                    ASSERT_TRUE(arms.Drag(0, -off)) << what;
                    ASSERT_EQ(Cross(arms.first->as_vector(), arms.second->as_vector()), SCReal(0)) << what;
                    EXPECT_NEAR(arms.Angle(side1, side2), end, 1e-9) << what << ", asked again";
                    Arms fresh(intoShared);
                    ASSERT_TRUE(fresh.Drag(3 * y + 2, y - 4)) << what;
                    EXPECT_NEAR(fresh.Angle(side1, side2), end, 1e-9) << what << ", fresh";
                }
}

// A circle's perimeter is two pi times its radius as measured, whatever sign
// the radius formula has on the side of its branch the figure stands on; a
// radius that is the circle's own variable stays as it is in both.
TEST(GeometryEngineMeasure, CirclePerimeterIsTwoPiTimesTheMeasuredRadius)
{
    const SymScalar a = Var(L"a", 1);
    const SymScalar b = Var(L"b", 3);
    const SymScalar r = Var(L"r", 2);
    const struct
    {
        const char* what;
        SymScalar radius;
    } cases[] = {{"a - b, negative here", a - b}, {"b - a", b - a}, {"the variable r", r}};
    for (const auto& c : cases) {
        GeometryEngine engine;
        gobject_ptr circle(new exact_circle(engine.GetFormulas(), 1, 0, c.radius));
        engine.add_gobject(circle.Get());
        EXPECT_NEAR(Fresh(engine.MeasureRadius(circle)), 2, 1e-12) << c.what;
        EXPECT_NEAR(Fresh(engine.MeasurePerimeter(circle)), 4 * M_PI, 1e-12) << c.what;
    }
    GeometryEngine engine;
    gobject_ptr circle(new exact_circle(engine.GetFormulas(), 1, 0, r));
    engine.add_gobject(circle.Get());
    EXPECT_FALSE(engine.MeasurePerimeter(circle).PolyContainsType(RValue::kFabs));
}

// A measure of an object the run left without an exact value has no answer
// at all, whichever measure reads it: not the 0 that a kind without a
// formula gives, which the figure does not show. With the object's value
// back, the answer is the one it had.
TEST(GeometryEngineMeasure, AMeasureOfAnObjectWithoutAnExactValueHasNoAnswer)
{
    GeometryEngine engine;
    const gobject_ptr p = engine.AddPoint(Var(L"s", 3), Real(4));
    const gobject_ptr origin = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr axis = engine.AddLine(Real(0), Real(1), Real(0), false); // y = 0
    const gobject_ptr line = engine.AddLine(Var(L"m", 1), Real(1), Real(0), false);
    gobject_ptr circle(new exact_circle(engine.GetFormulas(), 1, 0, Var(L"r", 2)));
    engine.add_gobject(circle.Get());
    const auto coordinate = [&](bool first) {
        SymScalar x, y;
        engine.MeasureCoordinates(p, x, y);
        return first ? x : y;
    };
    const struct
    {
        const char* what;
        gobject_ptr unplaced;
        std::function<SymScalar()> measure;
    } cases[] = {
        {"distance between points", p, [&] { return engine.MeasureDistance(origin, p); }},
        {"distance from a line", line, [&] { return engine.MeasureDistance(p, line); }},
        {"distance from a circle", circle, [&] { return engine.MeasureDistance(p, circle); }},
        {"angle", line, [&] { return engine.MeasureAngle(axis, line, 1, -1); }},
        {"x coordinate", p, [&] { return coordinate(true); }},
        {"y coordinate", p, [&] { return coordinate(false); }},
        {"radius", circle, [&] { return engine.MeasureRadius(circle); }},
        {"slope", line, [&] { return engine.MeasureSlope(line); }},
        {"direction", line, [&] { return engine.MeasureDirection(line); }},
        {"area", circle, [&] { return engine.MeasureArea(circle); }},
        {"perimeter", circle, [&] { return engine.MeasurePerimeter(circle); }},
    };
    for (const auto& c : cases) {
        const SymScalar placed = c.measure();
        ASSERT_TRUE(GeometryEngine::HasMeasuredValue(placed)) << c.what;
        c.unplaced->set_state(gobject::kValid, false);
        const SymScalar unplaced = c.measure();
        EXPECT_FALSE(GeometryEngine::HasMeasuredValue(unplaced))
            << c.what << " of an object without a value read " << unplaced.GetValue().x;
        EXPECT_TRUE(unplaced.GetValue().IsIndeterminate()) << c.what << " gave a number";
        c.unplaced->set_state(gobject::kValid);
        const SymScalar back = c.measure();
        ASSERT_TRUE(GeometryEngine::HasMeasuredValue(back)) << c.what << " did not come back";
        EXPECT_NEAR(Fresh(back), Fresh(placed), 1e-12) << c.what;
    }
    circle->set_state(gobject::kValid, false);
    EXPECT_FALSE(engine.NumericArea(circle).IsFinite()) << "the number of an area without a value";
}
