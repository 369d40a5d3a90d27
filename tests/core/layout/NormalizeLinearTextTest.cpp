/*
 * Checks the edits that balance, strip and add parentheses around typed text, and the
 * normalisation that leaves it parenthesised. Each edit changes a string in place, and ExpectEdits
 * applies it to a table of inputs and results.
 */
#include "layout/NormalizeLinearText.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

struct Case
{
    const wchar_t* in;
    const wchar_t* out;
};

template <std::size_t N> void ExpectEdits(void (*edit)(std::wstring&), const Case (&cases)[N])
{
    for (const Case& c : cases) {
        // Each case edits its own copy, since the table holds constant text.
        std::wstring text = c.in;
        edit(text);
        EXPECT_EQ(text, c.out) << "input: \"" << std::string(c.in, c.in + std::wcslen(c.in)) << "\"";
    }
}

} // namespace

TEST(NormalizeLinearText, BalanceCountsWithoutNesting)
{
    // Only the totals count: a missing closing parenthesis is added at the end and a missing
    // opening one in front, while )( has equal totals and stays.
    const Case cases[] = {
        {L"a+(b", L"a+(b)"}, {L"((a", L"((a))"}, {L"a)", L"(a)"}, {L")(", L")("}, {L"", L""}};
    ExpectEdits(BalanceParentheses, cases);
}

TEST(NormalizeLinearText, StripRemovesTheSmallerCountOfOuterParentheses)
{
    // In ((a) two parentheses lead and one trails, so one goes from each side and (a is left.
    // Whether they match is not considered, as (a)+(b) shows. Text of nothing but parentheses
    // stays.
    const Case cases[] = {
        {L"((a))", L"a"},   {L" ( (a) ) ", L"a"}, {L"((a)", L"(a"}, {L"(a)+(b)", L"a)+(b"}, {L"()", L"()"},
        {L"(())", L"(())"}, {L"( x )", L" x "},   {L"a", L"a"},     {L"(((", L"((("},
    };
    ExpectEdits(StripOuterParentheses, cases);
}

TEST(NormalizeLinearText, WrapAddsOnePairUnlessAlreadyEnclosed)
{
    // Enclosed means that, blanks aside, the text starts with an opening and ends with a closing
    // parenthesis.
    const Case cases[] = {{L"x", L"(x)"},           {L"", L"()"},
                          {L"  ", L"  "},           {L" (x) ", L" (x) "},
                          {L"(a)+(b)", L"(a)+(b)"}, {L"(a)+b", L"((a)+b)"}};
    ExpectEdits(WrapInParentheses, cases);
}

TEST(NormalizeLinearText, NormalisedTextIsOneParenthesisedExpressionOrPair)
{
    // The text a+(b shows both effects: it is balanced to a+(b) and then wrapped.
    const Case cases[] = {
        {L"x", L"(x)"},           {L"2,3", L"(2,3)"},
        {L"1, 2", L"(1, 2)"},     {L"((a),(b))", L"((a),(b))"},
        {L"a+(b", L"(a+(b))"},    {L"(a)+(b)", L"(a)+(b)"},
        {L"f(a,b)", L"(f(a,b))"}, {L"(a,(b", L"(a,(b))"},
        {L"a,b,c", L"(a,b,c)"},   {L"", L"()"},
    };
    ExpectEdits(NormalizeLinearText, cases);
}
