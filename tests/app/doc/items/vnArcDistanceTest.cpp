/*
 * Exercises annotations and measures of arc length on an arc of a circle of radius 2. The fixture
 * resolves the circle first and then lays a curve approximation over it as the arc, running from
 * parameter 0 by a step of pi/2, so its length is 2 * pi/2 = pi. Annotations are checked for what
 * they attach to. Measures are checked in two modes: a symbolic one that waits for a posted
 * result, and a real one that computes its number inside Update.
 */
#include "doc/items/vnArcDistance.h"

#include <cmath>

#include "QuantityFixture.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnLineCacheItem.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "layout/MUIString.h"

class ArcDistanceItem : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        centre = Point(0, 0);
        through = Point(2, 0);
        circle = CircleItem(centre, through);
        Resolve();
        arcObject = ArcOn(circle->GetSCGObject(), SymScalar(0), Pi() / SymScalar(2));
        arc = std::make_shared<vnArc>(arcObject, circle, vnItemRef(), vnItemRef());
    }
    // The part of a circle between two parameters, as the engine keeps an arc.
    SCGObject ArcOn(const SCGObject& curve, const SymScalar& start, const SymScalar& step)
    {
        // The new object is handed to a gobject_ptr below, which takes over its ownership, so it
        // must not be deleted here.
        auto* approximation =
            new SymGCurveApproximation(engine.GetFormulas(), curve.Get(), SymScalar(2), false, true);
        approximation->SetStartAndStep(start, step);
        return SCGObject(gobject_ptr(approximation));
    }
    // The cast to a reference throws if the object is of another class. Changing the start and
    // step through it alters the arc in place, so the arc item sees the new extent.
    SymGCurveApproximation& ArcObject() { return dynamic_cast<SymGCurveApproximation&>(*arcObject.Get()); }

    SCGObject centre, through, arcObject;
    std::shared_ptr<vnCircle> circle;
    std::shared_ptr<vnArc> arc;
};

// The parent is the circle under the arc, not the two points or the arc item. The annotation is
// looked up by the arc object, so no pair of objects counts as connected by it, not even its own
// end points.
TEST_F(ArcDistanceItem, HangsOnTheCircleAndIsFoundByItsArc)
{
    const auto a = std::make_shared<vnPoint>(centre);
    const auto b = std::make_shared<vnPoint>(through);
    const vnArcDistanceAnnotation annotation(a, b, arc, MUIString::CreateFromText(L"s"));
    ASSERT_EQ(annotation.GetParentCount(), 1);
    EXPECT_EQ(annotation.GetParentItem(0).lock(), circle);
    EXPECT_NE(dynamic_cast<vnCircleAttachment*>(annotation.GetBehavior().get()), nullptr);
    for (const auto& [p, q] : {std::pair{centre, through}, std::pair{circle->GetSCGObject(), arcObject},
                               std::pair{arcObject, arcObject}})
        EXPECT_FALSE(annotation.Connects(p, q));
    EXPECT_TRUE(annotation.MeasuresArc(arcObject));
    EXPECT_FALSE(annotation.MeasuresArc(circle->GetSCGObject()));
    EXPECT_FALSE(annotation.MeasuresArc(SCGObject()));
    EXPECT_EQ(annotation.GetFormulaText(), L"s");
    EXPECT_EQ(annotation.GetTypeName(), "arc measure");
    EXPECT_EQ(annotation.GetCategory(), 8);
    EXPECT_EQ(annotation.GetDisplayKind(), 25);
    EXPECT_EQ(annotation.GetSymbolicValueCount(), 0);

    // An arc item that is not an arc, or an arc on a line: no parent, the
    // distance's own attachment, nothing lost.
    const auto line = LineItem(0, 1, 0);
    // This item holds the same arc object, but its curve item is a line, so there is no circle to
    // hang on.
    const auto lineArc = std::make_shared<vnArc>(arcObject, line, vnItemRef(), vnItemRef());
    for (const vnItemRef& notOnCircle : {vnItemRef(lineArc), vnItemRef(a)}) {
        const vnArcDistanceAnnotation loose(a, b, notOnCircle, nullptr);
        EXPECT_EQ(loose.GetParentCount(), 0);
        EXPECT_NE(dynamic_cast<vnTwoPointAttachment*>(loose.GetBehavior().get()), nullptr);
        // Having no parent from the start differs from having lost one, so the annotation is not
        // treated as orphaned.
        EXPECT_FALSE(loose.HasLostParent());
        EXPECT_EQ(loose.GetFormulaText(), L"");
    }
}

TEST_F(ArcDistanceItem, SymbolicMeasureEvaluatesTheArcLength)
{
    // The two point references are empty: the length is taken from the arc alone.
    const auto measure = Measure<vnArcDistanceMeasure>(vnItemRef(), vnItemRef(), vnItemRef(arc), 0, nullptr);
    EXPECT_EQ(measure->GetCategory(), 9);
    EXPECT_EQ(measure->GetDisplayKind(), 4);
    EXPECT_EQ(measure->GetSymbolicValueCount(), 1);
    EXPECT_TRUE(measure->NeedsEvaluation());
    ASSERT_TRUE(measure->Update(engine));
    // A quarter of the circle of radius 2.
    EXPECT_NEAR(Number(measure->GetGenerator().GetEvaluate().GetValue()), SCReal::kPi, 1e-12);
    Post(*measure, kResultComplete);
    EXPECT_FALSE(measure->NeedsUpdate());
    EXPECT_FALSE(measure->Update(engine));

    // A deleted arc measures nothing and keeps the result.
    measure->SetDirty(true);
    // The measure does not keep the arc item alive, so this destroys it. Because the measure was
    // marked dirty just before, the false from Update comes from the missing arc and not from a
    // clean measure.
    arc.reset();
    EXPECT_FALSE(measure->Update(engine));
    EXPECT_NEAR(Number(measure->GetCurrentResult().value2), SCReal::kPi, 1e-12);
}

// Update returns true only when the number differs from the stored one. A real measure still asks
// to be looked at on every pass, since that comparison is its way of noticing a change.
TEST_F(ArcDistanceItem, RealMeasureChangesOnlyWhenTheLengthDoes)
{
    const auto measure = Measure<vnArcDistanceMeasure>(vnItemRef(), vnItemRef(), vnItemRef(arc), 1, nullptr);
    EXPECT_FALSE(measure->NeedsEvaluation());
    ASSERT_TRUE(measure->Update(engine));
    EXPECT_EQ(measure->GetCurrentResult().kind, kResultComplete);
    EXPECT_NEAR(Number(measure->GetCurrentResult().value2), SCReal::kPi, 1e-12);

    // The next pass finds the same number: no change, and still looked at.
    EXPECT_TRUE(measure->NeedsUpdate());
    EXPECT_FALSE(measure->Update(engine));

    // Doubling the step to pi makes the arc a half circle, of length 2 * pi.
    ArcObject().SetStartAndStep(SymScalar(0), Pi());
    EXPECT_TRUE(measure->Update(engine));
    EXPECT_NEAR(Number(measure->GetCurrentResult().value2), 2 * SCReal::kPi, 1e-12);

    // The engine measures arcs only.
    SymScalar length(7);
    // A full circle is refused, and the output keeps its start value of 7.
    EXPECT_FALSE(engine.MeasureArcLength(circle->GetSCGObject(), length));
    EXPECT_EQ(length.GetValue().x, 7);
}
