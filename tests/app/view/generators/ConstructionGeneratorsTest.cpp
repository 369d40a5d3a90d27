/*
 * Runs the construction commands, and some generators built directly, against a document and
 * checks the geometry, the history and the selection they leave. SetUp replaces the construction
 * dialogs with fakes that count their calls in asked, fill in fixed parameters and return confirm;
 * TearDown puts the former dialogs back. A test steers these answers through confirm, duringDialog
 * and function, which must be set before the command runs. Positions are checked numerically,
 * within 1e-9, where a construction has to pass through known points.
 */
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include <wx/xrc/xmlres.h>

#include "doc/items/vnConic.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPolygon.h"
#include "geom/SymPoint.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/ConstructionGenerators.h"
#include "view/generators/SelectionCommandFixture.h"
#include "view/modes/SelectMode.h"

// One toolkit environment for the whole test program.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class ConstructionGeneratorsTest : public SelectionCommandFixture
{
protected:
    ConstructionGeneratorsTest() { factory = &MakeConstructionGenerator; }

    void SetUp() override
    {
        SelectionCommandFixture::SetUp();
        ConstructionDialogs fakes;
        fakes.askLocus = [this](vnDoc&, LocusParameters& parameters) {
            ++asked;
            // An empty std::function throws when called, so the hook runs only if a test has set
            // it. It comes before the parameters are filled in, while the command is still waiting
            // for its answer.
            if (duringDialog)
                duringDialog();
            // The parameters are filled in even when confirm is false, so a command can learn of
            // the cancellation only from the return value.
            parameters = {Variable(L"t"), SCReal(0), SCReal(1)};
            return confirm;
        };
        fakes.askTrace = [this](vnDoc&, TraceParameters& parameters) {
            ++asked;
            parameters = {Variable(L"t"), SCReal(0), SCReal(1), SCReal(10)};
            return confirm;
        };
        fakes.askFunction = [this](vnDoc&, FunctionParameters& parameters) {
            ++asked;
            // Copied at the time of the call, so a test may change the function's fields between
            // two commands.
            parameters = function;
            return confirm;
        };
        // Set returns the dialogs that were in force, and they are kept for TearDown.
        previousDialogs = ConstructionDialogs::Set(std::move(fakes));
    }
    void TearDown() override
    {
        // The fakes capture this fixture by pointer. Left installed, they would refer to a
        // destroyed object once the test is over.
        ConstructionDialogs::Set(std::move(previousDialogs));
        SelectionCommandFixture::TearDown();
    }

    static SymScalar Variable(const wchar_t* name) { return SymScalar(std::wstring(name), SCReal(0)); }
    std::shared_ptr<vnConic> Ellipse(double x)
    {
        return std::dynamic_pointer_cast<vnConic>(
            doc->AddEllipse(Point(x - 1, 0), Point(x + 1, 0), Point(x, 1.5)).lock());
    }
    static s_point At(const vnItemPtr& point) { return GetPointLocation(point->GetSCGObject()); }
    // How far the point lies off the line.
    static double Off(s_line line, const s_point& p)
    {
        // The result of Evaluate is a distance only for a line with a unit normal. For 3x + 4y = 0
        // and the point (1, 1) the raw value is 7, while the distance is 7 / 5 = 1.4. The line is
        // passed by value, so the caller's copy keeps its coefficients.
        line.Normalize();
        return std::abs(s_line::Evaluate(p, line).x);
    }

    // What the fake dialogs answer.
    bool confirm = true;
    // One counter for the three dialogs. It lets a test tell a dialog that was answered with no
    // from one that never opened.
    int asked = 0;
    std::function<void()> duringDialog;
    FunctionParameters function{
        0, SymExpression(SymScalar(std::wstring(L"X"), SCReal(0)) * SymScalar(std::wstring(L"X"), SCReal(0))),
        SymExpression(), SymExpression(SymScalar(-2)), SymExpression(SymScalar(2))};
    ConstructionDialogs previousDialogs;
};

