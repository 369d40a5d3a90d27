/*
 * Exercises angle annotations, measures and constraints on two lines that cross at the origin at
 * pi/4. A quadrant is a pair of flags, one per line, that picks the line's direction or its
 * reverse; equal flags give pi/4 and mixed flags 3 pi/4. Dragging the arc only proposes a
 * quadrant, which a separate call applies or drops. Symbolic measures go through Update, which
 * starts an evaluation, and then Post, which delivers its result; real measures have their number
 * without the evaluator.
 */
#include "doc/items/vnAngle.h"

#include <cmath>
#include <numbers>

#include "QuantityFixture.h"
#include "doc/items/vnLineLineAngleAttachment.h"

namespace {

constexpr double kPi = std::numbers::pi;

// An infinite or undefined value is turned into NaN, so callers can test a failed angle with
// isnan. The result must be a scalar expression, because it is converted without a check.
double RealAngle(const vnAngleMeasure& measure)
{
    const SCReal x = measure.GetCurrentResult().value.GetExpression(0).ToScalar().GetValue();
    return x.IsFinite() ? x.x : std::nan("");
}

} // namespace

// Two lines through the origin: the x axis, direction (1, 0), and the
// diagonal, direction (1, 1).
class AngleItems : public QuantityFixture
{
protected:
    void SetUp() override
    {
        // The base call installs the pending evaluator and has to come before a measure can start
        // an evaluation. Resolve comes last, after both lines are in the engine.
        QuantityFixture::SetUp();
        xAxis = LineItem(0, 1, 0);
        diagonal = LineItem(-1, 1, 0);
        Resolve();
    }

    // Drags the selected arc of the item about the origin from the
    // direction `from` through `turn`, then ends the drag.
    static void TurnArc(vnAngle& item, double from, double turn)
    {
        // The arc has to be selected first, otherwise the drag would not turn it. Both drag points
        // lie 2 from the origin, so a finished drag leaves a radius of 2 whatever the turn.
        item.SetArcSelected(true);
        const s_point start(2 * std::cos(from), 2 * std::sin(from));
        const s_point end(2 * std::cos(from + turn), 2 * std::sin(from + turn));
        item.Drag(start, end, 1);
        item.OnDragEnd(1);
    }

    std::shared_ptr<vnLineInfinite> xAxis;
    std::shared_ptr<vnLineInfinite> diagonal;
};

TEST_F(AngleItems, RealMeasuresOfOppositeQuadrantsAgree)
{
    double value[2][2];
    for (int first = 0; first < 2; ++first)
        for (int second = 0; second < 2; ++second) {
            auto measure = Measure<vnAngleMeasure>(vqAngleQuadrant(first != 0, second != 0), xAxis, diagonal,
                                                   1, nullptr);
            value[first][second] = RealAngle(*measure);
            const vnResult result = measure->GetCurrentResult();
            EXPECT_TRUE(result.value.IsAngle());
            EXPECT_FALSE(result.settings.exact);
        }
    // Reversing both lines leaves the angle between them unchanged, and reversing one gives the
    // supplement: pi/4 + 3 pi/4 = pi.
    EXPECT_NEAR(value[1][1], value[0][0], 1e-12);
    EXPECT_NEAR(value[1][0], value[0][1], 1e-12);
    EXPECT_NEAR(value[1][1] + value[1][0], kPi, 1e-12);
    EXPECT_EQ(pending->started, 0);
}

// Both end points are (1, 1), so the segment has no direction and no angle can be formed with it.
TEST_F(AngleItems, ADegenerateLineGivesAnIndeterminateAngle)
{
    const SCGObject a = Point(1, 1);
    const SCGObject b = Point(1, 1);
    auto collapsed = SegmentItem(a, b);
    Resolve();
    auto measure = Measure<vnAngleMeasure>(vqAngleQuadrant(true, true), xAxis, collapsed, 1, nullptr);
    EXPECT_TRUE(std::isnan(RealAngle(*measure)));
}

