/*
 * Exercises the measurement commands from a selection to the new document item, checking its
 * class, value type, parents, undo entry and label. The tests share the figure that SetUp draws,
 * built anew for each of them. Some go through Run, which selects items, issues a command by name
 * and picks out the one item that came new. Others hand a generator straight to the view's runner,
 * to read its state afterwards or to try selections the command would not be enabled for. Asking
 * twice for the same measurement can bring the first one back, so repeats are avoided except where
 * they are the subject.
 */
#include <functional>
#include <set>

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocItemSet.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/generators/MeasurementGenerators.h"

// The variable exists for its initialiser, which registers the environment before the tests start;
// GoogleTest then owns the object and deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// A right triangle abc with sides ab and ac, its polygon, a circle about a
// through b, an arc of it from b to d, a free point e and a vector from e
// to b.
class MeasurementGeneratorsTest : public GeneratorTestFixture
{
protected:
    void SetUp() override
    {
        GeneratorTestFixture::SetUp();
        vnDocUndo step(doc, "Figure");
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        // d is 4 from a, just as b is, so it lies on the circle and the arc from b is a quarter of
        // it. c on the same axis is only 3 away and does not.
        d = Point(0, 4);
        e = Point(-3, -2);
        ab = Segment(a, b);
        ac = Segment(a, c);
        circle = Circle(a, b);
        arc = Arc(circle, b, d);
        // AddVector and AddPolygon hand back weak references; locking gives null if the document
        // made nothing, which the first test checks before using them.
        vector = doc->AddVector(e, b).lock();
        polygon = doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject()}, {}).lock();
        step.Commit();
        Paint();
    }

    // The one item the command added, after checking that it added exactly
    // one undo entry with the label and cleared the selection.
    vnItemPtr Run(const char* command, const vnItemRefList& selection, const wxString& label)
    {
        Select(selection);
        // Holding shared pointers keeps every earlier item alive during the command, so a new item
        // cannot turn up at the address of a deleted one and be taken for old.
        const std::set<vnItemPtr> before(Items().DrawOrder().begin(), Items().DrawOrder().end());
        const std::size_t entries = Entries();
        // Expectations rather than assertions, because GoogleTest's ASSERT macros need a function
        // returning void. A failure here is reported and the run goes on.
        EXPECT_TRUE(Update(command).enabled) << command;
        Command(command);
        EXPECT_EQ(Entries(), entries + 1) << command;
        EXPECT_EQ(CurrentStepName(), label) << command;
        EXPECT_TRUE(Selection().empty()) << command;
        vnItemPtr added;
        for (const vnItemPtr& item : Items().DrawOrder())
            if (!before.count(item)) {
                EXPECT_FALSE(added) << command << ": more than one new item";
                added = item;
            }
        // Null when the command added nothing, so callers check the result before dereferencing
        // it.
        return added;
    }

    std::shared_ptr<vnPoint> a, b, c, d, e;
    std::shared_ptr<vnLineSegment> ab, ac;
    std::shared_ptr<vnCircle> circle;
    std::shared_ptr<vnArc> arc;
    vnItemPtr vector, polygon;
};

