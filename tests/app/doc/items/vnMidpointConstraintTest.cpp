/*
 * Checks the constraint items that tie three objects together: midpoint, perpendicular bisector
 * and angle bisector. The items hold the engine's constraint object and read their members from it
 * when asked, so they follow its state and answer with empty objects when it is absent, removed or
 * of another kind. Joins and IsEquivalent tell whether a constraint for given objects already
 * exists, and GetParentItems turns the members into document items through a lookup.
 */
#include "doc/items/vnMidpointConstraint.h"

#include "ConstraintFixture.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"

using ThreeObjectConstraint = FigureFixture;

TEST_F(ThreeObjectConstraint, MidpointJoinsItsEndsInEitherOrder)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 0);
    const SCGObject m = Point(2, 0);
    const SCGObject n = Point(2, 1);
    const vnMidpointConstraint item(engine.AddMidpointConstraint(a, b, m));
    // The getters answer only for their own type code, so another kind here would make all later
    // checks meaningless.
    ASSERT_EQ(item.GetSCGObject()->type_code(), 65);
    EXPECT_EQ(item.GetFirstObject(), a);
    EXPECT_EQ(item.GetSecondObject(), b);
    EXPECT_EQ(item.GetMidpointObject(), m);

    EXPECT_TRUE(item.Joins(b, a, m));
    // An empty third object matches whatever midpoint the constraint has.
    EXPECT_TRUE(item.Joins(a, b, SCGObject()));
    EXPECT_FALSE(item.Joins(a, b, n));
    // m belongs to the constraint, but as its midpoint; it does not pass for an end.
    EXPECT_FALSE(item.Joins(a, m, SCGObject()));
    // Only the third object may be left open. An empty end matches nothing.
    EXPECT_FALSE(item.Joins(SCGObject(), b, m));

    // Removed under the item: no objects, joins nothing.
    item.GetSCGObject()->set_list_state(gobject::kRemoved);
    EXPECT_EQ(item.GetFirstObject().Get(), nullptr);
    EXPECT_FALSE(item.Joins(a, b, m));
}

TEST_F(ThreeObjectConstraint, GettersAnswerOnlyForTheirOwnKind)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 0);
    // No bisector line is passed in, yet the finished constraint has one, as the check on
    // GetBisectorObject shows.
    const SCGObject bisector = engine.AddPerpendicularBisectorConstraint(a, b, SCGObject());
    ASSERT_EQ(bisector->type_code(), 62);
    const vnPerpendicularBisectorConstraint item(bisector);
    EXPECT_EQ(item.GetFirstObject(), a);
    EXPECT_EQ(item.GetSecondObject(), b);
    ASSERT_NE(item.GetBisectorObject().Get(), nullptr);
    EXPECT_TRUE(item.Joins(b, a, item.GetBisectorObject()));

    // The engine object is live and does join a and b, but it is not a midpoint constraint, so the
    // item treats it as having no members.
    const vnMidpointConstraint wrong(bisector);
    EXPECT_EQ(wrong.GetFirstObject().Get(), nullptr);
    EXPECT_FALSE(wrong.Joins(a, b, SCGObject()));
    const vnAngleBisectorConstraint none{SCGObject()};
    EXPECT_EQ(none.GetBisectorLine().Get(), nullptr);
}

TEST_F(ThreeObjectConstraint, ParentsListEveryMemberAlsoWithoutItem)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 0);
    const SCGObject m = Point(2, 0);
    const vnMidpointConstraint item(engine.AddMidpointConstraint(a, b, m));
    MapLookup lookup;
    auto first = std::make_shared<vnPoint>(a);
    auto second = std::make_shared<vnPoint>(b);
    lookup.Add(first);
    lookup.Add(second);
    const vnItemRefList parents = item.GetParentItems(lookup);
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[0].lock(), first);
    EXPECT_EQ(parents[1].lock(), second);
    // m has no item in the lookup. Its entry stays in the list as an expired reference, so callers
    // must lock each parent and test it.
    EXPECT_TRUE(parents[2].expired());
}

TEST_F(ThreeObjectConstraint, AngleBisectorIsEquivalentForTheOppositeQuadrantOnly)
{
    const SCGObject l1 = Line(0, 1, 0);  // y = 0
    const SCGObject l2 = Line(1, -1, 0); // y = x
    Resolve();
    const vnAngleBisectorConstraint item(engine.AddAngleBisectorConstraint(l1, l2, SCGObject(), 1, -1));
    ASSERT_EQ(item.GetSCGObject()->type_code(), 64);
    const SCGObject line = item.GetBisectorLine();
    ASSERT_NE(line.Get(), nullptr);

    vqAngleQuadrant expected;
    // The expected flags are computed from the same lines and signs, so the test does not depend
    // on how signs map to flags.
    expected.Init(l1->as_line(), l2->as_line(), 1, -1);
    const vqAngleQuadrant own = item.GetQuadrant();
    EXPECT_EQ(own.GetFirstFlag(), expected.GetFirstFlag());
    EXPECT_EQ(own.GetSecondFlag(), expected.GetSecondFlag());

    const bool f = own.GetFirstFlag();
    const bool s = own.GetSecondFlag();
    EXPECT_TRUE(item.IsEquivalent(l1, l2, vqAngleQuadrant(f, s), line));
    // Swapped lines, both flags negated and no line given: the opposite quadrant has the same
    // bisector, so this is still the same constraint.
    EXPECT_TRUE(item.IsEquivalent(l2, l1, vqAngleQuadrant(!f, !s), SCGObject()));
    // Negating one flag gives the neighbouring quadrant, whose bisector is perpendicular to this
    // one.
    EXPECT_FALSE(item.IsEquivalent(l1, l2, vqAngleQuadrant(!f, s), line));
    EXPECT_FALSE(item.IsEquivalent(l1, l2, vqAngleQuadrant(f, !s), line));

    MapLookup lookup;
    auto first = std::make_shared<vnLineInfinite>(l1);
    lookup.Add(first);
    const vnItemRefList parents = item.GetParentItems(lookup);
    // Two entries although the constraint also has a bisector line. l2 has no item in the lookup
    // but is still counted.
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0].lock(), first);

    const vnAngleBisectorConstraint empty{SCGObject()};
    // Without an engine object the quadrant falls back to both flags set.
    EXPECT_TRUE(empty.GetQuadrant().GetFirstFlag());
    EXPECT_TRUE(empty.GetQuadrant().GetSecondFlag());
}

TEST_F(ThreeObjectConstraint, Codes)
{
    const vnMidpointConstraint midpoint{SCGObject()};
    const vnPerpendicularBisectorConstraint perpendicular{SCGObject()};
    const vnAngleBisectorConstraint angle{SCGObject()};
    // The calls go through the base class, so they check the overrides. None of these codes needs
    // an engine object.
    const vnItem* items[] = {&midpoint, &perpendicular, &angle};
    const char* names[] = {"midpoint", "perpendicular bisector", "angle bisector"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->GetDisplayKind(), 3);
        EXPECT_EQ(items[i]->GetCategory(), 7);
        EXPECT_EQ(items[i]->GetConstraintKind(), 1);
        EXPECT_EQ(items[i]->GetTypeName(), names[i]);
    }
}
