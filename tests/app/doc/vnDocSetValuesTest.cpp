/*
 * Checks how typed values reach constraints, transforms, curves, expressions and labels, and what
 * is left when a value is refused. The tests build items over engine objects, call one of the
 * document's setters, and compare the engine object, the history count, the step name and the
 * point positions with those noted before. A taken value stores one step. A refused one leaves the
 * figure and the history as they were, either because it is stopped early, because the old value
 * is put back, or because a stored state is read back. After such a reading the items are new
 * ones, so later tests fetch them again by type.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <wx/utils.h>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDocValueText.h"
#include "draw/AngleMode.h"
#include "engine/VariableValueArray.h"
#include "engine/symbolic/SymFunctionEquation.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "engine/symbolic/SymGTransform.h"
#include "expr/core/RVVariable.h"
#include "layout/MUIString.h"

namespace {

class SetValuesTest : public DocTestFixture
{
protected:
    // The name of the history's current step, which shows which setter stored it.
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }
    // Measured between the positions the engine holds, so it shows whether a constraint is really
    // met and not just what its item says.
    static double Distance(const vnItemPtr& a, const vnItemPtr& b)
    {
        const s_point p = GetPointLocation(a->GetSCGObject());
        const s_point q = GetPointLocation(b->GetSCGObject());
        return std::hypot((p.x - q.x).x, (p.y - q.y).x);
    }
    // Reads the text as a user would type it. Angles are in radians unless a test passes another
    // mode.
    static vnValueRef Value(const wchar_t* text, int mode = kAngleModeRadians)
    {
        return vnValueRef(text, mode);
    }
};

TEST_F(SetValuesTest, DistanceConstraintIsReplacedOnlyWhenTheTextChanges)
{
    // The rows run on the same constraint one after the other, so each starts from what the row
    // before left. The pair in the third row is refused and leaves 0.5 standing for the last row
    // to replace with 3.
    struct Case
    {
        const wchar_t* typed;
        bool replaced;
        double distance;
    };
    // The constraint starts at 1/2; 0.5 has another text and so replaces it.
    const Case cases[] = {
        {L"1/2", false, 0.5},
        {L"0.5", true, 0.5},
        {L"(1, 2)", false, 0.5},
        {L"3", true, 3},
    };
    auto a = AddPointStep(0, 0);
    auto b = Point(0.5, 0);
    auto constraint = DistanceConstraint(a, b, Value(L"1/2").GetExpression(0).ToScalar());
    doc->UpdateAll(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << wxString(c.typed));
        const SCGObject before = constraint->GetSCGObject();
        const std::size_t entries = History().GetCount();
        EXPECT_EQ(doc->SetDistanceConstraintValue(constraint, Value(c.typed), false), c.replaced);
        // A taken value gives the item a new engine object, while a refused or unchanged one keeps
        // the very same object.
        EXPECT_EQ(constraint->GetSCGObject().Get() != before.Get(), c.replaced);
        EXPECT_EQ(History().GetCount(), entries + (c.replaced ? 1 : 0));
        EXPECT_NEAR(Distance(a, b), c.distance, 1e-9);
        if (c.replaced) {
            EXPECT_EQ(LastLabel(), "Set Distance Constraint Value");
        }
    }
    EXPECT_EQ(constraint->GetValueText(), L"3");
}

TEST_F(SetValuesTest, BadInputAndRemovedItemsChangeNothing)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(2, 0);
    auto constraint = DistanceConstraint(a, b, SymScalar(2));
    const std::size_t entries = History().GetCount();
    const SCGObject object = constraint->GetSCGObject();

    // Four kinds of bad input: text that does not parse, an empty value, a reference to no item,
    // and a pair where one number is needed.
    EXPECT_FALSE(doc->SetItemText(constraint, "3 +* ", false));
    EXPECT_FALSE(doc->SetItemValue(constraint, vnValueRef(), false));
    EXPECT_FALSE(doc->SetItemValue(vnItemRef(), Value(L"4"), false));
    EXPECT_FALSE(doc->SetItemValue(constraint, Value(L"(1, 2)"), false));
    EXPECT_EQ(constraint->GetSCGObject().Get(), object.Get());

    // A constraint the document no longer holds is left alone.
    auto stray = std::make_shared<vnDistanceConstraint>(object, a, b, vnValueRef());
    EXPECT_FALSE(doc->SetDistanceConstraintValue(stray, Value(L"5"), false));
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_NEAR(Distance(a, b), 2, 1e-9);

    // Typed as text, a new value goes through the visitor to the engine.
    EXPECT_TRUE(doc->SetItemText(constraint, "4", false));
    EXPECT_NEAR(Distance(a, b), 4, 1e-9);
}

TEST_F(SetValuesTest, CoordinateConstraintTakesAPointAndDropsAxisIncidences)
{
    auto p = AddPointStep(1, 0);
    const SCGObject point = p->GetSCGObject();
    // A horizontal axis with its flagged equation, the point on it.
    const SCGObject axis = Engine().AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false);
    Items().Add(std::make_shared<vnLineInfinite>(axis));
    bool ok = false;
    // The last argument sets the flag on the equation; the line equation test further down passes
    // false there.
    Engine().AddLineEquation(axis, Value(L"y = 0").GetExpression(0).ToScalar(), &ok, true);
    ASSERT_TRUE(ok);
    auto incidence = std::make_shared<vnIncidence>(Engine().AddIncidence(point, axis));
    Items().Add(incidence);
    // The point starts at (1, 0) with both coordinates fixed, and it lies on the axis y = 0 as
    // well.
    auto constraint = std::make_shared<vnCoordinateConstraint>(
        Engine().AddCoordinates(point, SymScalar(1), SymScalar(0)), p, vnValueRef());
    Items().Add(constraint);
    doc->UpdateAll(true);

    // A single number is not a pair.
    EXPECT_FALSE(doc->SetCoordinateConstraintValue(constraint, Value(L"2"), false));
    EXPECT_FALSE(doc->SetItemValue(constraint, Value(L"2"), false));
    EXPECT_TRUE(Items().FindShared(incidence.get()));

    // A new x with the same y text replaces the constraint and drops the
    // incidence on the axis with its item.
    EXPECT_TRUE(doc->SetItemValue(constraint, Value(L"(3, 0)"), false));
    EXPECT_EQ(LastLabel(), "Set Coordinate Constraint Value");
    EXPECT_FALSE(Items().FindShared(incidence.get()));
    const s_point at = GetPointLocation(point);
    // The point moves from (1, 0) to (3, 0). Its y stays 0 without the incidence, since the new
    // coordinates fix it.
    EXPECT_NEAR(at.x.x, 3, 1e-9);
    EXPECT_NEAR(at.y.x, 0, 1e-9);
}

TEST_F(SetValuesTest, RotationTypedInDegreesReachesTheEngineInRadians)
{
    auto centre = AddPointStep(0, 0);
    // The rotation starts at 1 radian, so the new parameter cannot be mistaken for the old one.
    const SCGObject rotation = Engine().AddRotation(centre->GetSCGObject(), SymScalar(1));
    auto item = std::make_shared<vnRotation>(rotation, centre, vnValueRef());
    Items().Add(item);
    // Clears the modified mark, so that the check at the end proves the setter sets it.
    doc->Modify(false);
    const std::size_t entries = History().GetCount();

    // Typed in degree mode: the degrees form only.
    EXPECT_TRUE(doc->SetItemValue(item, Value(L"90", kAngleModeDegrees), false));
    const auto* central = dynamic_cast<const SymGCentralTransform*>(rotation.Get());
    ASSERT_NE(central, nullptr);
    // 90 degrees must arrive as pi / 2, about 1.5708; the typed number 90 would mean the
    // conversion was left out.
    EXPECT_NEAR(central->Parameter().GetValue().x, Pi().GetValue().x / 2, 1e-12);
    // Unlike a constraint, the transform keeps its engine object and has its parameter changed in
    // place.
    EXPECT_EQ(item->GetSCGObject().Get(), rotation.Get());
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(LastLabel(), "Set Transform Value");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SetValuesTest, AngleQuadrantIsReappliedWithTheSameValue)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0);
    auto c = Point(0, 1);
    auto first = Segment(a, b);
    auto second = Segment(a, c);
    const vqAngleQuadrant quadrant(true, true);
    int f1 = 1, f2 = 1;
    // Turns the quadrant into the two side signs that the engine's angle takes. They depend on how
    // the two lines run, so they are worked out from the numeric lines and not written down.
    quadrant.GetLineSides(first->GetSCGObject().GetNumericLine(), second->GetSCGObject().GetNumericLine(), f1,
                          f2);
    const SCGObject edge =
        Engine().AddAngle(first->GetSCGObject(), second->GetSCGObject(), Pi() / SymScalar(2), f1, f2, false);
    ASSERT_TRUE(edge);
    auto angle = std::make_shared<vnAngleConstraint>(quadrant, edge, first, second, vnValueRef());
    Items().Add(angle);
    doc->UpdateAll(true);
    const std::wstring value = angle->GetValueText();

    // Index 3 stands for both flags true, the quadrant the angle was made with, so applying it
    // again changes nothing.
    const int current = 3;
    EXPECT_FALSE(doc->ReapplyAngleConstraintQuadrant(angle, current, false));
    EXPECT_EQ(angle->GetSCGObject().Get(), edge.Get());

    // Index 1 stands for true and false, as the quadrant check below shows. The constraint gets a
    // new engine object while its value text stays the same.
    const int other = 1;
    EXPECT_TRUE(doc->ReapplyAngleConstraintQuadrant(angle, other, false));
    EXPECT_NE(angle->GetSCGObject().Get(), edge.Get());
    EXPECT_EQ(angle->GetValueText(), value);
    EXPECT_EQ(angle->GetQuadrant(), vqAngleQuadrant(true, false));
    EXPECT_EQ(LastLabel(), "Set Angle Constraint Value");
}

TEST_F(SetValuesTest, ConstraintValueNamingAMeasurementIsRefused)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 4);
    auto c = Point(6, 0);
    auto measure = DistanceMeasure(a, b);
    doc->UpdateAll(true);
    // The measurement's name is given to it when it is made, so the test reads it instead of
    // assuming one.
    const std::wstring name = measure->GetCurrentResult().name.GetText();
    ASSERT_FALSE(name.empty());
    auto constraint = DistanceConstraint(b, c, SymScalar(5));
    const SCGObject object = constraint->GetSCGObject();

    // The name parses like any variable, so the refusal has to come from knowing that it belongs
    // to a measurement.
    EXPECT_FALSE(doc->SetItemValue(constraint, Value(name.c_str()), false));
    EXPECT_EQ(constraint->GetSCGObject().Get(), object.Get());
    // The name is found inside a longer formula too. The second check is false because a distance
    // is a single number.
    EXPECT_TRUE(doc->UsesResultName(Value((name + L" + 1").c_str()).GetExpression(0)));
    EXPECT_FALSE(doc->UsesNonScalarMeasurementName(Value(name.c_str()).GetExpression(0)));
}

TEST_F(SetValuesTest, ExpressionsMayNameScalarMeasurementsOnly)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 4);
    auto distance = DistanceMeasure(a, b);
    // A coordinate measure yields a pair, which makes its name unusable in a scalar formula,
    // unlike the name of the distance.
    auto coordinates =
        std::make_shared<vnCoordinateMeasure>(names, resultHandler, vnResultSettings(), b, 1, nullptr);
    Items().Add(coordinates);
    auto expression = std::make_shared<vnExpression>(0, 0, MUIString::CreateFromText(L"1"), names,
                                                     resultHandler, vnResultSettings(), 0, nullptr, false);
    Items().Add(expression);
    doc->UpdateAll(true);
    const std::wstring scalar = distance->GetCurrentResult().name.GetText();
    const std::wstring pair = coordinates->GetCurrentResult().name.GetText();
    ASSERT_FALSE(scalar.empty());
    ASSERT_FALSE(pair.empty());

    EXPECT_TRUE(doc->SetItemValue(expression, Value((scalar + L" * 2").c_str()), false));
    // Both sides go through the same parser and printer, so the comparison does not depend on how
    // the formula is spelled out.
    EXPECT_EQ(expression->GetEnteredValue().GetExpression(0).GetText(15),
              Value((scalar + L" * 2").c_str()).GetExpression(0).GetText(15));
    EXPECT_FALSE(doc->SetItemValue(expression, Value(pair.c_str()), false));
}

TEST_F(SetValuesTest, ExpressionsNamingEachOtherAreMarkedCircular)
{
    // Adds an expression item under a fixed name, so that the formulas can refer to each other by
    // p and q.
    const auto named = [&](const wchar_t* name, const wchar_t* formula) {
        vnResultSettings settings;
        settings.name = SCName(name);
        auto item = std::make_shared<vnExpression>(0, 0, MUIString::CreateFromText(formula), names,
                                                   resultHandler, settings, 0, nullptr, false);
        Items().Add(item);
        return item;
    };
    // At first p needs q and q is the number 2, so the chain ends and neither item is circular.
    auto p = named(L"p", L"q + 1");
    auto q = named(L"q", L"2");
    doc->UpdateSymbolicResults(true);
    ASSERT_FALSE(p->IsCircular());

    // The setter takes the formula; the circle p = q + 1, q = p * 3 is found by the update that
    // follows, and both members are marked.
    EXPECT_TRUE(doc->SetItemValue(q, Value(L"p * 3"), false));
    doc->UpdateSymbolicResults(true);
    EXPECT_TRUE(p->IsCircular());
    EXPECT_TRUE(q->IsCircular());
}

TEST_F(SetValuesTest, CurveParametersGiveTheEngineAnUpwardRange)
{
    AddPointStep(9, 9); // the history's base
    const SymScalar t(L"t", SCReal(0));
    // The curve (t, t^2) for t from 0 to 1.
    const SCGObject object = Engine().AddParametricCurve(t, t * t, t, SCReal(0), SCReal(1));
    ASSERT_TRUE(object);
    auto curve = std::make_shared<vnParametricCurve>(object, SCReal(0), SCReal(1));
    Items().Add(curve);
    const std::size_t entries = History().GetCount();

    // The same variable and the same range: nothing to change, and no step is stored.
    EXPECT_FALSE(doc->SetCurveParameters(curve, "t", "0", "1", false));
    EXPECT_EQ(History().GetCount(), entries);

    EXPECT_TRUE(doc->SetCurveParameters(curve, "t", "5", "1", false));
    EXPECT_EQ(LastLabel(), "Set Curve Parameters");
    EXPECT_EQ(History().GetCount(), entries + 1);
    // The item keeps the direction as typed, from 5 down to 1, while the engine is given the same
    // range upward, from 1 to 5.
    EXPECT_DOUBLE_EQ(curve->GetStart().x, 5);
    EXPECT_DOUBLE_EQ(curve->GetEnd().x, 1);
    const auto* engineCurve = dynamic_cast<const SymGParametricCurve*>(object.Get());
    ASSERT_NE(engineCurve, nullptr);
    EXPECT_DOUBLE_EQ(engineCurve->tmin().x, 1);
    EXPECT_DOUBLE_EQ(engineCurve->tmax().x, 5);

    // A start that is no number changes nothing.
    EXPECT_FALSE(doc->SetCurveStart(curve, "a + 1", false));
    EXPECT_DOUBLE_EQ(curve->GetStart().x, 5);
}

TEST_F(SetValuesTest, CurveParametersReachTransformedImages)
{
    AddPointStep(9, 9);
    const SymScalar t(L"t", SCReal(0));
    const SCGObject object = Engine().AddParametricCurve(t, t * t, t, SCReal(0), SCReal(1));
    auto curve = std::make_shared<vnParametricCurve>(object, SCReal(0), SCReal(1));
    Items().Add(curve);
    const SCGObject mirror = Engine().AddLine(SymScalar(1), SymScalar(0), SymScalar(0), false);
    const SCGObject reflection = Engine().AddReflection(mirror);
    ASSERT_TRUE(reflection);
    // Gathers the objects the engine makes while it applies a transform, so that the test can put
    // an item on the image.
    struct Images : image_collector
    {
        void collect(const gobject_ptr& image, const gobject_ptr&, int) override { objects.push_back(image); }
        std::vector<SCGObject> objects;
    } images;
    // The transform works on the engine's selection, so the old one is cleared first to have the
    // curve as the sole source. The check for one collected image relies on this.
    Engine().ClearSelection();
    Engine().Select(object);
    Engine().ApplyTransformToSelection(reflection, &images);
    ASSERT_EQ(images.objects.size(), 1u);
    // The image's item begins with the old range from 0 to 1, so the new ends seen below must have
    // come from the change.
    auto image = std::make_shared<vnParametricCurve>(images.objects.front(), SCReal(0), SCReal(1));
    Items().Add(image);

    // The original curve is the one being set; the item of its mirror image must follow without a
    // call of its own.
    EXPECT_TRUE(doc->SetCurveParameters(curve, "t", "-2", "3", false));
    EXPECT_DOUBLE_EQ(image->GetStart().x, -2);
    EXPECT_DOUBLE_EQ(image->GetEnd().x, 3);
}

TEST_F(SetValuesTest, FunctionDefinitionReplacesItsEquationConstraint)
{
    AddPointStep(9, 9);
    const SymScalar x(L"x", SCReal(0));
    const SCGObject object = Engine().AddFunction(x * x, x);
    ASSERT_TRUE(object);
    auto function = std::make_shared<vnCartesianFunction>(object, SCReal(-2), SCReal(2));
    Items().Add(function);
    bool ok = false;
    // An equation constraint with the same x^2 as the function, so that a new definition has an
    // edge to replace.
    const SCGObject edge = Engine().AddFunctionEquation(object, x * x, x, &ok);
    ASSERT_TRUE(ok);
    auto constraint =
        std::make_shared<vnCartesianFunctionEquationConstraint>(edge, function, vnValueRef(), 1);
    Items().Add(constraint);
    doc->UpdateAll(true);

    const SymExpression cube = Value(L"x^3").GetExpression(0);
    // The new formula and the new range from -1 to 3 go in by one call, with an empty second
    // expression.
    EXPECT_TRUE(doc->SetFunctionDefinition(function, cube, SymExpression(), "-1", "3", false));
    EXPECT_DOUBLE_EQ(function->GetStart().x, -1);
    EXPECT_DOUBLE_EQ(function->GetEnd().x, 3);
    const auto* equation = dynamic_cast<const SymFunctionEquation*>(constraint->GetSCGObject().Get());
    ASSERT_NE(equation, nullptr);
    // The item stays the same but holds a new engine edge. Its expression must contain the 3 of
    // the new power, which x^2 does not have.
    EXPECT_NE(constraint->GetSCGObject().Get(), edge.Get());
    EXPECT_NE(equation->expression().GetText(15).find(L"3"), std::wstring::npos);
    EXPECT_EQ(LastLabel(), "Set Function Equation Constraint Value");
}

TEST_F(SetValuesTest, EmptyStartOfACartesianFunctionIsZero)
{
    const SymScalar x(L"x", SCReal(0));
    const SCGObject object = Engine().AddFunction(x * x, x);
    ASSERT_TRUE(object);
    auto function = std::make_shared<vnCartesianFunction>(object, SCReal(-2), SCReal(2));
    Items().Add(function);
    // An empty text counts as 0 here and is not refused. The start was -2, so the change can be
    // seen.
    EXPECT_TRUE(doc->SetCurveStart(function, "", false));
    EXPECT_DOUBLE_EQ(function->GetStart().x, 0);
    EXPECT_EQ(LastLabel(), "Set Curve Start");
}

TEST_F(SetValuesTest, LineEquationTakesOnlyLineEquations)
{
    AddPointStep(9, 9);
    const SCGObject line = Engine().AddLine(SymScalar(1), SymScalar(-1), SymScalar(0), false);
    auto lineItem = std::make_shared<vnLineInfinite>(line);
    Items().Add(lineItem);
    bool ok = false;
    const SCGObject edge =
        Engine().AddLineEquation(line, Value(L"y = x").GetExpression(0).ToScalar(), &ok, false);
    ASSERT_TRUE(ok);
    auto equation = std::make_shared<vnEquationConstraint>(edge, lineItem, vnEquation::kImplicit);
    Items().Add(equation);
    doc->UpdateAll(true);
    const std::size_t entries = History().GetCount();

    // The equation of a circle is turned down while the old edge is still in place, so the same
    // object remains and no step is stored.
    EXPECT_FALSE(doc->SetEquationConstraintValue(equation, Value(L"x^2 + y^2 = 1"), false));
    EXPECT_EQ(equation->GetSCGObject().Get(), edge.Get());
    EXPECT_EQ(History().GetCount(), entries);

    EXPECT_TRUE(doc->SetItemValue(equation, Value(L"y = 2*x + 1"), false));
    EXPECT_NE(equation->GetSCGObject().Get(), edge.Get());
    EXPECT_EQ(equation->GetSCGObject()->type_code(), gobject::kCodeLineEquation);
    EXPECT_EQ(LastLabel(), "Set Equation Constraint Value");
    const s_line numeric = SCGObject(line).GetNumericLine();
    // 2 x - y + 1 = 0, up to the scale of the coefficients.
    EXPECT_NEAR((numeric.GetVector().x / numeric.GetVector().y).x, -2, 1e-9);
}

TEST_F(SetValuesTest, LocusTakesANewParameterVariable)
{
    auto p = AddPointStep(1, 2);
    const SCGObject object =
        Engine().AddLocus(p->GetSCGObject(), SymScalar(L"t", SCReal(0)), SCReal(0), SCReal(1));
    ASSERT_TRUE(object);
    auto locus = std::make_shared<vnLocus>(object, SCReal(0), SCReal(1));
    Items().Add(locus);

    // A product is not a variable name, and t is the present parameter already, so neither call
    // changes anything.
    EXPECT_FALSE(doc->SetCurveT(locus, "2 s", false));
    EXPECT_FALSE(doc->SetCurveT(locus, "t", false));
    EXPECT_TRUE(doc->SetCurveT(locus, "s", false));
    EXPECT_EQ(LastLabel(), "Set Curve T");
    const auto* engineLocus = dynamic_cast<const SymGAbstractLocus*>(object.Get());
    ASSERT_NE(engineLocus, nullptr);
    EXPECT_EQ(engineLocus->driving_parameter().GetText(15), L"s");
    // A new parameter variable leaves the range alone, so the upper end is still 1.
    EXPECT_DOUBLE_EQ(engineLocus->tmax().x, 1);
}

TEST_F(SetValuesTest, ProportionalPointsOfBothKindsTakeANewValue)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 0);
    // Halfway between 0 and 3, so that the ratio of 1/2 given below is met from the start.
    auto p = Point(1.5, 0);
    auto circle = Circle(a, b);
    auto q = Point(0, 3);
    bool ok = false;
    const SCGObject ratio =
        Engine().AddProportionalPoint(p->GetSCGObject(), a->GetSCGObject(), b->GetSCGObject(),
                                      Value(L"1/2").GetExpression(0).ToScalar(), &ok);
    ASSERT_TRUE(ok);
    const SCGObject animation =
        Engine().AddPointProportionality(q->GetSCGObject(), circle->GetSCGObject(), SymScalar(1));
    ASSERT_TRUE(animation);
    // The two items differ in their fourth argument: empty for the ratio on a segment, the
    // circle's object for the point on a circle.
    auto onSegment =
        std::make_shared<vnPointProportional>(ratio, a, p->GetSCGObject(), SCGObject(), vnValueRef());
    auto onCircle = std::make_shared<vnPointProportional>(animation, circle, q->GetSCGObject(),
                                                          circle->GetSCGObject(), vnValueRef());
    Items().Add(onSegment);
    Items().Add(onCircle);
    doc->UpdateAll(true);

    // Both kinds go through the same setter. Each must get a new engine object of the same type as
    // its old one, so a ratio does not turn into the other kind.
    for (const auto& [item, typed] : {std::pair{onSegment, L"1/3"}, std::pair{onCircle, L"2"}}) {
        const SCGObject before = item->GetSCGObject();
        EXPECT_TRUE(doc->SetItemValue(item, Value(typed), false));
        EXPECT_NE(item->GetSCGObject().Get(), before.Get());
        EXPECT_EQ(item->GetSCGObject()->type_code(), before->type_code());
        EXPECT_EQ(item->GetValueText(), Value(typed).GetExpression(0).GetText(15));
        EXPECT_EQ(LastLabel(), "Set Point Proportional Value");
    }
    // A third of the way from 0 to 3 puts the point at x = 1.
    EXPECT_NEAR(GetPointLocation(p->GetSCGObject()).x.x, 1, 1e-9);
}

TEST_F(SetValuesTest, DirectionAngleVariableGetsAFullTurn)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 1);
    auto line = Segment(a, b);
    // The segment to (1, 1) runs at pi / 4, so the constraint is met as soon as it is made.
    const SCGObject edge = Engine().AddDirection(line->GetSCGObject(), Pi() / SymScalar(4), false);
    ASSERT_TRUE(edge);
    auto direction = std::make_shared<vnDirectionConstraint>(edge, line, 1, vnValueRef());
    Items().Add(direction);
    doc->UpdateAll(true);

    EXPECT_TRUE(doc->SetItemValue(direction, Value(L"a"), false));
    EXPECT_EQ(LastLabel(), "Set Direction Constraint Value");
    const SymScalar value = QuantityEdgeValue(direction->GetSCGObject()).ToScalar();
    // The cast further down relies on this check: it is valid because the value's node is known to
    // be a variable.
    ASSERT_TRUE(value.GetNode() && value.GetNode()->IsVariable());
    SCReal low, high;
    ASSERT_TRUE(static_cast<const RVVariable*>(value.GetNode())->GetRange(low, high));
    // A variable used as a direction angle is given the range from 0 to 2 pi, about 6.2832.
    EXPECT_DOUBLE_EQ(low.x, 0);
    EXPECT_NEAR(high.x, 2 * Pi().GetValue().x, 1e-12);
}

TEST_F(SetValuesTest, LabelTextRenamesItsPointAndFormulasGoToAnnotations)
{
    // This point is added through the document and not through the fixture's helper, and the test
    // needs the label that comes with it.
    const vnItemPtr point = doc->AddPoint(s_point(SCReal(1), SCReal(1)), SCReal(0)).lock();
    ASSERT_TRUE(point);
    const vnItemRef label = doc->FindLabelForPoint(point);
    ASSERT_FALSE(label.expired());
    EXPECT_TRUE(doc->SetItemText(label, "Q", false));
    // The label's text ends up as the name of the engine's point, so giving that point the name Q
    // again below is no change and answers false.
    EXPECT_EQ(point->GetSCGObject().GetNameText(), L"Q");
    EXPECT_FALSE(doc->SetObjectName(point->GetSCGObject(), "Q", false));

    // Formulas go to annotations only.
    auto other = Point(4, 5);
    auto annotation = std::make_shared<vnDistanceAnnotation>(point, other, MUIObjectRef());
    Items().Add(annotation);
    const MUIObjectRef formula = MUIString::CreateFromText(L"d");
    // Two refusals before the accepted case: no formula for a valid annotation, and a formula for
    // an item that is a point.
    EXPECT_FALSE(doc->SetItemAnnotation(annotation, MUIObjectRef()));
    EXPECT_FALSE(doc->SetItemAnnotation(other, formula));
    EXPECT_TRUE(doc->SetItemAnnotation(annotation, formula));
    EXPECT_EQ(annotation->GetFormulaText(), L"d");
}

TEST_F(SetValuesTest, RefusedReplacementKeepsTheOldValue)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 1);
    auto line = Segment(a, b);
    const SCGObject edge = Engine().AddDirectionSlope(line->GetSCGObject(), SCReal(1));
    ASSERT_TRUE(edge);
    auto slope = std::make_shared<vnDirectionConstraint>(edge, line, 0, vnValueRef());
    Items().Add(slope);
    doc->UpdateAll(true);
    const std::size_t entries = History().GetCount();
    // Counts how often a stored state is read back. It must not grow here, since putting the old
    // value back does not need the history.
    const int reads = codec->reads;

    // A slope without a number is refused by the engine after the old
    // constraint went: the old value comes back on a live constraint.
    const vnValueRef nothing(SymExpression(SymScalar(L"q", SCReal(std::nan("")))), 0);
    EXPECT_FALSE(doc->SetDirectionConstraintValue(slope, nothing, false));
    // Fetched again from the item, because the constraint holding the old slope may be a new
    // engine object; what counts is that it is live and reads 1.
    const SCGObject now = slope->GetSCGObject();
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->is_live());
    EXPECT_EQ(now->type_code(), gobject::kCodeDirection);
    EXPECT_EQ(QuantityEdgeValue(now).GetText(15), L"1");
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(codec->reads, reads);
}

TEST_F(SetValuesTest, RefusedReplacementRollsTheStepBack)
{
    // Two parallel lines a distance apart; a point put on both afterwards
    // makes the engine refuse any distance edge between them.
    auto first =
        std::make_shared<vnLineInfinite>(Engine().AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false));
    auto second =
        std::make_shared<vnLineInfinite>(Engine().AddLine(SymScalar(0), SymScalar(1), SymScalar(-2), false));
    Items().Add(first);
    Items().Add(second);
    auto constraint = DistanceConstraint(first, second, SymScalar(2));
    ASSERT_TRUE(constraint->GetSCGObject());
    // The point at (0, 1) is added as a step before it is put on both lines, so the history holds
    // a state from before the contradiction.
    auto p = AddPointStep(0, 1);
    Engine().AddIncidence(p->GetSCGObject(), first->GetSCGObject());
    Engine().AddIncidence(p->GetSCGObject(), second->GetSCGObject());
    const std::size_t entries = History().GetCount();
    const int reads = codec->reads;

    EXPECT_FALSE(doc->SetDistanceConstraintValue(constraint, Value(L"3"), false));
    EXPECT_EQ(History().GetCount(), entries);
    // The old distance cannot be put back either, since the engine now refuses such an edge with
    // any value. The stored state is therefore read once, and no request for a roll-back may be
    // left open.
    EXPECT_EQ(codec->reads, reads + 1);
    EXPECT_FALSE(doc->IsRollbackRequested());
}

// A right triangle ABC, the right angle at A, held in place by A's
// coordinates and the direction of AB; its leg AB and its hypotenuse BC are
// distance constraints of the variables a = 3 and c = 5.
class RightTriangleTest : public SetValuesTest
{
protected:
    void SetUp() override
    {
        SetValuesTest::SetUp();
        // The program's own format, so that a snapshot holds the constraints.
        doc->SetCodec(nullptr);
        // The points are placed at legs 3 and 4, so the hypotenuse is already 5 when the
        // constraints are added.
        a = AddPointStep(0, 0);
        b = Point(3, 0);
        c = Point(0, 4);
        auto ab = Segment(a, b);
        auto ac = Segment(a, c);
        Segment(b, c);
        ASSERT_FALSE(doc->AddCoordinateConstraint(a, Value(L"(0, 0)")).expired());
        ASSERT_FALSE(doc->AddDirectionConstraint(ab, 1, Value(L"0")).expired());
        ASSERT_FALSE(doc->AddPerpendicularConstraint(ab, ac).expired());
        leg = std::dynamic_pointer_cast<vnDistanceConstraint>(
            doc->AddDistanceConstraint(a, b, Value(L"a")).lock());
        ASSERT_TRUE(leg);
        ASSERT_FALSE(doc->AddDistanceConstraint(b, c, Value(L"c")).expired());
        doc->UpdateAll(true);
        // The tests check the modified mark after a refusal, so the building steps must not leave
        // it set.
        doc->Modify(false);
    }

    // The places of the figure's points, in drawing order.
    std::string Points()
    {
        // The coordinates are rounded to a millionth, so that two figures differing by numeric
        // noise alone give the same text.
        std::ostringstream text;
        // Goes over the document's present items and not over the members, which may refer to
        // former items once a roll-back has happened.
        for (const auto& point : ItemsOf<vnPoint>()) {
            const s_point p = GetPointLocation(point->GetSCGObject());
            text << std::round(p.x.x * 1e6) / 1e6 << ',' << std::round(p.y.x * 1e6) / 1e6 << ' ';
        }
        return text.str();
    }

    std::shared_ptr<vnPoint> a, b, c;
    std::shared_ptr<vnDistanceConstraint> leg;
};

TEST_F(RightTriangleTest, RefusedValueIsSaidOverTheFigureAsItWasAndLeavesNoMark)
{
    ASSERT_NEAR(Distance(a, c), 4, 1e-9);
    // A leg the hypotenuse allows is taken.
    ASSERT_TRUE(doc->SetDistanceConstraintValue(leg, Value(L"4"), true));
    EXPECT_NEAR(Distance(a, c), 3, 1e-9);
    EXPECT_EQ(LastLabel(), "Set Distance Constraint Value");
    doc->Modify(false);
    const std::size_t entries = History().GetCount();
    const std::string before = Points();

    // While the refusal is said, the figure behind it is already the one
    // before the value, with its mark and its name.
    doc->SetTitle("triangle.cvn");
    // One entry per message, taken inside the sink, because the state at the moment the message
    // appears cannot be seen after the call returns.
    std::vector<std::string> shownBehind;
    std::vector<bool> modifiedBehind;
    std::vector<wxString> titleBehind;
    vnDoc::SetMessageSink([&](const wxString& message, const wxString&) {
        messages.push_back(message);
        shownBehind.push_back(Points());
        modifiedBehind.push_back(doc->IsModified());
        titleBehind.push_back(doc->GetUserReadableName());
    });
    // Hypotenuses shorter than the leg of 4.
    for (const wchar_t* impossible : {L"2", L"3.5"}) {
        SCOPED_TRACE(testing::Message() << wxString(impossible));
        messages.clear();
        shownBehind.clear();
        modifiedBehind.clear();
        titleBehind.clear();
        // The items of the figure now: a roll-back brings back new ones.
        const auto lengths = ItemsOf<vnDistanceConstraint>();
        ASSERT_EQ(lengths.size(), 2u);
        // The second distance constraint is the hypotenuse, as it was added after the leg.
        EXPECT_FALSE(doc->SetDistanceConstraintValue(lengths[1], Value(impossible), true));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "The value was not taken: the figure has no solution with it.");
        ASSERT_EQ(shownBehind.size(), 1u);
        EXPECT_EQ(shownBehind[0], before);
        EXPECT_FALSE(modifiedBehind[0]) << "the refusal is said over a figure marked changed";
        EXPECT_EQ(titleBehind[0], "triangle.cvn");
        EXPECT_EQ(Points(), before);
        EXPECT_EQ(History().GetCount(), entries);
        // Also clean once the call has returned, so the roll-back itself does not mark the
        // document as changed.
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(RightTriangleTest, ARefusedValueRollsBackToTheFigureAVariableChangeWithoutAStepLeft)
{
    // The other leg AC measured exactly, the angle between AB and BC as a
    // number.
    ASSERT_FALSE(doc->AddDistanceMeasure(a, c, 0).expired());
    const auto sides = ItemsOf<vnLineSegment>();
    ASSERT_EQ(sides.size(), 3u);
    ASSERT_FALSE(doc->AddAngleMeasure(0, sides[0], sides[2], 1).expired());
    doc->UpdateAll(false);
    doc->Modify(false);
    // The exact formula's text, then the angle's number.
    const auto results = [this] {
        std::pair<std::wstring, double> found(L"", NAN);
        for (const auto& measure : ItemsOf<vnDistanceMeasure>()) {
            vnResult result = measure->GetCurrentResult();
            for (int i = 0; i < 3000 && result.kind != kResultComplete; ++i) {
                wxMilliSleep(10);
                result = measure->GetCurrentResult();
            }
            found.first = result.value2.GetExpression(0).GetText(15);
        }
        for (const auto& measure : ItemsOf<vnAngleMeasure>()) {
            const SymExpression value = measure->GetResult(0).value.GetExpression(0);
            // Without a scalar value the number stays NAN, and the comparisons made with it then
            // fail.
            if (value.IsScalar())
                found.second = value.ToScalar().GetValue().x;
        }
        return found;
    };
    constexpr auto kContinuous = vnDoc::VariableRoute::kContinuous;
    // Changes of the hypotenuse c that store no step, one after the other
    // (a slider's move and an animation's step take the first route).
    const struct
    {
        const char* route;
        std::function<void()> change;
        double c;
    } routes[] = {
        {"slider or animation step",
         [this] { EXPECT_TRUE(doc->SetVariableValue(L"c", 6, wxString(), kContinuous)); }, 6},
        {"record handed to the engine",
         [this] {
             // Changes the stored record first and hands it to the engine second; ApplyToEngine is
             // given just the name, so the value has to be in the record by then.
             Variables().Get(L"c").value.SetValue(SCReal(6.5));
             EXPECT_TRUE(Variables().ApplyToEngine(L"c"));
         },
         6.5},
        {"another step after a refusal",
         [this] { EXPECT_TRUE(doc->SetVariableValue(L"c", 5.5, wxString(), kContinuous)); }, 5.5},
    };
    for (const auto& test : routes) {
        SCOPED_TRACE(test.route);
        // The count and the name of the step are taken before the change. As the change stores no
        // step, the latest stored state has an older c, and going back to it alone would lose the
        // value checked below.
        const std::size_t entries = History().GetCount();
        const wxString step = CurrentStepName();
        test.change();
        ASSERT_DOUBLE_EQ(Variables().Get(L"c").value.GetValue().x, test.c);
        ASSERT_EQ(History().GetCount(), entries);
        const std::string figure = Points();
        const auto measured = results();
        EXPECT_NE(measured.first.find(L"c"), std::wstring::npos) << measured.first;
        // The leg a is 3, so the cosine at B is 3 / c, for example 0.5 with c = 6. The absolute
        // value lets the measured angle be its supplement.
        EXPECT_NEAR(std::fabs(std::cos(measured.second)), 3 / test.c, 1e-9);
        const bool modified = doc->IsModified();

        // A leg longer than the hypotenuse.
        messages.clear();
        const auto legs = ItemsOf<vnDistanceConstraint>();
        ASSERT_EQ(legs.size(), 2u);
        // A leg of 7 is longer than each of the hypotenuses used here, 6, 6.5 and 5.5.
        EXPECT_FALSE(doc->SetDistanceConstraintValue(legs[0], Value(L"7"), true));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "The value was not taken: the figure has no solution with it.");
        EXPECT_EQ(Points(), figure);
        // Read back as a snapshot stores it, to ten decimals.
        EXPECT_NEAR(Variables().Get(L"c").value.GetValue().x, test.c, 1e-9);
        // The leg must be the variable a again, not the number 3 that it stands for.
        EXPECT_EQ(ItemsOf<vnDistanceConstraint>()[0]->GetValueText(), L"a");
        const auto after = results();
        EXPECT_EQ(after.first, measured.first);
        EXPECT_NEAR(after.second, measured.second, 1e-9);
        EXPECT_EQ(History().GetCount(), entries);
        EXPECT_EQ(CurrentStepName(), step);
        EXPECT_EQ(doc->IsModified(), modified);
    }
    // Undo still goes back to the step before the last one, the angle's.
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_TRUE(ItemsOf<vnAngleMeasure>().empty());
    EXPECT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
}

// A typed value with which the value's own constraint is met and every
// object placed, but another constraint the figure met is left unmet: a
// triangle with AB = 4, BC = 2 and the angle 0.3 at A (C lies where the
// circle of 2 about B meets the angle's side). An angle at A above 30
// degrees leaves BC unmet; AB = 0 leaves the angle on a side with no
// direction.
TEST_F(SetValuesTest, ATypedValueThatLeavesAnotherConstraintUnmetIsRefused)
{
    const struct
    {
        const char* name;
        bool angle;
        const wchar_t* value;
        bool taken;
        // The side's ends meet: its segment degenerates, which is said first.
        bool degenerates = false;
    } cases[] = {
        {"an angle the other sides cannot close", true, L"1", false},
        {"a first side of length 0", false, L"0", false, true},
        {"an angle they can close", true, L"0.4", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from a document of its own, so a roll-back or a taken value in one
        // cannot affect the next.
        delete doc;
        doc = NewDocument();
        doc->SetCodec(nullptr);
        // The length of AC from the law of cosines: t^2 - 8 t cos(0.3) + 12 = 0, where 12 = 4^2 -
        // 2^2. The smaller root is taken, about 3.821 - 1.613 = 2.208.
        const double t = 4 * std::cos(0.3) - std::sqrt(16 * std::cos(0.3) * std::cos(0.3) - 12);
        const auto a = AddPointStep(0, 0);
        const auto b = Point(4, 0);
        const auto c = Point(t * std::cos(0.3), t * std::sin(0.3));
        const auto ab = Segment(a, b);
        const auto ac = Segment(a, c);
        Segment(b, c);
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Value(L"4")).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(b, c, Value(L"2")).expired());
        ASSERT_FALSE(doc->AddAngleConstraint(0, ab, ac, Value(L"0.3")).expired());
        doc->UpdateAll(true);
        doc->Modify(false);
        const auto points = ItemsOf<vnPoint>();
        ASSERT_EQ(points.size(), 3u);
        // Makes sure that the figure met BC = 2 to begin with; a constraint unmet from the start
        // would prove nothing.
        ASSERT_NEAR(Distance(points[1], points[2]), 2, 1e-9);
        const std::vector<double> before{Distance(points[0], points[1]), Distance(points[1], points[2]),
                                         Distance(points[0], points[2])};
        const std::size_t entries = History().GetCount();
        messages.clear();

        bool taken = false;
        if (test.angle) {
            const auto angles = ItemsOf<vnAngleConstraint>();
            ASSERT_EQ(angles.size(), 1u);
            // An angle of 1 is about 57 degrees and beyond the limit of 30, where sin A = 2 / 4.
            // An angle of 0.4 is about 23 degrees and can be closed.
            taken = doc->SetAngleConstraintValueInPlace(angles[0], Value(test.value), true);
        } else {
            const auto sides = ItemsOf<vnDistanceConstraint>();
            ASSERT_EQ(sides.size(), 2u);
            // The first of the two distance constraints is AB, by the order in which they were
            // added.
            taken = doc->SetDistanceConstraintValue(sides[0], Value(test.value), true);
        }
        EXPECT_EQ(taken, test.taken);
        const auto after = ItemsOf<vnPoint>();
        ASSERT_EQ(after.size(), 3u);
        // BC stays 2 whatever was typed.
        EXPECT_NEAR(Distance(after[1], after[2]), 2, 1e-9);
        if (test.taken) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(History().GetCount(), entries + 1);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        // Exactly one message is given. For the side of length 0 it names the degenerate
        // construction and not the missing solution, though the angle could not be met either.
        EXPECT_EQ(messages[0], test.degenerates ? "The value was not taken: with it a construction of the figure "
                                                  "degenerates (the objects that define it fall together)."
                                                : "The value was not taken: the figure has no solution with it.");
        // Compared by distances, with points fetched after the call, since the figure may have
        // been read back with new items.
        EXPECT_NEAR(Distance(after[0], after[1]), before[0], 1e-9);
        EXPECT_NEAR(Distance(after[0], after[2]), before[2], 1e-9);
        EXPECT_EQ(History().GetCount(), entries);
        EXPECT_FALSE(doc->IsModified());
    }
}

// Needs no document: the parsing helpers work on text and values alone, and each accepts a single
// form and answers false for the rest.
TEST(ValueText, ParsingByForm)
{
    SymScalar scalar;
    SCReal number;
    EXPECT_TRUE(ParseNumberText(L"2.5", number));
    EXPECT_DOUBLE_EQ(number.x, 2.5);
    // A name is not a number, and an empty text is not one either. The 0 that an empty start gives
    // a function is thus not this helper's doing.
    EXPECT_FALSE(ParseNumberText(L"a", number));
    EXPECT_FALSE(ParseNumberText(L"", number));
    EXPECT_TRUE(ParseVariableText(L"t", scalar));
    EXPECT_FALSE(ParseVariableText(L"2 t", scalar));
    EXPECT_FALSE(ParseScalarText(L"(1, 2)", scalar, kValueTextParserMode));
    EXPECT_FALSE(ParseScalarText(L"1 +", scalar, kValueTextParserMode));

    SymScalar x, y;
    // A pair is split into its two parts with their own texts, while a single number is refused
    // and not taken as a pair with a missing part.
    EXPECT_TRUE(SplitVectorValue(vnValueRef(L"(1, 2)", 0).GetExpression(0), x, y));
    EXPECT_EQ(x.GetText(15), L"1");
    EXPECT_EQ(y.GetText(15), L"2");
    EXPECT_FALSE(SplitVectorValue(vnValueRef(L"3", 0).GetExpression(0), x, y));
}

} // namespace

namespace {

// Legs AB = a and AC = b of a right triangle at A, 3 and 5; the hypotenuse's
// measure is turned into the constraint c with b let go (b = sqrt(c^2 - a^2)),
// then c is set to 5 as a variable: the engine's own number of the
// hypotenuse is the one it was measured with, sqrt(34). Pinned, A has its
// coordinates and AB its direction; else the triangle is free to move.
class RelaxedLegTest : public SetValuesTest
{
protected:
    // Starts each test with the pinned triangle at c = 5. A test that needs another one deletes
    // the document and calls Build itself.
    void SetUp() override
    {
        SetValuesTest::SetUp();
        Build(true, 5);
    }

    // Works on the current document, which must be fresh, since the helpers below count on finding
    // three points and one distance measure. Its assertions end just this method when they fail,
    // not the calling test.
    void Build(bool pinned, double hypotenuse)
    {
        doc->SetCodec(nullptr);
        auto a = AddPointStep(0, 0);
        auto b = Point(3, 0);
        auto c = Point(0, 5);
        auto ab = Segment(a, b);
        auto ac = Segment(a, c);
        Segment(b, c);
        if (pinned) {
            ASSERT_FALSE(doc->AddCoordinateConstraint(a, Value(L"(0, 0)")).expired());
            ASSERT_FALSE(doc->AddDirectionConstraint(ab, 1, Value(L"0")).expired());
        }
        ASSERT_FALSE(doc->AddPerpendicularConstraint(ab, ac).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Value(L"a")).expired());
        // The places of b and c are drawn first, so that the variables a and b take the values 3
        // and 5 from the figure.
        const vnItemRef other = doc->AddDistanceConstraint(a, c, Value(L"b"));
        const vnItemRef measure = doc->AddDistanceMeasure(b, c, 0);
        doc->UpdateAll(true);
        // Must come before the conversion. With the right angle and both legs fixed the hypotenuse
        // has no freedom left, so one leg has to give way when its measure becomes a constraint.
        doc->MarkForRelax(other);
        ASSERT_TRUE(doc->ConvertMeasurementToConstraint(measure));
        doc->UpdateAll(true);
        // Moves the hypotenuse from sqrt(34), about 5.831, to the wanted length. The leg AC
        // follows as sqrt(c^2 - 9), which is 4 for c = 5.
        ASSERT_TRUE(doc->SetVariableValue(L"c", hypotenuse));
        doc->UpdateAll(true);
        doc->Modify(false);
    }

    // The engine's variables as name=value, to ten decimals, by name.
    std::vector<std::string> EngineVariables()
    {
        VariableValueArray values;
        doc->GetEngineVariables(values);
        std::vector<std::string> found;
        for (int i = 0; i < values.Count(); ++i) {
            std::ostringstream text;
            text << wxString(values.NameAt(i).GetText()) << '='
                 << std::round(values.ValueAt(i).GetValue().x * 1e10) / 1e10;
            found.push_back(text.str());
        }
        // Sorted by text, so that two lists can be compared whatever order the engine gives its
        // variables in.
        std::sort(found.begin(), found.end());
        return found;
    }

    // The exact result of the figure's one distance measure once worked
    // out: its text and its number with the variables as they stand.
    std::pair<std::wstring, double> MeasuredResult()
    {
        const auto measures = ItemsOf<vnDistanceMeasure>();
        // No measure or several give an empty text and NAN, which the checks for the variable's
        // name and for a finite number then reject.
        if (measures.size() != 1)
            return {L"", NAN};
        vnResult result = measures[0]->GetCurrentResult();
        // The result is worked out in the background, so it is asked for again every 10 ms, for
        // about 30 seconds at the longest.
        for (int i = 0; i < 3000 && result.kind != kResultComplete; ++i) {
            wxMilliSleep(10);
            result = measures[0]->GetCurrentResult();
        }
        const SymExpression value = result.value2.GetExpression(0);
        if (!value.IsScalar())
            return {L"", NAN};
        return {value.GetText(15), value.ToScalar().GetValue().x};
    }

    // The lengths AB, AC and BC of the figure now (a roll-back brings back
    // new items).
    std::vector<double> Sides()
    {
        const auto points = ItemsOf<vnPoint>();
        // An empty list makes the size checks in the tests stop before any side is read.
        if (points.size() != 3)
            return {};
        return {Distance(points[0], points[1]), Distance(points[0], points[2]), Distance(points[1], points[2])};
    }
};

TEST_F(RelaxedLegTest, LegLongerThanTheHypotenuseIsRefusedAndAShorterOneTaken)
{
    const std::vector<double> before = Sides();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_NEAR(before[0], 3, 1e-9);
    EXPECT_NEAR(before[1], 4, 1e-9);
    EXPECT_NEAR(before[2], 5, 1e-9);
    // Messages are collected and not shown; an accepted value must give none and a refused one
    // exactly one.
    vnDoc::SetMessageSink([&](const wxString& message, const wxString&) { messages.push_back(message); });
    // A leg the hypotenuse of 5 allows first, so that the refusals roll back
    // to a step that holds c = 5.
    const struct
    {
        const wchar_t* leg;
        bool taken;
        std::vector<double> sides;
    } cases[] = {
        {L"4", true, {4, 3, 5}},
        {L"7", false, {4, 3, 5}},
        {L"5.5", false, {4, 3, 5}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << wxString(test.leg));
        messages.clear();
        const std::size_t entries = History().GetCount();
        // Noted afresh for each row, because the accepted first row leaves the document modified
        // and a refusal must keep that mark, not clear it.
        const bool modified = doc->IsModified();
        const auto legs = ItemsOf<vnDistanceConstraint>();
        ASSERT_EQ(legs.size(), 2u);
        // Guards the choice of the constraint: the first in the list has to be a leg and not the
        // converted hypotenuse.
        ASSERT_NE(legs[0]->GetValueText(), L"c");
        EXPECT_EQ(doc->SetDistanceConstraintValue(legs[0], Value(test.leg), true), test.taken);
        // Updates once more before looking, so that a figure which seems right after the call but
        // moves at the next update is caught too.
        doc->UpdateAll(true);
        const std::vector<double> sides = Sides();
        ASSERT_EQ(sides.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(sides[i], test.sides[i], 1e-9) << i;
        if (test.taken) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(History().GetCount(), entries + 1);
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], "The value was not taken: the figure has no solution with it.");
            EXPECT_EQ(History().GetCount(), entries);
            EXPECT_EQ(doc->IsModified(), modified);
        }
    }
}

} // namespace

namespace {

// A typed leg on the right triangle whose hypotenuse c is a variable, free
// to move or pinned: one the hypotenuse allows is taken, with the figure
// meeting c and the measured other leg real; a longer one is refused and
// leaves the figure, its variables, its result, the history and the
// modified mark as they were. Free to move, the resolve used to scale the
// whole triangle to the new leg and leave the hypotenuse unmet.
TEST_F(RelaxedLegTest, ALegTheHypotenuseCannotHoldIsRefusedWhetherPinnedOrNot)
{
    // Each length of c has a leg it cannot hold and one it can. With c = 7.797 a leg of 9 is too
    // long, while 4 leaves sqrt(60.793 - 16), about 6.693, for the other.
    const struct
    {
        bool pinned;
        double c;
        const wchar_t* leg;
        bool taken;
    } cases[] = {
        {false, 5, L"7", false},  {false, 7.797, L"9", false}, {false, 5, L"5.5", false},
        {false, 5, L"4", true},   {false, 7.797, L"4", true},  {true, 5, L"7", false},
        {true, 7.797, L"9", false}, {true, 7.797, L"4", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << (test.pinned ? "pinned" : "free") << " c=" << test.c
                                        << " a=" << wxString(test.leg));
        // Replaces the document that SetUp built, which is pinned and has c = 5 whatever the case
        // asks for.
        delete doc;
        doc = NewDocument();
        Build(test.pinned, test.c);
        const auto points = ItemsOf<vnPoint>();
        ASSERT_EQ(points.size(), 3u);
        // The other leg AC, measured exactly.
        ASSERT_FALSE(doc->AddDistanceMeasure(points[0], points[2], 0).expired());
        doc->UpdateAll(true);
        doc->Modify(false);
        const auto measured = MeasuredResult();
        // The exact result has to be a formula in c and not a mere number, or it would say nothing
        // about how the variable is treated.
        ASSERT_NE(measured.first.find(L"c"), std::wstring::npos) << measured.first;
        // The leg a is still 3 here, hence the 9: with c = 5 the other leg is sqrt(25 - 9) = 4.
        ASSERT_NEAR(measured.second, std::sqrt(test.c * test.c - 9), 1e-9);
        const std::vector<double> before = Sides();
        ASSERT_EQ(before.size(), 3u);
        ASSERT_NEAR(before[2], test.c, 1e-9);
        // Taken with names and values, so that a variable lost, added or changed by a refused
        // value shows up in one comparison.
        const std::vector<std::string> variables = EngineVariables();
        const std::size_t entries = History().GetCount();

        messages.clear();
        const auto legs = ItemsOf<vnDistanceConstraint>();
        ASSERT_EQ(legs.size(), 2u);
        ASSERT_EQ(legs[0]->GetValueText(), L"a");
        EXPECT_EQ(doc->SetDistanceConstraintValue(legs[0], Value(test.leg), true), test.taken);
        doc->UpdateAll(true);
        const std::vector<double> sides = Sides();
        ASSERT_EQ(sides.size(), 3u);
        const auto result = MeasuredResult();
        // Every result has a real value, whether the leg was taken or not.
        EXPECT_TRUE(std::isfinite(result.second)) << result.first;
        if (test.taken) {
            const double leg = std::wcstod(test.leg, nullptr);
            EXPECT_TRUE(messages.empty());
            EXPECT_NEAR(sides[0], leg, 1e-9);
            // The hypotenuse keeps its length and the other leg gives way. Scaling the triangle to
            // the new leg would meet the right angle but neither this check nor the next.
            EXPECT_NEAR(sides[1], std::sqrt(test.c * test.c - leg * leg), 1e-9);
            EXPECT_NEAR(sides[2], test.c, 1e-9);
            EXPECT_NE(result.first.find(L"c"), std::wstring::npos) << result.first;
            EXPECT_NEAR(result.second, sides[1], 1e-9);
            EXPECT_EQ(History().GetCount(), entries + 1);
            EXPECT_TRUE(doc->IsModified());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], "The value was not taken: the figure has no solution with it.");
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(sides[i], before[i], 1e-9) << i;
            EXPECT_EQ(EngineVariables(), variables);
            // Looked up again, since the constraint may be a new item after the roll-back; it must
            // still carry the variable and not the refused number.
            EXPECT_EQ(ItemsOf<vnDistanceConstraint>()[0]->GetValueText(), L"a");
            EXPECT_EQ(result.first, measured.first);
            EXPECT_NEAR(result.second, measured.second, 1e-9);
            EXPECT_EQ(History().GetCount(), entries);
            EXPECT_FALSE(doc->IsModified());
        }
    }
}

// Figures whose typed values all have a solution: each is taken, and the
// figure meets it and every constraint it met before. A free triangle whose
// sides are the variables p, q and r gets numbers within the triangle
// inequality, one after another; a circle's radius s gets a number.
TEST_F(SetValuesTest, ValuesAFigureCanHoldAreAllTaken)
{
    doc->SetCodec(nullptr);
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 0);
    auto c = Point(0, 4);
    Segment(a, b);
    Segment(b, c);
    Segment(c, a);
    // The three sides take the names p, q and r in this order, and the steps below refer to them
    // by their place in it.
    ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Value(L"p")).expired());
    ASSERT_FALSE(doc->AddDistanceConstraint(b, c, Value(L"q")).expired());
    ASSERT_FALSE(doc->AddDistanceConstraint(c, a, Value(L"r")).expired());
    auto centre = Point(10, 0);
    auto rim = Point(12, 0);
    auto circle = Circle(centre, rim);
    const vnItemRef radius = doc->AddCircleRadiusConstraint(circle, Value(L"s"));
    ASSERT_FALSE(radius.expired());
    doc->UpdateAll(true);
    messages.clear();

    // The rows follow one another, and each changes one side while the other two keep their
    // lengths. The tightest are 8 < 6 + 2.5 and 8 < 5.75 + 2.5, so these triangles are flat but
    // still have a solution.
    const struct
    {
        std::size_t side;
        const wchar_t* typed;
        std::vector<double> sides;
    } steps[] = {
        {0, L"5", {5, 5, 4}},     {1, L"6", {5, 6, 4}},       {2, L"2.5", {5, 6, 2.5}},
        {0, L"8", {8, 6, 2.5}},   {1, L"5.75", {8, 5.75, 2.5}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.side << '=' << wxString(step.typed));
        // Fetched in each round; the radius is a constraint of another type and is not among the
        // three.
        const auto sides = ItemsOf<vnDistanceConstraint>();
        ASSERT_EQ(sides.size(), 3u);
        const std::size_t entries = History().GetCount();
        EXPECT_TRUE(doc->SetDistanceConstraintValue(sides[step.side], Value(step.typed), true));
        doc->UpdateAll(true);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(History().GetCount(), entries + 1);
        // The points from the start can be used throughout, because no value is refused and so
        // nothing is rolled back.
        EXPECT_NEAR(Distance(a, b), step.sides[0], 1e-9);
        EXPECT_NEAR(Distance(b, c), step.sides[1], 1e-9);
        EXPECT_NEAR(Distance(c, a), step.sides[2], 1e-9);
    }
    // The radius goes from the drawn 2 to 7 through the general setter, which has to find the
    // right kind of constraint by itself.
    EXPECT_TRUE(doc->SetItemValue(radius, Value(L"7"), true));
    EXPECT_TRUE(messages.empty());
    EXPECT_NEAR(Distance(centre, rim), 7, 1e-9);
}

} // namespace
