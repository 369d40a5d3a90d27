// The threaded PNG encoder: what it writes reads back pixel for pixel, with
// its alpha and its resolution, however many bands the rows were shared in.
#include "export/PngWriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include "support/ExternalTools.h"

namespace {

wxImage Pattern(int width, int height, bool alpha)
{
    wxImage image(width, height);
    unsigned char* rgb = image.GetData();
    for (int i = 0; i < width * height * 3; ++i)
        rgb[i] = static_cast<unsigned char>((static_cast<unsigned>(i) * 7919u) >> 3);
    if (alpha) {
        image.SetAlpha();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetAlpha(x, y, static_cast<unsigned char>(x + 3 * y));
    }
    return image;
}

} // namespace

TEST(PngWriter, PicturesReadBackPixelForPixelWithTheirResolution)
{
    wxInitAllImageHandlers();
    struct Case
    {
        int width, height;
        bool alpha;
        double dpi;
    } cases[] = {{1, 1, false, 72}, {5, 3, true, 150}, {1700, 1300, false, 300}, {1200, 1100, true, 96}};
    for (const Case& c : cases) {
        const wxImage image = Pattern(c.width, c.height, c.alpha);
        wxMemoryOutputStream out;
        ASSERT_TRUE(PngWriter::Write(image, c.dpi, out)) << c.width;
        wxMemoryInputStream in(out);
        wxImage back;
        ASSERT_TRUE(back.LoadFile(in, wxBITMAP_TYPE_PNG)) << c.width;
        ASSERT_EQ(back.GetSize(), image.GetSize());
        EXPECT_EQ(std::memcmp(back.GetData(), image.GetData(), std::size_t(c.width) * c.height * 3), 0)
            << c.width;
        ASSERT_EQ(back.HasAlpha(), c.alpha);
        if (c.alpha) {
            EXPECT_EQ(std::memcmp(back.GetAlpha(), image.GetAlpha(), std::size_t(c.width) * c.height), 0);
        }
        EXPECT_EQ(back.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONUNIT), wxIMAGE_RESOLUTION_CM);
        EXPECT_NEAR(back.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONX), c.dpi / 2.54, 1.0);
    }
    wxMemoryOutputStream none;
    EXPECT_FALSE(PngWriter::Write(wxImage(), 72, none));
}

TEST(PngWriter, ImageMagickReadsTheFileAndItsDotsPerInch)
{
    REQUIRE_TOOL("identify");
    wxInitAllImageHandlers();
    tools::TempDir folder;
    const std::string path = folder / "large.png";
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(PngWriter::Write(Pattern(2400, 1800, false), 300, out));
    }
    int status = -1;
    const std::string said = tools::Output(
        "identify", {"-units", "PixelsPerInch", "-format", "%wx%h %x", path}, path + ".log", &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said.rfind("2400x1800 300", 0), 0u) << said;
}