TEST_F(ConstructionGeneratorsTest, EachCommandMakesItsConstructionInOneStepAndClearsTheSelection)
{
    const CommandRow rows[] = {
        {"CONSTRUCT_ANGLE_BISECTOR", [&] { return CrossingSelection(0); }, "Add Angle Bisector",
         &Is<vnLineInfinite>},
        {"CONSTRUCT_INTERSECTION", [&] { return CrossingSelection(10); }, "Add Intersection", &Is<vnPoint>},
        {"CONSTRUCT_MIDPOINT", [&] { return vnItemRefList{Segment(Point(20, 0), Point(22, 0))}; },
         "Add Midpoint", &Is<vnPoint>},
        // A point and a line in either order.
        {"CONSTRUCT_PARALLEL",
         [&] {
             return vnItemRefList{Point(30, 3), Segment(Point(30, 0), Point(32, 1))};
         },
         "Add Parallel Line", &Is<vnLineInfinite>},
        {"CONSTRUCT_PERPENDICULAR",
         [&] {
             return vnItemRefList{Segment(Point(40, 0), Point(42, 1)), Point(40, 3)};
         },
         "Add Perpendicular Line", &Is<vnLineInfinite>},
        {"CONSTRUCT_PERP_BISECTOR",
         [&] {
             return vnItemRefList{Point(50, 0), Point(52, 2)};
         },
         "Add Perpendicular Bisector", &Is<vnLineInfinite>},
        {"CONSTRUCT_POLYGON",
         [&] {
             // The points are named so that neighbouring sides share them: a to b, b to c, c to a.
             // That is what closes the outline into a polygon.
             const auto a = Point(60, 0), b = Point(62, 0), c = Point(61, 2);
             return vnItemRefList{Segment(a, b), Segment(b, c), Segment(c, a)};
         },
         "Add Polygon", &Is<vnPolygon>},
        {"CONSTRUCT_TANGENT_TO_CURVE", [&] { return vnItemRefList{Circle(Point(70, 0), Point(71, 0))}; },
         "Add Tangent to Curve", &Is<vnLineInfinite>},
        {"DRAW_LOCUS", [&] { return vnItemRefList{Circle(Point(80, 0), Point(81, 0))}; }, "Add Locus",
         &Is<vnLocus>},
        {"DRAW_ENVELOPE", [&] { return vnItemRefList{Segment(Point(90, 0), Point(91, 1))}; }, "Add Trace",
         &Is<vnEnvelope>},
    };
    for (const CommandRow& row : rows) {
        const vnItemRefList selection = row.selection();
        const auto before = ChooseAsOneStep(row.command, selection, row.label);
        // The row passes if at least one new item has the expected type, so a construction may add
        // other items beside it.
        bool found = false;
        for (const vnItemPtr& item : Items().DrawOrder())
            found = found || (before.count(item.get()) == 0 && row.made(item.get()));
        EXPECT_TRUE(found) << row.command;
        EXPECT_EQ(SelectedCount(), 0) << row.command;
    }
}

TEST_F(ConstructionGeneratorsTest, IntersectionsOfLinesAndCirclesButNotOfTwoConics)
{
    const struct
    {
        const char* what;
        std::function<vnItemRefList()> selection;
        bool made;
    } rows[] = {
        {"two segments", [&] { return CrossingSelection(0); }, true},
        {"two lines",
         [&] {
             // The three numbers are the coefficients of ax + by + c = 0, so these lines are x =
             // 10 and y = 0, which cross at (10, 0).
             return vnItemRefList{InfiniteLine(1, 0, -10), InfiniteLine(0, 1, 0)};
         },
         true},
        {"a line and a circle",
         [&] {
             return vnItemRefList{InfiniteLine(1, 0, -20), Circle(Point(20, 0), Point(21, 0))};
         },
         true},
        {"two circles",
         [&] {
             // Both circles have radius 1 and their centres are 1 apart, so they do cross, at x =
             // 30.5.
             return vnItemRefList{Circle(Point(30, 0), Point(31, 0)), Circle(Point(31, 0), Point(32, 0))};
         },
         true},
        {"a line and a conic",
         [&] {
             return vnItemRefList{InfiniteLine(1, 0, -40), Ellipse(40)};
         },
         true},
        {"two conics",
         [&] {
             // The same ellipse twice, shifted by half a unit, so the curves do meet. The refusal
             // is due to the kind of the items and not to a lack of common points.
             return vnItemRefList{Ellipse(50), Ellipse(50.5)};
         },
         false},
    };
    for (const auto& row : rows) {
        const vnItemRefList selection = row.selection();
        const std::size_t steps = Entries();
        // Read after the selection is built, because the centres, rim points and segment ends in
        // it are points too and would otherwise count as intersections.
        const std::size_t points = ItemsOf<vnPoint>().size();
        RunCommandGenerator("CONSTRUCT_INTERSECTION", selection);
        EXPECT_EQ(Entries(), steps + (row.made ? 1 : 0)) << row.what;
        // Asks for more points, not for exactly one, since a line can meet a circle or a conic
        // twice.
        EXPECT_EQ(ItemsOf<vnPoint>().size() > points, row.made) << row.what;
        EXPECT_EQ(SelectedCount(), row.made ? 0 : 2) << row.what;
    }
}

