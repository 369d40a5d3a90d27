/*
 * Tests the items that show a function's equation, both as constraints and as measures. A test
 * builds a curve in the engine, wraps it in a shared item and, for a constraint, adds an equation
 * edge that is handed over together with that item. The constraint tests then read back the shown
 * formula, the kind codes, the binding rules and the box position. The measure tests work through
 * the attachment, whose parameter picks a curve point and whose offset leads from there to the
 * box. The formula has to be updated before its shown result is read, which the fixture's helper
 * does in one step.
 */
#include "doc/items/vnFunctionEquation.h"

#include <cmath>

#include "QuantityFixture.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "expr/core/RValue.h"
#include "geom/SymLine.h"

class FunctionEquationItem : public QuantityFixture
{
protected:
    static SymScalar Var(const wchar_t* name, double value = 0)
    {
        return SymScalar(std::wstring(name), SCReal(value));
    }
    // The text of the shown equation after an update.
    static std::wstring Shown(vnEquation& item)
    {
        // The shown result is filled by the update, so reading it first would give the state
        // before the call.
        item.UpdateFormula();
        const SymExpression e = item.GetShownResultRaw().value2.GetExpression(0);
        // A result that is not a scalar, such as a vector, comes back as an empty string instead
        // of being converted.
        return e.IsScalar() ? e.ToScalar().GetText(15) : std::wstring();
    }

    SymScalar x = Var(L"x");
    SymScalar t = Var(L"t");
};

TEST_F(FunctionEquationItem, ConstraintsShowTheirKindsEquation)
{
    // Equal bounds, here 0 and 0, mean an unrestricted graph, not an interval of length zero.
    const auto line = std::make_shared<vnCartesianFunction>(
        engine.AddFunction(SymScalar(2) * x + SymScalar(1), x), SCReal(0), SCReal(0));
    bool ok = false;
    const SCGObject lineEdge =
        engine.AddFunctionEquation(line->GetSCGObject(), SymScalar(2) * x + SymScalar(1), x, &ok);
    ASSERT_TRUE(ok);
    const auto rose = std::make_shared<vnPolarFunction>(
        engine.AddPolarFunction(SymScalar(2) * Cos(t), t, SCReal(0), SCReal(6)), SCReal(0), SCReal(6));
    const SCGObject roseEdge =
        engine.AddFunctionEquation(rose->GetSCGObject(), SymScalar(2) * Cos(t), t, &ok);
    ASSERT_TRUE(ok);

    // The value reference is empty, so the shown text can only come from the edge and its
    // function.
    vnCartesianFunctionEquationConstraint cartesian(lineEdge, line, vnValueRef(), vnEquation::kImplicit);
    const std::wstring shown = Shown(cartesian);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with Y.
    EXPECT_EQ(shown.rfind(L"Y", 0), 0u) << shown;
    EXPECT_NE(shown.find(L"="), std::wstring::npos);
    EXPECT_EQ(cartesian.GetSCGObject().Get(), lineEdge.Get());
    EXPECT_EQ(cartesian.GetFunctionKind(), vnFunction::kCartesian);

    vnPolarFunctionEquationConstraint polar(roseEdge, rose, vnValueRef(), vnEquation::kImplicit);
    EXPECT_EQ(Shown(polar).rfind(L"r", 0), 0u) << Shown(polar);
    EXPECT_EQ(polar.GetFunctionKind(), vnFunction::kPolar);

    // A typed value that already is an equation is shown unchanged; one that
    // is not a scalar shows the placeholder.
    const SymScalar typed = MakeEquation(Var(L"y"), SymScalar(3) * x);
    vnCartesianFunctionEquationConstraint equation(lineEdge, line, vnValueRef(SymExpression(typed), 0),
                                                   vnEquation::kImplicit);
    // Both sides are formatted with 15 digits, so the comparison is between like texts.
    EXPECT_EQ(Shown(equation), typed.GetText(15));
    // The vector (x, x) is neither an equation nor a scalar that could be turned into one.
    vnCartesianFunctionEquationConstraint vector(
        lineEdge, line, vnValueRef(SymExpression(SymVector(x, x)), 0), vnEquation::kImplicit);
    EXPECT_NE(Shown(vector).find(L"?"), std::wstring::npos);

    // Fixed answers of the family.
    EXPECT_EQ(cartesian.GetDisplayKind(), 3);
    EXPECT_EQ(cartesian.GetCategory(), 7);
    EXPECT_EQ(cartesian.GetConstraintKind(), 2);
    EXPECT_FALSE(cartesian.IsValueConstraint());
    EXPECT_FALSE(cartesian.CanConvertToConstraint());
    EXPECT_EQ(cartesian.GetTypeName(), "function equation");
    EXPECT_EQ(cartesian.GetCurrentResult().kind, kResultComplete);
}

