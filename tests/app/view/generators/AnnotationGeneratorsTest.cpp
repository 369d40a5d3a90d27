/*
 * Runs the annotation commands through the generators that MakeAnnotationGenerator supplies and
 * checks the items they add to the document. A test that expects a new item builds its geometry
 * first, records what is present, runs the command and then asks AddedSince for an item of the
 * expected type, so the record must fall between the geometry and the command. The tests cover the
 * type and label text of the result, selections that must be refused, and how distance and angle
 * annotations pick their parents and quadrants.
 */
#include <functional>
#include <set>
#include <string>

#include <wx/xrc/xmlres.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocEquivalence.h"
#include "layout/MUIObject.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/AnnotationGenerators.h"
#include "view/generators/SelectionCommandFixture.h"

// One toolkit environment for the whole test program.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class AnnotationGeneratorsTest : public SelectionCommandFixture
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp() and the test body, so the factory
    // is already in place when either runs.
    AnnotationGeneratorsTest() { factory = &MakeAnnotationGenerator; }

    // The text of the formula an annotation shows.
    static std::wstring Shown(const vnItemPtr& item)
    {
        // A null item, an item that is no annotation and an annotation without a formula all end
        // as an empty string. A search for a name in it then fails as an ordinary expectation
        // instead of crashing.
        const auto* annotation = dynamic_cast<const vnAnnotation*>(item.get());
        const MUIObjectRef formula = annotation ? annotation->GetFormula() : MUIObjectRef();
        return formula ? formula->GetLinearText() : std::wstring();
    }
};

TEST_F(AnnotationGeneratorsTest, EachCommandMakesItsAnnotationShowingAFreshNameFromItsPool)
{
    struct Row
    {
        const char* command;
        // A function and not a finished list, so that a row's geometry enters the document when
        // the row runs and not while the table is being filled.
        std::function<vnItemRefList()> selection;
        const char* label;
        bool (*made)(const vnItem*);
        // A name the label shows; empty for a mark without a value.
        std::wstring shown;
    };
    // The rows start ten units apart along x, from 0 to 90, which keeps the geometry of one row
    // away from that of the next in the document they share.
    const Row rows[] = {
        {"CREATE_ANGLE_ANNOTATION", [&] { return CrossingSelection(0); }, "Add Angle Annotation",
         &Is<vnAngleAnnotation>, L"\u03b8"},
        {"CREATE_CIRCLE_RADIUS_ANNOTATION", [&] { return vnItemRefList{Circle(Point(10, 0), Point(11, 0))}; },
         "Add Circle Radius Annotation", &Is<vnCircleRadiusAnnotation>, L"r"},
        {"CREATE_CONGRUENCE_ANNOTATION", [&] { return vnItemRefList{Segment(Point(20, 0), Point(21, 0))}; },
         "Add Congruence Annotation", &Is<vnCongruenceAnnotation>, L""},
        {"CREATE_COORDINATE_ANNOTATION", [&] { return vnItemRefList{Point(30, 1)}; },
         "Add Coordinate Annotation", &Is<vnCoordinateAnnotation>, L"x"},
        {"CREATE_DIRECTION_ANNOTATION", [&] { return vnItemRefList{Segment(Point(40, 0), Point(41, 2))}; },
         "Add Direction Annotation", &Is<vnDirectionAnnotation>, L"\u03b8"},
        {"CREATE_SLOPE_ANNOTATION", [&] { return vnItemRefList{Segment(Point(50, 0), Point(51, 2))}; },
         "Add Slope Annotation", &Is<vnDirectionAnnotation>, L"m"},
        {"CREATE_DISTANCE_ANNOTATION",
         [&] {
             return vnItemRefList{Point(60, 0), Point(62, 1)};
         },
         "Add Distance Annotation", &Is<vnDistanceAnnotation>, L"a"},
        {"CREATE_PARALLEL_ANNOTATION",
         [&] { return vnItemRefList{doc->AddVector(Point(70, 0), Point(71, 1))}; }, "Add Parallel Annotation",
         &Is<vnParallelAnnotation>, L""},
        {"CREATE_PERPENDICULAR_ANNOTATION", [&] { return CrossingSelection(80); },
         "Add Perpendicular Annotation", &Is<vnPerpendicularAnnotation>, L""},
        {"CREATE_VECTOR_COEFFICIENT_ANNOTATION",
         [&] { return vnItemRefList{doc->AddVector(Point(90, 0), Point(91, 1))}; },
         "Add Coefficient Annotation", &Is<vnVectorCoefficientAnnotation>, L"u"},
    };
    for (const Row& row : rows) {
        const vnItemRefList selection = row.selection();
        const auto before = ChooseAsOneStep(row.command, selection, row.label);
        // Asking for plain vnItem accepts whatever was added, so a result of the wrong type is
        // reported by the row.made check below and not as a missing item.
        const auto made = AddedSince<vnItem>(before);
        ASSERT_TRUE(made) << row.command;
        EXPECT_TRUE(row.made(made.get())) << row.command;
        EXPECT_EQ(SelectedCount(), 0) << row.command;
        // Searching for an empty string succeeds at position 0 in any text, so the check would
        // prove nothing for marks without a value.
        if (!row.shown.empty()) {
            EXPECT_NE(Shown(made).find(row.shown), std::wstring::npos) << row.command;
        }
    }
}

