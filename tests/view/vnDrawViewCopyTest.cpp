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
