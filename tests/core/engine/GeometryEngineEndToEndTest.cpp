// A figure built, resolved, measured, dragged and measured again through the
// calls that generated test programs make.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "algebra/SimplificationLevels.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymLine.h"

namespace {

// Reevaluates through a local scalar, since the argument is const, so that the number read belongs
// to the variables' values at the time of the call.
double Fresh(const SymScalar& s)
{
    SymScalar copy(s);
    copy.Reevaluate();
    return copy.GetValue().x;
}

// The equation's two sides apart, at (x, y).
double EquationAt(const SymScalar& equation, double x, double y)
{
    SymScalar e = equation;
    // An equation can come as an equality node or already as an expression that is zero on the
    // curve. Left minus right brings the first form to the second: X^2 + Y^2 = 25 at (3, 4) gives
    // 25 - 25 = 0.
    if (e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    // X and Y must be replaced before the reevaluation. Other variables, such as d, stay and count
    // with their own numbers.
    e = e.GetNode()->Substitute(EquationVariableX(), SymScalar(SCReal(x)), 0);
    e = e.GetNode()->Substitute(EquationVariableY(), SymScalar(SCReal(y)), 0);
    e.Reevaluate();
    return e.GetValue().x;
}

std::wstring Text(const SymScalar& s)
{
    return s.GetText(15);
}

double Distance(const SCGObject& a, const SCGObject& b)
{
    const s_point p = a->as_point();
    const s_point q = b->as_point();
    return std::hypot(p.x.x - q.x.x, p.y.x - q.y.x);
}

// What the test program reads after each resolve.
struct Readings
{
    // Formulas are kept rather than numbers, so that the texts from before and after the drag can
    // be compared.
    SymScalar ab, radius, angle, x, y, equation;
    bool equationFound = false;
};

} // namespace

TEST(GeometryEngineEndToEnd, RightTriangleWithCircleSurvivesADrag)
{
    GeometryEngine engine;
    FullSubstituteAndSimplifyMorpher mm;
    bool success = false;

    SCGObject objA = engine.AddPoint(SCReal(0), SCReal(0));
    objA->name("A");
    // The drawn points miss both constraints on purpose: |AB| = sqrt(16.25), about 4.03 and not 4,
    // and AB . AC = 4 * 0.3 + 0.5 * 3 = 2.7 and not 0. The resolve has to move something.
    SCGObject objB = engine.AddPoint(SCReal(4), SCReal(0.5));
    objB->name("B");
    SCGObject objC = engine.AddPoint(SCReal(0.3), SCReal(3));
    objC->name("C");
    SCGObject objAB = engine.AddSegment(objA, objB, true);
    SCGObject objAC = engine.AddSegment(objA, objC, true);
    SCGObject objBC = engine.AddSegment(objB, objC, true);
    SCGObject objK = engine.AddCircle(objC, objB, true);
    ASSERT_TRUE(objAB && objAC && objBC && objK);

    SymScalar vqd = SymScalar(std::wstring(L"d"), SCReal(4));
    SCGObject objD = engine.AddDistance(objA, objB, vqd, success);
    ASSERT_TRUE(success);
    SCGObject objP = engine.AddPerpendicularConstraint(objAB, objAC, success);
    ASSERT_TRUE(success);

    const auto read = [&](Readings& r) {
        r.ab = mm.Apply(engine.MeasureDistance(objA, objB));
        r.radius = mm.Apply(engine.MeasureRadius(objK));
        r.angle = mm.Apply(engine.MeasureAngle(objAB, objAC, 1, 1));
        engine.MeasureCoordinates(objA, r.x, r.y);
        r.equationFound = engine.ImplicitCurveEquation(objK, r.equation);
    };
    // Every reading equals the numbers of the figure as it stands.
    const auto holds = [&](const Readings& r) {
        // Positions and radius are read at each call, so the same checks serve before and after
        // the drag.
        const s_circle k = objK->as_circle();
        EXPECT_NEAR(Fresh(r.ab), Distance(objA, objB), 1e-9);
        // AB = d holds with d's current number.
        EXPECT_NEAR(Distance(objA, objB), vqd.GetNode()->NumericValue().x, 1e-9);
        EXPECT_NEAR(Fresh(r.radius), k.radius.x, 1e-9);
        // The circle's stored radius could lag behind its points; this compares the formula with
        // the points themselves.
        EXPECT_NEAR(Fresh(r.radius), Distance(objC, objB), 1e-9);
        EXPECT_NEAR(Fresh(r.angle), M_PI / 2, 1e-9);
        const s_vector u = objB->as_point() - objA->as_point();
        const s_vector v = objC->as_point() - objA->as_point();
        EXPECT_NEAR(s_vector::Dot(u, v).x, 0, 1e-9);
        EXPECT_NEAR(Fresh(r.x), objA->as_point().x.x, 1e-9);
        EXPECT_NEAR(Fresh(r.y), objA->as_point().y.x, 1e-9);
        // A failure here leaves only this lambda: the equation checks below are skipped, and the
        // test carries on.
        ASSERT_TRUE(r.equationFound);
        const s_point b = objB->as_point();
        EXPECT_NEAR(EquationAt(r.equation, b.x.x, b.y.x), 0, 1e-7);
        // The centre must not satisfy the equation, or one that is zero everywhere would pass the
        // check at B.
        const s_point c = k.centre;
        EXPECT_GT(std::abs(EquationAt(r.equation, c.x.x, c.y.x)), 1e-3);
    };

    graph_result result = engine.ResolveConstraints();
    ASSERT_EQ(result, 0);
    Readings before;
    read(before);
    EXPECT_EQ(Text(before.ab), L"d");
    // With the right angle at A, |CB| = sqrt(d^2 + |AC|^2), so the radius has to depend on d.
    EXPECT_TRUE(before.radius.Contains(vqd)) << Text(before.radius);
    SymScalarList variables;
    before.angle.GetVariables(variables);
    // The perpendicular constraint fixes the angle, so its formula must be a constant.
    EXPECT_EQ(variables.GetCount(), 0) << Text(before.angle);
    // The list is used again; emptying it keeps names from the angle out of the equation's.
    variables.DeleteAll();
    before.equation.GetVariables(variables);
    std::wstring names;
    SymScalarListIterator it(variables);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        names += Text(*s) + L" ";
    EXPECT_NE(names.find(L"X"), std::wstring::npos) << names;
    EXPECT_NE(names.find(L"Y"), std::wstring::npos) << names;
    holds(before);

    engine.Select(objA);
    ASSERT_TRUE(engine.DragSelection(SCReal(1.5), SCReal(-0.5)));
    result = engine.ResolveConstraints();
    ASSERT_EQ(result, 0);
    // The drag is a displacement: A stood at (0, 0), so it must end at exactly the offset given,
    // and the resolve may not pull it back.
    EXPECT_NEAR(objA->as_point().x.x, 1.5, 1e-9);
    EXPECT_NEAR(objA->as_point().y.x, -0.5, 1e-9);

    Readings after;
    read(after);
    // A drag changes the parameters' numbers and not the formulas, so the texts must match while
    // the values follow the moved figure.
    EXPECT_EQ(Text(after.ab), Text(before.ab));
    EXPECT_EQ(Text(after.radius), Text(before.radius));
    EXPECT_EQ(Text(after.angle), Text(before.angle));
    EXPECT_EQ(Text(after.x), Text(before.x));
    EXPECT_EQ(Text(after.equation), Text(before.equation));
    holds(after);
}
