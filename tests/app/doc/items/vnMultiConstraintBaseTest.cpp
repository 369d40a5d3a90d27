/*
 * Checks constraint items that group several engine constraints, their members, and the
 * annotations drawn for such groups. A group derives its parts from its members on each request,
 * listing an object shared by two members once, so removing a member changes the parts at once.
 * Selection is kept as a growing list of part flags, which SetItems throws away. The congruence
 * tests build members directly, while the parallel test uses edges made by the engine.
 */
#include "doc/items/vnMultiConstraintBase.h"

#include "ConstraintFixture.h"
#include "doc/items/vnLine.h"

class MultiConstraint : public FigureFixture
{
protected:
    // Each call makes two new points, so two segments never share an end object; only the segments
    // themselves can be shared between members.
    SCGObject SegmentFrom(double x, double y) { return Segment(Point(x, y), Point(x + 1, y)); }
    static SCGObject Congruence(const SCGObject& a, const SCGObject& b)
    {
        return SCGObject(new TestCongruence(a, b));
    }
};

TEST_F(MultiConstraint, NewGroupHasOneMemberTwoPartsAndNoFlags)
{
    const SCGObject s1 = SegmentFrom(0, 0);
    const SCGObject s2 = SegmentFrom(0, 1);
    const SCGObject member = Congruence(s1, s2);
    vnCongruenceConstraint group(member);
    SCGObjectList members;
    group.GetItems(members, false);
    EXPECT_EQ(members, SCGObjectList{member});
    // Flags are created on demand: a new group has two parts but no flags yet.
    EXPECT_EQ(group.GetPartFlagCount(), 0);
    EXPECT_FALSE(group.IsSelected());
    SCGObjectList parts;
    group.GetObjects(parts, false);
    EXPECT_EQ(parts, (SCGObjectList{s1, s2}));
    EXPECT_EQ(group.GetFirstObject(), s1);
    EXPECT_TRUE(group.ContainsObject(s2));
    // The search covers the parts that the members join, not the member constraints themselves.
    EXPECT_FALSE(group.ContainsObject(member));
    EXPECT_TRUE(group.IsMultiConstraint());
    EXPECT_EQ(group.GetDisplayKind(), 3);
    EXPECT_EQ(group.GetCategory(), 1);
    EXPECT_EQ(group.GetConstraintKind(), 1);
    EXPECT_EQ(group.GetTypeName(), "congruence");
}

TEST_F(MultiConstraint, ChainListsEachSharedPartOnceInOrder)
{
    const SCGObject s[] = {SegmentFrom(0, 0), SegmentFrom(0, 1), SegmentFrom(0, 2), SegmentFrom(0, 3)};
    vnCongruenceConstraint group(Congruence(s[0], s[1]));
    // The three members name six parts, but s[1] and s[2] each occur twice, which leaves four.
    group.SetItems({Congruence(s[0], s[1]), Congruence(s[1], s[2]), Congruence(s[2], s[3])});
    SCGObjectList parts{s[3]};
    // With true the parts are appended. The s[3] already in the list stays and does not keep the
    // group from adding its own s[3] at the end; with false the list is emptied first.
    group.GetObjects(parts, true);
    EXPECT_EQ(parts, (SCGObjectList{s[3], s[0], s[1], s[2], s[3]}));
    group.GetObjects(parts, false);
    EXPECT_EQ(parts, (SCGObjectList{s[0], s[1], s[2], s[3]}));

    MapLookup lookup;
    auto second = std::make_shared<vnLineSegment>(s[1]);
    lookup.Add(second);
    const vnItemRefList parents = group.GetParentItems(lookup);
    ASSERT_EQ(parents.size(), 4u);
    EXPECT_TRUE(parents[0].expired());
    EXPECT_EQ(parents[1].lock(), second);

    // A removed member gives no parts.
    SCGObjectList members;
    group.GetItems(members, false);
    // This member joined s[0] and s[1]. s[1] survives in the parts because the second member names
    // it too.
    members[0]->set_list_state(gobject::kRemoved);
    group.GetObjects(parts, false);
    EXPECT_EQ(parts, (SCGObjectList{s[1], s[2], s[3]}));
    // The first object is read from the first member alone, so it is empty now even though other
    // members still have parts.
    EXPECT_EQ(group.GetFirstObject().Get(), nullptr);
    EXPECT_FALSE(group.ContainsObject(s[0]));
}

