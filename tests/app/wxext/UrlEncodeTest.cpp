#include "wxext/UrlEncode.h"

#include <gtest/gtest.h>

TEST(UrlEncode, KeepsLettersDigitsAndFourMarksAndEncodesTheRest)
{
    const std::pair<wxString, wxString> cases[] = {
        {L"", L""},
        {L"ab cd", L"ab+cd"},
        {L"v1.2", L"v1%2e2"},
        {L"a\tb", L"a%09b"},
        {L"a\r\nb", L"a%0d%0D%0Ab"},
        {L"*-@_~", L"*-@_%7e"},
        {L"5\u20ac", L"5%20ac"},
        {L"x=1&y=%", L"x%3d1%26y%3d%25"},
        {L"\u00e9t\u00e9 \u03c0\u4e2d", L"\u00e9t\u00e9+\u03c0\u4e2d"}, // letters of any script stay
        {L"\u00a0", L"%a0"},                                            // no-break space is no letter
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(UrlEncode(text), encoded) << text;
}

TEST(UrlEncode, HexCodesHaveAtLeastTwoDigits)
{
    EXPECT_EQ(FormatHexCode(0), "00");
    EXPECT_EQ(FormatHexCode(15), "0f");
    EXPECT_EQ(FormatHexCode(16), "10");
    EXPECT_EQ(FormatHexCode(0x1D11E), "1d11e");
}
