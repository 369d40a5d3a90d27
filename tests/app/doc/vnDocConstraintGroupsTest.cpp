#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/vnItemManager.h"

namespace {

class ConstraintGroupsTest : public DocTestFixture
{
protected:
    // A segment on two new points, apart from every other.
    std::shared_ptr<vnLineSegment> Seg()
    {
        const double x = 3.0 * static_cast<double>(segments.size());
        auto segment = Segment(Point(x, 0), Point(x + 1, 1 + 0.5 * static_cast<double>(segments.size())));
        segments.push_back(segment);
        return segment;
    }
    static std::shared_ptr<vnMultiConstraintBase> Group(const vnItemRef& ref)
    {
        return std::dynamic_pointer_cast<vnMultiConstraintBase>(ref.lock());
    }
    static SCGObjectList Members(const vnItemRef& ref)
    {
        SCGObjectList members;
        Group(ref)->GetObjects(members, false);
        return members;
    }
    static std::size_t Links(const vnItemRef& ref)
    {
        SCGObjectList links;
        Group(ref)->GetItems(links, false);
        return links.size();
    }
    bool InDocument(const vnItemRef& ref) { return !ref.expired() && Items().FindShared(ref.lock().get()); }

    std::vector<std::shared_ptr<vnLineSegment>> segments;
};

TEST_F(ConstraintGroupsTest, JoiningGrowsMergesAndRenumbersGroups)
{
    auto s0 = Seg(), s1 = Seg(), s2 = Seg(), s3 = Seg(), s4 = Seg(), s5 = Seg(), s6 = Seg();
    const vnItemRef g1 = doc->AddCongruenceConstraint(s0, s1, true);
    const vnItemRef g2 = doc->AddCongruenceConstraint(s2, s3, true);
    const vnItemRef g3 = doc->AddCongruenceConstraint(s4, s5, true);
    ASSERT_TRUE(InDocument(g1) && InDocument(g2) && InDocument(g3));
    EXPECT_EQ(Group(g1)->order, 1);
    EXPECT_EQ(Group(g3)->order, 3);
    EXPECT_EQ(Links(g1), 1u);

    // An ungrouped segment becomes the last member.
    EXPECT_EQ(doc->AddCongruenceConstraint(s1, s6, true).lock(), g1.lock());
    EXPECT_EQ(Members(g1), (SCGObjectList{s0->GetSCGObject(), s1->GetSCGObject(), s6->GetSCGObject()}));
    EXPECT_EQ(Links(g1), 2u);

    // Group 2 joined with group 1: one chain, group 1 survives, 3 becomes 2.
    const std::size_t entries = History().GetCount();
    EXPECT_EQ(doc->AddCongruenceConstraint(s2, s0, true).lock(), g1.lock());
    EXPECT_FALSE(InDocument(g2));
    EXPECT_EQ(Members(g1).size(), 5u);
    EXPECT_EQ(Links(g1), 4u);
    EXPECT_EQ(Group(g3)->order, 2);
    EXPECT_EQ(History().GetCount(), entries + 1);

    // Two members of one group: nothing changes and no step is recorded.
    EXPECT_TRUE(doc->AddCongruenceConstraint(s3, s6, true).expired());
    EXPECT_EQ(Links(g1), 4u);
    EXPECT_EQ(History().GetCount(), entries + 1);
}

TEST_F(ConstraintGroupsTest, ThreeItemFormAddsTheThirdToAnExistingPair)
{
    auto a = Seg(), b = Seg(), c = Seg();
    const vnItemRef group = doc->AddCongruenceConstraint(a, b, true);
    EXPECT_EQ(doc->AddCongruenceConstraint(a, b, c, true).lock(), group.lock());
    EXPECT_EQ(Members(group).size(), 3u);
}

TEST_F(ConstraintGroupsTest, ParallelLinesFormOneGroup)
{
    auto a = Seg(), b = Seg(), c = Seg();
    const vnItemRef group = doc->AddParallelConstraint(a, b, c, true);
    ASSERT_TRUE(InDocument(group));
    EXPECT_NE(dynamic_cast<vnParallelConstraint*>(group.lock().get()), nullptr);
    EXPECT_EQ(Links(group), 2u);
    // The engine's pairwise constraint leads back to its group.
    SCGObjectList links;
    Group(group)->GetItems(links, false);
    EXPECT_EQ(doc->FindItem(links.back(), true).lock(), group.lock());
}

TEST_F(ConstraintGroupsTest, DeletingPickedMembersRebuildsTheRest)
{
    auto s0 = Seg(), s1 = Seg(), s2 = Seg(), s3 = Seg();
    const vnItemRef group = doc->AddCongruenceConstraint(s0, s1, true);
    doc->AddCongruenceConstraint(s1, s2, s3, true);
    ASSERT_EQ(Links(group), 3u);

    Group(group)->SetPartSet(1, true);
    Group(group)->SetPartSet(2, true);
    doc->SelectionChanged();
    const std::size_t entries = History().GetCount();
    doc->DeleteSelectedItems();
    ASSERT_TRUE(InDocument(group));
    EXPECT_EQ(Members(group), (SCGObjectList{s0->GetSCGObject(), s3->GetSCGObject()}));
    EXPECT_EQ(Links(group), 1u);
    EXPECT_FALSE(Group(group)->IsSelected());
    EXPECT_NE(Items().FindShared(s1.get()), nullptr); // the segments stay
    EXPECT_EQ(History().GetCount(), entries + 1);
}

// A group left with fewer than two members keeps no constraint and leaves
// the document, whichever way its members went; the others close the gap.
TEST_F(ConstraintGroupsTest, GroupsLeftWithFewerThanTwoMembersGo)
{
    struct Case
    {
        const char* what;
        std::vector<int> pickedParts; // marks picked on the first group
        bool deleteSegment;           // or delete its first segment instead
    };
    const Case cases[] = {
        {"all marks picked", {0, 1}, false},
        {"one of two marks picked", {1}, false},
        {"a member segment deleted", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        segments.clear();
        auto s0 = Seg(), s1 = Seg(), s2 = Seg(), s3 = Seg();
        const vnItemRef first = doc->AddCongruenceConstraint(s0, s1, true);
        const vnItemRef second = doc->AddCongruenceConstraint(s2, s3, true);
        ASSERT_EQ(Group(second)->order, Group(first)->order + 1);
        doc->ClearSelection();
        for (int part : c.pickedParts)
            Group(first)->SetPartSet(part, true);
        if (c.deleteSegment)
            s0->SetSelected(true);
        doc->SelectionChanged();
        doc->DeleteSelectedItems();
        EXPECT_FALSE(InDocument(first));
        ASSERT_TRUE(InDocument(second));
        EXPECT_EQ(Links(second), 1u);
        EXPECT_EQ(Group(second)->order, 1);
        // The whole group selected and deleted takes the group away.
        Group(second)->SetSelected(true);
        doc->SelectionChanged();
        doc->DeleteSelectedItems();
        EXPECT_FALSE(InDocument(second));
    }
}

TEST_F(ConstraintGroupsTest, ClearingTheSelectionClearsPickedMarks)
{
    auto a = Seg(), b = Seg();
    const vnItemRef group = doc->AddCongruenceConstraint(a, b, true);
    auto c = Seg(), d = Seg(), e = Seg();
    const vnItemRef parallel = doc->AddParallelConstraint(c, d, e, true);
    Group(group)->SetPartSet(0, true);
    Group(parallel)->SetPartSet(2, true);
    ASSERT_TRUE(Group(group)->IsSelected());
    ASSERT_TRUE(Group(parallel)->IsSelected());
    doc->ClearSelection();
    EXPECT_FALSE(Group(group)->IsSelected());
    EXPECT_FALSE(Group(parallel)->IsSelected());
    EXPECT_EQ(Group(group)->GetPartFlagCount(), 0);
    EXPECT_EQ(Group(parallel)->GetPartFlagCount(), 0);
}

// L6 bisects P2 P4, and L7, parallel to it through P1, is held at an angle to
// S5: the figure places L7 by the angle and L6 through the parallel, which
// sets the way L6 points, not its bisector. A third line joining the group
// turns neither L6 nor L7 over.
TEST_F(ConstraintGroupsTest, ALineJoiningAParallelGroupTurnsNoMemberOver)
{
    // The line a construction added last.
    const auto newest = [this] {
        std::shared_ptr<vnLineInfinite> line;
        for (const vnItemPtr& item : Items().DrawOrder())
            if (auto found = std::dynamic_pointer_cast<vnLineInfinite>(item))
                line = found;
        return line;
    };
    const auto p1 = Point(2.414, -3.514), p2 = Point(-1.149, -5.453), p4 = Point(-7.064, 4.971);
    const auto s5 = Segment(p2, p1);
    ASSERT_FALSE(doc->AddPerpendicularBisector(p2, p4).expired());
    const auto l6 = newest();
    ASSERT_FALSE(doc->AddParallelLine(l6, p1).expired());
    const auto l7 = newest();
    ASSERT_NE(l6, l7);
    ASSERT_FALSE(doc->AddAngleConstraint(3, l7, s5, vnValueRef(L"1.291", 0)).expired());
    const s_vector before6 = l6->GetNumericLine().GetVector(), before7 = l7->GetNumericLine().GetVector();
    // Through P4, which lies on L6: the new line coincides with L6.
    ASSERT_FALSE(doc->AddParallelLine(l6, p4).expired());
    EXPECT_GT(s_vector::Dot(l6->GetNumericLine().GetVector(), before6).x, 0) << "L6 turned over";
    EXPECT_GT(s_vector::Dot(l7->GetNumericLine().GetVector(), before7).x, 0) << "L7 turned over";
}
} // namespace
