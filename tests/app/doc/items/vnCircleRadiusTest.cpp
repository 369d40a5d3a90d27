/*
 * Checks circle radius items in three forms: measures, constraints and plain annotations. A real
 * measure (mode 1) reads the circle on demand, while a symbolic one (mode 0) must be updated and
 * then receive its posted result. Constraints take their value from a radius edge or from a typed
 * value.
 */
#include "doc/items/vnCircleRadius.h"

#include "QuantityFixture.h"

class CircleRadiusItems : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        centre = Point(1, 1);
        // This point is 3 and 4 away from the centre along the axes, so the radius is 5.
        through = Point(4, 5);
        circle = CircleItem(centre, through);
        Resolve();
    }

    SCGObject centre;
    SCGObject through;
    std::shared_ptr<vnCircle> circle;
};

TEST_F(CircleRadiusItems, RealAndSymbolicMeasures)
{
    auto real = Measure<vnCircleRadiusMeasure>(circle, 1, nullptr);
    EXPECT_NEAR(Number(real->GetCurrentResult().value), 5, 1e-12);
    EXPECT_FALSE(real->GetCurrentResult().settings.exact);
    ExpectNear(real->GetEndPosition(0), 1, 1);
    ExpectNear(real->GetEndPosition(1), 4, 5);

    auto symbolic = Measure<vnCircleRadiusMeasure>(circle, 0, nullptr);
    ASSERT_TRUE(symbolic->Update(engine));
    Post(*symbolic, kResultComplete);
    EXPECT_NEAR(Number(symbolic->GetCurrentResult().value), 5, 1e-9);
    EXPECT_EQ(pending->started, 1);

    // The fixture held the last pointer to the circle. The real measure now falls to 0, while the
    // symbolic one refuses to update and keeps its last posted result.
    circle.reset();
    EXPECT_NEAR(Number(real->GetCurrentResult().value), 0, 1e-12);
    symbolic->SetDirty(true);
    EXPECT_FALSE(symbolic->Update(engine));
    EXPECT_NEAR(Number(symbolic->GetCurrentResult().value), 5, 1e-9);
}

TEST_F(CircleRadiusItems, ConstraintsTakeOnlyRadiusEdges)
{
    const SCGObject edge = engine.AddRadius(circle->GetSCGObject(), SymScalar(5));
    ASSERT_TRUE(edge);
    vnCircleRadiusConstraint fromEdge(edge, circle, vnValueRef());
    EXPECT_NEAR(Number(fromEdge.GetCurrentResult().value), 5, 1e-12);
    EXPECT_EQ(fromEdge.GetValueText(), L"5");
    EXPECT_TRUE(fromEdge.IsValueConstraint());
    vnCircleRadiusConstraint typed(edge, circle, Typed(L"r", 5));
    EXPECT_EQ(typed.GetValueText(), L"r");

    // A distance edge is refused and changes nothing.
    const SCGObject distance = engine.AddDistance(centre, through, SymScalar(5));
    ASSERT_TRUE(distance);
    // Its value is 5 as well, so the refusal rests on the kind of edge.
    EXPECT_FALSE(fromEdge.SetSCGObject(distance));
    EXPECT_EQ(fromEdge.GetSCGObject(), edge);
    EXPECT_NEAR(Number(fromEdge.GetCurrentResult().value), 5, 1e-12);
}

TEST_F(CircleRadiusItems, IsRadiusOfNeedsAnObject)
{
    vnCircleRadiusAnnotation annotation(circle, MUIObjectRef());
    EXPECT_TRUE(annotation.IsRadiusOf(circle->GetSCGObject()));
    EXPECT_FALSE(annotation.IsRadiusOf(SCGObject()));
    auto bare = std::make_shared<vnCircle>(SCGObject());
    vnCircleRadiusAnnotation onBare(bare, MUIObjectRef());
    // Both sides are null here, and two null objects must not count as a match.
    EXPECT_FALSE(onBare.IsRadiusOf(SCGObject()));
    EXPECT_EQ(annotation.GetTypeName(), "circle radius");
    EXPECT_EQ(annotation.GetFormulaText(), L"");
}
