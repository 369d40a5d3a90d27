// MathML text handed out for expressions: entity escaping and the math,
// semantics and annotation envelope.
#include "layout/MathMLText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/core/DisplayOptions.h"
#include "expr/core/SymExpression.h"
#include "layout/MUIObject.h"
#include "parse/AlgebraParser.h"
#include "parse/SCMuiObjectVisitor.h"
#include "parse/SymScalarVisitor.h"
#include "support/ExternalTools.h"

TEST(MathMLText, EscapeNonAsciiNamesHtmlCharactersOnly)
{
    struct Case
    {
        std::wstring in;
        std::wstring out;
    };
    // Characters that have an HTML name become a reference to it. ASCII is left alone, including
    // ampersands and angle brackets, so the function can run over finished markup without escaping
    // it twice.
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
    // The second argument turns simplification off, so the expression keeps the form in which it
    // was typed.
    const SymExpression value = parser.Parse(L"x+1", false);
    ASSERT_FALSE(value.IsEmpty());
    const DisplayOptions options;

    // The two flags ask for presentation and for content markup, in that order. With neither, the
    // bare envelope is left.
    EXPECT_EQ(MathMLWithContentAnnotation(*value.Get(), false, false, options), L"<math></math>");

    const std::wstring presentation = MathMLWithContentAnnotation(*value.Get(), true, false, options);
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for the prefix.
    EXPECT_EQ(presentation.rfind(L"<math><mrow>", 0), 0u);
    EXPECT_EQ(presentation.find(L"semantics"), std::wstring::npos);
    EXPECT_NE(presentation.find(L"<mi>x</mi>"), std::wstring::npos);

    const std::wstring content = MathMLWithContentAnnotation(*value.Get(), false, true, options);
    EXPECT_EQ(content.find(L"annotation"), std::wstring::npos);
    EXPECT_NE(content.find(L"<ci>x</ci>"), std::wstring::npos) << std::string(content.begin(), content.end());

    const std::wstring both = MathMLWithContentAnnotation(*value.Get(), true, true, options);
    // Cuts off the opening math tag of 6 characters and the closing one of 7, together 13, to
    // leave what stands between them.
    const std::wstring inner = presentation.substr(6, presentation.size() - 13);
    const std::wstring contentInner = content.substr(6, content.size() - 13);
    // The combined form has to consist of exactly the two single forms, with the presentation
    // first and the content inside the annotation.
    EXPECT_EQ(both, L"<math><semantics>" + inner + L"<annotation-xml encoding='MathML-Content'>" +
                        contentInner + L"</annotation-xml></semantics></math>");
}

namespace {

// Gives one output character for each input character. Anything beyond ASCII becomes a question
// mark, so the markup keeps its structure in failure messages and in the file written below.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// The references of the text that are neither numeric nor XML's own.
std::vector<std::wstring> NamedReferences(const std::wstring& text)
{
    std::vector<std::wstring> named;
    // Going on from at + 1 makes the search advance even when a reference has no closing
    // semicolon.
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 1)) {
        const std::size_t end = text.find(L';', at);
        // The length includes the semicolon: for &pi; at 0 the end is at 3, which gives 4
        // characters. Without a semicolon up to 8 characters are kept, so the failure still shows
        // something.
        const std::wstring reference = text.substr(at, end == std::wstring::npos ? 8 : end - at + 1);
        if (reference.rfind(L"&#", 0) != 0 && reference != L"&amp;" && reference != L"&lt;" &&
            reference != L"&gt;" && reference != L"&quot;" && reference != L"&apos;")
            named.push_back(reference);
    }
    return named;
}

} // namespace

// What is copied must read as XML in any parser, without the HTML entity
// definitions, and read back into the same value with the program's readers.
TEST(MathMLText, CopiedFormsAreCleanXmlAndReadBack)
{
    REQUIRE_TOOL("xmllint");
    AlgebraParser parser(1);
    const DisplayOptions options;
    tools::TempDir folder;
    // The inputs mix signs, a fraction, a decimal number and names of Greek letters, and they run
    // through both number checks below.
    const std::wstring inputs[] = {L"-1", L"2*x*y", L"-(1/2)*pi", L"x-1.5", L"alpha^2-3*beta"};
    for (const std::wstring& input : inputs) {
        const SymExpression value = parser.Parse(input, false);
        ASSERT_FALSE(value.IsEmpty()) << Narrow(input);
        // Covers each useful choice of parts. Neither part is left out, since that gives an empty
        // envelope with nothing to read back.
        for (const auto& [presentation, content] :
             {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
            const std::wstring text =
                MathMLWithContentAnnotation(*value.Get(), presentation, content, options);
            const std::string shown = Narrow(input) + ": " + Narrow(text);
            EXPECT_TRUE(NamedReferences(text).empty()) << shown;
            // Numbers are a sign and digits.
            EXPECT_EQ(text.find(L"<cn type = 'integer'>("), std::wstring::npos) << shown;
            EXPECT_EQ(text.find(L"<cn type = 'real'>("), std::wstring::npos) << shown;

            // The stream lives in its own block so that it is flushed and closed before xmllint
            // opens the file.
            const std::string path = folder / "copied.xml";
            {
                std::ofstream out(path, std::ios::binary);
                out << Narrow(text);
            }
            // Starts at a value other than zero, so a run that never reports a status fails the
            // check.
            int status = -1;
            // The options suppress the printed document and forbid network access, which leaves
            // just the messages about the text.
            const std::string messages =
                tools::Output("xmllint", {"--noout", "--nonet", path}, path + ".log", &status);
            EXPECT_EQ(status, 0) << shown << "\n" << messages;

            // Reading back uses the wide text, not the narrowed file, so characters outside ASCII
            // take part in the comparison.
            if (content && !presentation) {
                SymExpression back;
                ASSERT_TRUE(ParseMathMLContent(back, text, true)) << shown;
                // The expected side is parsed with simplification on, so this compares simplified
                // values and not the form that was typed.
                EXPECT_EQ(back.GetText(15), parser.Parse(input, true).GetText(15)) << shown;
            }
            if (presentation && !content) {
                MUIObjectRef layout;
                ASSERT_TRUE(ReadPresentationMathML(text, layout)) << shown;
                // The layout is checked apart from the return value because it is dereferenced
                // next.
                ASSERT_TRUE(layout) << shown;
                // Presentation markup is read into a layout, not a value, so it is compared with
                // the layout the value itself displays under the same options.
                EXPECT_EQ(layout->GetLinearText(), value.Get()->GetDisplay(options)->GetLinearText())
                    << shown;
            }
        }
    }
}
