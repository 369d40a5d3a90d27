/*
 * Checks the slope and direction of lines and vectors as measurements, as constraints and as marks
 * drawn on a line. Items are built from line coefficients or points, and Resolve gives them their
 * coordinates before values are read. Real measurements answer at once, while exact ones need
 * Update and then a posted result.
 */
#include "doc/items/vnDirection.h"

#include <cmath>
#include <numbers>

#include "QuantityFixture.h"
#include "doc/items/vnLineLineAngleAttachment.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Reads the first expression of the current result as a real scalar, so it suits measurements that
// already have a real value.
SCReal RealValue(const vnItemSymbolicResult& measure)
{
    return measure.GetCurrentResult().value.GetExpression(0).ToScalar().GetValue();
}

} // namespace

class DirectionItems : public QuantityFixture
{
};

TEST_F(DirectionItems, RealSlopesAndDirectionsOfLines)
{
    // The line with coefficients (a, b, c) runs along (b, -a): (-2, 1, 0) gives (1, 2). Negating
    // the coefficients keeps the line but turns its direction round.
    auto up = LineItem(-1, 0, 0);    // x = 0, direction (0, 1)
    auto down = LineItem(1, 0, 0);   // x = 0, direction (0, -1)
    auto steep = LineItem(-2, 1, 0); // y = 2x, direction (1, 2)
    Resolve();
    const SCReal byZero = SCReal(1) / SCReal(0);
    const SCReal byZeroDown = SCReal(-1) / SCReal(0);
    // Directions are counted from 0 upwards, so the downward line is 3π/2 and not -π/2. The
    // vertical slopes keep the sign of the run: 1/0 up and -1/0 down.
    const struct
    {
        vnItemPtr line;
        int kind;
        SCReal expected;
    } cases[] = {
        {up, vnDirection::kSlope, byZero},
        {down, vnDirection::kSlope, byZeroDown},
        {steep, vnDirection::kSlope, SCReal(2)},
        {up, vnDirection::kDirection, SCReal(kPi / 2)},
        {down, vnDirection::kDirection, SCReal(3 * kPi / 2)},
        {steep, vnDirection::kDirection, SCReal(std::atan2(2.0, 1.0))},
    };
    for (const auto& c : cases) {
        // The 1 asks for a real result, which is there without Update; the last check confirms
        // that no calculation was started.
        auto measure = Measure<vnDirectionMeasure>(c.line, c.kind, 1, nullptr);
        const SCReal value = RealValue(*measure);
        EXPECT_EQ(value.kind, c.expected.kind);
        // For a slope over zero only the kind is compared, as x carries no usable number.
        if (c.expected.IsFinite()) {
            EXPECT_NEAR(value.x, c.expected.x, 1e-12);
        }
        EXPECT_EQ(measure->GetCurrentResult().value.IsAngle(), c.kind == vnDirection::kDirection);
        EXPECT_FALSE(measure->GetCurrentResult().settings.exact);
    }
    EXPECT_EQ(pending->started, 0);
}

