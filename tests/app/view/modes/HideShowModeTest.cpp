#include "view/modes/HideShowMode.h"
#include "draw/RectGeometry.h"
#include "view/modes/RegionModeFixture.h"

// The toolkit environment is registered by DragGridModeTest.cpp.

namespace {

// Two points joined by a segment, in the hide/show mode.
class HideShowModeTest : public RegionModeFixture
{
protected:
    void SetUp() override
    {
        RegionModeFixture::SetUp();
        a = Point(-2, 0);
        b = Point(2, 0);
        ab = Segment(a, b);
        Paint();
        AddPointStep(3, 3); // the history's first entry holds the starting figure
        Command("VIEW_TOGGLE_SHOW");
        ASSERT_EQ(view->GetModeKind(), vnDrawView::HideShowMode::kKind);
        Paint();
    }
    static bool Visible(const vnItemPtr& item)
    {
        return item->GetDisplayProperties()->IsVisible(item->GetDisplayKind());
    }
    wxPoint OnSegment() { return Pixel(1, 0); }

    std::shared_ptr<vnPoint> a, b;
    std::shared_ptr<vnLineSegment> ab;
};

TEST_F(HideShowModeTest, APressHidesAShownItemAndLeavesItsEnds)
{
    // Hovering marks a shown item in the selection colour.
    Mouse(wxEVT_MOTION, OnSegment());
    EXPECT_EQ(ab->highlightKind, 7);

    const size_t before = Entries();
    Mouse(wxEVT_LEFT_DOWN, OnSegment());
    EXPECT_FALSE(Visible(ab));
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(Visible(b));
    EXPECT_EQ(Entries(), before + 1);
    EXPECT_EQ(CurrentStepName(), "Hide Item");
}

TEST_F(HideShowModeTest, AHiddenItemIsFoundMarkedAndShownWithItsHiddenParents)
{
    const auto c = Point(-2, 2), d = Point(2, 2);
    const auto measure = DistanceMeasure(c, d);
    ASSERT_TRUE(doc->ShowItem(measure, true));
    ASSERT_TRUE(doc->ShowItem(c, true));
    Paint();
    ASSERT_TRUE(Shapes(measure));
    const wxPoint at = GetCentre(Shapes(measure)->GetBounds());
    Mouse(wxEVT_MOTION, at);
    EXPECT_EQ(measure->highlightKind, 20);

    const size_t before = Entries();
    Mouse(wxEVT_LEFT_DOWN, at);
    EXPECT_TRUE(Visible(measure));
    EXPECT_TRUE(Visible(c));
    // The measure and its hidden end, each its own step.
    EXPECT_EQ(Entries(), before + 2);
    EXPECT_EQ(CurrentStepName(), "Show Item");
}

TEST_F(HideShowModeTest, NothingUnderThePointerClearsTheSelectionOnly)
{
    Select({a});
    const size_t before = Entries();
    Mouse(wxEVT_LEFT_DOWN, Pixel(0, 3));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(view->GetModeKind(), vnDrawView::HideShowMode::kKind);
}

} // namespace
