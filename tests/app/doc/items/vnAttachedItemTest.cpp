/*
 * Checks what an attached item does around its behaviour: listing parents it does not own, passing
 * on drags and drag ends, and switching between constant distance (mode 0) and constant clearance
 * (mode 1). Attached builds an item from parents, a behaviour and a mode; the tests then move it
 * and read its position or the behaviour's stored numbers. The last argument of DragBy, Drag and
 * OnDragEnd is the number of items dragged together.
 */
#include "doc/items/vnAttachedItem.h"

#include <limits>

#include "AttachedFixture.h"
#include "TestItems.h"

using AttachedItem = AttachedFixture;

TEST_F(AttachedItem, NewItemHasNoParentsAndConstantClearance)
{
    TestAttachedItem item;
    EXPECT_EQ(item.GetAttachMode(), vnAttachedItem::kConstantClearance);
    EXPECT_EQ(item.GetParentCount(), 0);
    EXPECT_FALSE(item.HasLostParent());
    EXPECT_TRUE(item.GetParentItems(NoLookup()).empty());
    // Indexes outside the list give an expired reference, below zero as well as past the end.
    EXPECT_TRUE(item.GetParentItem(-1).expired());
    EXPECT_TRUE(item.GetParentItem(0).expired());
    ExpectNear(item.ComputeAttachedPosition(0), 0, 0);
    // Without a behaviour nothing moves and keepPlace keeps the mode.
    item.DragBy(s_vector(1, 1), 1);
    item.SetAttachMode(0, true);
    EXPECT_EQ(item.GetAttachMode(), 1);
    ExpectNear(item.GetPositionForMode(0, 0), 0, 0);
}

TEST_F(AttachedItem, LostParentStaysListedAndLeavesThePlacement)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    item->SetAttachedPosition(s_point(1, 3), 0);
    EXPECT_EQ(item->GetAttachedObject(1), b->GetSCGObject());

    // Destroying a parent leaves its slot in the list, so the other index stays valid while slot 1
    // answers with a null object. With a parent gone, drags and new positions are ignored, so
    // distance 3 and along 1 - 2 = -1 survive.
    b.reset();
    EXPECT_TRUE(item->HasLostParent());
    EXPECT_EQ(item->GetParentItems(NoLookup()).size(), 2u);
    EXPECT_EQ(item->GetParentItem(0).lock(), a);
    EXPECT_EQ(item->GetAttachedObject(1).Get(), nullptr);
    ExpectNear(item->ComputeAttachedPosition(0), 0, 0);

    item->DragBy(s_vector(5, 5), 1);
    item->SetAttachedPosition(s_point(7, 7), 0);
    const auto& placement = BehaviorOf<vnTwoPointAttachment>(*item);
    EXPECT_EQ(placement.distance, SCReal(3));
    EXPECT_EQ(placement.along, SCReal(-1));
}

TEST_F(AttachedItem, SelectedParentCarriesTheItemOnlyInGroupDrags)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    item->SetAttachedPosition(s_point(1, 3), 0);
    a->SetSelected(true);

    // In a drag of two items the selected parent brings the item along, and moving the item too
    // would shift it twice. The parent is not moved here, so the item stays at (1, 3). Dragged
    // alone, it moves although its parent is selected.
    item->DragBy(s_vector(1, 0), 2);
    ExpectNear(item->ComputeAttachedPosition(0), 1, 3);
    item->DragBy(s_vector(1, 0), 1);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 3);

    // Non-finite drags change nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    item->DragBy(s_vector(nan, 0), 1);
    item->Drag(s_point(0, 0), s_point(std::numeric_limits<double>::infinity(), 0), 1);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 3);
}

TEST_F(AttachedItem, DragEndReachesTheBehaviourOnlyForTheItemAlone)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    // The group call has to come first: once the call for the item alone has set the flag, it
    // could no longer show that a group leaves it unset.
    item->OnDragEnd(2);
    EXPECT_FALSE(BehaviorOf<vnTwoPointAttachment>(*item).dragEnded);
    item->OnDragEnd(1);
    EXPECT_TRUE(BehaviorOf<vnTwoPointAttachment>(*item).dragEnded);
}

