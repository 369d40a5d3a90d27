/*
 * Runs the constraint commands through MakeConstraintGenerator and compares the document's items,
 * history and selection before and after. Counts and snapshots are taken once the geometry stands,
 * so that what changes afterwards is the work of the command. After a table that runs the commands
 * one by one, the tests turn to refused selections, an item deleted before its generator runs, and
 * the names and quadrants that depend on what the document already holds. The last test follows a
 * constraint whose value opens for editing and whose history step stays open until that edit ends.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include <wx/xrc/xmlres.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnTangency.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnVariableContainer.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/ConstraintGenerators.h"
#include "view/generators/SelectionCommandFixture.h"
#include "view/modes/EditMode.h"

// One toolkit environment for the whole test program.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class ConstraintGeneratorsTest : public SelectionCommandFixture
{
protected:
    ConstraintGeneratorsTest() { factory = &MakeConstraintGenerator; }
};

TEST_F(ConstraintGeneratorsTest, EachCommandMakesItsConstraintInOneStepAndClearsTheSelection)
{
    // The rows share one document and start ten units apart along x, from 0 to 130, so that
    // constraints made by earlier rows stay clear of later geometry.
    const CommandRow rows[] = {
        {"CONSTRAIN_ANGLE", [&] { return CrossingSelection(0); }, "Add Angle Constraint",
         &Is<vnAngleConstraint>},
        {"CONSTRAIN_CIRCLE_RADIUS", [&] { return vnItemRefList{Circle(Point(10, 0), Point(11, 0))}; },
         "Add Circle Radius Constraint", &Is<vnCircleRadiusConstraint>},
        {"CONSTRAIN_CONGRUENCE",
         [&] {
             return vnItemRefList{Segment(Point(20, 0), Point(21, 0)), Segment(Point(20, 3), Point(22, 4))};
         },
         "Add Congruence Constraint", &Is<vnCongruenceConstraint>},
        {"CONSTRAIN_COORDINATE", [&] { return vnItemRefList{Point(30, 1)}; }, "Add Coordinate Constraint",
         &Is<vnCoordinateConstraint>},
        {"CONSTRAIN_DIRECTION", [&] { return vnItemRefList{Segment(Point(40, 0), Point(41, 2))}; },
         "Add Direction Constraint", &Is<vnDirectionConstraint>},
        {"CONSTRAIN_SLOPE", [&] { return vnItemRefList{Segment(Point(50, 0), Point(51, 2))}; },
         "Add Slope Constraint", &Is<vnDirectionConstraint>},
        {"CONSTRAIN_DISTANCE",
         [&] {
             return vnItemRefList{Point(60, 3), InfiniteLine(0, 1, 0)};
         },
         "Add Distance Constraint", &Is<vnDistanceConstraint>},
        {"CONSTRAIN_EQUATION_IMPLICIT", [&] { return vnItemRefList{Circle(Point(70, 0), Point(72, 0))}; },
         "Add Equation Constraint", &Is<vnEquationConstraint>},
        {"CONSTRAIN_INCIDENCE",
         [&] {
             // The circle's radius is 3 and the point lies 5 from its centre, so the incidence
             // does not hold yet when the command is given.
             return vnItemRefList{Point(80, 5), Circle(Point(80, 0), Point(83, 0))};
         },
         "Add Incidence", &Is<vnIncidence>},
        {"CONSTRAIN_PARALLEL", [&] { return CrossingSelection(90); }, "Add Parallel Constraint",
         &Is<vnParallelConstraint>},
        {"CONSTRAIN_PERPENDICULAR", [&] { return CrossingSelection(100); }, "Add Perpendicular Constraint",
         &Is<vnPerpendicularConstraint>},
        // The line or curve may come first or second.
        {"CONSTRAIN_POINT_PROPORTIONAL",
         [&] {
             return vnItemRefList{InfiniteLine(0, 1, -110), Point(111, 1)};
         },
         "Add Point Proportionality", &Is<vnPointProportional>},
        {"CONSTRAIN_TANGENCY",
         [&] {
             // The line is x = 123 and the circle has radius 2 about (120, 0). They start one unit
             // apart, so the tangency is something the constraint has to bring about.
             return vnItemRefList{InfiniteLine(1, 0, -123), Circle(Point(120, 0), Point(122, 0))};
         },
         "Add Tangency", &Is<vnTangency>},
        {"CONSTRAIN_VECTOR_COEFFICIENT",
         [&] { return vnItemRefList{doc->AddVector(Point(130, 0), Point(131, 1))}; },
         "Add Coefficient Constraint", &Is<vnVectorCoefficientConstraint>},
    };
    for (const CommandRow& row : rows) {
        const vnItemRefList selection = row.selection();
        const auto before = ChooseAsOneStep(row.command, selection, row.label);
        // The search takes an item of any type, and row.made then judges the type, so a wrong
        // constraint and a missing one fail with different messages.
        const auto made = AddedSince<vnItem>(before);
        ASSERT_TRUE(made) << row.command;
        EXPECT_TRUE(row.made(made.get())) << row.command;
        EXPECT_EQ(SelectedCount(), 0) << row.command;
    }
}

TEST_F(ConstraintGeneratorsTest, ASelectionThatDoesNotFitStoresNothingAndKeepsTheSelection)
{
    const auto [a, b] = Crossing(0);
    const auto p = Point(5, 5);
    const auto line = InfiniteLine(1, 1, 0);
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    // The function is built in the engine and put straight into the item list, without going
    // through a command.
    auto function =
        std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x, x), SCReal(0), SCReal(0));
    Items().Add(function);
    // Several rows pair a fitting item with one that does not fit, such as segment a with a point
    // or an infinite line. Others have the wrong number of items: one point for an incidence,
    // three lines for a perpendicular.
    const struct
    {
        const char* command;
        vnItemRefList selection;
    } rows[] = {
        {"CONSTRAIN_ANGLE", {a, p}},
        // An equation constraint is for a conic, a line or a circle only.
        {"CONSTRAIN_EQUATION_IMPLICIT", {function}},
        // Congruence is between segments; an infinite line has no length.
        {"CONSTRAIN_CONGRUENCE", {a, line}},
        {"CONSTRAIN_TANGENCY", {a, b}},
        {"CONSTRAIN_INCIDENCE", {p}},
        {"CONSTRAIN_PERPENDICULAR", {a, b, line}},
    };
    for (const auto& row : rows)
        ExpectNothingMade(row.command, row.selection);
}

TEST_F(ConstraintGeneratorsTest, AnItemDeletedElsewhereLeavesTheSelectionShortAndNothingIsMade)
{
    const auto [a, b] = Crossing(0);
    Select({a, b});
    // Another view deletes one of the lines; the test still holds it.
    doc->DeleteItemsKeepingSelection({b});
    // Both counts are read after the deletion, so the comparisons below measure the generator
    // alone.
    const std::size_t steps = Entries();
    const std::size_t items = Items().Size();
    const int id = XRCID("CONSTRAIN_ANGLE");
    // The factory is called directly because Choose takes a selection of its own, while this test
    // needs the one that the deletion left short. The generator arrives through the callback and
    // is run there.
    MakeConstraintGenerator(view->GeneratorKindForCommand(id), id,
                            [this](vnDrawView::ItemGenerator& generator) { Run(generator); });
    EXPECT_EQ(Entries(), steps);
    EXPECT_EQ(Items().Size(), items);
    EXPECT_TRUE(ItemsOf<vnAngleConstraint>().empty());
}

TEST_F(ConstraintGeneratorsTest, EachAngleConstraintTakesTheFirstGreekNameFreeAtThatMoment)
{
    const auto [a, b] = Crossing(0);
    const auto c = Segment(Point(-2, 3), Point(2, 5));
    // Three segments give three different pairs, so no pair is asked to carry a second angle
    // constraint. The constraints stay in the document, so the names move on: theta is taken after
    // the first row, phi after the second, and the third gets psi.
    const struct
    {
        vnItemPtr first;
        vnItemPtr second;
        const wchar_t* name;
    } rows[] = {{a, b, L"\u03b8"}, {a, c, L"\u03c6"}, {b, c, L"\u03c8"}};
    for (const auto& row : rows) {
        const auto before = Present();
        Choose("CONSTRAIN_ANGLE", {row.first, row.second});
        const auto made = AddedSince<vnAngleConstraint>(before);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->GetValueText(), row.name);
    }
}

TEST_F(ConstraintGeneratorsTest, AnAngleConstraintTakesAQuadrantNotYetTakenOnItsLines)
{
    const auto [a, b] = Crossing(0);
    // The measure occupies one quadrant between a and b before the constraint is requested.
    Choose("CALC_ANGLE_REAL", {a, b});
    const auto measure = ItemsOf<vnAngleMeasure>();
    // Stops the test here if there is no measure, since front() on an empty list is undefined.
    ASSERT_EQ(measure.size(), 1u);
    const auto before = Present();
    Choose("CONSTRAIN_ANGLE", {a, b});
    const auto made = AddedSince<vnAngleConstraint>(before);
    ASSERT_TRUE(made);
    EXPECT_NE(QuadrantNumber(made->GetQuadrant()), QuadrantNumber(measure.front()->GetQuadrant()));
    // The measure has used up a quadrant but no Greek name, so the constraint still gets the first
    // one.
    EXPECT_EQ(made->GetValueText(), L"\u03b8");
}

// The engine keeps one angle between two lines: once they carry an angle
// constraint the command is off for them, and a run forced past that stores
// nothing, reports no conflict and leaves the Greek name it drew free.
TEST_F(ConstraintGeneratorsTest, ASecondAngleConstraintOnTheSameLinesIsOffAndRefusedWithoutATrace)
{
    const auto [a, b] = Crossing(0);
    const auto c = Segment(Point(-2, 3), Point(2, 5));
    auto before = Present();
    Choose("CONSTRAIN_ANGLE", {a, b});
    ASSERT_TRUE(AddedSince<vnAngleConstraint>(before));

    Select({a, b});
    // First the command's state is checked for these lines, then the generator is run regardless
    // of it, so the refusal is tested in the generator as well as in the command's state.
    EXPECT_FALSE(Update("CONSTRAIN_ANGLE").enabled);
    const std::size_t steps = Entries();
    const std::size_t items = Items().Size();
    RunCommandGenerator("CONSTRAIN_ANGLE", {a, b});
    EXPECT_EQ(Entries(), steps);
    EXPECT_EQ(Items().Size(), items);
    // The refused run leaves both lines selected, whereas a successful one clears the selection.
    EXPECT_EQ(SelectedCount(), 2);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(doc->TakeConflictReport());
    EXPECT_EQ(view->GetModeKind(), 0);
    // Find fills this record when the name exists. Only its return value matters here: phi must
    // not be registered, although it is the next name after theta.
    vnVariable record;
    EXPECT_FALSE(doc->GetVariableContainer()->Find(L"\u03c6", record));

    before = Present();
    // The pair a and c has no angle constraint yet, so this one is accepted. Getting phi and not
    // psi confirms that the refused run gave its name back.
    Choose("CONSTRAIN_ANGLE", {a, c});
    const auto next = AddedSince<vnAngleConstraint>(before);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetValueText(), L"\u03c6");
}

TEST_F(ConstraintGeneratorsTest, ASlopeTakesItsNameFromTheSlopePoolAndADirectionAGreekName)
{
    // Both commands make a vnDirectionConstraint, so the type cannot tell them apart. The first
    // letter of the name can.
    const struct
    {
        const char* command;
        wchar_t initial;
    } rows[] = {{"CONSTRAIN_SLOPE", L'm'}, {"CONSTRAIN_DIRECTION", L'\u03b8'}};
    double x = 0;
    for (const auto& row : rows) {
        const auto before = Present();
        Choose(row.command, {Segment(Point(x, 0), Point(x + 1, 2))});
        // Moves the next segment ten units along, so the second row does not constrain the
        // geometry of the first.
        x += 10;
        const auto made = AddedSince<vnDirectionConstraint>(before);
        ASSERT_TRUE(made) << row.command;
        const std::wstring name = made->GetValueText();
        // Guards the next check, because front() on an empty string is undefined.
        ASSERT_FALSE(name.empty()) << row.command;
        EXPECT_EQ(name.front(), row.initial) << row.command;
    }
}

TEST_F(ConstraintGeneratorsTest, ADistanceConstraintJoinsTheSelectedPairOrOneSegmentsEnds)
{
    const auto p = Point(0, 0);
    const auto q = Point(3, 0);
    const auto segment = Segment(p, q);
    const auto r = Point(0, 4);
    const auto line = InfiniteLine(0, 1, -8);
    const auto other = Segment(Point(5, 5), Point(6, 7));
    const struct
    {
        const char* what;
        vnItemRefList selection;
        // The two parents the constraint must have. For a single segment these are its end points
        // p and q, not the segment itself.
        vnItemPtr first;
        vnItemPtr second;
    } rows[] = {
        {"one segment", {segment}, p, q},
        {"a point and a line", {r, line}, r, line},
        {"two lines", {line, other}, line, other},
    };
    for (const auto& row : rows) {
        const auto before = Present();
        Choose("CONSTRAIN_DISTANCE", row.selection);
        const auto made = AddedSince<vnDistanceConstraint>(before);
        ASSERT_TRUE(made) << row.what;
        ASSERT_EQ(made->GetParentCount(), 2) << row.what;
        // The document orders the two ends its own way.
        const std::set<vnItemPtr> ends{made->GetParentItem(0).lock(), made->GetParentItem(1).lock()};
        EXPECT_EQ(ends, (std::set<vnItemPtr>{row.first, row.second})) << row.what;
    }
}

TEST_F(ConstraintGeneratorsTest, CongruenceAndParallelLinkTwoOrThreeItems)
{
    for (const char* command : {"CONSTRAIN_CONGRUENCE", "CONSTRAIN_PARALLEL"}) {
        for (const int count : {2, 3}) {
            vnItemRefList selection;
            std::vector<SCGObject> objects;
            for (int i = 0; i < count; ++i) {
                // Segment i runs by (i + 1, 1): from (0, 0) to (1, 1), from (1, 10) to (3, 11),
                // from (2, 20) to (5, 21). Their lengths and directions all differ, so neither
                // congruence nor parallelism holds before the command.
                const auto segment = Segment(Point(i, 10 * i), Point(i + 1 + i, 10 * i + 1));
                selection.push_back(segment);
                objects.push_back(segment->GetSCGObject());
            }
            const auto before = Present();
            Choose(command, selection);
            // Congruence and parallel constraints are both looked up through their common base, so
            // one loop body serves both commands.
            const auto made = AddedSince<vnMultiConstraintBase>(before);
            ASSERT_TRUE(made) << command << count;
            // One constraint must hold all the objects. With three segments, a constraint that
            // links just two of them fails here.
            for (const SCGObject& object : objects)
                EXPECT_TRUE(made->ContainsObject(object)) << command << count;
        }
    }
}

TEST_F(ConstraintGeneratorsTest, AFunctionsEquationConstraintNeedsALiveFunction)
{
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    auto function = std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x + SymScalar(1), x),
                                                          SCReal(0), SCReal(0));
    Items().Add(function);
    const auto point = Point(1, 1);

    // Read once for all three runs: the two wrong references must leave it unchanged, so the good
    // one brings it to exactly steps + 1.
    const std::size_t steps = Entries();
    // The first reference leads to an item that is no function, the second to no item at all.
    for (const vnItemRef& wrong : {vnItemRef(point), vnItemRef()}) {
        vnDrawView::FunctionEquationConstraintGenerator generator(wrong);
        Run(generator);
        EXPECT_EQ(Entries(), steps);
    }

    const auto before = Present();
    // This generator is given its function directly instead of drawing it from the selection, so
    // no command identifier or factory is involved.
    vnDrawView::FunctionEquationConstraintGenerator generator(function);
    Run(generator);
    EXPECT_EQ(Entries(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Function Equation Constraint");
    EXPECT_TRUE(AddedSince<vnCartesianFunctionEquationConstraint>(before));
}

TEST_F(ConstraintGeneratorsTest, AValueOpensForEditingAtOnceAndTheEditBelongsToTheConstraintsStep)
{
    // The document file format, so that Undo restores every kind of item.
    doc->SetCodec(nullptr);

    Segment(Point(-2, -1), Point(1, 1));
    Circle(Point(3, 0), Point(4, 0));
    doc->AddPoint(s_point(SCReal(-3), SCReal(2)), SCReal(0)); // the history's first entry
    // Undo rebuilds the items, so each row finds its item afresh.
    const struct
    {
        const char* command;
        std::function<vnItemPtr()> selected;
    } rows[] = {{"CONSTRAIN_DISTANCE", [&] { return ItemsOf<vnLineSegment>().front(); }},
                {"CONSTRAIN_CIRCLE_RADIUS", [&] { return ItemsOf<vnCircle>().front(); }}};
    // Counts constraints in place of comparing snapshots of items. Undo rebuilds the items, so
    // pointers recorded before it would no longer match anything.
    const auto constraints = [&] {
        const auto order = Items().DrawOrder();
        return std::count_if(order.begin(), order.end(),
                             [](const vnItemPtr& item) { return item->GetConstraintKind() != 0; });
    };
    for (const auto& row : rows) {
        Paint();
        const std::size_t steps = DoneSteps();
        const auto before = constraints();
        Select({row.selected()});
        Command(row.command);
        // The command leaves the view in EditMode, with the new constraint's value open for input.
        EXPECT_TRUE(std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode())) << row.command;
        EXPECT_EQ(DoneSteps(), steps) << "the edit holds the step open: " << row.command;
        ASSERT_TRUE(EndValueEdit()) << row.command;
        // Ending the edit completes a single step that covers both the new constraint and its
        // value. Two steps here would mean that the user has to undo twice.
        EXPECT_EQ(DoneSteps(), steps + 1) << row.command;
        EXPECT_EQ(constraints(), before + 1) << row.command;

        // One Undo must remove the constraint together with its edit. It also returns the count to
        // where it was, so the next row starts without the constraint of this one.
        ASSERT_TRUE(History().Undo()) << row.command;
        EXPECT_EQ(constraints(), before) << row.command;
    }
}

} // namespace
