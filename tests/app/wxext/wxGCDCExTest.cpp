/*
 * Checks that wxGCDCEx tracks the bounding box of the shapes it draws and copies bitmaps without
 * resampling. Both tests draw through it onto a white memory bitmap, then read the box or the
 * pixels back.
 */
#include "wxext/wxGCDCEx.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "support/WxTestEnvironment.h"

// Registered during static initialisation, because GoogleTest needs it before the tests run;
// GoogleTest then owns and deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

struct Surface
{
    Surface() : bitmap(120, 120, 24)
    {
        memory.SelectObject(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
    }
    // Declared before memory, so the DC is destroyed first and does not outlive its bitmap.
    wxBitmap bitmap;
    wxMemoryDC memory;
};

// Both corners are inclusive: from (10, 20) to (40, 60) the rectangle is 31 wide and 41 high.
wxRect Box(const wxDC& dc)
{
    return wxRect(wxPoint(dc.MinX(), dc.MinY()), wxPoint(dc.MaxX(), dc.MaxY()));
}

} // namespace

TEST(wxGCDCEx, BoundingBoxCoversEllipsesPolylinesAndPolygons)
{
    Surface s;
    wxGCDCEx gc(s.memory);
    ASSERT_NE(gc.GetImplEx(&s.memory), nullptr);
    EXPECT_EQ(gc.GetBlitTarget(), &s.memory);

    gc.ResetBoundingBox();
    gc.DrawEllipse(10, 20, 30, 40);
    EXPECT_EQ(Box(gc), wxRect(wxPoint(10, 20), wxPoint(40, 60)));

    const wxPoint points[] = {{0, 0}, {5, 0}, {5, 5}};
    gc.ResetBoundingBox();
    gc.DrawPolygon(3, points, 100, 200);
    EXPECT_EQ(Box(gc), wxRect(wxPoint(100, 200), wxPoint(105, 205)));

    gc.ResetBoundingBox();
    gc.DrawLines(3, points, 7, 9);
    EXPECT_EQ(Box(gc), wxRect(wxPoint(7, 9), wxPoint(12, 14)));
}

TEST(wxGCDCEx, BlitGoesStraightToTheTargetPixelForPixel)
{
    // A checkerboard of single pixels shows any resampling at once.
    wxImage pattern(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const unsigned char v = (x + y) % 2 ? 0 : 255;
            pattern.SetRGB(x, y, v, v, v);
        }
    wxBitmap source(pattern);
    wxMemoryDC sourceDC(source);

    Surface s;
    {
        wxGCDCEx gc(s.memory);
        gc.GetImplEx(&s.memory);
        EXPECT_TRUE(gc.Blit(30, 40, 8, 8, &sourceDC, 0, 0));
    }
    // The DC must release the bitmap before its pixels are read; gc, which draws through that DC,
    // is already gone by then.
    s.memory.SelectObject(wxNullBitmap);
    const wxImage result = s.bitmap.ConvertToImage();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(result.GetRed(30 + x, 40 + y), pattern.GetRed(x, y)) << x << "," << y;
    EXPECT_EQ(result.GetRed(29, 40), 255);
}
