// MathML text handed out for expressions: entity escaping and the math,
// semantics and annotation envelope.
#include "draw/layout/MathMLText.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/core/DisplayOptions.h"
#include "expr/core/SymExpression.h"
#include "parse/AlgebraParser.h"

// The input is finished markup and not plain text, so angle brackets, ampersands and quotes have
// to come out as they went in; escaping them would break the tags and double the escapes already
// there.
TEST(MathMLText, EscapeNonAsciiNamesHtmlCharactersOnly)
{
    struct Case
    {
        std::wstring in;
        std::wstring out;
    };
    const Case cases[] = {
        {L"\u00E9", L"&eacute;"},
        {L"\u03C0", L"&pi;"},
        {L"\u20AC", L"&euro;"},
        {L"\u2202", L"&part;"},
        {L"<mo>\u2208</mo>", L"<mo>&isin;</mo>"},
        // Unnamed characters, and those outside the basic plane, pass.
        {L"\u0100", L"\u0100"},
        {std::wstring(1, static_cast<wchar_t>(0x1D400)), std::wstring(1, static_cast<wchar_t>(0x1D400))},
        // Markup that is already escaped stays as it is.
        {L"<mo>&amp;</mo><mo>&lt;</mo>\"'", L"<mo>&amp;</mo><mo>&lt;</mo>\"'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeNonAscii(c.in), c.out);
}

TEST(MathMLText, EnvelopeFollowsTheRequestedParts)
{
    AlgebraParser parser(1);
    const SymExpression value = parser.Parse(L"x+1", false);
    // The expression is dereferenced in the calls below, so an empty one must end the test here.
    ASSERT_FALSE(value.IsEmpty());
    const DisplayOptions options;

    EXPECT_EQ(MathMLWithContentAnnotation(*value.Get(), false, false, options), L"<math></math>");

    const std::wstring presentation = MathMLWithContentAnnotation(*value.Get(), true, false, options);
    // With position 0, rfind can match only at the start, which makes this a prefix test.
    EXPECT_EQ(presentation.rfind(L"<math><mrow>", 0), 0u);
    EXPECT_EQ(presentation.find(L"semantics"), std::wstring::npos);
    EXPECT_NE(presentation.find(L"<mi>x</mi>"), std::wstring::npos);

    const std::wstring content = MathMLWithContentAnnotation(*value.Get(), false, true, options);
    EXPECT_EQ(content.find(L"annotation"), std::wstring::npos);
    EXPECT_NE(content.find(L"<ci>x</ci>"), std::wstring::npos) << std::string(content.begin(), content.end());

    // With both parts the presentation comes first, directly inside semantics, and the content
    // follows in the annotation.
    const std::wstring both = MathMLWithContentAnnotation(*value.Get(), true, true, options);
    // The opening math tag has 6 characters and the closing one 7, 13 together, so this leaves
    // just what stands between them.
    const std::wstring inner = presentation.substr(6, presentation.size() - 13);
    const std::wstring contentInner = content.substr(6, content.size() - 13);
    EXPECT_EQ(both, L"<math><semantics>" + inner + L"<annotation-xml encoding='MathML-Content'>" +
                        contentInner + L"</annotation-xml></semantics></math>");
}
