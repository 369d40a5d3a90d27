/*
 * Draws into image buffers and reads the pixels back from a test canvas. A plain buffer is filled
 * between BeginOpaque and Finish, a formula buffer by one Render call with a value and a style,
 * and both are then copied by Draw through a vqDC that can also record the bounds of what it
 * draws. The screen depth is a static setting that outlives a single buffer, so the test that
 * changes it sets it again at its end.
 */
#include "draw/vnImageBuffer.h"

#include <gtest/gtest.h>

#include <wx/brush.h>

#include "draw/DrawTestCanvas.h"
#include "draw/vnValueRef.h"
#include "draw/vqMath2DStyle.h"

namespace {

vqMath2DStyle RedStyle()
{
    vqMath2DStyle style;
    style.font = wxFont(wxFontInfo(18).Family(wxFONTFAMILY_SWISS));
    style.colour = *wxRED;
    return style;
}

} // namespace

TEST(vnImageBuffer, ReusesABitmapOfTheSameSize)
{
    vnImageBuffer buffer;
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), wxSize(0, 0));

    buffer.BeginOpaque(wxSize(30, 20), *wxWHITE_BRUSH);
    // Kept for comparison: a second round with the same 30 by 20 size must hand out this very
    // bitmap object.
    const wxBitmap* first = buffer.GetBitmap();
    buffer.Finish();
    buffer.BeginOpaque(wxSize(30, 20), *wxWHITE_BRUSH);
    EXPECT_EQ(buffer.GetBitmap(), first);
    // The round before has not been finished, so starting over in another size has to work from
    // that state too.
    buffer.BeginOpaque(wxSize(31, 20), *wxWHITE_BRUSH);
    buffer.Finish();
    EXPECT_EQ(buffer.GetSize(), wxSize(31, 20));
    EXPECT_FALSE(buffer.IsEmpty());

    buffer.Clear();
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetSize(), wxSize(0, 0));
}

TEST(vnImageBuffer, EmptyBuffersDrawAndRecordNothing)
{
    DrawTestCanvas canvas(40, 40);
    vqDC dc(&canvas.DC());
    vnImageBuffer buffer;
    dc.BeginRecording(1);
    buffer.Draw(dc, 5, 5);
    EXPECT_TRUE(dc.GetRecorder().GetCurrentSet().IsEmpty());
    dc.EndRecording();
    EXPECT_FALSE(DrawTestCanvas::AnyInk(canvas.Snapshot(), wxRect(0, 0, 40, 40)));
}

TEST(vnMath2DImageBuffer, TransparentRenderingsKeepTheBackgroundAndTakeTheColour)
{
    const vnValueRef value(L"x+1", 0);
    const vqMath2DStyle style = RedStyle();
    vnMath2DImageBuffer buffer;
    buffer.Render(value, style);
    ASSERT_FALSE(buffer.IsEmpty());
    EXPECT_TRUE(buffer.HasStyle(style));
    EXPECT_EQ(buffer.GetSize(), wxSize(buffer.GetFormulaWidth(), buffer.GetFormulaHeight()));

    DrawTestCanvas canvas(100, 60);
    canvas.DC().SetBackground(wxBrush(wxColour(0, 0, 255)));
    canvas.DC().Clear();
    vqDC dc(&canvas.DC());
    // The first Draw is there for its recorded bounds, the second for its pixels.
    dc.SetDrawing(false);
    dc.BeginRecording(1);
    buffer.Draw(dc, 10, 10);
    EXPECT_EQ(dc.GetRecorder().GetCurrentSet().GetBounds(), wxRect(wxPoint(10, 10), buffer.GetSize()));
    dc.EndRecording();
    dc.SetDrawing(true);
    buffer.Draw(dc, 10, 10);

    const wxImage image = canvas.Snapshot();
    int blue = 0, red = 0, other = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // Smooth edges mix red with blue: a pixel of (128, 0, 127) lands in none of the three
            // counts. A leftover white one (255, 255, 255) fails the first two tests and counts as
            // other by its green.
            if (b == 255 && r == 0 && g == 0)
                ++blue;
            else if (r > 200 && b < 60 && g < 60)
                ++red;
            else if (g > 60)
                ++other; // no white or grey background is left behind
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0);
    EXPECT_GT(blue, 100 * 60 / 2);
}

TEST(vnMath2DImageBuffer, OpaqueRenderingsFillTheirBoxAndMarginsGrowIt)
{
    const vnValueRef value(L"x+1", 0);
    const vqMath2DStyle style = RedStyle();
    const wxBrush green(wxColour(0, 255, 0));
    const wxSize margin(6, 4);
    const wxSize minimum(200, 10);
    vnMath2DImageBuffer buffer;
    buffer.Render(value, style, &green, &margin, &minimum);
    ASSERT_FALSE(buffer.IsEmpty());
    // The minimum of 200 by 10 decides the width only. In height the formula and its margin of 4,
    // added once and not per side, are already more than 10.
    EXPECT_EQ(buffer.GetSize(), wxSize(200, buffer.GetFormulaHeight() + 4));

    DrawTestCanvas canvas(220, 60);
    vqDC dc(&canvas.DC());
    buffer.Draw(dc, 0, 0);
    const wxImage image = canvas.Snapshot();
    EXPECT_EQ(image.GetGreen(0, 0), 255);
    // White has a green of 255 as well, so it takes the missing red to tell the fill from the bare
    // canvas. Column 199 is the last one of the box.
    EXPECT_EQ(image.GetRed(199, 0), 0);
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 205, 0));
}

TEST(vnMath2DImageBuffer, EmptyValuesLeaveTheBufferEmpty)
{
    vnMath2DImageBuffer buffer;
    buffer.Render(vnValueRef(), RedStyle());
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetRenderCount(), 0);
    EXPECT_FALSE(buffer.HasStyle(RedStyle()));
}

TEST(vnMath2DImageBuffer, OnA256ColourScreenTheFormulaIsCopiedThroughAMask)
{
    struct DepthScope
    {
        DepthScope() { vnMath2DImageBuffer::SetScreenDepth(8); }
        // Runs even when a failed ASSERT leaves the test early, so the depth of 8 does not reach
        // later tests.
        ~DepthScope() { vnMath2DImageBuffer::SetScreenDepth(0); }
    } depth;
    const vnValueRef value(L"x+1", 0);
    vnMath2DImageBuffer buffer;
    buffer.Render(value, RedStyle());
    ASSERT_FALSE(buffer.IsEmpty());
    EXPECT_EQ(buffer.GetTransparency(), vnImageBuffer::kMasked);
    ASSERT_NE(buffer.GetBitmap()->GetMask(), nullptr);

    DrawTestCanvas canvas(100, 60);
    canvas.DC().SetBackground(wxBrush(wxColour(0, 0, 255)));
    canvas.DC().Clear();
    vqDC dc(&canvas.DC());
    buffer.Draw(dc, 10, 10);
    const wxImage image = canvas.Snapshot();
    int blue = 0, white = 0, ink = 0;
    // Only the buffer's own box is scanned, so the blue counted here showed through the mask.
    for (int y = 10; y < 10 + buffer.GetSize().y; ++y)
        for (int x = 10; x < 10 + buffer.GetSize().x; ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (b == 255 && r == 0 && g == 0)
                ++blue;
            else if (r == 255 && g == 255 && b == 255)
                ++white;
            else
                ++ink;
        }
    // White pixels are transparent, every other pixel is copied as drawn.
    EXPECT_EQ(white, 0);
    EXPECT_GT(ink, 0);
    EXPECT_GT(blue, ink);
}
