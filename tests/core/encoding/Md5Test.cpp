/*
 * Checks one MD5 digest through its several ways in: a context fed in pieces, wide strings, files
 * and streams. The context is set up, updated any number of times and then turned into hex, and
 * the result must not depend on how the input was cut. File results are compared with HexOf on the
 * same bytes, which the reference vectors check first. Unusable files and streams give empty text.
 */
#include "encoding/Md5.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Feeds the bytes in pieces of at most chunk; 80 bytes in pieces of 13 make six full ones and a
// last one of 2. The chunk must not be 0, or the loop would never advance, so callers wanting one
// piece pass the size plus 1. Empty input makes no update call at all.
std::string HexOf(const std::string& bytes, size_t chunk)
{
    Md5Context context;
    Md5Init(context);
    for (size_t i = 0; i < bytes.size(); i += chunk)
        Md5Update(context, bytes.data() + i, std::min(chunk, bytes.size() - i));
    return Md5ToHex(context);
}

// Owns a fresh folder and removes it with its content when the test ends, also when an assertion
// leaves the test early.
class TempDir
{
public:
    TempDir()
    {
        // mkdtemp writes the chosen name into this array, so it must be writable and not a pointer
        // to a literal.
        char pattern[] = "/tmp/corvane_md5_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path File(const std::string& name, const std::string& bytes) const
    {
        const auto p = path_ / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::filesystem::path path_;
};

// i * 7 alone would repeat every 256 bytes. The i / 251 term shifts the sequence as it goes, so
// that a block read twice or left out can show in the digest.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

} // namespace

TEST(Md5, MatchesTheReferenceVectors)
{
    struct Case
    {
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const Case& c : cases) {
        // Shortened because one input is a million characters long.
        SCOPED_TRACE(c.input.substr(0, 20));
        EXPECT_EQ(HexOf(c.input, c.input.size() + 1), c.hex);
        EXPECT_EQ(HexOf(c.input, 13), c.hex); // feeding in pieces changes nothing
    }
}

TEST(Md5, HexOfStringDigestsTheTextsBytes)
{
    // The digest equals that of the three bytes "abc", so the wide characters are not hashed at
    // their memory width.
    EXPECT_EQ(Md5HexOfString(L"abc"), L"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5HexOfString(L""), L"d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, ToHexAllocatesWhenGivenNoBuffer)
{
    Md5Context context;
    Md5Init(context);
    Md5Update(context, "abc", 3);
    // With a null buffer the text comes back in a new array that the caller has to free with
    // delete[].
    char* hex = Md5ToHex(context, nullptr);
    ASSERT_NE(hex, nullptr);
    EXPECT_STREQ(hex, "900150983cd24fb0d6963f7d28e17f72");
    delete[] hex;
}

TEST(Md5, FilesAtAndAroundTheReadBlockDigestLikeTheirBytes)
{
    TempDir dir;
    // The sizes cover no read, a short block, an exact block, one byte carried into a second
    // block, and two full blocks.
    for (const size_t n :
         {size_t(0), kMd5ReadBlock - 1, kMd5ReadBlock, kMd5ReadBlock + 1, 2 * kMd5ReadBlock}) {
        SCOPED_TRACE(n);
        const std::string bytes = Pattern(n);
        const std::string expected = HexOf(bytes, bytes.size() + 1);
        const auto path = dir.File("f" + std::to_string(n), bytes);
        EXPECT_EQ(Md5HexOfFile(path.wstring()), std::wstring(expected.begin(), expected.end()));
    }
    // A missing file gives empty text, whereas an empty file gives the digest of no bytes.
    EXPECT_EQ(Md5HexOfFile((std::filesystem::temp_directory_path() / "corvane_no_such_file").wstring()), L"");
}

TEST(Md5, StreamThatIsNotUsableGivesEmpty)
{
    std::istringstream failed("abc");
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(Md5HexOfStream(failed), L"");
    std::istringstream good("abc");
    EXPECT_EQ(Md5HexOfStream(good), L"900150983cd24fb0d6963f7d28e17f72");
}