TEST_F(AngleItems, DraggingTheArcLeavesTheNearestQuadrantPending)
{
    const struct
    {
        double turn;
        bool pending;
        bool first;
        bool second;
    } cases[] = {
        {0.5, false, true, true}, // less than a quarter turn either way
        {-0.5, false, true, true},
        {2 * kPi + 0.5, false, true, true},
        {kPi / 2 + 0.05, true, false, true}, // the mixed quadrant at +pi/2
        {3.0, true, false, false},
    };
    for (const auto& c : cases) {
        vnAngleAnnotation item(vqAngleQuadrant(true, true), xAxis, diagonal, MUIObjectRef());
        TurnArc(item, kPi / 8, c.turn);
        vqAngleQuadrant chosen;
        // The return value tells whether a quadrant is waiting; chosen is compared below only when
        // one is.
        ASSERT_EQ(item.GetPendingQuadrant(chosen), c.pending) << c.turn;
        EXPECT_FALSE(item.IsArcSelected());
        EXPECT_NEAR(item.GetArcRadius().x, 2, 1e-12);
        EXPECT_EQ(item.GetDragRotation().x, 0);
        if (c.pending) {
            EXPECT_EQ(chosen, vqAngleQuadrant(c.first, c.second)) << c.turn;
            // The item keeps its own quadrant while the new one waits to be applied.
            EXPECT_EQ(item.GetQuadrant(), vqAngleQuadrant(true, true));
        }
    }
    // The mixed quadrant chosen at +pi/2 is the one whose angle is +pi/2.
    const s_line l1 = xAxis->GetNumericLine();
    const s_line l2 = diagonal->GetNumericLine();
    EXPECT_NEAR(vqAngleQuadrant(false, true).GetBaseAngle(l1, l2).x, kPi / 2, 1e-12);
}

TEST_F(AngleItems, APendingQuadrantIsAppliedOnlyWhenAsked)
{
    auto measure = Measure<vnAngleMeasure>(vqAngleQuadrant(true, true), xAxis, diagonal, 0, nullptr);
    ASSERT_TRUE(measure->Update(engine));
    // Completing the evaluation first leaves the measure clean, so the dirty flag checked later
    // can only come from applying the quadrant.
    Post(*measure, kResultComplete);

    TurnArc(*measure, kPi / 8, 3.0);
    vqAngleQuadrant chosen;
    ASSERT_TRUE(measure->GetPendingQuadrant(chosen));
    // False drops the proposal: nothing is pending afterwards, and the measure stays clean with
    // its old quadrant.
    measure->ApplyPendingQuadrant(false);
    EXPECT_FALSE(measure->GetPendingQuadrant(chosen));
    EXPECT_EQ(measure->GetQuadrant(), vqAngleQuadrant(true, true));
    EXPECT_FALSE(measure->IsDirty());

    TurnArc(*measure, kPi / 8, 3.0);
    // True takes the proposal over and marks the measure dirty, since its stored angle belongs to
    // the old quadrant.
    measure->ApplyPendingQuadrant(true);
    EXPECT_FALSE(measure->GetPendingQuadrant(chosen));
    EXPECT_EQ(measure->GetQuadrant(), vqAngleQuadrant(false, false));
    EXPECT_TRUE(measure->IsDirty());
}

// The second line is y = 3, parallel to the x axis. Without a crossing point there is no centre to
// measure a radius or rotation from, so the drag leaves both at zero.
TEST_F(AngleItems, AnArcThatCannotBeComputedKeepsItsRadius)
{
    auto parallel = LineItem(0, 1, -3);
    Resolve();
    vnAngleAnnotation item(vqAngleQuadrant(true, true), xAxis, parallel, MUIObjectRef());
    item.SetArcSelected(true);
    item.Drag(s_point(1, 1), s_point(4, 5), 1);
    EXPECT_FALSE(item.HasArcRadius());
    EXPECT_EQ(item.GetArcRadius().x, 0);
    EXPECT_EQ(item.GetDragRotation().x, 0);
    // The start value 7 shows that a failed call still writes its output, setting it to 0.
    SCReal angle = 7;
    EXPECT_FALSE(item.NumericAngle(angle));
    EXPECT_EQ(angle.x, 0);
}

