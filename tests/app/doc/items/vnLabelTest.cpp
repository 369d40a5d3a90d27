/*
 * Tests a label attached to a point item: its text and place are read from the point on request,
 * its selection is its own, and it does not keep the point alive.
 */
#include "doc/items/vnLabel.h"

#include "AttachedFixture.h"
#include "expr/names/SCName.h"

using LabelItem = AttachedFixture;

TEST_F(LabelItem, TextFollowsTheEngineNameOfItsPoint)
{
    auto point = PointItem(1, 2);
    Resolve();
    auto label = std::make_shared<vnLabel>();
    label->SetParentItem(point, 0);
    // An offset from the point: (1, 2) plus (0.5, 0.5) gives the (1.5, 2.5) expected below.
    label->SetBehavior(std::make_shared<vnPointAttachment>(s_vector(0.5, 0.5)));
    EXPECT_EQ(label->GetAnchorObject(), point->GetSCGObject());

    point->GetSCGObject()->set_name(SCName(L"A"));
    EXPECT_EQ(label->GetAnchorName(), L"A");
    const s_point before = label->ComputeAttachedPosition(0);
    point->GetSCGObject()->set_name(SCName(L"B"));
    EXPECT_EQ(label->GetAnchorName(), L"B");
    // The position was taken under the old name, so renaming must not move the label.
    ExpectNear(label->ComputeAttachedPosition(0), before.x.x, before.y.x);
    ExpectNear(before, 1.5, 2.5);
}

TEST_F(LabelItem, SelectionIsTheLabelsOwn)
{
    auto point = PointItem(1, 2);
    vnLabel label;
    label.SetParentItem(point, 0);
    EXPECT_FALSE(label.IsSelected());
    label.SetSelected(true);
    EXPECT_TRUE(label.IsSelected());
    EXPECT_FALSE(point->IsSelected());
    label.SetSelected(false);
    // Selected only after the label is cleared, to show that the point's state does not leak
    // across.
    point->SetSelected(true);
    EXPECT_FALSE(label.IsSelected());
}

TEST_F(LabelItem, LabelOfADeletedPointHasNoAnchorAndNoText)
{
    auto point = PointItem(1, 2);
    vnLabel label;
    label.SetParentItem(point, 0);
    label.SetBehavior(std::make_shared<vnPointAttachment>());
    point->GetSCGObject()->set_name(SCName(L"A"));
    // Dropping this handle is enough to lose the parent, so the label holds no ownership.
    point.reset();
    EXPECT_EQ(label.GetAnchorObject().Get(), nullptr);
    EXPECT_EQ(label.GetAnchorName(), L"");
    EXPECT_TRUE(label.HasLostParent());
    ExpectNear(label.ComputeAttachedPosition(0), 0, 0);
}
