/*
 * Checks how picture files are judged by the size and structure their headers state. The builders
 * lay out TIFF, BigTIFF, PCX and XPM headers field by field, so that a few dozen bytes can claim
 * billions of pixels. One table expects vnPictureHeader::Read to return a format and a size, a
 * second expects a fault text. The store tests then pass bytes as Base64 to vnImageManager, where
 * a refused picture gives an empty key and leaves its reason in LastRefusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include <wx/image.h>
#include <wx/mstream.h>

#include "doc/DocTestFixture.h"
#include "doc/vnImageManager.h"
#include "doc/vnPictureHeader.h"
#include "encoding/Base64.h"

namespace {

using Format = vnPictureHeader::Format;

// Writes the low count bytes of value, lowest first: 0x1234 in two bytes becomes 34 12. The string
// grows with zeros when a field reaches past its end, so skipped gaps read as zero.
void PutLittle(std::string& b, std::size_t at, std::uint64_t value, int count)
{
    if (b.size() < at + count)
        b.resize(at + count, '\0');
    for (int i = 0; i < count; ++i)
        b[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void PutBig(std::string& b, std::size_t at, std::uint64_t value, int count)
{
    if (b.size() < at + count)
        b.resize(at + count, '\0');
    for (int i = 0; i < count; ++i)
        b[at + i] = static_cast<char>((value >> (8 * (count - 1 - i))) & 0xff);
}

struct TiffEntry
{
    unsigned tag;
    unsigned type;
    std::uint64_t count;
    std::uint64_t value;
};

// A classic TIFF header and its first directory, in either byte order; the
// small values sit at the start of the value field.
std::string Tiff(bool little, std::initializer_list<TiffEntry> entries, std::uint32_t directory = 8)
{
    const auto put = [little](std::string& b, std::size_t at, std::uint64_t v, int n) {
        little ? PutLittle(b, at, v, n) : PutBig(b, at, v, n);
    };
    std::string b = little ? "II" : "MM";
    put(b, 2, 42, 2);
    // Only the stated offset follows the parameter; the entries are written at 8 regardless. With
    // 4000 the header therefore points past the end of a 38-byte file.
    put(b, 4, directory, 4);
    put(b, 8, entries.size(), 2);
    std::size_t at = 10;
    for (const TiffEntry& e : entries) {
        put(b, at, e.tag, 2);
        put(b, at + 2, e.type, 2);
        put(b, at + 4, e.count, 4);
        // A SHORT (type 3) takes the first two bytes of the four-byte field in either byte order,
        // so a big-end 2 is 00 02 00 00. The next put fills the other two with zeros as it grows
        // the string.
        put(b, at + 8, e.value, e.type == 3 ? 2 : 4);
        at += 12;
    }
    put(b, at, 0, 4); // no next directory
    return b;
}

// BigTIFF has a 16-byte header and 20-byte entries with eight-byte counts and values, so the two
// entries start at 24 and 44 and the file ends at 64.
std::string BigTiff(std::uint64_t width, std::uint64_t height)
{
    std::string b = "II";
    PutLittle(b, 2, 43, 2);
    PutLittle(b, 4, 8, 2);
    PutLittle(b, 6, 0, 2);
    PutLittle(b, 8, 16, 8);
    PutLittle(b, 16, 2, 8);
    PutLittle(b, 24, 256, 2);
    PutLittle(b, 26, 16, 2); // LONG8
    PutLittle(b, 28, 1, 8);
    PutLittle(b, 36, width, 8);
    PutLittle(b, 44, 257, 2);
    PutLittle(b, 46, 4, 2); // LONG
    PutLittle(b, 48, 1, 8);
    PutLittle(b, 56, height, 8);
    return b;
}

// Both edges are inclusive: the width is xmax - xmin + 1 and, with the top edge left at zero, the
// height is ymax + 1. The bytes per line are those of one of the three planes.
std::string Pcx(unsigned xmin, unsigned xmax, unsigned ymax, unsigned bytesPerLine, std::size_t size = 128)
{
    // The whole header is written, then cut to the size asked for.
    std::string b(std::max<std::size_t>(size, 128), '\0');
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    PutLittle(b, 4, xmin, 2);
    PutLittle(b, 8, xmax, 2);
    PutLittle(b, 10, ymax, 2);
    b[65] = 3;
    PutLittle(b, 66, bytesPerLine, 2);
    return b.substr(0, size);
}

std::string Xpm(const std::string& body)
{
    return "/* XPM */\nstatic const char* picture[] = {\n" + body + "\n};\n";
}

