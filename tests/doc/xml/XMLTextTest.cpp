#include "doc/xml/XMLText.h"

#include <gtest/gtest.h>

TEST(XMLText, SupplementaryCharactersBecomeSurrogatePairsAndBack)
{
    const std::wstring text = L"a\u00e9\u03b1\U0001D465z"; // mathematical italic x outside the BMP
    const std::u16string units = XMLChFromWide(text);
    EXPECT_EQ(units, u"a\u00e9\u03b1\U0001D465z");
    EXPECT_EQ(units.size(), 6u);
    EXPECT_EQ(WideFromXMLCh(units), text);
}

TEST(XMLText, InvalidValuesAreKeptOrReplaced)
{
    // A lone surrogate survives both ways as its own value.
    const char16_t lone[] = {u'a', 0xD835, u'b', 0xDC00};
    EXPECT_EQ(WideFromXMLCh(lone, 4), (std::wstring{L'a', wchar_t(0xD835), L'b', wchar_t(0xDC00)}));
    EXPECT_EQ(XMLChFromWide(std::wstring{wchar_t(0xDC00)}), std::u16string(1, char16_t(0xDC00)));
    // A pair cut off by the length is not joined.
    const char16_t pair[] = {0xD835, 0xDC65};
    EXPECT_EQ(WideFromXMLCh(pair, 1), std::wstring(1, wchar_t(0xD835)));
    // No code point: the replacement character.
    EXPECT_EQ(XMLChFromWide(std::wstring{wchar_t(0x110000), wchar_t(-1)}), u"\uFFFD\uFFFD");
    EXPECT_EQ(WideFromXMLCh(static_cast<const XMLCh*>(nullptr)), L"");
}