// An equation constraint accepts a new edge only if it is of the kind its own class works with.
// The check is made in both directions, with a graph edge and a parametric edge.
TEST_F(FunctionEquationItem, BindingTakesOnlyItsOwnEdgeKind)
{
    const auto graph =
        std::make_shared<vnCartesianFunction>(engine.AddFunction(x * x, x), SCReal(0), SCReal(0));
    const auto curve = std::make_shared<vnParametricCurve>(
        engine.AddParametricCurve(Cos(t), Sin(t), t, SCReal(0), SCReal(6)), SCReal(0), SCReal(6));
    bool ok = false;
    const SCGObject graphEdge = engine.AddFunctionEquation(graph->GetSCGObject(), x * x, x, &ok);
    ASSERT_TRUE(ok);
    const SCGObject curveEdge = engine.AddParametricEquations(curve->GetSCGObject(), Cos(t), Sin(t), t, &ok);
    ASSERT_TRUE(ok);

    vnCartesianFunctionEquationConstraint cartesian(graphEdge, graph, vnValueRef(), vnEquation::kImplicit);
    // The text is kept from before the refused calls, to show that a refusal leaves the value as
    // it was and not only the edge.
    const std::wstring before = cartesian.GetValueText();
    ASSERT_FALSE(before.empty());
    // A parametric-equations edge or an empty handle changes nothing.
    EXPECT_FALSE(cartesian.SetSCGObject(curveEdge));
    EXPECT_FALSE(cartesian.SetSCGObject(SCGObject()));
    EXPECT_EQ(cartesian.GetSCGObject().Get(), graphEdge.Get());
    EXPECT_EQ(cartesian.GetValueText(), before);
    // Binding the edge it already has succeeds, so the refusals above come from the kind of edge
    // and not from the constraint being bound already.
    EXPECT_TRUE(cartesian.SetSCGObject(graphEdge));

    // The parametric constraint holds the vector (x(t), y(t)) and shows the
    // two equations.
    vnParametricFunctionEquationConstraint parametric(curveEdge, curve, vnValueRef(),
                                                      vnEquation::kParametric);
    // The vector is there before any formula update, so it is set up while the constraint is
    // constructed.
    EXPECT_TRUE(parametric.GetValue().GetExpression(0).IsVector());
    EXPECT_EQ(parametric.GetKindName(), "");
    parametric.UpdateFormula();
    EXPECT_TRUE(parametric.GetShownResultRaw().value2.GetExpression(0).IsVector());
    EXPECT_FALSE(parametric.SetSCGObject(graphEdge));
    EXPECT_EQ(parametric.GetFunctionKind(), vnFunction::kParametric);
}

