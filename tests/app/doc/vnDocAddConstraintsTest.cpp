/*
 * Puts constraints on small figures and checks three results together: the item returned, the undo
 * history, and where the engine has moved the points. A successful request records one labelled
 * step and leaves no step open, and a refused one returns an expired reference and changes no
 * counts. Asking for a relation that is already measured or constrained gives back the existing
 * item. A constraint that contradicts the figure is different: its step stays open inside a
 * conflict report until the caller settles it.
 */
#include <cmath>
#include <functional>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnVectorCoefficient.h"
#include "draw/AngleMode.h"
#include "engine/VariableValueArray.h"
#include "geom/SymVector.h"

namespace {

class AddConstraintsTest : public DocTestFixture
{
protected:
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }
    // Builds the value from a whole number as a symbolic scalar, so nothing is parsed from text.
    static vnValueRef Value(int n) { return vnValueRef(SymExpression(SymScalar(n)), 0); }
    static vnValueRef VectorValue(int x, int y)
    {
        return vnValueRef(SymExpression(SymVector(SymScalar(x), SymScalar(y))), 0);
    }
    // Works from the engine's point locations, so it shows where the points lie after solving
    // rather than where they were first placed.
    static double Distance(const vnItemPtr& a, const vnItemPtr& b)
    {
        const s_point p = GetPointLocation(a->GetSCGObject());
        const s_point q = GetPointLocation(b->GetSCGObject());
        return std::hypot((p.x - q.x).x, (p.y - q.y).x);
    }
};

TEST_F(AddConstraintsTest, ValueConstraintsAreRecordedUnderTheirLabelsAndMoveTheFigure)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 0);
    auto c = Point(0, 2);
    auto d = Point(1, 5);
    auto e = Point(5, 5);
    auto f = Point(7, 6);
    auto ab = Segment(a, b);
    auto ac = Segment(a, c);
    auto circle = Circle(c, d);
    auto vector = std::make_shared<vnVector>(Engine().AddVector(e->GetSCGObject(), f->GetSCGObject(), false));
    Items().Add(vector);

    struct Case
    {
        const char* label;
        std::function<vnItemRef()> add;
        std::function<bool(vnItem*)> isOfClass;
    };
    // The requests run in this order on one figure, so each must agree with those before it. With
    // A held at the origin, AB level and 5 long, and AC at a right angle to AB, B ends on the x
    // axis and C on the y axis.
    const Case cases[] = {
        {"Add Distance Constraint", [&] { return doc->AddDistanceConstraint(a, b, Value(5)); },
         [](vnItem* i) { return dynamic_cast<vnDistanceConstraint*>(i) != nullptr; }},
        {"Add Circle Radius Constraint", [&] { return doc->AddCircleRadiusConstraint(circle, Value(4)); },
         [](vnItem* i) { return dynamic_cast<vnCircleRadiusConstraint*>(i) != nullptr; }},
        {"Add Coordinate Constraint", [&] { return doc->AddCoordinateConstraint(a, VectorValue(0, 0)); },
         [](vnItem* i) { return dynamic_cast<vnCoordinateConstraint*>(i) != nullptr; }},
        {"Add Coefficient Constraint",
         [&] { return doc->AddCoefficientConstraint(vector, VectorValue(-1, 3)); },
         [](vnItem* i) { return dynamic_cast<vnVectorCoefficientConstraint*>(i) != nullptr; }},
        {"Add Slope Constraint", [&] { return doc->AddDirectionConstraint(ab, 0, Value(0)); },
         [](vnItem* i) { return dynamic_cast<vnDirectionConstraint*>(i) != nullptr; }},
        {"Add Angle Constraint", [&] { return doc->AddAngleConstraint(3, ab, ac, vnValueRef(L"pi/2", 0)); },
         [](vnItem* i) { return dynamic_cast<vnAngleConstraint*>(i) != nullptr; }},
    };
    // Inside the loop c is the case and hides the point c. The functions captured the outer items
    // by reference when the table was built, so they are not affected.
    for (const Case& c : cases) {
        const std::size_t entries = History().GetCount();
        const vnItemPtr item = c.add().lock();
        ASSERT_TRUE(item) << c.label;
        EXPECT_TRUE(c.isOfClass(item.get())) << c.label;
        EXPECT_EQ(History().GetCount(), entries + 1) << c.label;
        EXPECT_EQ(LastLabel(), c.label);
        // A nesting of 0 shows that the step opened by the call was also closed.
        EXPECT_EQ(doc->GetUndoNesting(), 0) << c.label;
    }
    // The angle is drawn beneath the first of its lines.
    const auto& order = Items().DrawOrder();
    const auto angle = std::find_if(order.begin(), order.end(), [](const vnItemPtr& item) {
        return dynamic_cast<vnAngleConstraint*>(item.get());
    });
    // Items nearer the front are drawn earlier. If no angle were found, its distance would be the
    // length of the whole list and this check would fail.
    EXPECT_LT(std::distance(order.begin(), angle),
              std::distance(order.begin(), std::find(order.begin(), order.end(), ab)));
    EXPECT_NEAR(Distance(a, b), 5, 1e-9);
    EXPECT_NEAR(Distance(c, d), 4, 1e-9);
    const s_point start = GetPointLocation(a->GetSCGObject());
    EXPECT_NEAR(start.x.x, 0, 1e-9);
    EXPECT_NEAR(start.y.x, 0, 1e-9);
    EXPECT_NEAR(GetPointLocation(b->GetSCGObject()).y.x, 0, 1e-9);
    EXPECT_NEAR(GetPointLocation(c->GetSCGObject()).x.x, 0, 1e-9);
    const s_point end = GetPointLocation(f->GetSCGObject());
    const s_point from = GetPointLocation(e->GetSCGObject());
    // The vector ran from (5, 5) to (7, 6), which is (2, 1), so reaching (-1, 3) proves that the
    // engine moved its ends.
    EXPECT_NEAR((end.x - from.x).x, -1, 1e-9);
    EXPECT_NEAR((end.y - from.y).x, 3, 1e-9);
}

