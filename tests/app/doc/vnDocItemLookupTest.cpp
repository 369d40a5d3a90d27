/*
 * Tests the look-ups that lead from an engine object, a rectangle, a point or an untyped reference
 * to an item of the document. Each test builds its items through the fixture and compares the
 * answer with the item it made; a document query without a match gives an expired reference. Where
 * two items fit equally well, the expected one comes from a visitor walk over the document, not
 * from the order of creation.
 */
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/TypedItemRef.h"
#include "doc/items/vnLabel.h"
#include "doc/vnDocItemLookup.h"
#include "geom/s_region.h"

namespace {

class ItemLookupTest : public DocTestFixture
{
protected:
    // Of a and b, the one a walk over all items meets first.
    const vnItem* FirstOf(const vnItem* a, const vnItem* b)
    {
        class Recorder : public vnItemVisitor
        {
        public:
            void VisitItem(vnItem& item, const vnItemRef&) override { order.push_back(&item); }
            std::vector<const vnItem*> order;
        } recorder;
        doc->Accept(recorder, false);
        for (const vnItem* item : recorder.order)
            if (item == a || item == b)
                return item;
        return nullptr;
    }
    std::shared_ptr<vnLabel> Label(const vnItemPtr& point)
    {
        auto label = std::make_shared<vnLabel>();
        label->SetParentItem(point, 0);
        Items().Add(label);
        return label;
    }
};

TEST_F(ItemLookupTest, FindsTheItemOfAnObjectUntilItIsRemoved)
{
    auto point = Point(1, 2);
    const SCGObject object = point->GetSCGObject();
    EXPECT_EQ(doc->FindItem(object, false).lock(), point);
    EXPECT_EQ(static_cast<const vnItem::ItemLookup&>(*doc->CreateItemLookup()).FindItem(object).lock(),
              point);

    // The test still holds the point, so the item itself stays alive. The look-ups below must fail
    // because it left the item list, not because it was destroyed.
    Items().Remove(point);
    EXPECT_TRUE(doc->FindItem(object, false).expired());
    EXPECT_TRUE(doc->FindItem(object, true).expired());
    EXPECT_TRUE(doc->FindItem(SCGObject(), true).expired());

    // A lookup object without a document finds nothing.
    const vnDoc::ItemLookup orphan(nullptr);
    EXPECT_TRUE(orphan.FindItem(object).expired());
}

TEST_F(ItemLookupTest, TypedReferenceOfAnotherClassHasNoPointerButKeepsTheItemAlive)
{
    auto point = Point(0, 0);
    const vnItemRef ref = point;
    TypedItemRef<vnCircle> asCircle(ref);
    TypedItemRef<vnPoint> asPoint(ref);
    TypedItemRef<vnItem> asItem(ref);
    EXPECT_EQ(asCircle.Get(), nullptr);
    EXPECT_FALSE(asCircle);
    EXPECT_EQ(asPoint.Get(), point.get());
    EXPECT_EQ(asItem.Get(), point.get());

    // With the list entry and the test's own pointer gone, only the typed references can still own
    // the item; ref merely observes it.
    Items().Remove(point);
    point.reset();
    EXPECT_FALSE(ref.expired());
    EXPECT_NE(asCircle.GetItem(), nullptr);

    EXPECT_FALSE(TypedItemRef<vnPoint>(vnItemRef()));
}

TEST_F(ItemLookupTest, PointNearestToTheMiddleOfARectangle)
{
    auto border = Point(2, 1); // on the right side of the box (0,0)-(2,2)
    EXPECT_EQ(doc->FindPointInRegion(s_region(s_point(0, 0), s_point(2, 2))).lock(), border);
    EXPECT_TRUE(doc->FindPointInRegion(s_region(s_point(5, 5), s_point(6, 6))).expired());

    // The middle is (1, 1), so border is 1 away and this point only 0.2; the nearer one wins
    // although border was added first.
    auto near = Point(1.2, 1);
    EXPECT_EQ(doc->FindPointInRegion(s_region(s_point(0, 0), s_point(2, 2))).lock(), near);

    // Equally far from the middle: the first in priority order.
    auto left = Point(0.8, 1);
    EXPECT_EQ(doc->FindPointInRegion(s_region(s_point(0, 0), s_point(2, 2))).lock().get(),
              FirstOf(near.get(), left.get()));
}

TEST_F(ItemLookupTest, LabelOfAPoint)
{
    auto point = Point(0, 0);
    auto other = Point(1, 0);
    EXPECT_TRUE(doc->FindLabelForPoint(point).expired());

    // Added first, so a look-up that ignored the parent would return this label for the wrong
    // point.
    auto otherLabel = Label(other);
    auto a = Label(point);
    auto b = Label(point);
    EXPECT_EQ(doc->FindLabelForPoint(point).lock().get(), FirstOf(a.get(), b.get()));
    EXPECT_EQ(doc->FindLabelForPoint(other).lock(), otherLabel);
    EXPECT_TRUE(doc->FindLabelForPoint(vnItemRef()).expired());
}

TEST_F(ItemLookupTest, LocationOfAnEmptyHandleIsTheOrigin)
{
    // An empty handle thus gives the same answer as a point at (0, 0).
    EXPECT_EQ(GetPointLocation(SCGObject()), s_point(0, 0));
    EXPECT_EQ(GetPointLocation(Point(3, -4)->GetSCGObject()), s_point(3, -4));
}

} // namespace
