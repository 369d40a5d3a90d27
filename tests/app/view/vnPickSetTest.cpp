#include "view/vnPickSet.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The set never looks inside an item: any live address under its own
// ownership serves as one.
std::shared_ptr<vnItem> MakeItem()
{
    auto storage = std::make_shared<int>(0);
    return std::shared_ptr<vnItem>(storage, reinterpret_cast<vnItem*>(storage.get()));
}

// Target 1: a 10 x 10 block at (x, y); target 2: a segment from (x + 20, y)
// to (x + 30, y).
ShapeRecorder TwoTargets(int x, int y)
{
    ShapeRecorder shapes;
    shapes.Start(1);
    shapes.AddSolidRect(wxRect(x, y, 10, 10));
    shapes.SetTarget(2);
    shapes.AddSegment(x + 20, y, x + 30, y, 0);
    shapes.Stop();
    return shapes;
}

std::vector<int> Targets(const std::vector<vnPickHit>& hits)
{
    std::vector<int> ids;
    for (const vnPickHit& hit : hits)
        ids.push_back(hit.target);
    return ids;
}

} // namespace

TEST(vnPickSet, EmptySetFindsNothing)
{
    vnPickSet set;
    EXPECT_EQ(set.GetBounds(), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(set.FindTouching(wxRect(-100, -100, 1000, 1000)).empty());
    EXPECT_TRUE(set.FindInside(wxRect(-100, -100, 1000, 1000)).empty());
}

TEST(vnPickSet, TouchingAndInside)
{
    vnPickSet set;
    const auto item = MakeItem();
    set.Add(item, TwoTargets(100, 100));
    EXPECT_EQ(set.GetBounds(), wxRect(100, 100, 31, 10));

    const struct
    {
        const char* name;
        wxRect r;
        std::vector<int> touching, inside;
    } cases[] = {
        {"a corner of the block", wxRect(95, 95, 6, 6), {1}, {}},
        {"the whole block", wxRect(100, 100, 10, 10), {1}, {1}},
        {"both targets", wxRect(90, 90, 50, 30), {1, 2}, {1, 2}},
        {"the segment's middle", wxRect(124, 99, 3, 3), {2}, {}},
        {"between them", wxRect(112, 103, 5, 5), {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<vnPickHit> touching = set.FindTouching(c.r);
        EXPECT_EQ(Targets(touching), c.touching) << c.name;
        for (const vnPickHit& hit : touching)
            EXPECT_EQ(hit.item.lock(), item) << c.name;
        EXPECT_EQ(Targets(set.FindInside(c.r)), c.inside) << c.name;

        std::vector<vnPickHit> picked(1);
        set.Pick(picked, c.r, 1);
        set.Pick(picked, c.r, 0);
        EXPECT_EQ(picked.size(), 1 + c.inside.size() + c.touching.size()) << c.name;
    }
}

TEST(vnPickSet, EntryWhoseBoundsMissIsPassedOver)
{
    vnPickSet set;
    ShapeRecorder shapes = TwoTargets(0, 0);
    set.Add(MakeItem(), shapes);
    // Copies share their shapes: moving the original moves the entry's
    // shapes while its bounds stay where they were added.
    shapes.Translate(500, 0);
    EXPECT_TRUE(set.FindTouching(wxRect(500, 0, 5, 5)).empty());
    EXPECT_EQ(Targets(set.FindTouching(wxRect(0, 0, 5, 5))), std::vector<int>{});
}

TEST(vnPickSet, AddKeepsTheFirstShapesButGrowsTheBounds)
{
    vnPickSet set;
    const auto item = MakeItem();
    set.Add(item, TwoTargets(0, 0));
    set.Add(item, TwoTargets(200, 200));
    EXPECT_EQ(set.GetCount(), 1u);
    EXPECT_EQ(set.GetBounds(), wxRect(0, 0, 231, 210));
    EXPECT_EQ(Targets(set.FindTouching(wxRect(0, 0, 5, 5))), std::vector<int>{1});
    EXPECT_TRUE(set.FindTouching(wxRect(200, 200, 5, 5)).empty());

    // Replacing is Remove, then Add.
    EXPECT_EQ(set.Remove(item), 1);
    EXPECT_EQ(set.Remove(item), 0);
    set.Add(item, TwoTargets(200, 200));
    EXPECT_EQ(Targets(set.FindTouching(wxRect(200, 200, 5, 5))), std::vector<int>{1});
    ShapeRecorder out;
    ASSERT_TRUE(set.GetShapes(item, out));
    EXPECT_EQ(out.GetBounds(), wxRect(200, 200, 31, 10));
}

TEST(vnPickSet, ClearForgetsEverything)
{
    vnPickSet set;
    const auto item = MakeItem();
    set.Add(item, TwoTargets(10, 10));
    set.Clear();
    EXPECT_EQ(set.GetBounds(), wxRect(0, 0, 0, 0));
    ShapeRecorder out;
    EXPECT_FALSE(set.GetShapes(item, out));
    EXPECT_TRUE(set.FindInside(wxRect(0, 0, 100, 100)).empty());
}

TEST(vnPickSet, ItemsThatAreGone)
{
    vnPickSet set;
    auto item = MakeItem();
    const std::weak_ptr<vnItem> ref = item;
    set.Add(item, TwoTargets(0, 0));
    item.reset();

    // Its entry stays until Clear; its hits no longer resolve.
    const std::vector<vnPickHit> hits = set.FindTouching(wxRect(0, 0, 5, 5));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].item.expired());

    ShapeRecorder out;
    out.Start(7);
    out.AddSolidRect(wxRect(1, 2, 3, 4));
    out.Stop();
    EXPECT_FALSE(set.GetShapes(ref, out));
    EXPECT_EQ(out.GetBounds(), wxRect(1, 2, 3, 4)); // left alone
    EXPECT_EQ(set.Remove(ref), 0);

    vnPickSet other;
    other.Add(ref, TwoTargets(0, 0));
    EXPECT_EQ(other.GetCount(), 0u);
    EXPECT_EQ(other.GetBounds(), wxRect(0, 0, 0, 0));

    // A later item never takes the entry of one that is gone, even where it
    // takes its address.
    const auto later = MakeItem();
    EXPECT_FALSE(set.GetShapes(later, out));
    EXPECT_EQ(set.FindShapes(later), nullptr);
    EXPECT_EQ(set.FindShapes(ref), nullptr);
    set.Add(later, TwoTargets(300, 0));
    ASSERT_TRUE(set.GetShapes(later, out));
    EXPECT_EQ(out.GetBounds(), wxRect(300, 0, 31, 10));
    ASSERT_NE(set.FindShapes(later), nullptr);
    EXPECT_EQ(set.FindShapes(later)->GetBounds(), wxRect(300, 0, 31, 10));
}

TEST(vnPickSet, FindShapesFollowsAddRemoveClearAndCopies)
{
    vnPickSet set;
    const auto a = MakeItem(), b = MakeItem();
    set.Add(a, TwoTargets(0, 0));
    set.Add(b, TwoTargets(300, 0));
    ASSERT_NE(set.FindShapes(a), nullptr);
    EXPECT_EQ(set.FindShapes(a)->GetBounds(), wxRect(0, 0, 31, 10));

    const vnPickSet copy = set;
    vnPickSet assigned;
    assigned = set;
    EXPECT_EQ(set.Remove(a), 1);
    EXPECT_EQ(set.FindShapes(a), nullptr);
    ASSERT_NE(set.FindShapes(b), nullptr);
    EXPECT_EQ(set.FindShapes(b)->GetBounds(), wxRect(300, 0, 31, 10));
    // The copies keep their own entries.
    const vnPickSet* const copies[] = {&copy, &assigned};
    for (const vnPickSet* other : copies) {
        ASSERT_NE(other->FindShapes(a), nullptr);
        EXPECT_EQ(other->FindShapes(a)->GetBounds(), wxRect(0, 0, 31, 10));
    }
    set.Clear();
    EXPECT_EQ(set.FindShapes(b), nullptr);
    ASSERT_NE(copy.FindShapes(b), nullptr);
    EXPECT_EQ(copy.FindShapes(b)->GetBounds(), wxRect(300, 0, 31, 10));
}