TEST_F(AddConstraintsTest, AMeasuredDistanceIsReturnedAndNothingMoves)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 4);
    auto measure = DistanceMeasure(a, b);
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();
    // The pair is reversed and the value 7 differs from the measured 5. The measurement comes back
    // anyway, and the 7 is not applied.
    EXPECT_EQ(doc->AddDistanceConstraint(b, a, Value(7)).lock(), measure);
    EXPECT_EQ(Items().Size(), items);
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_NEAR(Distance(a, b), 5, 1e-12);
}

TEST_F(AddConstraintsTest, BadRequestsGiveNothingBeforeAnyStepOpens)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 0);
    auto ab = Segment(a, b);
    auto circle = Circle(a, b);
    auto measure = DistanceMeasure(a, b);
    // The generated name of the measurement serves below as a radius value, so it must not be
    // empty or that case would test something else.
    const std::wstring measureName = measure->GetResultName().GetText();
    ASSERT_FALSE(measureName.empty());
    vnItemRef removed;
    {
        // The local pointer must be the last owner once the item leaves the list. Only then does
        // the reference expire at the closing brace, which the assertion below confirms.
        auto gone = Point(5, 5);
        removed = gone;
        Items().Remove(gone);
    }
    ASSERT_TRUE(removed.expired());

    struct Case
    {
        const char* what;
        std::function<vnItemRef()> add;
    };
    // The requests fail for different reasons: a value of the wrong shape, an item of the wrong
    // kind, a value that names a measurement, or a reference whose item is gone.
    const Case cases[] = {
        {"coordinates from a number", [&] { return doc->AddCoordinateConstraint(b, Value(3)); }},
        {"distance from a vector", [&] { return doc->AddDistanceConstraint(a, circle, VectorValue(1, 2)); }},
        {"radius of a segment", [&] { return doc->AddCircleRadiusConstraint(ab, Value(2)); }},
        {"radius naming a measurement",
         [&] { return doc->AddCircleRadiusConstraint(circle, vnValueRef(measureName, 0)); }},
        {"distance to a removed point", [&] { return doc->AddDistanceConstraint(b, removed, Value(2)); }},
        {"coefficients of a segment", [&] { return doc->AddCoefficientConstraint(ab, VectorValue(1, 1)); }},
        {"proportion on a circle of a segment",
         [&] { return doc->AddPointProportionality(circle, ab, Value(1)); }},
        {"direction of a point", [&] { return doc->AddDirectionConstraint(a, 1, Value(1)); }},
    };
    // One pair of counts serves the whole loop, because no refused request may change them.
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();
    for (const Case& c : cases) {
        EXPECT_TRUE(c.add().expired()) << c.what;
        EXPECT_EQ(History().GetCount(), entries) << c.what;
        EXPECT_EQ(Items().Size(), items) << c.what;
        EXPECT_EQ(doc->GetUndoNesting(), 0) << c.what;
    }
}

