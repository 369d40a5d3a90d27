/*
 * Exercises area and perimeter measures on a circle whose radius is set by two points. Real
 * measures copy the engine's number during Update, while symbolic ones can show a stored value
 * until they are marked dirty and evaluated. The figure has to be resolved after its points move
 * and before a measure or position is read.
 */
#include "doc/items/vnAreaPerimeterMeasure.h"

#include <numbers>

#include "QuantityFixture.h"

class AreaPerimeterMeasures : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        centre = PointItem(0, 0);
        // The point (3, 4) is 5 from the centre, which gives an area of 25 pi and a perimeter of
        // 10 pi.
        through = PointItem(3, 4);
        circle = CircleItem(centre->GetSCGObject(), through->GetSCGObject());
        Resolve();
    }

    std::shared_ptr<vnPoint> centre;
    std::shared_ptr<vnPoint> through;
    std::shared_ptr<vnCircle> circle;
};

// Update returns false even when it stores a new number.
TEST_F(AreaPerimeterMeasures, RealMeasuresStoreTheEnginesNumberAtEveryPass)
{
    auto area = Measure<vnAreaMeasure>(circle, 1, nullptr);
    auto perimeter = Measure<vnPerimeterMeasure>(circle, 1, nullptr);
    EXPECT_FALSE(area->Update(engine));
    EXPECT_FALSE(perimeter->Update(engine));
    EXPECT_NEAR(Number(area->GetCurrentResult().value), 25 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(Number(perimeter->GetCurrentResult().value), 10 * std::numbers::pi, 1e-9);
    EXPECT_EQ(area->GetCurrentResult().kind, kResultComplete);

    // The radius doubles to 10, so the area becomes 100 pi.
    through->SetPosition(s_point(6, 8));
    Resolve();
    EXPECT_FALSE(area->Update(engine));
    EXPECT_NEAR(Number(area->GetCurrentResult().value), engine.NumericArea(circle->GetSCGObject()).x, 1e-9);
    EXPECT_NEAR(Number(area->GetCurrentResult().value), 100 * std::numbers::pi, 1e-9);
    EXPECT_EQ(pending->started, 0);
}

TEST_F(AreaPerimeterMeasures, AStoredValueShowsUntilTheMeasureIsMarkedDirty)
{
    const vnValueRef stored = Value(3);
    auto area = Measure<vnAreaMeasure>(circle, 0, &stored);
    EXPECT_FALSE(area->Update(engine));
    EXPECT_NEAR(Number(area->GetResult(0).value), 3, 1e-12);
    EXPECT_EQ(area->GetResult(1).kind, kResultNone);
    // The dirty mark is what makes Update start an evaluation in place of the stored 3.
    area->SetDirty(true);
    EXPECT_TRUE(area->Update(engine));
    Post(*area, kResultComplete);
    EXPECT_NEAR(Number(area->GetResult(0).value), 25 * std::numbers::pi, 1e-9);
    EXPECT_FALSE(area->CanConvertToConstraint());
    EXPECT_EQ(area->GetTypeName(), "area");
}

TEST_F(AreaPerimeterMeasures, TheValueBoxKeepsItsOffsetFromTheMeasuredItem)
{
    auto area = Measure<vnAreaMeasure>(circle, 1, nullptr);
    const s_point start = area->ComputeAttachedPosition(0);
    ExpectNear(start, circle->GetPosition().x.x, circle->GetPosition().y.x);
    area->Drag(s_point(0, 0), s_point(1, 2), 1);
    ExpectNear(area->ComputeAttachedPosition(0) - start, 1, 2);
    ExpectNear(centre->GetPosition(), 0, 0);

    // Both points move by (10, 0), so the circle keeps its radius and only its position changes;
    // the offset (1, 2) has to follow it.
    centre->SetPosition(s_point(10, 0));
    through->SetPosition(s_point(13, 4));
    Resolve();
    ExpectNear(area->ComputeAttachedPosition(0) - circle->GetPosition(), 1, 2, 1e-9);
}
