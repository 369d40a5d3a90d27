/*
 * Exercises the picture store from outside: pictures go in as an image, a file, Base64 text, a
 * blank or a ready-made entry, and come back by key as an image, Base64 data or a file name. An
 * empty key is how an add reports refusal, so many checks only ask whether the key is empty. The
 * tests share one store object and therefore compare keys and results with each other instead of
 * expecting fixed numbers.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include <wx/ffile.h>

#include "doc/DocTestFixture.h"
#include "doc/vnImageManager.h"
#include "encoding/Base64.h"

namespace {

// Skips the nine characters of three two-digit groups with their colons and reads the rest as
// hexadecimal: 12:34:56:0000001f gives 31. An empty key makes substr throw, so pass only keys of
// successful adds.
unsigned Counter(const std::wstring& key)
{
    return static_cast<unsigned>(std::stoul(key.substr(9), nullptr, 16));
}

// The buffer starts at the largest size the text could need; size goes in as that room and comes
// back as the decoded length, to which the string is then cut.
std::string Decoded(const std::wstring& data)
{
    std::string bytes(Base64DecodedCapacity(data.size()), '\0');
    std::size_t size = bytes.size();
    EXPECT_TRUE(Base64Decode(data, bytes.data(), size));
    bytes.resize(size);
    return bytes;
}

wxImage Picture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 10);
    return image;
}

class ImageManagerTest : public DocTestFixture
{
protected:
    vnImageManager& store = vnImageManager::Get();
};

TEST_F(ImageManagerTest, KeysCountUpAndFailedAddsUseNoNumber)
{
    const std::wstring first = store.AddFromImage(Picture(4, 3));
    EXPECT_TRUE(std::regex_match(first, std::wregex(L"\\d\\d:\\d\\d:\\d\\d:[0-9a-f]{8}")));
    // These three refused adds sit between two good ones, so a number used up by one of them would
    // make the keys differ by more than 1.
    EXPECT_TRUE(store.AddFromData(L"bm90IGFuIGltYWdl", L"x.png").empty());
    EXPECT_TRUE(store.AddFromFile(folder / "missing.png").empty());
    EXPECT_TRUE(store.AddFromImage(wxImage()).empty());
    const std::wstring second = store.AddFromImage(Picture(4, 3));
    EXPECT_EQ(Counter(second), Counter(first) + 1);
    EXPECT_TRUE(store.Contains(first));
    EXPECT_FALSE(store.Contains(L""));
    EXPECT_FALSE(store.Contains(L"00:00:00:ffffffff"));
    EXPECT_FALSE(store.GetImage(L"nothing"));
    EXPECT_TRUE(store.GetData(L"nothing").empty());
    EXPECT_TRUE(store.GetFileName(L"nothing").empty());
}

TEST_F(ImageManagerTest, FileKeepsItsOwnBytesAndAnImageIsStoredAsPng)
{
    const std::string path = folder / "photo.jpg";
    ASSERT_TRUE(Picture(8, 6).SaveFile(path, wxBITMAP_TYPE_JPEG));
    const std::wstring fromFile = store.AddFromFile(path);
    ASSERT_FALSE(fromFile.empty());
    const std::string jpeg = Decoded(store.GetData(fromFile));
    ASSERT_GE(jpeg.size(), 2u);
    // FF D8 opens a JPEG, which shows that the file was not re-encoded as PNG.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    EXPECT_EQ(store.GetFileName(fromFile), L"photo.jpg"); // the name only
    EXPECT_EQ(store.GetImage(fromFile)->GetWidth(), 8);

    const std::wstring fromImage = store.AddFromImage(Picture(5, 2));
    EXPECT_EQ(Decoded(store.GetData(fromImage)).substr(0, 4), "\x89PNG");
    EXPECT_TRUE(store.GetFileName(fromImage).empty());

    // Data read back from a document gives the same picture again.
    const std::wstring again = store.AddFromData(store.GetData(fromFile), L"photo.jpg");
    EXPECT_EQ(store.GetData(again), store.GetData(fromFile));
    EXPECT_EQ(store.GetImage(again)->GetHeight(), 6);
}

TEST_F(ImageManagerTest, EntryWithoutDataGivesItsRawPixels)
{
    vnImageManager::Entry entry;
    entry.image = std::make_shared<wxImage>(Picture(3, 2));
    const std::wstring key = store.Insert(entry);
    const std::string raw = Decoded(store.GetData(key));
    // Three bytes per pixel and no header: 3 x 2 x 3 = 18, starting with the red value of the top
    // left pixel.
    ASSERT_EQ(raw.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), 200);
}

TEST_F(ImageManagerTest, RotatedCopyIsKeptForOneAngle)
{
    const std::wstring key = store.AddFromImage(Picture(10, 4));
    const auto plain = store.GetImage(key);
    const auto at30 = store.GetImage(key, 30);
    ASSERT_TRUE(at30);
    EXPECT_NE(at30, plain);
    EXPECT_TRUE(at30->HasAlpha());
    // Compares pointers, not pixels: the same object means that no second rotation took place.
    EXPECT_EQ(store.GetImage(key, 30), at30); // rotated once
    const auto at45 = store.GetImage(key, 45);
    EXPECT_NE(at45, at30);
    EXPECT_NE(store.GetImage(key, 30), at30); // the 45 degree copy replaced it
    EXPECT_EQ(store.GetImage(key, 0), plain);
}

TEST_F(ImageManagerTest, PicturesBeyondTheSizeLimitsAreRefused)
{
    struct Case
    {
        int width;
        int height;
        bool taken;
    };
    // 32769 x 1 has few pixels but too long a side; 10000 x 10000 has shorter sides but
    // 100,000,000 pixels.
    for (const Case& test : {Case{2, 3, true}, Case{0, 5, false}, Case{5, -1, false}, Case{32769, 1, false},
                             Case{10000, 10000, false}}) {
        EXPECT_EQ(vnImageManager::IsAcceptableSize(test.width, test.height), test.taken)
            << test.width << "x" << test.height;
        if (!test.taken) {
            EXPECT_TRUE(store.AddBlank(test.width, test.height).empty());
        }
    }
    const std::wstring blank = store.AddBlank(2, 3);
    ASSERT_TRUE(store.Contains(blank));
    EXPECT_EQ(store.GetImage(blank)->GetWidth(), 2);
}

TEST_F(ImageManagerTest, GifOfAnyVersionIsHeldToTheSizeLimitsWithoutAnAssertion)
{
    // A GIF of an odd version and no height: the toolkit's decoder took it,
    // asserted on its code table and gave up. It is refused before decoding;
    // the environment turns any assertion into a failure.
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    // Must come before the path is built, since a std::string cannot be made from a null pointer.
    ASSERT_TRUE(source);
    std::ifstream in(std::string(source) + "/fuzz/regressions/picture/gif-table-overflow.gif",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An unopened file reads as no bytes, which could be refused as well and let the test pass
    // without trying the GIF.
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(
        store.AddFromData(Base64Encode(bytes.data(), static_cast<long long>(bytes.size())), L"").empty());
    // Assertions elsewhere still reach the handler in force.
    int asserted = 0;
    // The handler is a plain function pointer, so the lambda cannot capture; it reaches the local
    // count through this static pointer.
    static int* counter = nullptr;
    counter = &asserted;
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++*counter; });
    wxFAIL_MSG("after a decode");
    // Restored before the test ends, because the handler writes to a local variable.
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserted, 1);
}

TEST_F(ImageManagerTest, PictureFilesAreFollowedOnlyInsideTheDocumentFolder)
{
    wxFFile(folder / "pic.png", "wb").Write("x", 1);
    const wxString base = folder.Path().string();
    EXPECT_EQ(vnImageManager::ResolvePictureFile(base, "pic.png"), wxString(folder / "pic.png"));
    // The second name would lead back to the existing file, yet it is refused for its parent step;
    // missing.png is well formed but absent.
    for (const char* name : {"../pic.png", "sub/../pic.png", "/etc/passwd", "c:pic.png", "missing.png", ""})
        EXPECT_TRUE(vnImageManager::ResolvePictureFile(base, name).empty()) << name;
}

} // namespace
