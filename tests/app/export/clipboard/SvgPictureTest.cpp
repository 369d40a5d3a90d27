// SVG pictures from the clipboard: the size their root declares, the limits
// a rendering keeps, and the pixels drawn on white.

#include <string>

#include <wx/dc.h>

#include "export/SvgPicture.h"
#include "export/vnMetafileDC.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

TEST(SvgPictureTest, TheDeclaredSizeComesFromTheViewBoxElseFromWidthAndHeight)
{
    struct Case
    {
        const char* text;
        bool read;
        wxSize size;
    } cases[] = {
        {"<svg viewBox=\"0 0 40 20\" width=\"4cm\" height=\"2cm\">", true, {40, 20}},
        {"<?xml version=\"1.0\"?><!-- c --><svg xmlns=\"x\" viewBox=\"-5,-5,30.6,10\">", true, {31, 10}},
        {"<svg width=\"72pt\" height=\"1in\">", true, {96, 96}},
        {"<svg width='25.4mm' height='50'>", true, {96, 50}},
        // A stroke width is no width; relative units and nonsense give no size.
        {"<svg stroke-width=\"3\" height=\"5\">", false, {}},
        {"<svg width=\"50%\" height=\"5\">", false, {}},
        {"<svg viewBox=\"0 0 -4 5\">", false, {}},
        {"<svg width=\"nan\" height=\"inf\">", false, {}},
        {"<svgx width=\"5\" height=\"5\">", false, {}},
        {"<svg width=\"5\" height=\"5\"", false, {}},
        {"no picture", false, {}},
    };
    for (const Case& c : cases) {
        wxSize size;
        EXPECT_EQ(ReadSvgPictureSize(c.text, size), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(size, c.size) << c.text;
        }
    }
}

TEST(SvgPictureTest, ATooLargePictureIsFittedInsideTheLimitsWithItsProportions)
{
    EXPECT_EQ(FitSvgPictureSize(wxSize(300, 200)), wxSize(300, 200));
    const wxSize wide = FitSvgPictureSize(wxSize(100000, 3));
    EXPECT_LE(wide.x, kMaxSvgSide);
    EXPECT_GE(wide.y, 1);
    const wxSize huge = FitSvgPictureSize(wxSize(20000, 10000));
    EXPECT_LE(static_cast<long long>(huge.x) * huge.y, kMaxSvgPixels);
    EXPECT_NEAR(static_cast<double>(huge.x) / huge.y, 2.0, 0.01);
    const wxImage image =
        RenderSvgPicture("<svg viewBox=\"0 0 900000000 900000000\"><rect width=\"9\"/></svg>");
    ASSERT_TRUE(image.IsOk());
    EXPECT_LE(static_cast<long long>(image.GetWidth()) * image.GetHeight(), kMaxSvgPixels);
}

TEST(SvgPictureTest, TheProgramsOwnMetafileRendersBackAtItsSizeOnWhite)
{
    vnMetafileDC metafile(60, 30);
    ASSERT_TRUE(metafile.IsOk());
    metafile.GetDC()->SetPen(*wxTRANSPARENT_PEN);
    metafile.GetDC()->SetBrush(*wxBLACK_BRUSH);
    metafile.GetDC()->DrawRectangle(0, 0, 20, 30);
    ASSERT_TRUE(metafile.Close());
    const wxImage image = RenderSvgPicture(metafile.GetBytes());
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(60, 30));
    EXPECT_LT(image.GetRed(10, 15) + image.GetGreen(10, 15) + image.GetBlue(10, 15), 60);
    EXPECT_EQ(image.GetRed(45, 15) + image.GetGreen(45, 15) + image.GetBlue(45, 15), 3 * 255);
    // Text that does not end its root tag, or is far too long, gives nothing.
    EXPECT_FALSE(RenderSvgPicture("<svg width=\"5\" height=\"5\"").IsOk());
    EXPECT_FALSE(RenderSvgPicture(std::string(kMaxSvgBytes + 1, ' ')).IsOk());
}

} // namespace
