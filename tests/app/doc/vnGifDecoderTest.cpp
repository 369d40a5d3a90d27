#include "doc/vnGifDecoder.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/vnImageManager.h"
#include "encoding/Base64.h"

namespace {

constexpr int kSide = vnImageManager::kMaxSide;
constexpr long long kPixels = vnImageManager::kMaxPixels;

std::string Little16(unsigned value)
{
    return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
}

// A GIF89a of a screen with a four-colour global table (black, red, green,
// magenta) and the given blocks.
std::string Gif(const std::string& blocks, unsigned width = 4, unsigned height = 4)
{
    return "GIF89a" + Little16(width) + Little16(height) + std::string("\x81\x00\x00", 3) +
           std::string("\x00\x00\x00\xff\x00\x00\x00\xff\x00\xff\x00\xff", 12) + blocks + ";";
}

// A frame of 2-bit colours whose data clears the table before each pixel, so
// that every code is 3 bits wide: clear (4), colour, ..., end (5).
std::string Frame(unsigned width, unsigned height, const std::vector<int>& pixels, bool interlaced = false)
{
    std::vector<int> codes;
    for (const int pixel : pixels) {
        codes.push_back(4);
        codes.push_back(pixel);
    }
    codes.push_back(5);
    std::string data;
    unsigned bits = 0;
    int count = 0;
    for (const int code : codes) {
        bits |= static_cast<unsigned>(code) << count;
        count += 3;
        while (count >= 8) {
            data.push_back(static_cast<char>(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data.push_back(static_cast<char>(bits & 0xff));
    std::string blocks;
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string part = data.substr(at, 255);
        blocks += static_cast<char>(part.size()) + part;
    }
    return "," + Little16(0) + Little16(0) + Little16(width) + Little16(height) +
           static_cast<char>(interlaced ? 0x40 : 0) + "\x02" + blocks + std::string(1, '\0');
}

std::string SeedPicture(const std::string& name)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    EXPECT_TRUE(source);
    std::ifstream in(std::string(source ? source : "") + "/fuzz/seeds/picture/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GifDecoder, PicturesDecodeAsTheToolkitDecodesThem)
{
    // 64 colours, whose codes grow to 11 bits; an interlaced one with a
    // transparent colour; an animation of three frames.
    for (const char* name :
         {"gif-64-colours.gif", "gif-interlaced-transparent.gif", "gif-three-frames.gif"}) {
        const std::string bytes = SeedPicture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        wxImage expected;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(expected.LoadFile(in, wxBITMAP_TYPE_GIF)) << name;
        wxImage decoded;
        ASSERT_TRUE(DecodeGifFirstFrame(bytes, kSide, kPixels, decoded)) << name;
        ASSERT_EQ(decoded.GetSize(), expected.GetSize()) << name;
        const std::size_t size = 3u * static_cast<std::size_t>(decoded.GetWidth() * decoded.GetHeight());
        EXPECT_EQ(std::memcmp(decoded.GetData(), expected.GetData(), size), 0) << name;
        ASSERT_EQ(decoded.HasMask(), expected.HasMask()) << name;
        if (expected.HasMask()) {
            EXPECT_EQ(decoded.GetMaskRed(), expected.GetMaskRed());
            EXPECT_EQ(decoded.GetMaskGreen(), expected.GetMaskGreen());
            EXPECT_EQ(decoded.GetMaskBlue(), expected.GetMaskBlue());
        }
    }
}

TEST(GifDecoder, RowsPassesAndTransparencyLandWhereTheFrameSaysAndTheFirstFrameIsThePicture)
{
    // Interlaced rows come in passes 0 | 4 | 2, 6 | 1, 3, 5 of a 1 x 7 frame.
    static const unsigned char red[4] = {0, 255, 0, 255};
    static const unsigned char green[4] = {0, 0, 255, 0};
    wxImage image;
    ASSERT_TRUE(DecodeGifFirstFrame(Gif(Frame(1, 7, {1, 2, 3, 1, 2, 3, 1}, true)), kSide, kPixels, image));
    const int rows[7] = {1, 2, 3, 3, 2, 1, 1}; // the colour each row was sent
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(image.GetRed(0, y), red[rows[y]]) << y;
        EXPECT_EQ(image.GetGreen(0, y), green[rows[y]]) << y;
    }

    // A graphic control block marks colour 2 transparent: it becomes the
    // magenta mask and the palette's own magenta moves off it. Later frames
    // are never read, however large or broken they are.
    const std::string control("!\xf9\x04\x01\x00\x00\x02\x00", 8);
    std::string later;
    for (int i = 0; i < 300; ++i)
        later +=
            "," + Little16(0) + Little16(0) + Little16(32768) + Little16(2048) + std::string("\x00\x00", 2);
    ASSERT_TRUE(DecodeGifFirstFrame(Gif(control + Frame(2, 1, {2, 3}) + later), kSide, kPixels, image));
    EXPECT_EQ(image.GetSize(), wxSize(2, 1));
    ASSERT_TRUE(image.HasMask());
    EXPECT_TRUE(image.IsTransparent(0, 0));
    EXPECT_FALSE(image.IsTransparent(1, 0));
    EXPECT_EQ(image.GetBlue(1, 0), 254);

    // Data that ends early, or a code not defined yet, ends the frame; the
    // rest keeps colour 0.
    ASSERT_TRUE(DecodeGifFirstFrame(Gif(Frame(3, 1, {1})), kSide, kPixels, image));
    EXPECT_EQ(image.GetRed(0, 0), 255);
    EXPECT_EQ(image.GetRed(2, 0), 0);
    // Codes 7, 7, 6, ... of 3 bits: the first after a start names no colour.
    ASSERT_TRUE(DecodeGifFirstFrame(Gif("," + Little16(0) + Little16(0) + Little16(64) + Little16(64) +
                                        std::string("\x00\x02\x03\xff\xb6\x6d\x00", 7)),
                                    kSide, kPixels, image));
    EXPECT_EQ(image.GetRed(0, 0), 0);
}

TEST(GifDecoder, FramesThatCannotBeDecodedAreRefused)
{
    const std::string frame = Frame(2, 2, {1, 1, 1, 1});
    const auto descriptor = [](unsigned width, unsigned height, const std::string& rest) {
        return "," + Little16(0) + Little16(0) + Little16(width) + Little16(height) + rest;
    };
    struct Case
    {
        const char* what;
        std::string bytes;
        int maxSide = kSide;
    };
    const Case cases[] = {
        {"no frame", Gif("")},
        {"not a GIF", "PNG89a" + Gif(frame).substr(6)},
        {"a frame of no width", Gif(descriptor(0, 2, frame.substr(9)))},
        {"a frame wider than allowed", Gif(frame), 1},
        {"code size 0", Gif(descriptor(2, 2, std::string("\x00\x00\x01\x00\x00", 5)))},
        {"code size 12", Gif(descriptor(2, 2, std::string("\x00\x0c\x01\x00\x00", 5)))},
        {"a local colour table cut short", Gif(descriptor(2, 2, std::string("\x87\x00\x00", 3)))},
        {"a descriptor cut short", Gif(frame).substr(0, 30)},
    };
    for (const Case& c : cases) {
        wxImage image(3, 3);
        EXPECT_FALSE(DecodeGifFirstFrame(c.bytes, c.maxSide, kPixels, image)) << c.what;
        EXPECT_EQ(image.GetWidth(), 3) << c.what;
    }
}

class GifStoreTest : public DocTestFixture
{
};

TEST_F(GifStoreTest, TheStoreTakesAnAnimationsFirstFrameAndNothingOfABrokenLaterOne)
{
    // A broken second frame (no code size) made the toolkit's decoder refuse
    // the picture and keep the frame it had allocated.
    const std::string bytes = Gif(Frame(2, 2, {1, 2, 3, 1}) + "," + Little16(0) + Little16(0) + Little16(2) +
                                  Little16(2) + std::string("\x00\x00\x01\x00\x00", 5));
    vnImageManager& store = vnImageManager::Get();
    const std::wstring key =
        store.AddFromData(Base64Encode(bytes.data(), static_cast<long long>(bytes.size())), L"a.gif");
    ASSERT_FALSE(key.empty()) << wxString(store.LastRefusal());
    EXPECT_EQ(store.GetImage(key)->GetSize(), wxSize(2, 2));
    EXPECT_EQ(store.GetImage(key)->GetGreen(1, 0), 255);
}

} // namespace