std::string Encoded(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    // A gtest ASSERT cannot stand in a function that returns a value, hence EXPECT. It fails if no
    // image handler is registered for the type.
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST(PictureHeader, StatedSizesAreReadAsTheDecodersWouldReadThem)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        Format format;
        long long width;
        long long height;
    };
    // Byte strings carry an explicit length because they contain zeros, and are split where a
    // following letter would extend a hex escape. The GIF takes the larger of screen and frame for
    // each side: 16 x 16 and 36864 x 8 give 36864 x 16. The signed TIFF width 0xfffffff0 is -16
    // and reads as 0.
    const Case cases[] = {
        {"TIFF, little end, SHORT and LONG", Tiff(true, {{256, 3, 1, 60000}, {257, 4, 1, 90000}}),
         Format::Tiff, 60000, 90000},
        {"TIFF, big end", Tiff(false, {{256, 4, 1, 100000}, {257, 3, 1, 2}}), Format::Tiff, 100000, 2},
        {"TIFF, the larger of two width entries counts",
         Tiff(true, {{256, 3, 1, 10}, {257, 3, 1, 10}, {256, 4, 1, 50000}}), Format::Tiff, 50000, 10},
        {"TIFF, a negative signed width", Tiff(true, {{256, 9, 1, 0xfffffff0}, {257, 3, 1, 1}}), Format::Tiff,
         0, 1},
        {"BigTIFF with an eight-byte width", BigTiff(1ULL << 33, 5), Format::Tiff, 1LL << 33, 5},
        {"JPEG with stray and fill bytes before its frame header",
         std::string("\xff\xd8\xff\xe0\x00\x04"
                     "ab"
                     "stray"
                     "\xff\xff\xc0\x00\x11\x08\x01\x00\x02\x00\x03",
                     24),
         Format::Jpeg, 512, 256},
        {"GIF whose first frame is larger than its screen",
         std::string("GIF89a\x10\x00\x10\x00\x00\x00\x00"
                     "\x21\xf9\x04\x01\x00\x00\x00\x00"
                     "\x21\xfe\x02hi\x00"
                     "\x2c\x00\x00\x00\x00\x00\x90\x08\x00\x00\x02",
                     38),
         Format::Gif, 0x9000, 16},
        {"PCX", Pcx(0, 65534, 0, 65535), Format::Pcx, 65535, 1},
        {"PCX whose right edge lies left of its left edge", Pcx(10, 5, 3, 100), Format::Pcx, -4, 4},
        {"XPM", Xpm("\"40000 40000 1 1\",\n\". c #000000\","), Format::Xpm, 40000, 40000},
        {"XPM, quotes inside a comment do not count",
         Xpm("/* \"1 1 1 1\" */\n\"70000 3 1 1\",\n\". c #000000\","), Format::Xpm, 70000, 3},
        {"XPM, a line break inside quotes ends the first line", Xpm("\"5 6\n1 1\","), Format::Xpm, 0, 0},
    };
    for (const Case& test : cases) {
        const vnPictureHeader header = vnPictureHeader::Read(test.bytes);
        EXPECT_EQ(header.format, test.format) << test.what;
        // Zero by zero marks the XPM that must fail: its first line ends after "5 6", two of the
        // four numbers needed. The TIFF of width 0 skips this branch, as its zero is an expected
        // size.
        if (test.width == 0 && test.height == 0 && test.format == Format::Xpm) {
            EXPECT_FALSE(header.sized) << test.what;
            EXPECT_FALSE(header.fault.empty()) << test.what;
            continue;
        }
        EXPECT_TRUE(header.fault.empty()) << test.what;
        EXPECT_TRUE(header.sized) << test.what;
        EXPECT_EQ(header.width, test.width) << test.what;
        EXPECT_EQ(header.height, test.height) << test.what;
    }
}

