/*
 * Asks the document for distance, direction, area, perimeter, coordinate, radius and arc distance
 * measures, and checks when an item is made, reused or refused. A test builds a small figure,
 * calls an Add method, locks the weak reference it returns and compares it with an earlier item.
 * Counts of history entries and items, read just before the calls under test, show that reuse and
 * refusal leave no trace. Showing a hidden item again is the exception: it stores a step but adds
 * no item.
 */
#include "doc/DocTestFixture.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnDirection.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocResults.h"

namespace {

class AddMeasurementsTest : public DocTestFixture
{
protected:
    // Edits a copy of the display properties and hands it back through the setter, so the item's
    // other display settings are carried over unchanged.
    static void Hide(const vnItemPtr& item)
    {
        vnDisplayProperties properties = *item->GetDisplayProperties();
        properties.SetVisible(false);
        item->SetDisplayProperties(properties);
    }
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }
};

TEST_F(AddMeasurementsTest, DistanceIsMeasuredOnceWhateverTheValueType)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 4);
    const std::string before = Text();

    const vnItemPtr symbolic = doc->AddDistanceMeasure(a, b, 0).lock();
    ASSERT_TRUE(dynamic_cast<vnDistanceMeasure*>(symbolic.get()));
    EXPECT_EQ(LastLabel(), "Add Distance Measure");
    EXPECT_EQ(symbolic->GetValueType(), 0);
    // Measuring never moves the figure.
    EXPECT_EQ(Text(), before);
    // Both counts are read after the first measure exists, so they must stay the same for every
    // later request that finds it.
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();

    // A real measurement of the same points, in either order, is the symbolic one.
    EXPECT_EQ(doc->AddDistanceMeasure(b, a, 1).lock(), symbolic);
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);

    // Hidden, it is shown again in a step of its own.
    Hide(symbolic);
    EXPECT_EQ(doc->AddDistanceMeasure(a, b, 0).lock(), symbolic);
    EXPECT_TRUE(IsItemVisible(*symbolic));
    EXPECT_EQ(LastLabel(), "Show Item");
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddMeasurementsTest, ExistingConstraintOrAnnotationOfTheQuantityIsReturned)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 4), c = Point(1, 7);
    // Put straight into Items(), not through an Add method of the document, so the request that
    // follows has to find it among the items.
    auto annotation = std::make_shared<vnDistanceAnnotation>(a, c, MUIObjectRef());
    Items().Add(annotation);
    EXPECT_EQ(doc->AddDistanceMeasure(a, c, 1).lock(), annotation);

    auto line = Segment(a, b);
    // Built with value type 1 and asked for below with 0: the value type plays no part in the
    // match.
    auto direction =
        std::make_shared<vnDirectionMeasure>(names, resultHandler, vnResultSettings(), line, 1, 0, nullptr);
    Items().Add(direction);
    const std::size_t entries = History().GetCount();
    EXPECT_EQ(doc->AddDirectionMeasure(line, 0).lock(), direction);
    EXPECT_EQ(History().GetCount(), entries);
}

TEST_F(AddMeasurementsTest, LabelsAndRefusals)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0);
    auto line = Segment(a, b);
    auto circle = Circle(a, b);

    ASSERT_TRUE(dynamic_cast<vnAreaMeasure*>(doc->AddAreaMeasure(circle).lock().get()));
    EXPECT_EQ(LastLabel(), "Add Circle Area Measure");
    ASSERT_TRUE(dynamic_cast<vnPerimeterMeasure*>(doc->AddPerimeterMeasure(circle).lock().get()));
    EXPECT_EQ(LastLabel(), "Add Circle Perimeter Measure");
    ASSERT_FALSE(doc->AddDirectionMeasure(line, 0).expired());
    EXPECT_EQ(LastLabel(), "Add Slope Measure");
    ASSERT_FALSE(doc->AddCoordinateMeasure(b).expired());
    EXPECT_EQ(LastLabel(), "Add Coordinate Measure");
    ASSERT_FALSE(doc->AddCircleRadiusMeasure(circle).expired());
    EXPECT_EQ(LastLabel(), "Add Circle Radius Measure");

    // Items of the wrong kind or gone: nothing, no step.
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();
    // In turn: a point with a circle, the radius of a segment, an empty reference, and the
    // perimeter of a segment.
    EXPECT_TRUE(doc->AddDistanceMeasure(a, circle).expired());
    EXPECT_TRUE(doc->AddCircleRadiusMeasure(line).expired());
    EXPECT_TRUE(doc->AddCoordinateMeasure(vnItemRef()).expired());
    EXPECT_TRUE(doc->AddPerimeterMeasure(line).expired());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddMeasurementsTest, ArcDistanceIsMeasuredOncePerArc)
{
    auto centre = AddPointStep(0, 0);
    auto a = Point(1, 0);
    auto b = Point(0, 1);
    auto circle = Circle(centre, a);
    // The two arcs share circle and end points and differ only in the order of the ends.
    auto arc = Arc(circle, a, b);
    auto other = Arc(circle, b, a);

    const vnItemPtr measure = doc->AddArcDistanceMeasure(arc, 1).lock();
    ASSERT_TRUE(dynamic_cast<vnArcDistanceMeasure*>(measure.get()));
    EXPECT_EQ(LastLabel(), "Add Arc Distance Measure");
    const std::size_t entries = History().GetCount();
    EXPECT_EQ(doc->AddArcDistanceMeasure(arc, 0).lock(), measure);
    // Asking for an annotation also gives back the measure that is already there, so either form
    // stands for the quantity.
    EXPECT_EQ(doc->AddArcDistanceAnnotation(arc, MUIObjectRef()).lock(), measure);
    EXPECT_EQ(History().GetCount(), entries);
    // The order of an arc's ends counts here, unlike the order of the two points of a distance.
    EXPECT_NE(doc->AddArcDistanceMeasure(other).lock(), measure);
}

} // namespace
