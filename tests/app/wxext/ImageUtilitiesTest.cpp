#include "wxext/ImageUtilities.h"

#include "support/WxTestEnvironment.h"

namespace {

wxImage OnePixel(unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(1, 1);
    image.SetRGB(0, 0, r, g, b);
    return image;
}

wxColour PixelOf(const wxImage& image)
{
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

} // namespace

TEST(ImageUtilities, TintByLuminanceMakesDarknessOpaque)
{
    struct Case
    {
        unsigned char r, g, b;
        int opacity;
        int alpha;
    };
    const Case cases[] = {{255, 255, 255, 255, 0},
                          {0, 0, 0, 255, 255},
                          {0, 0, 0, 128, 128},
                          {100, 100, 100, 255, 155},
                          {255, 0, 0, 200, 140}}; // L(red) = 76
    for (const Case& c : cases) {
        wxImage image = OnePixel(c.r, c.g, c.b);
        ASSERT_TRUE(TintByLuminance(image, 10, 20, 30, c.opacity));
        EXPECT_EQ(image.GetAlpha(0, 0), c.alpha) << int(c.r) << " at " << c.opacity;
        EXPECT_EQ(PixelOf(image), wxColour(10, 20, 30));
    }
}

TEST(ImageUtilities, MakeColourTransparentKeysOneColour)
{
    wxImage image(2, 1);
    image.SetRGB(0, 0, 1, 2, 3);
    image.SetRGB(1, 0, 1, 2, 4);
    ASSERT_TRUE(MakeColourTransparent(image, 1, 2, 3));
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), wxColour(0, 0, 0));
    EXPECT_EQ(image.GetAlpha(1, 0), 255);
    EXPECT_EQ(image.GetBlue(1, 0), 4);
}

TEST(ImageUtilities, BlendsTruncateTowardsZero)
{
    struct Case
    {
        int alpha;
        wxColour pixel, colour, expected;
    };
    const Case cases[] = {
        {128, wxColour(255, 100, 1), *wxBLACK, wxColour(128, 50, 0)}, // 255*128/255, 12800/255, 128/255
        {255, wxColour(9, 8, 7), *wxWHITE, wxColour(9, 8, 7)},
        {0, wxColour(9, 8, 7), wxColour(1, 2, 3), wxColour(1, 2, 3)},
        {100, wxColour(200, 0, 50), wxColour(0, 200, 50), wxColour(78, 121, 50)},
    };
    for (const Case& c : cases) {
        wxImage image = OnePixel(c.pixel.Red(), c.pixel.Green(), c.pixel.Blue());
        ASSERT_TRUE(BlendWithColour(image, c.alpha, c.colour));
        EXPECT_EQ(PixelOf(image), c.expected) << c.alpha;
        EXPECT_EQ(BlendColours(c.alpha, c.pixel, c.colour), c.expected) << c.alpha;
    }
}

TEST(ImageUtilities, ImageWithoutPixelsIsRefused)
{
    wxImage none;
    wxString text = "old";
    EXPECT_FALSE(TintByLuminance(none, 0, 0, 0, 255));
    EXPECT_FALSE(MakeColourTransparent(none, 0, 0, 0));
    EXPECT_FALSE(BlendWithColour(none, 0, *wxBLACK));
    EXPECT_FALSE(ImageToBase64(none, text));
    EXPECT_TRUE(text.empty());
}

TEST(ImageUtilities, ImageToBase64EncodesRgbRows)
{
    wxImage image(2, 1);
    image.SetRGB(0, 0, 'a', 'b', 'c');
    image.SetRGB(1, 0, 'a', 'b', 'c');
    image.InitAlpha(); // alpha is not part of the text
    wxString text;
    ASSERT_TRUE(ImageToBase64(image, text));
    EXPECT_EQ(text, "YWJjYWJj");
}

TEST(ImageUtilities, DisabledImageIsGreyByColourNorm)
{
    struct Case
    {
        unsigned char r, g, b, grey;
    };
    const Case cases[] = {{255, 0, 0, 223}, {128, 128, 128, 206}, {0, 0, 0, 96}, {255, 255, 255, 223}};
    for (const Case& c : cases) {
        wxImage image = OnePixel(c.r, c.g, c.b);
        MakeDisabledImage(image);
        EXPECT_EQ(PixelOf(image), wxColour(c.grey, c.grey, c.grey)) << int(c.r) << "," << int(c.g);
    }
}