TEST_F(ConstructionGeneratorsTest, OneSegmentStandsForItsEndsInTheMidpointAndThePerpendicularBisector)
{
    const auto segment = Segment(Point(0, 0), Point(4, 2));
    auto before = Present();
    Choose("CONSTRUCT_MIDPOINT", {segment});
    const auto middle = AddedSince<vnPoint>(before);
    ASSERT_TRUE(middle);
    // The ends are (0, 0) and (4, 2), so the middle is (2, 1).
    EXPECT_NEAR(At(middle).x.x, 2, 1e-9);
    EXPECT_NEAR(At(middle).y.x, 1, 1e-9);

    before = Present();
    Choose("CONSTRUCT_PERP_BISECTOR", {segment});
    const auto bisector = AddedSince<vnLineInfinite>(before);
    ASSERT_TRUE(bisector);
    // The bisector passes through the middle, across the segment.
    const s_line line = bisector->GetNumericLine();
    EXPECT_NEAR(Off(line, s_point(SCReal(2), SCReal(1))), 0, 1e-9);
    // From the middle (2, 1) to (1, 3) the step is (-1, 2). Its dot product with the segment's
    // direction (4, 2) is -4 + 4 = 0, so a line through both points is perpendicular to the
    // segment.
    EXPECT_NEAR(Off(line, s_point(SCReal(1), SCReal(3))), 0, 1e-9);
}

TEST_F(ConstructionGeneratorsTest, ATangentTakesACircleAloneOrAPointAndACircleInEitherOrder)
{
    const auto circle = Circle(Point(0, 0), Point(2, 0));
    // Two points on the circle: a point on a circle has one tangent, which
    // a second request would only give back.
    const auto on = Point(0, 2);
    doc->AddIncidence(on, circle);
    const auto below = Point(0, -2);
    doc->AddIncidence(below, circle);
    const struct
    {
        const char* what;
        vnItemRefList selection;
        // The point the tangent has to pass through, or null when the circle was selected alone
        // and there is no such point to check.
        vnItemPtr through;
    } rows[] = {
        {"the circle alone", {circle}, nullptr},
        {"a point, then the circle", {on, circle}, on},
        {"the circle, then a point", {circle, below}, below},
    };
    for (const auto& row : rows) {
        const auto before = Present();
        const std::size_t steps = Entries();
        Choose("CONSTRUCT_TANGENT_TO_CURVE", row.selection);
        EXPECT_EQ(Entries(), steps + 1) << row.what;
        // Each pass has its own snapshot, so a tangent from an earlier row cannot be mistaken for
        // the new one.
        const auto tangent = AddedSince<vnLineInfinite>(before);
        ASSERT_TRUE(tangent) << row.what;
        if (row.through) {
            EXPECT_NEAR(Off(tangent->GetNumericLine(), At(row.through)), 0, 1e-9) << row.what;
        }
    }
    // Two circles are no tangent's selection.
    const std::size_t steps = Entries();
    // The second circle is built after steps was read, so the check also depends on the fixture's
    // Point and Circle adding no history entries.
    RunCommandGenerator("CONSTRUCT_TANGENT_TO_CURVE", {circle, Circle(Point(5, 0), Point(6, 0))});
    EXPECT_EQ(Entries(), steps);
}

