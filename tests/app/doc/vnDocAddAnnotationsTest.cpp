/*
 * Asks the document for annotations and checks both the item handed back and the trace left in the
 * undo history. A test builds a small figure with the fixture, makes the call, then compares the
 * returned reference, the label of the current command, and counts of items or history entries.
 * Refused requests come back as expired references. The counts are read before the call under
 * test, so moving a statement across them changes what is proved.
 */
#include "doc/DocTestFixture.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnVectorCoefficient.h"

namespace {

class AddAnnotationsTest : public DocTestFixture
{
protected:
    // Reads whichever command the history stands on now, so it has to be asked before another call
    // records a step.
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }
};

TEST_F(AddAnnotationsTest, CoefficientAnnotationOnLinesSegmentsAndVectors)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(2, 1);
    auto segment = Segment(a, b);
    auto vector = std::make_shared<vnVector>(Engine().AddVector(a->GetSCGObject(), b->GetSCGObject(), false));
    Items().Add(vector);
    auto line =
        std::make_shared<vnLineInfinite>(Engine().AddLine(SymScalar(1), SymScalar(1), SymScalar(3), false));
    Items().Add(line);

    // The three items have different classes, so each is converted to vnItemPtr to give the list
    // one element type.
    for (const vnItemPtr& item : {vnItemPtr(segment), vnItemPtr(vector), vnItemPtr(line)}) {
        const vnItemPtr annotation = doc->AddCoefficientAnnotation(item, MUIObjectRef()).lock();
        EXPECT_TRUE(dynamic_cast<vnVectorCoefficientAnnotation*>(annotation.get()));
        EXPECT_EQ(LastLabel(), "Add Coefficient Annotation");
    }

    // Asked again on the vector: the same annotation, nothing recorded.
    const std::size_t before = History().GetCount();
    // The loop has already annotated the vector, so this call and the next must both find that
    // item.
    const vnItemRef first = doc->AddCoefficientAnnotation(vector, MUIObjectRef());
    EXPECT_EQ(doc->AddCoefficientAnnotation(vector, MUIObjectRef()).lock(), first.lock());
    EXPECT_EQ(History().GetCount(), before);

    // Congruence marks need a segment or vector: an infinite line gets none.
    const std::size_t entries = History().GetCount();
    EXPECT_TRUE(doc->AddCongruenceAnnotation(line).expired());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_TRUE(dynamic_cast<vnCongruenceAnnotation*>(doc->AddCongruenceAnnotation(segment).lock().get()));
    EXPECT_EQ(LastLabel(), "Add Congruence Annotation");
}

TEST_F(AddAnnotationsTest, ExistingMeasurementOfTheQuantityIsReturned)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(3, 4);
    auto measure = DistanceMeasure(a, b);
    const std::size_t items = Items().Size();
    // The ends are passed in the opposite order to the measurement, so the match must not depend
    // on their order.
    EXPECT_EQ(doc->AddDistanceAnnotation(b, a, MUIObjectRef()).lock(), measure);
    EXPECT_EQ(Items().Size(), items);

    auto line = Segment(a, b);
    ASSERT_FALSE(doc->AddDirectionAnnotation(line, 0, MUIObjectRef()).expired());
    EXPECT_EQ(LastLabel(), "Add Slope Annotation");
    EXPECT_TRUE(doc->AddDistanceAnnotation(a, vnItemRef(), MUIObjectRef()).expired());
}

TEST_F(AddAnnotationsTest, ArcDistanceAnnotationAloneRunsNoPipeline)
{
    auto centre = AddPointStep(0, 0);
    auto a = Point(1, 0);
    auto b = Point(0, 1);
    auto circle = Circle(centre, a);
    auto arc = Arc(circle, a, b);

    // The flag is set by hand here, so that the two checks below show which call clears it.
    doc->MarkSymbolicUpdatePending();
    const vnItemPtr annotation = doc->AddArcDistanceAnnotation(arc, MUIObjectRef()).lock();
    ASSERT_TRUE(dynamic_cast<vnArcDistanceAnnotation*>(annotation.get()));
    EXPECT_TRUE(doc->IsSymbolicUpdatePending());
    EXPECT_EQ(LastLabel(), "Add Arc Distance Measure");

    // The arc is measured already; other annotations run the pipeline.
    EXPECT_EQ(doc->AddArcDistanceMeasure(arc).lock(), annotation);
    EXPECT_TRUE(doc->AddArcDistanceAnnotation(circle, MUIObjectRef()).expired());
    // Nothing measures the distance from a to b yet, so this call makes a new item, and making it
    // clears the flag.
    ASSERT_FALSE(doc->AddDistanceAnnotation(a, b, MUIObjectRef()).expired());
    EXPECT_FALSE(doc->IsSymbolicUpdatePending());
}

} // namespace