// The constraint refers to its function without keeping it alive. When the last owner goes, the
// kind changes from 2 to 4 and the position calls must still work without a function.
TEST_F(FunctionEquationItem, LostFunctionAnswersKindFourAndPlacesNothing)
{
    vnItemRef gone;
    SCGObject edge;
    std::unique_ptr<vnParametricFunctionEquationConstraint> constraint;
    {
        const auto curve = std::make_shared<vnParametricCurve>(
            engine.AddParametricCurve(t, t * t, t, SCReal(0), SCReal(1)), SCReal(0), SCReal(1));
        bool ok = false;
        // The edge is stored outside the inner scope, so it outlives the curve item and only the
        // item is lost.
        edge = engine.AddParametricEquations(curve->GetSCGObject(), t, t * t, t, &ok);
        constraint = std::make_unique<vnParametricFunctionEquationConstraint>(edge, curve, vnValueRef(),
                                                                              vnEquation::kParametric);
        EXPECT_EQ(constraint->GetFunctionKind(), 2);
        gone = curve;
    }
    // The curve item was destroyed at the end of the block above, because the block held its only
    // shared pointer.
    EXPECT_EQ(constraint->GetFunctionKind(), 4);
    // The position without a function is taken first and compared after the set call, which must
    // have no effect. No particular point is expected.
    const s_point before = constraint->ComputeAttachedPosition(0);
    constraint->SetAttachedPosition(s_point(5, 5), 0);
    EXPECT_EQ(constraint->ComputeAttachedPosition(0), before);
}

// The constraint keeps its box where the function's own position is, so placing the box with mode
// 0 pins the function there. Placing it with mode 1 takes the pin away again.
TEST_F(FunctionEquationItem, PlacingTheBoxPinsTheFunctionPosition)
{
    const SCGObject object = engine.AddFunction(x * x - SymScalar(1), x);
    const auto function = std::make_shared<vnCartesianFunction>(object, SCReal(0), SCReal(0));
    bool ok = false;
    const SCGObject edge = engine.AddFunctionEquation(object, x * x - SymScalar(1), x, &ok);
    vnCartesianFunctionEquationConstraint constraint(edge, function, vnValueRef(), vnEquation::kImplicit);

    constraint.SetAttachedPosition(s_point(3, 4), 0);
    EXPECT_TRUE(function->IsPositionPinned());
    const s_point pinned = function->GetPosition();
    // Reading the box position gives back the placed point, although (3, 4) is not on the graph,
    // where x = 3 has y = 8.
    ExpectNear(constraint.ComputeAttachedPosition(0), 3, 4);
    // A pinned function keeps its point when its formula changes.
    dynamic_cast<SymGFunction*>(object.Get())->set_function(x * x + SymScalar(5));
    EXPECT_EQ(function->GetPosition(), pinned);

    // The mode decides here, not the point: the same call with 0 pinned the function.
    constraint.SetAttachedPosition(s_point(1, 1), 1);
    EXPECT_FALSE(function->IsPositionPinned());
}

// The box position of a measure is the curve point at the attachment's parameter plus the
// attachment's offset. Placing the box by hand therefore changes the offset and leaves the
// parameter alone.
TEST_F(FunctionEquationItem, MeasureBoxFollowsTheCurvePoint)
{
    const auto curve = std::make_shared<vnParametricCurve>(
        engine.AddParametricCurve(t, t * t, t, SCReal(-2), SCReal(2)), SCReal(-2), SCReal(2));
    const auto measure =
        Measure<vnFunctionEquationMeasure>(vnItemRef(curve), vnEquation::kParametric, 0, nullptr, 0);
    EXPECT_FALSE(measure->CanConvertToConstraint());
    auto* attachment = dynamic_cast<vnFunctionEquationMeasureAttachment*>(measure->GetBehavior().get());
    ASSERT_NE(attachment, nullptr);

    // At 1.5 the curve point is (1.5, 2.25), so a box placed at (2, 3) needs the offset (0.5,
    // 0.75).
    attachment->SetParameter(SCReal(1.5));
    measure->SetAttachedPosition(s_point(2, 3), 0);
    ExpectNear(attachment->offset, 0.5, 0.75);
    ExpectNear(measure->ComputeAttachedPosition(0), 2, 3);
    ExpectNear(attachment->GetAnchor(), 1.5, 2.25);

    // A file read takes offset and parameter from the reader, not from the
    // position.
    attachment->SetOffset(s_vector(1, 0));
    attachment->SetParameter(SCReal(-1));
    // The point (9, 9) is ignored in mode 1. The parameter -1 gives the curve point (-1, 1), and
    // the offset (1, 0) moves the box to (0, 1).
    measure->SetAttachedPosition(s_point(9, 9), 1);
    ExpectNear(measure->ComputeAttachedPosition(1), 0, 1);

    // Outside the formulas' domain of definition the anchor is the curve
    // point nearest to the last one.
    const auto root = std::make_shared<vnParametricCurve>(
        engine.AddParametricCurve(t, Sqrt(t), t, SCReal(0), SCReal(4)), SCReal(0), SCReal(4));
    const auto rootMeasure =
        Measure<vnFunctionEquationMeasure>(vnItemRef(root), vnEquation::kParametric, 0, nullptr, 0);
    auto* rootAttachment =
        dynamic_cast<vnFunctionEquationMeasureAttachment*>(rootMeasure->GetBehavior().get());
    // The square root has no real value at -1, so evaluating the formulas directly would give no
    // usable point.
    rootAttachment->SetParameter(SCReal(-1));
    const s_point p = rootMeasure->ComputeAttachedPosition(0);
    EXPECT_TRUE(std::isfinite(p.x.x) && std::isfinite(p.y.x));
    // On this curve y is the square root of x, so y squared equal to x shows that the point lies
    // on it.
    EXPECT_NEAR(p.y.x * p.y.x, p.x.x, 1e-3);

    // A clone is a plain point attachment with the offset.
    const auto clone = attachment->Clone();
    EXPECT_EQ(dynamic_cast<vnFunctionEquationMeasureAttachment*>(clone.get()), nullptr);
    // The offset is the one set last, (1, 0). The cast to a reference throws if the clone is not a
    // point attachment.
    ExpectNear(dynamic_cast<vnPointAttachment&>(*clone).offset, 1, 0);
}