TEST_F(ConstructionGeneratorsTest, ACancelledDialogAddsNothingAndKeepsTheSelection)
{
    confirm = false;
    const auto circle = Circle(Point(0, 0), Point(1, 0));
    for (const char* command : {"DRAW_LOCUS", "DRAW_ENVELOPE"}) {
        const std::size_t steps = Entries();
        const std::size_t items = Items().Size();
        Choose(command, {circle});
        EXPECT_EQ(Entries(), steps) << command;
        EXPECT_EQ(Items().Size(), items) << command;
        EXPECT_EQ(SelectedCount(), 1) << command;
    }
    // Each command opened its dialog once. Without this check the test would also pass if the
    // commands gave up before asking.
    EXPECT_EQ(asked, 2);
}

TEST_F(ConstructionGeneratorsTest, AnItemDeletedWhileTheLocusDialogIsOpenMakesNothing)
{
    // The test still holds the circle after the document let it go.
    const auto circle = Circle(Point(0, 0), Point(1, 0));
    // The dialog is still confirmed after this, so it is the deletion that has to stop the
    // command. Since the local variable keeps the circle alive, the object's mere existence does
    // not show that it is still in the document.
    duringDialog = [&] {
        Select({circle});
        doc->DeleteSelectedItems();
    };
    Choose("DRAW_LOCUS", {circle});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ItemsOf<vnLocus>().empty());
    // The deletion may store an entry of its own, so the last label is checked here instead of the
    // number of entries.
    EXPECT_NE(LastLabel(), "Add Locus");
}

TEST_F(ConstructionGeneratorsTest, ATraceTakesAnyGeometryEvenOnePoint)
{
    const auto before = Present();
    Choose("DRAW_ENVELOPE", {Point(1, 1)});
    EXPECT_TRUE(AddedSince<vnEnvelope>(before));
    EXPECT_EQ(LastLabel(), "Add Trace");
}

TEST_F(ConstructionGeneratorsTest, TheFunctionCommandStoresTheFunctionAndItsEquationAsOneEntry)
{
    for (const bool confirmed : {false, true}) {
        confirm = confirmed;
        // Starts from a mode of kind 3, so that finding kind 0 afterwards shows that the command
        // changed the mode. That must happen whether the dialog is confirmed or cancelled.
        view->SetMode(std::make_shared<KindMode>(3));
        const std::size_t steps = Entries();
        const auto before = Present();
        Command("DRAW_FUNCTION");
        EXPECT_EQ(view->GetModeKind(), 0) << confirmed;
        EXPECT_TRUE(std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode())) << confirmed;
        // The function and its equation constraint are two new items, yet confirming adds one
        // entry, so a single undo step covers both.
        EXPECT_EQ(Entries(), steps + (confirmed ? 1 : 0)) << confirmed;
        EXPECT_EQ(static_cast<bool>(AddedSince<vnCartesianFunction>(before)), confirmed);
        EXPECT_EQ(static_cast<bool>(AddedSince<vnCartesianFunctionEquationConstraint>(before)), confirmed);
    }
    EXPECT_EQ(LastLabel(), "Add Function");

    // A type the dialog does not know makes nothing.
    function.type = 7;
    // The loop ended with confirm set to true, so the dialog is accepted here and the unknown type
    // alone prevents the function.
    const std::size_t steps = Entries();
    Command("DRAW_FUNCTION");
    EXPECT_EQ(Entries(), steps);
}