TEST_F(MeasurementGeneratorsTest, EveryCalculationCommandMeasuresWhatItsSelectionHolds)
{
    ASSERT_TRUE(vector && polygon);

    const struct
    {
        const char* command;
        // A function, so that the row's list of items is built only when its turn comes.
        std::function<vnItemRefList()> selection;
        const char* label;
        std::function<bool(vnItem&)> made; // the kind of the new measurement
        int valueType;
    } cases[] = {
        {"CALC_ANGLE_SYMBOLIC",
         [&] {
             return vnItemRefList{ab, ac};
         },
         "Add Angle Measure", [](vnItem& i) { return dynamic_cast<vnAngleMeasure*>(&i) != nullptr; }, 0},
        {"CALC_AREA_REAL", [&] { return vnItemRefList{circle}; }, "Add Area Measure",
         [](vnItem& i) { return dynamic_cast<vnAreaMeasure*>(&i) != nullptr; }, 1},
        {"CALC_AREA_SYMBOLIC", [&] { return vnItemRefList{polygon}; }, "Add Area Measure",
         [](vnItem& i) { return dynamic_cast<vnAreaMeasure*>(&i) != nullptr; }, 0},
        {"CALC_PERIMETER_SYMBOLIC", [&] { return vnItemRefList{circle}; }, "Add Perimeter Measure",
         [](vnItem& i) { return dynamic_cast<vnPerimeterMeasure*>(&i) != nullptr; }, 0},
        {"CALC_CIRCLE_RADIUS_REAL", [&] { return vnItemRefList{circle}; }, "Add Circle Radius Measure",
         [](vnItem& i) { return dynamic_cast<vnCircleRadiusMeasure*>(&i) != nullptr; }, 1},
        {"CALC_COORDINATE_SYMBOLIC", [&] { return vnItemRefList{e}; }, "Add Coordinate Measure",
         [](vnItem& i) { return dynamic_cast<vnCoordinateMeasure*>(&i) != nullptr; }, 0},
        {"CALC_DIRECTION_REAL", [&] { return vnItemRefList{ab}; }, "Add Direction Measure",
         [](vnItem& i) {
             auto* m = dynamic_cast<vnDirectionMeasure*>(&i);
             // Direction and slope measures share one class, so the cast alone would not tell the
             // two commands apart; the kind does.
             return m && m->GetKind() == vnDirection::kDirection;
         },
         1},
        {"CALC_SLOPE_SYMBOLIC", [&] { return vnItemRefList{ac}; }, "Add Slope Measure",
         [](vnItem& i) {
             auto* m = dynamic_cast<vnDirectionMeasure*>(&i);
             return m && m->GetKind() == vnDirection::kSlope;
         },
         0},
        {"CALC_DISTANCE_REAL",
         [&] {
             return vnItemRefList{e, ab};
         },
         "Add Distance Measure", [](vnItem& i) { return dynamic_cast<vnDistanceMeasure*>(&i) != nullptr; },
         1},
        {"CALC_EQUATION_IMPLICIT_SYMBOLIC", [&] { return vnItemRefList{circle}; }, "Add Equation Measure",
         [](vnItem& i) {
             auto* m = dynamic_cast<vnEquationMeasure*>(&i);
             // Implicit and parametric equations are likewise one class, told apart by their form.
             return m && m->GetForm() == vnEquation::kImplicit;
         },
         0},
        {"CALC_EQUATION_PARAMETRIC_REAL", [&] { return vnItemRefList{ab}; }, "Add Equation Measure",
         [](vnItem& i) {
             auto* m = dynamic_cast<vnEquationMeasure*>(&i);
             return m && m->GetForm() == vnEquation::kParametric;
         },
         1},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", [&] { return vnItemRefList{vector}; },
         "Add Coefficient Measure",
         [](vnItem& i) { return dynamic_cast<vnVectorCoefficientMeasure*>(&i) != nullptr; }, 0},
    };
    // Measurements pile up in the document from row to row. The circle is measured four times, but
    // for area, perimeter, radius and equation, so each row still adds an item of its own.
    for (const auto& t : cases) {
        const vnItemPtr item = Run(t.command, t.selection(), t.label);
        // Stops the test here, as the next lines dereference the item.
        ASSERT_TRUE(item) << t.command;
        EXPECT_TRUE(t.made(*item)) << t.command;
        EXPECT_EQ(item->GetValueType(), t.valueType) << t.command;
    }
}

TEST_F(MeasurementGeneratorsTest, RealAndSymbolicVariantsShareTheirLabel)
{
    // Each variant measures something of its own, so that neither finds the
    // other's measurement.
    const struct
    {
        const char* symbolic;
        vnItemRefList first;
        const char* real;
        vnItemRefList second;
    } pairs[] = {
        {"CALC_DISTANCE_SYMBOLIC", {a, e}, "CALC_DISTANCE_REAL", {b, e}},
        {"CALC_SLOPE_SYMBOLIC", {ab}, "CALC_SLOPE_REAL", {ac}},
        {"CALC_COORDINATE_SYMBOLIC", {b}, "CALC_COORDINATE_REAL", {c}},
        {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", {ab}, "CALC_EQUATION_PARAMETRIC_REAL", {ac}},
    };
    for (const auto& t : pairs) {
        Select(t.first);
        const std::size_t entries = Entries();
        Command(t.symbolic);
        // Without a new entry, the name read next would belong to an earlier step and the
        // comparison would mean nothing.
        ASSERT_EQ(Entries(), entries + 1) << t.symbolic;
        // Read before the second command, which puts its own step on top.
        const wxString symbolic = CurrentStepName();
        Select(t.second);
        Command(t.real);
        // Two empty names would also compare equal.
        EXPECT_FALSE(symbolic.empty());
        EXPECT_EQ(CurrentStepName(), symbolic) << t.real;
        EXPECT_TRUE(Selection().empty()) << t.real;
    }
}

TEST_F(MeasurementGeneratorsTest, ASegmentStandsForItsEndPointsInItsOwnOrder)
{
    std::shared_ptr<vnLineSegment> ba;
    {
        vnDocUndo step(doc, "Segment");
        // Runs from c at x = 0 to e at x = -3, while ab runs from x = 0 to x = 4. Sorting the end
        // points by x would therefore pass for ab and fail here.
        ba = Segment(c, e);
        step.Commit();
    }
    // The points are widened to vnItemPtr so that they compare directly with the locked parents
    // below.
    for (const auto& [segment, first, second] :
         {std::tuple{ab, vnItemPtr(a), vnItemPtr(b)}, std::tuple{ba, vnItemPtr(c), vnItemPtr(e)}}) {
        const auto measure = std::dynamic_pointer_cast<vnDistanceMeasure>(
            Run("CALC_DISTANCE_REAL", {segment}, "Add Distance Measure"));
        ASSERT_TRUE(measure);
        // Parent 0 is the segment's start and parent 1 its end, compared by identity and not by
        // position.
        EXPECT_EQ(measure->GetParentItem(0).lock(), first);
        EXPECT_EQ(measure->GetParentItem(1).lock(), second);
    }
}

TEST_F(MeasurementGeneratorsTest, AnArcIsMeasuredAlongItsCircleAndAlwaysGetsItsSymbolicResult)
{
    Select({arc});
    // Run directly instead of by command, since the flags checked below live in the generator and
    // would be out of reach otherwise.
    vnDrawView::DistanceMeasureGenerator generator;
    generator.m_isReal = 1;
    // The answer depends on the selection having been read: it is false for a real measurement
    // until the run finds the arc and sets m_isArc.
    EXPECT_FALSE(generator.UpdatesSymbolicResults());
    const std::size_t entries = Entries();
    view->RunGenerator(generator);
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Add Distance Measure");
    EXPECT_TRUE(generator.m_isArc);
    EXPECT_TRUE(generator.UpdatesSymbolicResults());
    const auto measures = ItemsOf<vnArcDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures.front()->GetArc().lock(), arc);
    // The item keeps the real value type that was asked for, although the symbolic result is
    // updated too.
    EXPECT_EQ(measures.front()->GetValueType(), 1);
}