TEST_F(AddConstraintsTest, DirectionInDegreesRangesAPlainVariableOverAFullTurn)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 1);
    auto c = Point(0, 4);
    auto slope = Segment(a, c);
    auto line = Segment(a, b);
    // The angle mode lives in the default display properties.
    const bool madeDefaults = GetDefaultDisplayProperties(kMathDisplayKind) == nullptr;
    if (madeDefaults)
        CreateDefaultDisplayProperties();
    // The angle mode is shared beyond this document, so the old value is kept and put back once
    // both constraints exist.
    const int mode = GetAngleMode();
    SetAngleMode(kAngleModeDegrees);
    ASSERT_EQ(GetAngleMode(), kAngleModeDegrees);
    // With 1 as the second argument the value is an angle, so in degrees its plain variable gets
    // the range 0 to 360. The 0 used for beta below makes a slope, which is not an angle and must
    // not get that range.
    const vnItemPtr direction = doc->AddDirectionConstraint(line, 1, vnValueRef(L"alpha", 1)).lock();
    ASSERT_TRUE(direction);
    const vnItemPtr slopeItem = doc->AddDirectionConstraint(slope, 0, vnValueRef(L"beta", 1)).lock();
    ASSERT_TRUE(slopeItem);
    EXPECT_EQ(LastLabel(), "Add Slope Constraint");
    SetAngleMode(mode);
    if (madeDefaults)
        DestroyDefaultDisplayProperties();

    VariableValueArray values;
    doc->GetEngineVariables(values);
    bool sawAlpha = false;
    for (int i = 0; i < values.Count(); ++i) {
        SCReal low, high;
        // The limits are looked at only when this returns true, which is why the check for beta
        // tests ranged before high.
        const bool ranged = values.GetRangeAt(i, low, high);
        if (values.NameAt(i).GetText() == L"alpha") {
            sawAlpha = true;
            ASSERT_TRUE(ranged);
            EXPECT_EQ(low.x, 0);
            EXPECT_EQ(high.x, 360);
        }
        if (values.NameAt(i).GetText() == L"beta") {
            EXPECT_FALSE(ranged && high.x == 360);
        }
    }
    // Without this the test would pass even if alpha were missing from the variables and the range
    // checks never ran.
    EXPECT_TRUE(sawAlpha);

    // Drawn directly beneath its line.
    const auto& order = Items().DrawOrder();
    auto at = std::find(order.begin(), order.end(), direction);
    ASSERT_NE(at, order.end());
    // The neighbour is dereferenced next, so the direction must not be the last item in the list.
    ASSERT_NE(std::next(at), order.end());
    EXPECT_EQ(*std::next(at), line);
}

TEST_F(AddConstraintsTest, FunctionEquationRewritesTheCallersValueIntoTheEnginesVariable)
{
    AddPointStep(0, 0);
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    auto function = std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x + SymScalar(1), x),
                                                          SCReal(0), SCReal(0));
    Items().Add(function);
    // The value is not const because the call writes to it: the caller typed a small x and
    // afterwards holds an expression in the engine's X.
    vnValueRef value(L"x^2", 0);
    const vnItemPtr item = doc->AddFunctionEquationConstraint(function, value, 0).lock();
    ASSERT_TRUE(item);
    EXPECT_EQ(LastLabel(), "Add Function Equation Constraint");
    EXPECT_EQ(value.GetExpression(0).GetText(15), vnValueRef(L"X^2", 0).GetExpression(0).GetText(15));
    const auto* constraint = dynamic_cast<vnCartesianFunctionEquationConstraint*>(item.get());
    ASSERT_NE(constraint, nullptr);
    // Equal serials show that the constraint and the caller hold the same value after the rewrite,
    // so the two have not drifted apart.
    EXPECT_EQ(constraint->GetValue().GetSerial(), value.GetSerial());
}

TEST_F(AddConstraintsTest, EquationOfForm0AndProportionWithoutAScalar)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(2, 0);
    // The circle has its centre at the origin and radius 2, so x^2+y^2-4 is its own equation and
    // must not move it later.
    auto circle = Circle(a, b);
    auto p = Point(0, 5);

    const std::size_t entries = History().GetCount();
    // Form 0 is refused before a step opens, so neither the entry count nor the nesting may
    // change.
    EXPECT_TRUE(doc->AddEquationConstraint(circle, 0, vnValueRef(L"x^2+y^2-4", 0)).expired());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(doc->GetUndoNesting(), 0);

    const vnItemPtr item = doc->AddPointProportionality(circle, p, VectorValue(1, 2)).lock();
    const auto* proportional = dynamic_cast<vnPointProportional*>(item.get());
    ASSERT_NE(proportional, nullptr);
    EXPECT_EQ(LastLabel(), "Add Point Proportionality");
    EXPECT_TRUE(proportional->IsOn(p->GetSCGObject(), circle->GetSCGObject()));
    // The point started at distance 5 from the centre, so a distance of 2 means it was pulled onto
    // the circle.
    EXPECT_NEAR(Distance(a, p), 2, 1e-9);
    // The vector value counts as t = 0: p sits where a proportion of 0 puts a point.
    auto q = Point(-3, -4);
    // A second point starts elsewhere and gets an explicit proportion of 0. If it lands on p, the
    // vector value was read as 0 too.
    ASSERT_FALSE(doc->AddPointProportionality(circle, q, Value(0)).expired());
    EXPECT_NEAR(Distance(p, q), 0, 1e-9);

    // Form 1 makes the constraint.
    ASSERT_FALSE(doc->AddEquationConstraint(circle, 1, vnValueRef(L"x^2+y^2-4", 0)).expired());
    EXPECT_EQ(LastLabel(), "Add Equation Constraint");
    // The circle's own equation leaves its points where they were.
    const s_point through = GetPointLocation(b->GetSCGObject());
    EXPECT_NEAR(through.x.x, 2, 1e-9);
    EXPECT_NEAR(through.y.x, 0, 1e-9);
    const s_point centre = GetPointLocation(a->GetSCGObject());
    EXPECT_NEAR(centre.x.x, 0, 1e-9);
    EXPECT_NEAR(centre.y.x, 0, 1e-9);
}

