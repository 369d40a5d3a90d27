/*
 * Checks the wide string helpers at and beyond the ends of their input. Positions and counts
 * outside the string are clamped or ignored, not treated as errors. The editing helpers change the
 * string passed to them, so each step of that test starts from the result of the one before.
 */
#include "expr/base/WideString.h"

#include <gtest/gtest.h>

TEST(WideString, PositionsAreClamped)
{
    const std::wstring abc = L"abc";
    EXPECT_EQ(StringLeft(abc, 5), L"abc");
    EXPECT_EQ(StringLeft(abc, 0), L"");
    EXPECT_EQ(StringLeft(abc, -2), L"");
    EXPECT_EQ(StringFrom(abc, -1), L"abc");
    EXPECT_EQ(StringFrom(abc, 7), L"");
    EXPECT_EQ(StringFrom(abc, 1), L"bc");
    EXPECT_EQ(StringIndexOf(abc, L'z'), -1);
    EXPECT_EQ(StringIndexOf(abc, L'c'), 2);
    EXPECT_EQ(StringCharAt(L"", 3), 0);
    EXPECT_EQ(StringCharAt(abc, 9), L'c');
    EXPECT_EQ(StringCharAt(abc, -9), L'a');
}

TEST(WideString, EditsInPlace)
{
    std::wstring t = L"abcd";
    StringSetCharAt(t, 1, L'X');
    StringSetCharAt(t, 4, L'Y'); // outside: ignored
    EXPECT_EQ(t, L"aXcd");
    StringReverse(t);
    EXPECT_EQ(t, L"dcXa");
    StringDropRight(t, 1);
    EXPECT_EQ(t, L"dcX");
    StringDropRight(t, 10);
    EXPECT_EQ(t, L"");
    EXPECT_EQ(WidenString(nullptr), L"");
    EXPECT_EQ(WidenString("ab1"), L"ab1");
    EXPECT_EQ(Concat(L"ab", L"cd"), L"abcd");
}

TEST(WideString, FormatStringIsBoundedAndCutsLongOutput)
{
    std::wstring out;
    ASSERT_TRUE(FormatString(out, L"%1.*g", 6, 1.0 / 3.0));
    EXPECT_EQ(out, L"0.333333");

    const std::wstring longText(1000, L'x');
    ASSERT_TRUE(FormatString(out, L"<%ls>", longText.c_str()));
    // The full output would be 1002 characters; it is cut to one less than the buffer size, and
    // the call still reports success.
    EXPECT_EQ(out.size(), static_cast<size_t>(kFormatBufferSize - 1));
    EXPECT_EQ(out.substr(0, 3), L"<xx");
}