// With the item selected rather than its arc, a drag shifts the attached position by the drag
// vector: (2, 0.5) + (1, 1) = (3, 1.5).
TEST_F(AngleItems, DraggingTheSelectedItemMovesTheWholeMark)
{
    vnAngleAnnotation item(vqAngleQuadrant(true, true), xAxis, diagonal, MUIObjectRef());
    item.SetAttachedPosition(s_point(2, 0.5), 0);
    item.SetSelected(true);
    item.Drag(s_point(0, 0), s_point(1, 1), 1);
    ExpectNear(item.ComputeAttachedPosition(0), 3, 1.5, 1e-9);
    EXPECT_FALSE(item.IsArcSelected());
    item.Drag(s_point(0, 0), s_point(1, 1), 2); // only mode 1 drags
    ExpectNear(item.ComputeAttachedPosition(0), 3, 1.5, 1e-9);
}

TEST_F(AngleItems, NewAnnotationsTakeTheSharedMarkStyle)
{
    vnAngleAnnotation first(vqAngleQuadrant(true, true), xAxis, diagonal, MUIObjectRef());
    vnDisplayProperties style;
    style.SetTicCount(3);
    style.SetAngleCongruenceStyle(2);
    style.SetShowArrowheads(true);
    // The style outlives the item it is applied through and is picked up at construction, so the
    // second annotation has to be created after this call.
    first.ApplySharedMarkStyle(style);
    vnAngleAnnotation second(vqAngleQuadrant(true, true), xAxis, diagonal, MUIObjectRef());
    EXPECT_EQ(second.displayProperties.GetTicCount(25), 3);
    EXPECT_EQ(second.displayProperties.GetAngleCongruenceStyle(25), 2);
    EXPECT_TRUE(second.displayProperties.GetShowArrowheads(25));
    EXPECT_TRUE(second.IsAngleAnnotation());
    vnPropertyMask added;
    vnPropertyMask kept;
    second.GetExtraPropertiesMask(added, kept);
    for (int id : {17, 25, 26, 27, 28})
        EXPECT_TRUE(added.test(static_cast<size_t>(id))) << id;
}

// Flags belong to lines, not to positions. Asking with the lines swapped swaps the flags, so
// (true, false) for a, b reads as (false, true) for b, a.
TEST_F(AngleItems, QuadrantsAreSeenFromTheOrderOfTheLines)
{
    vnAngleAnnotation item(vqAngleQuadrant(true, false), xAxis, diagonal, MUIObjectRef());
    const SCGObject a = xAxis->GetSCGObject();
    const SCGObject b = diagonal->GetSCGObject();
    EXPECT_EQ(item.QuadrantFor(a, b), vqAngleQuadrant(true, false));
    EXPECT_EQ(item.QuadrantFor(b, a), vqAngleQuadrant(false, true));
    EXPECT_TRUE(item.Matches(vqAngleQuadrant(false, true), b, a));
    EXPECT_FALSE(item.Matches(vqAngleQuadrant(true, false), b, a));
    // Starting away from the origin proves that GetVertex wrote the crossing point.
    s_point vertex(9, 9);
    ASSERT_TRUE(item.GetVertex(vertex));
    ExpectNear(vertex, 0, 0);
}