TEST_F(MeasurementGeneratorsTest, AnglesTakeTheFreeQuadrantsInTurnThenShowTheLastAgain)
{
    // Keeps what the document answered.
    class Recording : public vnDrawView::AngleMeasureGenerator
    {
    public:
        // Stores the reference on its way back to the runner, which is how the test can tell a
        // returned old measure from a new one.
        vnItemRef Generate(vnDoc& doc) override { return made = AngleMeasureGenerator::Generate(doc); }
        vnItemRef made;
    };
    std::set<int> quadrants;
    vnItemPtr last;
    for (int i = 0; i < 4; ++i) {
        // Selected afresh in every round, because a command that makes a measurement leaves the
        // selection empty.
        Select({ab, ac});
        Recording generator;
        view->RunGenerator(generator);
        const auto angle = std::dynamic_pointer_cast<vnAngleMeasure>(generator.made.lock());
        ASSERT_TRUE(angle) << i;
        const vqAngleQuadrant q = angle->GetQuadrant();
        // Packs the two flags into a number from 0 to 3: (1, 0) gives 1, (0, 1) gives 2 and (1, 1)
        // gives 3. Four different numbers in four rounds mean that no quadrant came twice; their
        // order is not checked.
        quadrants.insert((q.GetFirstFlag() ? 1 : 0) + (q.GetSecondFlag() ? 2 : 0));
        if (q.GetFirstFlag() && q.GetSecondFlag())
            last = angle;
    }
    EXPECT_EQ(quadrants.size(), 4u);
    ASSERT_TRUE(last);
    // All four taken: the measure of quadrant (1, 1) comes back.
    Select({ab, ac});
    const std::size_t count = Items().Size();
    Recording again;
    view->RunGenerator(again);
    // Same object and same item count: the existing measure was handed back and nothing was added.
    EXPECT_EQ(again.made.lock(), last);
    EXPECT_EQ(Items().Size(), count);
}

TEST_F(MeasurementGeneratorsTest, TwoAxesMakeNoAngleButAnAxisAndALineDo)
{
    doc->EnsureAxes();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    ASSERT_FALSE(horizontal.expired() || vertical.expired());
    Select({horizontal, vertical});
    EXPECT_FALSE(Update("CALC_ANGLE_REAL").enabled);
    // The command is disabled for two axes, so the generator is run past that rule to show that it
    // declines by itself as well.
    vnDrawView::AngleMeasureGenerator generator;
    const std::size_t entries = Entries();
    view->RunGenerator(generator);
    EXPECT_EQ(Entries(), entries);
    EXPECT_TRUE(ItemsOf<vnAngleMeasure>().empty());

    // ab lies along y = 0, where the horizontal axis runs too; the vertical axis is the one it
    // crosses.
    const vnItemPtr angle = Run("CALC_ANGLE_REAL", {vertical, ab}, "Add Angle Measure");
    EXPECT_TRUE(std::dynamic_pointer_cast<vnAngleMeasure>(angle));
}

TEST_F(MeasurementGeneratorsTest, AreaAndPerimeterTakeOnlyAPolygonOrACircle)
{
    // The arc is the telling case: it is refused although the circle it lies on can be measured.
    for (const vnItemRefList& selection : {vnItemRefList{ab}, vnItemRefList{a}, vnItemRefList{arc}}) {
        for (bool perimeter : {false, true}) {
            Select(selection);
            vnDrawView::AreaMeasureGenerator area;
            vnDrawView::PerimeterMeasureGenerator around;
            const std::size_t entries = Entries();
            if (perimeter)
                view->RunGenerator(around);
            else
                view->RunGenerator(area);
            EXPECT_EQ(Entries(), entries);
            // A refused run leaves the selection in place, unlike a successful command, which
            // clears it.
            EXPECT_EQ(Selection().size(), selection.size());
        }
    }
    // None of the six runs told the user anything either.
    EXPECT_TRUE(dialogs.empty());
}

} // namespace