TEST_F(AttachedItem, ChangingTheModeKeepsThePlaceOrThePlacement)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto item = Attached({a, b}, std::make_shared<vnTwoPointAttachment>(), 1);
    item->extent = s_vector(2, 1);
    item->SetAttachedPosition(s_point(2, 3), 0);
    EXPECT_NEAR(BehaviorOf<vnTwoPointAttachment>(*item).distance.x, 2.5, 1e-12);

    // As written to a file: the anchor without the box, under either mode.
    ExpectNear(item->GetPositionForMode(1, 0), 2, 3);
    ExpectNear(item->GetPositionForMode(1, 1), 2, 2.5);
    // Mode 0 measures to the box centre, so its anchor for the same place is the centre itself.
    // Asking about another mode must not switch to it, which the next two checks show.
    ExpectNear(item->GetPositionForMode(0, 1), 2, 3);
    EXPECT_EQ(item->GetAttachMode(), 1);
    EXPECT_NEAR(BehaviorOf<vnTwoPointAttachment>(*item).distance.x, 2.5, 1e-12);

    // The copy needs a behaviour of its own: keeping its place rewrites the distance from 2.5 to
    // 3, and a shared one would then put the original at (2, 3) instead of (2, 2.5) below.
    auto kept = std::make_shared<TestAttachedItem>(*item);
    kept->SetAttachMode(0, true);
    ExpectNear(kept->ComputeAttachedPosition(0), 2, 3);
    EXPECT_NEAR(BehaviorOf<vnTwoPointAttachment>(*kept).distance.x, 3, 1e-12);

    // Without keepPlace the stored 2.5 stays and is now read as the distance to the centre.
    item->SetAttachMode(0, false);
    ExpectNear(item->ComputeAttachedPosition(0), 2, 2.5);
}

TEST_F(AttachedItem, CopyingDisplayPropertiesTakesThePlacementOnlyFromTheSameParents)
{
    auto a = PointItem(0, 0);
    auto b = PointItem(4, 0);
    Resolve();
    auto source = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    source->SetAttachedPosition(s_point(1, 3), 0);
    auto same = Attached({a, b}, std::make_shared<vnTwoPointAttachment>());
    // The same parents in the other order do not count as the same, because side and along depend
    // on which point comes first.
    auto swapped = Attached({b, a}, std::make_shared<vnTwoPointAttachment>());
    auto orphan = Attached({}, std::make_shared<vnTwoPointAttachment>());

    same->CopyDisplayPropertiesFrom(source);
    swapped->CopyDisplayPropertiesFrom(source);
    orphan->CopyDisplayPropertiesFrom(source);
    ExpectNear(same->ComputeAttachedPosition(0), 1, 3);
    EXPECT_EQ(BehaviorOf<vnTwoPointAttachment>(*swapped).distance, SCReal(0));
    EXPECT_EQ(BehaviorOf<vnTwoPointAttachment>(*orphan).distance, SCReal(0));
}

TEST_F(AttachedItem, TwoParentAttachmentByKindsOfParents)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(1, 0);
    auto line = std::make_shared<vnLineInfinite>(Line(0, 1, 0));
    auto circle = std::make_shared<vnCircle>(Circle(p->GetSCGObject(), q->GetSCGObject()));
    const auto kind = [](const std::shared_ptr<vnAttachedItemBehavior>& b) -> std::string {
        if (!b)
            return "none";
        if (dynamic_cast<vnPointLineAttachment*>(b.get()))
            return "point-line";
        if (dynamic_cast<vnLineLineAttachment*>(b.get()))
            return "line-line";
        // Two-point is the remainder: a behaviour that passes neither cast is reported under this
        // name.
        return "two-point";
    };
    EXPECT_EQ(kind(MakeTwoParentAttachment(p, q)), "two-point");
    EXPECT_EQ(kind(MakeTwoParentAttachment(p, line)), "point-line");
    EXPECT_EQ(kind(MakeTwoParentAttachment(line, p)), "point-line");
    EXPECT_EQ(kind(MakeTwoParentAttachment(line, line)), "line-line");
    EXPECT_EQ(kind(MakeTwoParentAttachment(p, circle)), "none");
    EXPECT_EQ(kind(MakeTwoParentAttachment(p, vnItemRef())), "none");
}