TEST_F(AngleItems, ConstraintValuesAreAngles)
{
    bool ok = false;
    const SCGObject edge = engine.AddAngle(xAxis->GetSCGObject(), diagonal->GetSCGObject(),
                                           SymScalar(SCReal(kPi / 4)), &ok, 1, 1);
    ASSERT_TRUE(edge);
    // With an empty value reference the constraint takes its value from the engine's edge, here
    // pi/4.
    vnAngleConstraint fromEdge(vqAngleQuadrant(true, true), edge, xAxis, diagonal, vnValueRef());
    EXPECT_NEAR(Number(fromEdge.GetCurrentResult().value), kPi / 4, 1e-12);
    EXPECT_TRUE(fromEdge.GetCurrentResult().value.IsAngle());
    EXPECT_EQ(fromEdge.GetValueType(), 0);

    vnAngleConstraint typed(vqAngleQuadrant(true, true), edge, xAxis, diagonal, Typed(L"t", 1));
    EXPECT_EQ(typed.GetValueText(), L"t");
    EXPECT_TRUE(typed.GetCurrentResult().value.IsAngle());

    // An object that is not an angle and an empty handle are both refused, and a refusal leaves
    // the edge and the value as they were.
    EXPECT_FALSE(fromEdge.SetSCGObject(xAxis->GetSCGObject()));
    EXPECT_FALSE(fromEdge.SetSCGObject(SCGObject()));
    EXPECT_EQ(fromEdge.GetSCGObject(), edge);
    EXPECT_NEAR(Number(fromEdge.GetCurrentResult().value), kPi / 4, 1e-12);

    // Selecting the constraint reaches the engine object as well: the edge is marked, and the arc
    // counts as selected.
    fromEdge.SetSelected(true);
    EXPECT_TRUE(edge.IsMarked());
    EXPECT_TRUE(fromEdge.IsArcSelected());
}

TEST_F(AngleItems, QuadrantMatchesEdgeNeedsCrossingLines)
{
    auto parallel = LineItem(0, 1, -3);
    bool ok = false;
    const SCGObject edge =
        engine.AddAngle(xAxis->GetSCGObject(), parallel->GetSCGObject(), SymScalar(0), &ok, 1, 1);
    ASSERT_TRUE(edge);
    vnAngleConstraint constraint(vqAngleQuadrant(true, true), edge, xAxis, parallel, vnValueRef());
    EXPECT_FALSE(constraint.QuadrantMatchesEdge());
    // These lines do cross, but an annotation is built without an engine edge to compare its
    // quadrant with, so the answer is false again.
    vnAngleAnnotation annotation(vqAngleQuadrant(true, true), xAxis, diagonal, MUIObjectRef());
    EXPECT_FALSE(annotation.QuadrantMatchesEdge());
}

// The measure remembers the sides its result was made for. Changing one flag makes them differ
// from the current quadrant, so Update starts a second evaluation although the first one was
// complete.
TEST_F(AngleItems, ChangedSidesAskForANewMeasurement)
{
    auto measure = Measure<vnAngleMeasure>(vqAngleQuadrant(true, true), xAxis, diagonal, 0, nullptr);
    ASSERT_TRUE(measure->Update(engine));
    EXPECT_NE(measure->GetSide1(), 0);
    EXPECT_NE(measure->GetSide2(), 0);
    Post(*measure, kResultComplete);
    EXPECT_TRUE(measure->GetCurrentResult().value.IsAngle());
    EXPECT_FALSE(measure->NeedsEvaluation());

    measure->SetQuadrant(vqAngleQuadrant(false, true));
    EXPECT_TRUE(measure->OrientationChanged());
    EXPECT_TRUE(measure->Update(engine));
    EXPECT_EQ(pending->started, 2);
    Post(*measure, kResultComplete);
    // Once the new result has arrived, the remembered sides agree with the quadrant again.
    EXPECT_FALSE(measure->OrientationChanged());
    // The exact angle of the new quadrant is the supplement of the old one.
    EXPECT_NEAR(Number(measure->GetCurrentResult().value), 3 * kPi / 4, 1e-9);
}
