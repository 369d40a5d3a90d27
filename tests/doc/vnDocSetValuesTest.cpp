/*
 * Tests giving constraints and transforms a new value, as a parsed value or as typed text, and the
 * helpers that parse such text. An accepted value for a constraint swaps its engine object, while
 * a rotation keeps its object and takes a new parameter; both record one named undo step. Refused
 * input leaves object, history and geometry as they were. Most tests therefore keep the engine
 * object or the history count from before the call and compare them afterwards.
 */
#include "doc/DocTestFixture.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDocValueText.h"
#include "draw/AngleMode.h"
#include "engine/symbolic/SymGTransform.h"

namespace {

class SetValuesTest : public DocTestFixture
{
protected:
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }
    // Reads the positions from the engine objects, so it measures the solved figure and not the
    // text an item shows.
    static double Distance(const vnItemPtr& a, const vnItemPtr& b)
    {
        const s_point p = GetPointLocation(a->GetSCGObject());
        const s_point q = GetPointLocation(b->GetSCGObject());
        return std::hypot((p.x - q.x).x, (p.y - q.y).x);
    }
    // The mode gives the unit of a typed angle: 90 with kAngleModeDegrees reaches the engine as
    // pi/2.
    static vnValueRef Value(const wchar_t* text, int mode = kAngleModeRadians)
    {
        return vnValueRef(text, mode);
    }
};

TEST_F(SetValuesTest, DistanceConstraintIsReplacedOnlyWhenTheTextChanges)
{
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
    // Built from the parsed text and not from the number 0.5, so that the constraint's own text is
    // 1/2 and the first row finds it unchanged.
    auto constraint = DistanceConstraint(a, b, Value(L"1/2").GetExpression(0).ToScalar());
    doc->UpdateAll(true);
    // The rows share one constraint, so each starts from what the row before left: the pair is
    // refused and 0.5 stays, then 3 replaces it and b moves to distance 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << wxString(c.typed));
        const SCGObject before = constraint->GetSCGObject();
        const std::size_t entries = History().GetCount();
        EXPECT_EQ(doc->SetDistanceConstraintValue(constraint, Value(c.typed), false), c.replaced);
        EXPECT_EQ(constraint->GetSCGObject().Get() != before.Get(), c.replaced);
        EXPECT_EQ(History().GetCount(), entries + (c.replaced ? 1 : 0));
        EXPECT_NEAR(Distance(a, b), c.distance, 1e-9);
        if (c.replaced)
            EXPECT_EQ(LastLabel(), "Set Distance Constraint Value");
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

    // Three refusals in turn: text that does not parse, an empty value, and a reference to no
    // item.
    EXPECT_FALSE(doc->SetItemText(constraint, "3 +* ", false));
    EXPECT_FALSE(doc->SetItemValue(constraint, vnValueRef(), false));
    EXPECT_FALSE(doc->SetItemValue(vnItemRef(), Value(L"4"), false));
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
    // Only the constraint's object is replaced later; the point keeps its own, so its position can
    // be read through this handle at the end.
    const SCGObject point = p->GetSCGObject();
    // A horizontal axis with its flagged equation, the point on it.
    const SCGObject axis = Engine().AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false);
    Items().Add(std::make_shared<vnLineInfinite>(axis));
    bool ok = false;
    Engine().AddLineEquation(axis, Value(L"y = 0").GetExpression(0).ToScalar(), &ok, true);
    ASSERT_TRUE(ok);
    auto incidence = std::make_shared<vnIncidence>(Engine().AddIncidence(point, axis));
    Items().Add(incidence);
    auto constraint = std::make_shared<vnCoordinateConstraint>(
        Engine().AddCoordinates(point, SymScalar(1), SymScalar(0)), p, vnValueRef());
    Items().Add(constraint);
    doc->UpdateAll(true);

    // A single number is not a pair.
    EXPECT_FALSE(doc->SetCoordinateConstraintValue(constraint, Value(L"2"), false));
    EXPECT_TRUE(Items().FindShared(incidence.get()));

    // A new x with the same y text replaces the constraint and drops the
    // incidence on the axis with its item.
    EXPECT_TRUE(doc->SetItemValue(constraint, Value(L"(3, 0)"), false));
    EXPECT_EQ(LastLabel(), "Set Coordinate Constraint Value");
    EXPECT_FALSE(Items().FindShared(incidence.get()));
    const s_point at = GetPointLocation(point);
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
    // Cleared so that the check at the end sees only the effect of setting the value.
    doc->Modify(false);
    const std::size_t entries = History().GetCount();

    // Typed in degree mode: the degrees form only.
    EXPECT_TRUE(doc->SetItemValue(item, Value(L"90", kAngleModeDegrees), false));
    const auto* central = dynamic_cast<const SymGCentralTransform*>(rotation.Get());
    ASSERT_NE(central, nullptr);
    // 90 degrees is pi/2, about 1.5708, and not the typed 90.
    EXPECT_NEAR(central->Parameter().GetValue().x, Pi().GetValue().x / 2, 1e-12);
    // Unlike a constraint, the transform keeps its engine object, so whatever was built on it
    // stays attached.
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
    // The side signs depend on which way the two numeric lines run, so they are worked out from
    // the lines and then handed to AddAngle.
    quadrant.GetLineSides(first->GetSCGObject().GetNumericLine(), second->GetSCGObject().GetNumericLine(), f1,
                          f2);
    const SCGObject edge =
        Engine().AddAngle(first->GetSCGObject(), second->GetSCGObject(), Pi() / SymScalar(2), f1, f2, false);
    ASSERT_TRUE(edge);
    auto angle = std::make_shared<vnAngleConstraint>(quadrant, edge, first, second, vnValueRef());
    Items().Add(angle);
    doc->UpdateAll(true);
    // Kept because a change of quadrant must leave the value text alone.
    const std::wstring value = angle->GetValueText();

    // 3 stands for the quadrant (true, true) that the constraint already has, so there is nothing
    // to reapply.
    const int current = 3;
    EXPECT_FALSE(doc->ReapplyAngleConstraintQuadrant(angle, current, false));
    EXPECT_EQ(angle->GetSCGObject().Get(), edge.Get());

    // 1 stands for (true, false): the second side flips, which needs a new engine object although
    // the value is the same.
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
    // From b, c is 3 and 4 away, again a distance of 5. The constraint below thus fits the figure
    // as drawn, and the measured value equals its own, so the refusal can only be due to the name.
    auto c = Point(6, 0);
    auto measure = DistanceMeasure(a, b);
    doc->UpdateAll(true);
    const std::wstring name = measure->GetCurrentResult().name.GetText();
    // An empty name would make the values built from it below meaningless, so the test stops here.
    ASSERT_FALSE(name.empty());
    auto constraint = DistanceConstraint(b, c, SymScalar(5));
    const SCGObject object = constraint->GetSCGObject();

    EXPECT_FALSE(doc->SetItemValue(constraint, Value(name.c_str()), false));
    EXPECT_EQ(constraint->GetSCGObject().Get(), object.Get());
    // The name is also found inside a larger expression. The second check is false because a
    // distance is a scalar.
    EXPECT_TRUE(doc->UsesResultName(Value((name + L" + 1").c_str()).GetExpression(0)));
    EXPECT_FALSE(doc->UsesNonScalarMeasurementName(Value(name.c_str()).GetExpression(0)));
}