TEST_F(AnnotationGeneratorsTest, ASelectionThatDoesNotFitStoresNothingAndKeepsTheSelection)
{
    const auto line = InfiniteLine(1, -1, 0);
    const auto [a, b] = Crossing(10);
    const auto p = Point(5, 5);
    const auto circle = Circle(Point(20, 0), Point(21, 0));
    // The rows fail by type or by number: two segments for a mark that takes one, a point where
    // the angle needs a second line, a single segment for a perpendicular, and a segment beside
    // the point whose coordinate is wanted.
    const struct
    {
        const char* command;
        vnItemRefList selection;
    } rows[] = {
        // Marks go on one segment or vector; an infinite line has no length.
        {"CREATE_CONGRUENCE_ANNOTATION", {line}}, {"CREATE_PARALLEL_ANNOTATION", {line}},
        {"CREATE_CONGRUENCE_ANNOTATION", {a, b}}, {"CREATE_ANGLE_ANNOTATION", {a, p}},
        {"CREATE_DISTANCE_ANNOTATION", {circle}}, {"CREATE_PERPENDICULAR_ANNOTATION", {a}},
        {"CREATE_COORDINATE_ANNOTATION", {p, a}},
    };
    for (const auto& row : rows)
        ExpectNothingMade(row.command, row.selection);
}

TEST_F(AnnotationGeneratorsTest, ADistanceAnnotationMeasuresTheSegmentsEndsOrTheArcsLength)
{
    const auto p = Point(0, 0);
    const auto q = Point(3, 0);
    const auto segment = Segment(p, q);
    const auto circle = Circle(Point(10, 0), Point(12, 0));
    const auto arc = Arc(circle, Point(12, 0), Point(10, 2));

    auto before = Present();
    Choose("CREATE_DISTANCE_ANNOTATION", {segment});
    const auto between = AddedSince<vnDistanceAnnotation>(before);
    ASSERT_TRUE(between);
    // Comparing sets leaves the order of the two parents open. A parent that no longer exists
    // would lock to null and make the sets differ.
    const std::set<vnItemPtr> ends{between->GetParentItem(0).lock(), between->GetParentItem(1).lock()};
    EXPECT_EQ(ends, (std::set<vnItemPtr>{p, q}));

    before = Present();
    // An arc goes through the same command and gets the same label, but the result is a different
    // type, vnArcDistanceAnnotation.
    Choose("CREATE_DISTANCE_ANNOTATION", {arc});
    EXPECT_TRUE(AddedSince<vnArcDistanceAnnotation>(before));
    EXPECT_EQ(LastLabel(), "Add Distance Annotation");
}

TEST_F(AnnotationGeneratorsTest, TwoAngleAnnotationsOnTheSameLinesTakeDifferentQuadrants)
{
    const auto [a, b] = Crossing(0);
    // Four insertions leave four members only if no quadrant came up twice, which is what the size
    // check after the loop relies on.
    std::set<int> quadrants;
    for (int i = 0; i < 4; ++i) {
        const auto before = Present();
        Choose("CREATE_ANGLE_ANNOTATION", {a, b});
        const auto made = AddedSince<vnAngleAnnotation>(before);
        ASSERT_TRUE(made) << i;
        quadrants.insert(QuadrantNumber(made->GetQuadrant()));
    }
    EXPECT_EQ(quadrants.size(), 4u);
    // All four are taken: the command shows the last one again and adds
    // nothing.
    const std::size_t items = Items().Size();
    Choose("CREATE_ANGLE_ANNOTATION", {a, b});
    EXPECT_EQ(Items().Size(), items);
}

} // namespace