TEST(PictureHeader, BytesThatWouldLeadTheDecoderAstrayAreFaults)
{
    std::string manyComments = "/* XPM */\n";
    for (int i = 0; i < 40000; ++i)
        manyComments += "/**/";
    manyComments += "\"1 1 1 1\",\". c #000000\",\".\"};";
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Version 0x29 is 41, neither 42 for TIFF nor 43 for BigTIFF. The second GIF stops after its
    // 13-byte screen header and 10-byte frame descriptor, just where the code size would follow.
    // The narrow PCX needs 100 bytes for a line of 100 pixels but states 50.
    const Case cases[] = {
        {"TIFF directory past the end", Tiff(true, {{256, 3, 1, 1}, {257, 3, 1, 1}}, 4000)},
        {"TIFF without a height", Tiff(true, {{256, 3, 1, 1}})},
        {"TIFF width as text", Tiff(true, {{256, 2, 1, 'A'}, {257, 3, 1, 1}})},
        {"TIFF width with two values", Tiff(true, {{256, 3, 2, 1}, {257, 3, 1, 1}})},
        {"TIFF of an unknown version", std::string("II\x29\0\x08\0\0\0", 8)},
        {"GIF whose first frame starts with 12-bit codes",
         std::string("GIF87a\x04\x00\x04\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00\x0c\x01\x00",
                     26)},
        {"GIF whose first frame ends before its code size",
         std::string("GIF87a\x04\x00\x04\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x01\x00\x00", 23)},
        {"JPEG without a frame header", std::string("\xff\xd8\xff\xe0\x00\x04"
                                                    "ab\xff\xda\x00\x02",
                                                    12)},
        {"PCX shorter than its header", Pcx(0, 3, 3, 4, 60)},
        {"PCX lines narrower than the picture", Pcx(0, 99, 0, 50)},
        {"XPM quote left open", Xpm("\"1 1 1 1\",\n\". c #000000\",\n\".")},
        {"XPM ending on its closing quote", std::string("/* XPM */\"1 1 1 1\" \". c #000000\" \".\"")},
        {"XPM whose first line states no size", Xpm("\"one by one\",")},
        {"XPM of 64 characters per pixel", Xpm("\"1 1 1 64\",")},
        {"XPM with a comment per few bytes", manyComments},
    };
    for (const Case& test : cases) {
        const vnPictureHeader header = vnPictureHeader::Read(test.bytes);
        EXPECT_FALSE(header.fault.empty()) << test.what;
    }
}

class PictureHeaderStoreTest : public DocTestFixture
{
protected:
    vnImageManager& store = vnImageManager::Get();

    std::wstring Add(const std::string& bytes)
    {
        return store.AddFromData(Base64Encode(bytes.data(), static_cast<long long>(bytes.size())), L"");
    }
};

TEST_F(PictureHeaderStoreTest, SmallFilesStatingHugePicturesAreRefusedWithAReason)
{
    // Area is not the only limit: the XPM claims just 40000 pixels, but in a single row. The PCX
    // is 40001 x 40001, and its 40002 bytes per line are enough for that width, so its size is
    // what gets it refused.
    const std::string files[] = {
        Tiff(true, {{256, 4, 1, 30000}, {257, 4, 1, 30000}}), // 900 megapixels
        BigTiff(1ULL << 33, 1),
        Pcx(0, 40000, 40000, 40002),
        Xpm("\"40000 1 1 1\",\n\". c #000000\","),
    };
    for (const std::string& bytes : files) {
        EXPECT_TRUE(Add(bytes).empty()) << bytes.substr(0, 12);
        EXPECT_NE(store.LastRefusal().find(L"beyond the limits"), std::wstring::npos) << bytes.substr(0, 12);
    }
    EXPECT_TRUE(Add(Pcx(0, 99, 0, 50)).empty());
    EXPECT_NE(store.LastRefusal().find(L"scan lines"), std::wstring::npos);
}

TEST_F(PictureHeaderStoreTest, PicturesTheToolkitWritesInEachCheckedFormatAreTaken)
{
    wxImage image(7, 5);
    image.SetRGB(wxRect(0, 0, 7, 5), 20, 120, 220);
    // The patch covers x 2 to 4 and y 1 to 2, so pixel (3, 2), compared below, has red 250 and
    // blue 10; swapped channels would show.
    image.SetRGB(wxRect(2, 1, 3, 2), 250, 10, 10);
    for (const wxBitmapType type : {wxBITMAP_TYPE_TIFF, wxBITMAP_TYPE_PCX, wxBITMAP_TYPE_XPM,
                                    wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG}) {
        const std::string bytes = Encoded(image, type);
        const vnPictureHeader header = vnPictureHeader::Read(bytes);
        EXPECT_TRUE(header.fault.empty()) << type;
        EXPECT_TRUE(header.sized) << type;
        EXPECT_EQ(header.width, 7) << type;
        EXPECT_EQ(header.height, 5) << type;
        const std::wstring key = Add(bytes);
        ASSERT_FALSE(key.empty()) << type << ": " << wxString(store.LastRefusal());
        EXPECT_TRUE(store.LastRefusal().empty());
        EXPECT_EQ(store.GetImage(key)->GetWidth(), 7) << type;
        // JPEG is lossy, so its pixels need not come back equal.
        if (type != wxBITMAP_TYPE_JPEG) {
            EXPECT_EQ(store.GetImage(key)->GetRed(3, 2), image.GetRed(3, 2)) << type;
        }
    }
}

} // namespace
