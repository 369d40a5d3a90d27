/*
 * Checks the streams from both ends: the exact bytes a writer produces, then the values a reader
 * gets back from them. Payloads mostly come from WriteBytes, which runs a lambda against a writing
 * stream, and WithHeader puts the header in front that SCMemReadFile takes its object count from.
 * Reads must follow the order of the writes, since a value in the payload carries no tag. The
 * damaged inputs at the end show that reading past the end sets a failure flag and yields zeros
 * instead of throwing.
 */
#include "expr/core/ByteStreams.h"
#include "expr/core/SCMemReadFile.h"

#include <gtest/gtest.h>

#include <cmath>

using Bytes = std::vector<uint8_t>;

TEST(SCWriteFile, CountingPassOnlyCountsThenWritingPassWrites)
{
    // Until BeginWriting is called, writes add to the size alone: 4 bytes for the int and 1 for
    // the byte give 5. After it, output is tallied by GetBytesWritten (4 + 1 + 8 = 13), and the
    // size stays at the counted 5.
    ByteWriteFile out;
    out.WriteInt(1);
    out.WriteByte(0x1FF);
    EXPECT_EQ(out.GetSize(), 5);
    EXPECT_TRUE(out.Bytes().empty());
    EXPECT_FALSE(out.IsWriting());

    out.BeginWriting();
    out.WriteInt(-2);
    out.WriteByte(0x1FF); // low byte only
    out.BeginWriting();   // a second call changes nothing
    out.WriteDouble(1.0);
    // Little-endian throughout: -2 is FE FF FF FF, 0x1FF keeps FF, and 1.0 (0x3FF0000000000000)
    // ends in F0 3F.
    EXPECT_EQ(out.Bytes(), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(out.GetBytesWritten(), 13);
    EXPECT_EQ(out.GetSize(), 5);
}

TEST(SCWriteFile, StringsAreUtf16WithLengthInUnits)
{
    struct Case
    {
        std::wstring text;
        Bytes bytes;
    };
    // The leading four bytes count UTF-16 units, not characters. For U+1F600 the offset 0xF600
    // splits into 0x3D and 0x200, giving D83D DE00 and a count of 2. The value above the Unicode
    // range becomes the single unit FFFD.
    const Case cases[] = {
        {L"", {0, 0, 0, 0}},
        {L"ab", {2, 0, 0, 0, 'a', 0, 'b', 0}},
        {L"\u00E9\u20AC", {2, 0, 0, 0, 0xE9, 0, 0xAC, 0x20}},
        // U+1F600 is one wchar_t here and a surrogate pair in the stream.
        {std::wstring(1, static_cast<wchar_t>(0x1F600)), {2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE}},
        // No character lies above U+10FFFF.
        {std::wstring(1, static_cast<wchar_t>(0x110000)), {1, 0, 0, 0, 0xFD, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WriteBytes([&](SCWriteFile& out) { out.WriteString(c.text); }), c.bytes);
    }
}

TEST(SCMemReadFile, ReadsBackWhatWasWritten)
{
    // U+10FFFF is the highest code point and takes two units, so these four characters are stored
    // as five.
    const std::wstring text = L"x\u00E9" + std::wstring(1, static_cast<wchar_t>(0x10FFFF)) + L"z";
    const Bytes payload = WriteBytes([&](SCWriteFile& out) {
        out.WriteInt(-123456789);
        out.WriteDouble(-2.5e-300);
        out.WriteString(text);
        out.WriteString(L"");
        out.WriteByte(200);
    });
    const Bytes bytes = WithHeader(payload, 2);
    SCMemReadFile in(bytes.data(), bytes.size());
    EXPECT_EQ(in.GetObjectCount(), 2);
    EXPECT_EQ(in.ReadInt(), -123456789);
    EXPECT_EQ(in.ReadDouble(), -2.5e-300);
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.ReadString(), L"");
    EXPECT_EQ(in.ReadByte(), 200);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.GetBytesRead(), static_cast<int32_t>(bytes.size()));
}

TEST(SCMemReadFile, LoneSurrogatesSurviveARoundTrip)
{
    // The 'a' keeps the two halves apart, so the reader has no pair to join and must return each
    // one as it stands.
    const std::wstring text = {static_cast<wchar_t>(0xD800), L'a', static_cast<wchar_t>(0xDC00)};
    const Bytes bytes = WithHeader(WriteBytes([&](SCWriteFile& out) { out.WriteString(text); }));
    SCMemReadFile in(bytes.data(), bytes.size());
    EXPECT_EQ(in.ReadString(), text);
}

TEST(SCMemReadFile, ReadingPastTheEndGivesZerosAndFails)
{
    // A string that claims a billion units but holds one.
    const Bytes bytes = WithHeader({0x00, 0xCA, 0x9A, 0x3B, 'q', 0, 0x05});
    // The length bytes are 0x3B9ACA00, or 1,000,000,000. One whole unit follows, and the last byte
    // is half a unit, so the result stops at "q".
    SCMemReadFile in(bytes.data(), bytes.size());
    EXPECT_EQ(in.ReadString(), L"q");
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.ReadInt(), 0);

    // Too short even for the header.
    const Bytes stub = {1, 2, 3};
    SCMemReadFile empty(stub.data(), stub.size());
    EXPECT_TRUE(empty.Failed());
    EXPECT_EQ(empty.GetObjectCount(), 0);
}
