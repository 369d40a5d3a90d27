/*
 * Checks UTF-16LE output and UTF-8 in both directions, with characters beyond U+FFFF and malformed
 * input.
 */
#include "encoding/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextEncoding, Utf16LEWritesSurrogatePairsFromWideCodePoints)
{
    std::string out;
    AppendUtf16LE(L"A\u00e9\U0001D11E", out);
    // The length is explicit because the bytes contain zeros. U+1D11E becomes the pair D834 DD1E,
    // each unit low byte first.
    EXPECT_EQ(out, std::string("A\0\xe9\0\x34\xd8\x1e\xdd", 8));

    // A pair already split into two wchar_t stays one pair; a lone half is replaced.
    out.clear();
    AppendUtf16LE(std::wstring{wchar_t(0xD834), wchar_t(0xDD1E), wchar_t(0xDC00)}, out);
    // The lone DC00 becomes U+FFFD, written FD FF.
    EXPECT_EQ(out, std::string("\x34\xd8\x1e\xdd\xfd\xff", 6));
}

TEST(TextEncoding, Utf8RoundTripsAndRejectsMalformedBytes)
{
    const std::wstring text = L"a\u00e9\u20ac\U0001D11E";
    const std::string bytes = WideToUtf8(text);
    EXPECT_EQ(bytes, "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e");
    std::wstring back;
    ASSERT_TRUE(Utf8ToWide(bytes, back));
    EXPECT_EQ(back, text);

    // In order: an overlong zero, an encoded surrogate, a cut sequence, a lone continuation byte,
    // a value above U+10FFFF, and a cut after a good letter. Each must also clear the old text in
    // out.
    for (const std::string bad :
         {"\xc0\x80", "\xed\xa0\x80", "\xe2\x82", "\x80", "\xf4\x90\x80\x80", "a\xc3"}) {
        std::wstring out = L"left";
        EXPECT_FALSE(Utf8ToWide(bad, out)) << bad.size();
        EXPECT_EQ(out, L"");
    }
}