// A locus has no formula of its own to begin with. Once its parametric form has been worked out,
// the measure can use it like a parametric curve.
TEST_F(FunctionEquationItem, LocusMeasureBoxSitsOnTheTracedPath)
{
    // The point (T, T^2) traced over T.
    const SymScalar T = Var(L"T", 1);
    const SCGObject moving = Point(0, 0);
    // This ties the point to T and T squared, so the start at (0, 0) is only a placeholder until
    // the figure is resolved.
    engine.AddCoordinates(moving, T, T * T);
    const SCGObject path = engine.AddLocus(moving, T, SCReal(-2), SCReal(2));
    Resolve();
    const auto locus = std::make_shared<vnLocus>(path, SCReal(-2), SCReal(2));
    // The form is not there until this call, and the measure below depends on it.
    locus->UpdateParametricForm(&engine);
    ASSERT_TRUE(locus->HasParametricForm());
    const auto measure =
        Measure<vnFunctionEquationMeasure>(vnItemRef(locus), vnEquation::kParametric, 0, nullptr, 0);
    auto* attachment = dynamic_cast<vnFunctionEquationMeasureAttachment*>(measure->GetBehavior().get());
    // The values include 2.0, the end of the traced range. With no offset set, the box is on the
    // path itself: -1.5 gives (-1.5, 2.25).
    for (const double at : {-1.5, 0.5, 2.0}) {
        attachment->SetParameter(SCReal(at));
        ExpectNear(measure->ComputeAttachedPosition(0), at, at * at, 1e-9);
    }
}

TEST_F(FunctionEquationItem, TypedValuesTakeTheDocumentsVariables)
{
    const SymScalar own = Var(L"a", 1);
    const SymScalar documents = Var(L"a", 5);
    // Variables are matched by name: a takes the value 5 and x the value 2 from the list, in place
    // of 1 and 0.
    const SymScalar consolidated =
        vnFunctionEquationConstraint::ConsolidateVariables(own * x, {documents, Var(L"x", 2)});
    // The variable q does not occur in the expression, so the result is its value at the current
    // variables, 5 * 2 = 10.
    EXPECT_EQ(consolidated.ValueAt(Var(L"q"), SCReal(0)).x, 10);
    // The typed expression itself is left alone.
    EXPECT_EQ((own * x).GetText(15), consolidated.GetText(15));
    EXPECT_EQ(own.GetValue().x, 1);
}