TEST_F(SetValuesTest, RefusedReplacementRollsTheStepBack)
{
    // Two parallel lines a distance apart; a point put on both afterwards
    // makes the engine refuse any distance edge between them.
    auto first =
        std::make_shared<vnLineInfinite>(Engine().AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false));
    // The third coefficient -2 makes this the line y = 2, at distance 2 from the first line y = 0.
    auto second =
        std::make_shared<vnLineInfinite>(Engine().AddLine(SymScalar(0), SymScalar(1), SymScalar(-2), false));
    Items().Add(first);
    Items().Add(second);
    auto constraint = DistanceConstraint(first, second, SymScalar(2));
    ASSERT_TRUE(constraint->GetSCGObject());
    auto p = AddPointStep(0, 1);
    // These incidences are added to the engine alone, without items and without solving, so the
    // figure is not updated before the value is set.
    Engine().AddIncidence(p->GetSCGObject(), first->GetSCGObject());
    Engine().AddIncidence(p->GetSCGObject(), second->GetSCGObject());
    const std::size_t entries = History().GetCount();
    const int reads = codec->reads;

    EXPECT_FALSE(doc->SetDistanceConstraintValue(constraint, Value(L"3"), false));
    EXPECT_EQ(History().GetCount(), entries);
    // The one extra read is the rollback: the stored state is read back to undo what the step had
    // already done.
    EXPECT_EQ(codec->reads, reads + 1);
    // The request has been served, so it cannot undo a later step.
    EXPECT_FALSE(doc->IsRollbackRequested());
}

TEST(ValueText, ParsingByForm)
{
    SymScalar scalar;
    SCReal number;
    EXPECT_TRUE(ParseNumberText(L"2.5", number));
    EXPECT_DOUBLE_EQ(number.x, 2.5);
    EXPECT_FALSE(ParseNumberText(L"a", number));
    EXPECT_FALSE(ParseNumberText(L"", number));
    // A bare name passes as a variable, while 2 t is a product and does not.
    EXPECT_TRUE(ParseVariableText(L"t", scalar));
    EXPECT_FALSE(ParseVariableText(L"2 t", scalar));
    // A pair parses but is no scalar; the next text does not parse at all. Both give false.
    EXPECT_FALSE(ParseScalarText(L"(1, 2)", scalar, kValueTextParserMode));
    EXPECT_FALSE(ParseScalarText(L"1 +", scalar, kValueTextParserMode));

    SymScalar x, y;
    // The components come out in order, x first; a plain number is not split.
    EXPECT_TRUE(SplitVectorValue(vnValueRef(L"(1, 2)", 0).GetExpression(0), x, y));
    EXPECT_EQ(x.GetText(15), L"1");
    EXPECT_EQ(y.GetText(15), L"2");
    EXPECT_FALSE(SplitVectorValue(vnValueRef(L"3", 0).GetExpression(0), x, y));
}

} // namespace
