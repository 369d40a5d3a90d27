/*
 * Checks the two ways to show that lines are perpendicular: an annotation, which carries no engine
 * object, and a constraint, which wraps the engine's angle object. SetUp gives each test two live
 * line items to build them from. The annotation answers from these line items and stops joining
 * once one is gone, while the constraint needs its engine object to join anything. Neither takes
 * its line style from the defaults.
 */
#include "doc/items/vnPerpendicular.h"

#include "ConstraintFixture.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"

class PerpendicularItem : public FigureFixture
{
protected:
    void SetUp() override
    {
        // The arguments are the coefficients of ax + by + c = 0, so the first line is y = 0 and
        // the second x = 0.
        first = std::make_shared<vnLineInfinite>(Line(0, 1, 0));
        second = std::make_shared<vnLineInfinite>(Line(1, 0, 0));
    }
    std::shared_ptr<vnLine> first;
    std::shared_ptr<vnLine> second;
};

TEST_F(PerpendicularItem, DrawsSolidAndThinWhateverTheDefaults)
{
    CreateDefaultDisplayProperties();
    vnDisplayProperties::SetDefaultLineStyle(103, 25);
    vnDisplayProperties::SetDefaultLineWidth(4, 25);
    vnDisplayProperties::SetDefaultLineStyle(103, 3);
    const vnPerpendicularAnnotation annotation(first, second);
    const vnPerpendicularConstraint constraint(SCGObject(), first, second);
    // Kind 25 belongs to the annotation and kind 3 to the constraint. A failed EXPECT does not
    // leave the test, so the defaults are still destroyed at the end.
    EXPECT_EQ(annotation.displayProperties.GetLineStyle(25), 100);
    EXPECT_EQ(annotation.displayProperties.GetLineWidth(25), 1);
    EXPECT_EQ(constraint.displayProperties.GetLineStyle(3), 100);
    EXPECT_EQ(constraint.displayProperties.GetLineWidth(3), 1);
    EXPECT_EQ(vnPerpendicularAnnotation(first, second).displayProperties.GetLineStyle(25), 100);
    DestroyDefaultDisplayProperties();
}

TEST_F(PerpendicularItem, AnnotationJoinsWhileBothLinesLive)
{
    vnPerpendicularAnnotation annotation(first, second);
    const SCGObject a = first->GetSCGObject();
    const SCGObject b = second->GetSCGObject();
    EXPECT_TRUE(annotation.Joins(a, b));
    EXPECT_TRUE(annotation.Joins(b, a));
    EXPECT_FALSE(annotation.Joins(a, a));
    EXPECT_EQ(annotation.GetFirstLineItem(), first.get());
    EXPECT_EQ(annotation.GetSecondLineItem(), second.get());
    const vnItemRefList parents = annotation.GetParentItems(MapLookup());
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0].lock(), first);

    // Own selection, no result, annotation codes.
    annotation.SetSelected(true);
    EXPECT_TRUE(annotation.IsSelected());
    EXPECT_FALSE(a.IsMarked());
    EXPECT_EQ(annotation.GetCurrentResult().kind, 0);
    EXPECT_EQ(annotation.GetDisplayKind(), 25);
    EXPECT_EQ(annotation.GetCategory(), 8);
    EXPECT_EQ(annotation.GetConstraintKind(), 0);
    EXPECT_EQ(annotation.GetSCGObject().Get(), nullptr);
    EXPECT_EQ(annotation.GetTypeName(), "perpendicular annotation");

    // The copies in parents have to be locked and do not own the item, so it really goes here. The
    // handles a and b stay alive: the false answer comes from the lost item alone.
    second.reset();
    EXPECT_FALSE(annotation.Joins(a, b));
    EXPECT_EQ(annotation.GetSecondLineItem(), nullptr);
    EXPECT_TRUE(annotation.GetParentItems(MapLookup())[1].expired());
}

TEST_F(PerpendicularItem, ConstraintJoinsThroughItsAngleEdge)
{
    const SCGObject a = first->GetSCGObject();
    const SCGObject b = second->GetSCGObject();
    Resolve();
    bool ok = false;
    const SCGObject angle = engine.AddPerpendicularConstraint(a, b, &ok);
    ASSERT_EQ(angle->type_code(), 50);
    vnPerpendicularConstraint constraint(angle, first, second);
    EXPECT_TRUE(constraint.Joins(b, a));
    EXPECT_FALSE(constraint.Joins(a, Line(1, 1, 0)));
    EXPECT_EQ(constraint.GetDisplayKind(), 3);
    EXPECT_EQ(constraint.GetCategory(), 7);
    EXPECT_EQ(constraint.GetConstraintKind(), 1);
    EXPECT_EQ(constraint.GetTypeName(), "perpendicular constraint");
    constraint.SetSelected(true);
    EXPECT_TRUE(angle.IsMarked());

    // A line item that is no line is not answered.
    auto point = std::make_shared<vnPoint>(Point(0, 0));
    const vnPerpendicularAnnotation odd(point, second);
    EXPECT_EQ(odd.GetFirstLineItem(), nullptr);
    // Both lines live, but without an engine object there is no angle to read them from.
    EXPECT_FALSE(vnPerpendicularConstraint(SCGObject(), first, second).Joins(a, b));
}