TEST_F(ConstructionGeneratorsTest, TheModesGeneratorsMakeAnArcANgonAnApproximationAndExpressionBoxes)
{
    const auto centre = Point(0, 0);
    const auto rim = Point(2, 0);
    const auto circle = Circle(centre, rim);

    auto before = Present();
    // The angles run from 0 to pi / 2, a quarter of the circle. The two empty references at the
    // end mean that no existing items are handed over for them.
    vnDrawView::ArcGenerator arc(SCReal(0), SCReal(M_PI / 2), circle, false, vnItemRef(), vnItemRef());
    Run(arc);
    EXPECT_EQ(LastLabel(), "Add Arc");
    EXPECT_TRUE(AddedSince<vnArc>(before));

    // A new N-gon counts 5 with the variable "n".
    before = Present();
    vnDrawView::NgonGenerator ngon(Point(10, 0), Point(12, 0));
    Run(ngon);
    EXPECT_EQ(LastLabel(), "Add N-gon");
    const auto made = AddedSince<vnNgon>(before);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetCount().GetText(15), L"n");
    EXPECT_EQ(made->GetVertices().size(), 5u);

    // The tool's N-gon comes with its polygon; asking for a polygon of the
    // N-gon again makes no second one and stores no step.
    ASSERT_EQ(ItemsOf<vnPolygon>().size(), 1u);
    EXPECT_EQ(made->GetPolygon().lock(), ItemsOf<vnPolygon>().front());
    Select({made});
    constexpr unsigned kPolygonBit = 46;
    // The shift binds more tightly than the &, so this tests bit 46 alone.
    EXPECT_FALSE(doc->GetCommandMasks().mask >> kPolygonBit & 1) << "disabled while it has its polygon";
    const std::size_t steps = Entries();
    // Runs the generator although the command is disabled, so the refusal does not rest on the
    // mask alone.
    RunCommandGenerator("CONSTRUCT_POLYGON", {made});
    EXPECT_EQ(Entries(), steps);
    EXPECT_EQ(ItemsOf<vnPolygon>().size(), 1u);

    const SymScalar x = Variable(L"X");
    auto function =
        std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x, x), SCReal(-1), SCReal(1));
    Items().Add(function);
    before = Present();
    // The approximation covers the same range, -1 to 1, as the function it is given.
    vnDrawView::CurveApproximationGenerator approximation(SCReal(-1), SCReal(1), function, false, vnItemRef(),
                                                          vnItemRef());
    Run(approximation);
    EXPECT_EQ(LastLabel(), "Add Curve Approximation");
    const auto chain = AddedSince<vnCurveApproximation>(before);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->GetCountValue().x, 5);

    const struct
    {
        const char* label;
        // The generators are built inside these functions and run there, because a local generator
        // does not outlive the call.
        std::function<void()> run;
    } boxes[] = {
        {"Add Expression",
         [&] {
             vnDrawView::ExpressionGenerator box(20, 30, 0);
             Run(box);
         }},
        {"Add Annotation Expression",
         [&] {
             vnDrawView::ExpressionAnnotationGenerator box(40, 30, 0);
             Run(box);
         }},
    };
    for (const auto& box : boxes) {
        const std::size_t steps = Entries();
        box.run();
        EXPECT_EQ(Entries(), steps + 1) << box.label;
        EXPECT_EQ(LastLabel(), box.label);
    }
}

TEST_F(ConstructionGeneratorsTest, APolygonThatDoesNotCloseLeavesAChainAndItsSidesAsTheyWere)
{
    vnDrawView::NgonGenerator ngon(Point(0, 0), Point(2, 0));
    Run(ngon);
    const auto chain = ItemsOf<vnNgon>();
    ASSERT_EQ(chain.size(), 1u);
    // This segment lies well away from the N-gon and shares no point with it, so the two together
    // cannot form a closed outline.
    const auto segment = Segment(Point(10, 10), Point(11, 12));
    // The counts are taken once the N-gon and the segment exist, so a side or polygon added or
    // lost by the failed command shows up as a difference.
    const std::size_t sides = ItemsOf<vnLineSegment>().size();
    const std::size_t polygons = ItemsOf<vnPolygon>().size();
    const std::size_t steps = Entries();

    RunCommandGenerator("CONSTRUCT_POLYGON", {chain.front(), segment});
    EXPECT_EQ(Entries(), steps);
    EXPECT_EQ(ItemsOf<vnPolygon>().size(), polygons);
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), sides);
    // The chain and the segment are selected again, and nothing else.
    EXPECT_TRUE(Same(Selection(), {chain.front(), segment}));
}

} // namespace