TEST_F(MultiConstraint, PartFlagsAreTheSelection)
{
    const SCGObject a = SegmentFrom(0, 0);
    const SCGObject b = SegmentFrom(0, 1);
    vnCongruenceConstraint group(Congruence(a, b));
    group.SetItems({Congruence(a, b), Congruence(a, b), Congruence(a, b)});
    group.SetSelected(true);
    // The number of flags is the member count plus one, here 3 + 1, as for an open chain. It is
    // not the number of distinct parts, which is two.
    EXPECT_EQ(group.GetPartFlagCount(), 4);
    EXPECT_TRUE(group.IsSelected());
    EXPECT_TRUE(group.IsPartSet(3));
    // Indexes outside the flags read as not set.
    EXPECT_FALSE(group.IsPartSet(-1));
    EXPECT_FALSE(group.IsPartSet(4));
    group.SetSelected(false);
    EXPECT_FALSE(group.IsSelected());

    group.ClearParts();
    EXPECT_EQ(group.GetPartFlagCount(), 0);
    // A negative index is ignored and does not grow the list.
    group.SetPartSet(-1, true);
    EXPECT_EQ(group.GetPartFlagCount(), 0);
    // Setting a flag past the end grows the list up to that index, 5 giving six flags, with the
    // new ones before it left clear.
    group.SetPartSet(5, true);
    ASSERT_EQ(group.GetPartFlagCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(group.IsPartSet(i), i == 5) << i;
    // One set flag is enough for the group to count as selected.
    EXPECT_TRUE(group.IsSelected());
}

TEST_F(MultiConstraint, ReplacingMembersClearsFlagsAndEngineMarks)
{
    const SCGObject a = SegmentFrom(0, 0);
    const SCGObject b = SegmentFrom(0, 1);
    const SCGObject member = Congruence(a, b);
    vnCongruenceConstraint group(member);
    group.SetPartSet(1, true);
    member.SetMarked(true);
    SCGObjectList own;
    group.GetItems(own, false);
    // The list holds the very same member, yet the flags are dropped and the engine mark is taken
    // off: any call resets the selection.
    group.SetItems(own);
    EXPECT_EQ(group.GetPartFlagCount(), 0);
    EXPECT_FALSE(member.IsMarked());
}

TEST_F(MultiConstraint, ParallelGroupReadsTheLinesOfItsAngleEdges)
{
    const SCGObject l1 = Line(0, 1, 0);
    const SCGObject l2 = Line(0, 1, -1);
    const SCGObject l3 = Line(0, 1, -2);
    Resolve();
    bool ok = false;
    const SCGObject e1 = engine.AddParallelConstraint(l1, l2, &ok);
    // l2 is in both constraints, so the parts below are three lines and not four.
    const SCGObject e2 = engine.AddParallelConstraint(l2, l3, &ok);
    ASSERT_EQ(e1->type_code(), 50);
    vnParallelConstraint group(e1);
    group.SetItems({e1, e2});
    SCGObjectList parts;
    group.GetObjects(parts, false);
    EXPECT_EQ(parts, (SCGObjectList{l1, l2, l3}));
    EXPECT_EQ(group.GetFirstObject(), l1);
    EXPECT_TRUE(group.ContainsObject(l3));
    EXPECT_EQ(group.GetTypeName(), "parallel");

    // A member of another kind contributes nothing.
    group.SetItems({l1});
    group.GetObjects(parts, false);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(group.GetFirstObject().Get(), nullptr);
}

TEST_F(MultiConstraint, AnnotationsStartWithTheirClassesSharedTicCount)
{
    vnDisplayProperties three;
    three.SetTicCount(3);
    vnDisplayProperties one;
    one.SetTicCount(1);
    // The shared count lives in the class and may have been changed by another test, so it is read
    // here instead of assumed.
    const int parallelBefore = vnParallelAnnotation::GetSharedTicCount();

    vnCongruenceAnnotation first{vnItemRef()};
    first.ApplySharedMarkStyle(three);
    const vnCongruenceAnnotation next{vnItemRef()};
    const vnParallelAnnotation parallel{vnItemRef()};
    // An annotation made after the style was applied starts with 3 tics, while the parallel class
    // keeps a count of its own.
    EXPECT_EQ(next.displayProperties.GetTicCount(25), 3);
    EXPECT_EQ(parallel.displayProperties.GetTicCount(25), parallelBefore);
    // The shared count outlives this test, so it is not left at 3.
    first.ApplySharedMarkStyle(one);

    vnPropertyMask added, kept;
    parallel.GetExtraPropertiesMask(added, kept);
    EXPECT_TRUE(added.test(25));
    // The kept mask drops properties 9 and 10 for this annotation but leaves others, such as 2, in
    // place.
    EXPECT_FALSE(kept.test(9));
    EXPECT_FALSE(kept.test(10));
    EXPECT_TRUE(kept.test(2));
    EXPECT_EQ(parallel.GetDisplayKind(), 25);
    EXPECT_EQ(parallel.GetCategory(), 8);
    EXPECT_EQ(parallel.GetConstraintKind(), 0);
    EXPECT_FALSE(parallel.IsMultiConstraint());
    EXPECT_EQ(parallel.GetTypeName(), "parallel annotation");
    EXPECT_EQ(next.GetTypeName(), "congruence annotation");
    first.SetSelected(true);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_EQ(first.GetCurrentResult().kind, 0);
}