TEST_F(AddConstraintsTest, MidpointConstraintIsFoundTheSecondTime)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(4, 2);
    auto m = Point(7, 7);
    const vnItemPtr midpoint = doc->AddMidpointConstraint(a, b, m).lock();
    ASSERT_TRUE(dynamic_cast<vnMidpointConstraint*>(midpoint.get()));
    EXPECT_EQ(LastLabel(), "Add Midpoint Constraint");
    // Halfway between (0, 0) and (4, 2) is (2, 1), so the free point must have left (7, 7).
    const s_point at = GetPointLocation(m->GetSCGObject());
    EXPECT_NEAR(at.x.x, 2, 1e-9);
    EXPECT_NEAR(at.y.x, 1, 1e-9);
    const std::size_t entries = History().GetCount();
    EXPECT_EQ(doc->AddMidpointConstraint(a, b, m).lock(), midpoint);
    EXPECT_EQ(History().GetCount(), entries);
}

TEST_F(AddConstraintsTest, OverConstrainingDistanceLeavesAConflictReportAndNoEntryUntilSettled)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 0);
    // Fixing both ends sets their distance at 3, so the 5 asked for below cannot be met.
    ASSERT_FALSE(doc->AddCoordinateConstraint(a, VectorValue(0, 0)).expired());
    ASSERT_FALSE(doc->AddCoordinateConstraint(b, VectorValue(3, 0)).expired());
    const std::size_t entries = History().GetCount();
    // The document's text is kept for comparison after the rollback, since equal counts alone
    // would not show that the contents are back.
    const std::string before = Text();

    const vnItemPtr added = doc->AddDistanceConstraint(a, b, Value(5)).lock();
    ASSERT_TRUE(dynamic_cast<vnDistanceConstraint*>(added.get()));
    // The new constraint is returned although it conflicts, but its step is still open and so has
    // not reached the history.
    EXPECT_EQ(History().GetCount(), entries);
    auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->item.lock(), added);

    // The open step travels with the report, so it is rolled back through the report before that
    // is released. Only then can the nesting be 0.
    report->undo->Rollback();
    report.reset();
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Text(), before);
}

} // namespace

// A point proportional on a segment divides its end points: it sits at
// (1 - t) A + t B, and follows a dragged end.
TEST_F(AddConstraintsTest, ProportionOnASegmentDividesItsEndPoints)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(4, 2);
    auto ab = Segment(a, b);
    auto p = Point(1, 3);
    // Dividing two symbolic scalars gives the proportion as a fraction instead of a decimal
    // number.
    const vnValueRef quarter(SymExpression(SymScalar(1) / SymScalar(4)), 0);
    const auto item =
        std::dynamic_pointer_cast<vnPointProportional>(doc->AddPointProportionality(ab, p, quarter).lock());
    ASSERT_TRUE(item);
    EXPECT_EQ(LastLabel(), "Add Point Proportionality");
    EXPECT_EQ(item->GetSCGObject()->type_code(), 87);
    const auto at = [](const s_point& q, double x, double y) {
        EXPECT_NEAR(q.x.x, x, 1e-9);
        EXPECT_NEAR(q.y.x, y, 1e-9);
    };
    // With t = 1/4, A = (0, 0) and B = (4, 2), the point is 3/4 A + 1/4 B = (1, 0.5).
    at(item->GetPointLocation(), 1, 0.5);
    // The start of the proportion is the first end point.
    at(item->GetStartPoint(), 0, 0);

    Select({b});
    // The drag moves B by (4, 4) to (8, 6). A stays at the origin, so a quarter of the way is now
    // (2, 1.5).
    doc->DragSelection(s_point(4, 2), s_point(8, 6), s_point(0, 0), s_point(0, 0));
    at(item->GetPointLocation(), 2, 1.5);
}
