/*
 * Checks Base64 in both directions: raw bytes, caller-supplied buffers, wide strings and whole
 * files. Decoding needs a buffer sized by the capacity rule, which counts three bytes for each
 * started group of four characters, and reports through the same capacity variable how many bytes
 * it wrote. Bad lengths, null pointers and missing files give empty text, while a buffer that is
 * too small is refused.
 */
#include "encoding/Base64.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Decodes into a buffer of exactly the required capacity, then cuts it to the length the decoder
// reports. For "Zg==" that is room for 3 bytes, of which 1 remains.
std::string Decoded(const std::wstring& text)
{
    std::string out(Base64DecodedCapacity(text.size()), '\0');
    size_t capacity = out.size();
    EXPECT_TRUE(Base64Decode(text, out.data(), capacity));
    out.resize(capacity);
    return out;
}

} // namespace

TEST(Base64, EncodesTheReferenceVectors)
{
    const std::pair<std::string, std::wstring> cases[] = {
        {"f", L"Zg=="},
        {"fo", L"Zm8="},
        {"foo", L"Zm9v"},
        {"foob", L"Zm9vYg=="},
        {"fooba", L"Zm9vYmE="},
        {"foobar", L"Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), L"//4A"},
    };
    // The last row gives its length explicitly because it ends in a zero byte; its bits also yield
    // the character '/'.
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Base64Encode(bytes.data(), static_cast<long long>(bytes.size())), text);
        EXPECT_EQ(Decoded(text), bytes);
    }
    EXPECT_EQ(Base64Encode("abc", 0), L"");
    EXPECT_EQ(Base64Encode("abc", -1), L"");
    EXPECT_EQ(Base64Encode(nullptr, 3), L"");
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding)
{
    const std::pair<std::wstring, std::string> cases[] = {
        {L"YW\r\nJj", "abc"},  // line breaks skipped
        {L" Y W J j ", "abc"}, // blanks skipped
        {L"YQ==xyz", "a"},     // nothing after the padded group
        {L"YWI=YWJj", "ab"},
        {L"YWJjZA", "abc"},     // unfinished group dropped
        {L"YW\u00e9Jj", "abc"}, // non-ASCII skipped
        {L"", ""},
    };
    for (const auto& [text, bytes] : cases) {
        // Narrowing each wide character is good enough here, since the string is just a label for
        // failures.
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_EQ(Decoded(text), bytes);
    }
}

TEST(Base64, RefusesBuffersBelowTheCapacityRule)
{
    // Four bytes fill two groups of three, hence 8 characters. Nine characters start a third group
    // of four, hence room for 9 bytes.
    EXPECT_EQ(Base64EncodedLength(0), 0u);
    EXPECT_EQ(Base64EncodedLength(4), 8u);
    EXPECT_EQ(Base64DecodedCapacity(8), 6u);
    EXPECT_EQ(Base64DecodedCapacity(9), 9u);

    char encoded[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    // Seven is one character short of the 8 needed. The refusal must leave the buffer untouched,
    // and the exact fit below shows that no terminator is written.
    EXPECT_FALSE(Base64EncodeBuffer("abcd", 4, encoded, 7));
    EXPECT_EQ(std::string(encoded, 8), "########");
    EXPECT_TRUE(Base64EncodeBuffer("abcd", 4, encoded, 8));
    EXPECT_EQ(std::string(encoded, 8), "YWJjZA==");

    // "YWJj" decodes to 3 bytes, but the rule asks for room for 3 per group of 4.
    char out[3] = {};
    // A refused decode leaves capacity as it was, so the same variable serves the null-buffer call
    // as well.
    size_t capacity = 2;
    EXPECT_FALSE(Base64Decode(L"YWJj", out, capacity));
    EXPECT_EQ(capacity, 2u);
    EXPECT_FALSE(Base64Decode(L"YWJj", nullptr, capacity));
    EXPECT_EQ(Base64DecodeBuffer("YWJj", 4, out, 2), 0u);
    EXPECT_EQ(Base64DecodeBuffer("YWJj", 4, out, 3), 3u);
}

TEST(Base64, StringsTravelAsUtf8)
{
    EXPECT_EQ(Base64EncodeString(L"\u00e9"), L"w6k="); // C3 A9
    EXPECT_EQ(Base64DecodeString(L"w6k="), L"\u00e9");
    // The last character lies beyond U+FFFF and takes four bytes in UTF-8.
    const std::wstring text = L"x\u2260y \U0001D11E";
    EXPECT_EQ(Base64DecodeString(Base64EncodeString(text)), text);
    EXPECT_EQ(Base64DecodeString(L"/w=="), L""); // a lone FF byte is not UTF-8
}

TEST(Base64, EncodesAWholeFile)
{
    // The process id keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("corvane_b64_" + std::to_string(getpid()));
    std::string bytes;
    // 31 is odd, so each run of 256 steps passes through every byte value, zero and line ends
    // included.
    for (int i = 0; i < 1000; ++i)
        bytes.push_back(static_cast<char>(i * 31));
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // they are encoded.
    std::ofstream(path, std::ios::binary) << bytes;
    const std::wstring text = Base64EncodeFile(path.wstring());
    std::filesystem::remove(path);
    EXPECT_EQ(text, Base64Encode(bytes.data(), static_cast<long long>(bytes.size())));
    EXPECT_EQ(Base64EncodeFile(path.wstring()), L"");
}