TEST_F(DirectionItems, OnlyDirectionsCarryTheAngleFlag)
{
    auto steep = LineItem(-2, 1, 0);
    Resolve();
    for (int kind : {vnDirection::kSlope, vnDirection::kDirection}) {
        const bool isAngle = kind == vnDirection::kDirection;
        auto measure = Measure<vnDirectionMeasure>(steep, kind, 0, nullptr);
        // The exact form has no value until Update has started the calculation and Post has
        // delivered its result.
        ASSERT_TRUE(measure->Update(engine));
        Post(*measure, kResultComplete);
        const vnResult result = measure->GetCurrentResult();
        EXPECT_EQ(result.value.IsAngle(), isAngle);
        EXPECT_NEAR(Number(result.value), isAngle ? std::atan2(2.0, 1.0) : 2.0, 1e-9);

        const SCGObject edge = isAngle
                                   ? engine.AddDirection(steep->GetSCGObject(), SymScalar(SCReal(1.1)), false)
                                   : engine.AddDirectionSlope(steep->GetSCGObject(), SCReal(2));
        ASSERT_TRUE(edge);
        // Without a value of its own, the constraint reads the number held by the edge.
        vnDirectionConstraint fromEdge(edge, steep, kind, vnValueRef());
        EXPECT_EQ(fromEdge.GetCurrentResult().value.IsAngle(), isAngle);
        EXPECT_NEAR(Number(fromEdge.GetCurrentResult().value), isAngle ? 1.1 : 2.0, 1e-12);
        vnDirectionConstraint typed(edge, steep, kind, Typed(L"s", 2));
        EXPECT_EQ(typed.GetCurrentResult().value.IsAngle(), isAngle);
        EXPECT_EQ(typed.GetValueText(), L"s");
        // The line's own object is no direction or slope edge, so it is refused and the old edge
        // stays.
        EXPECT_FALSE(typed.SetSCGObject(steep->GetSCGObject()));
        EXPECT_EQ(typed.GetSCGObject(), edge);
        EXPECT_EQ(typed.GetTypeName(), isAngle ? "direction" : "slope");
        // Removed so that the direction edge of the next round does not meet this slope edge on
        // the same line.
        engine.RemoveObject(edge, nullptr, false);
    }
}

TEST_F(DirectionItems, DraggingTheSelectedPartSlidesTheMarkAlongItsLine)
{
    auto diagonal = LineItem(-1, 1, 0); // direction (1, 1)
    Resolve();
    vnDirectionAnnotation item(diagonal, vnDirection::kDirection, MUIObjectRef());
    const s_point before = item.ComputeAttachedPosition(0);
    item.SetPartSelected(true);
    // The drag (1, 0) is projected on the unit direction (√0.5, √0.5), giving a slide of √0.5,
    // about 0.707. Along the line that is a move of (0.5, 0.5).
    item.Drag(s_point(0, 0), s_point(1, 0), 1);
    EXPECT_NEAR(item.GetAngleSlide().x, std::sqrt(0.5), 1e-12);
    ExpectNear(item.ComputeAttachedPosition(0) - before, 0.5, 0.5, 1e-9);
    EXPECT_TRUE(item.IsSelected());

    // The target lies √2 back along the line, so the slide goes from 0.707 to -0.707.
    item.SlideTo(item.ComputeAttachedPosition(0) + s_vector(-1, -1));
    EXPECT_NEAR(item.GetAngleSlide().x, std::sqrt(0.5) - std::sqrt(2.0), 1e-9);
}

TEST_F(DirectionItems, AngleSlideNeedsALineAngleAttachment)
{
    auto diagonal = LineItem(-1, 1, 0);
    vnDirectionAnnotation item(diagonal, vnDirection::kSlope, MUIObjectRef());
    item.SetAngleSlide(2);
    EXPECT_EQ(item.GetAngleSlide().x, 2);
    // The slide belongs to the attachment and not to the annotation. Once a point attachment takes
    // over, the 2 is gone, a new slide is ignored and there is no arc.
    item.SetBehavior(std::make_shared<vnPointAttachment>());
    EXPECT_EQ(item.GetAngleSlide().x, 0);
    item.SetAngleSlide(3);
    EXPECT_EQ(item.GetAngleSlide().x, 0);
    vnAngleArc arc;
    EXPECT_FALSE(item.GetArc(arc));
}

TEST_F(DirectionItems, AVectorWithoutLengthHasNoDirection)
{
    // Both points coincide, so the vector is (0, 0): its slope is 0/0 and its angle is undefined.
    const SCGObject a = Point(1, 1);
    const SCGObject b = Point(1, 1);
    auto collapsed = VectorItem(a, b);
    Resolve();
    for (int kind : {vnDirection::kSlope, vnDirection::kDirection}) {
        auto measure = Measure<vnDirectionMeasure>(collapsed, kind, 1, nullptr);
        EXPECT_TRUE(RealValue(*measure).IsIndeterminate()) << kind;
    }
}
