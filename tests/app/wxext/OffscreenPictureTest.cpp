// The export's off-screen picture: it starts white, draws what a bitmap in
// a memory DC draws pixel for pixel, and gives the same pixels as rows and
// as an image, also when the rows are shared among threads.
#include "wxext/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "support/WxTestEnvironment.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Thin and wide lines on and between pixels, a filled shape, a circle and
// text: what places lines on pixels or smooths edges shows in them.
void DrawScene(wxDC& dc)
{
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawLine(3, 5, 150, 5);
    dc.DrawLine(7, 9, 140, 90);
    dc.SetPen(wxPen(*wxBLUE, 3));
    dc.DrawLine(10, 100, 120, 20);
    dc.SetBrush(wxBrush(wxColour(200, 30, 60)));
    dc.DrawRectangle(20, 30, 41, 25);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawCircle(100, 70, 22);
    dc.SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS)));
    dc.DrawText("Az 09", 60, 95);
}

wxImage MemoryDcImage(const wxSize& size)
{
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    {
        wxGCDC gc(memory);
        DrawScene(gc);
    }
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

} // namespace

TEST(OffscreenPicture, StartsWhiteAndDrawsAsABitmapInAMemoryDcDoes)
{
    const wxSize size(160, 120);
    OffscreenPicture picture(size);
    ASSERT_TRUE(picture.IsOk());
    wxImage blank;
    ASSERT_TRUE(picture.ToImage(blank));
    ASSERT_EQ(blank.GetSize(), size);
    const std::vector<unsigned char> white(std::size_t(size.x) * size.y * 3, 255);
    EXPECT_EQ(std::memcmp(blank.GetData(), white.data(), white.size()), 0);

    wxDC* dc = picture.BeginDrawing();
    ASSERT_NE(dc, nullptr);
    DrawScene(*dc);
    picture.EndDrawing();
    wxImage drawn;
    ASSERT_TRUE(picture.ToImage(drawn));
    EXPECT_FALSE(drawn.HasAlpha());
    const wxImage expected = MemoryDcImage(size);
    ASSERT_EQ(expected.GetSize(), size);
    int differing = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (drawn.GetRed(x, y) != expected.GetRed(x, y) ||
                drawn.GetGreen(x, y) != expected.GetGreen(x, y) ||
                drawn.GetBlue(x, y) != expected.GetBlue(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_NE(std::memcmp(drawn.GetData(), white.data(), white.size()), 0);
}

// Large enough that the rows are shared among threads; each row read alone
// equals the image's.
TEST(OffscreenPicture, RowsAndTheImageCarryTheSamePixels)
{
    const wxSize size(2000, 1500);
    OffscreenPicture picture(size);
    ASSERT_TRUE(picture.IsOk());
    wxDC* dc = picture.BeginDrawing();
    ASSERT_NE(dc, nullptr);
    dc->SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < 40; ++i) {
        dc->SetBrush(wxBrush(wxColour(i * 6, 255 - i * 5, (i * 37) % 256)));
        dc->DrawRectangle(i * 47, i * 35, 90, 70);
    }
    picture.EndDrawing();
    wxImage image;
    ASSERT_TRUE(picture.ToImage(image));
    ASSERT_EQ(image.GetSize(), size);
    std::vector<unsigned char> row(std::size_t(size.x) * 3);
    for (int y : {0, 1, 35, 749, 750, 1499}) {
        picture.CopyRgbRow(y, row.data());
        EXPECT_EQ(std::memcmp(row.data(), image.GetData() + std::size_t(y) * size.x * 3, row.size()), 0) << y;
    }
    EXPECT_EQ(image.GetRed(47 + 1, 35 + 1), 6);
    EXPECT_EQ(image.GetGreen(47 + 1, 35 + 1), 250);
    EXPECT_EQ(image.GetBlue(47 + 1, 35 + 1), 37);
    EXPECT_EQ(image.GetRed(1999, 0), 255);
}

TEST(OffscreenPicture, AnEmptySizeMakesNoPicture)
{
    for (const wxSize& size : {wxSize(0, 10), wxSize(10, 0), wxSize(-1, -1)}) {
        OffscreenPicture picture(size);
        EXPECT_FALSE(picture.IsOk());
        EXPECT_EQ(picture.BeginDrawing(), nullptr);
        wxImage image;
        EXPECT_FALSE(picture.ToImage(image));
    }
}
