#include "view/ViewTestFixture.h"

namespace {

using DrawViewCopyTest = ViewTestFixture;

TEST_F(DrawViewCopyTest, OutputModeAsksForTransparencyOnlyWhenAnItemIsSemiTransparent)
{
    auto a = Point(0, 0);
    Segment(a, Point(1, 1));
    EXPECT_EQ(view->GetOutputMode(), 2);
    a->GetDisplayProperties()->SetTransparency(50);
    EXPECT_EQ(view->GetOutputMode(), 1);
}

} // namespace

namespace {

TEST(DrawViewPaste, PastedImagesFitNinetyPercentOfTheCanvasAndAreCentred)
{
    const wxSize canvas(800, 600);
    const struct
    {
        wxSize image;
        wxRect expected;
    } cases[] = {
        {{2000, 100}, {40, 282, 720, 36}},  // too wide: the width sets the size
        {{100, 100}, {350, 250, 100, 100}}, // fits: kept
        {{100, 1000}, {373, 30, 54, 540}},  // too tall: the height sets the size
        {{0, 100}, {0, 0, 0, 0}},           // nothing to place
    };
    for (const auto& c : cases)
        EXPECT_EQ(vnDrawView::PastedImageRect(c.image, canvas), c.expected) << c.image.x << "x" << c.image.y;
}

TEST_F(DrawViewCopyTest, PastingAnImageAddsOnePictureInOneStep)
{
    Paint();
    const std::size_t items = Items().Size();
    view->PasteImage(wxBitmap(40, 20, 24));
    EXPECT_EQ(Items().Size(), items + 1);
    EXPECT_EQ(CurrentStepName(), "Paste Image");
    view->PasteImage(wxBitmap()); // not a bitmap: nothing
    EXPECT_EQ(Items().Size(), items + 1);
}

} // namespace
