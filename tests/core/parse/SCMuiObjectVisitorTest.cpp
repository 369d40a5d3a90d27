/*
 * Reads presentation MathML into layout objects and turns such layouts into expressions. The tests
 * check the type and linear text of each layout, the places of its children, and that written
 * markup reads back to itself. Input that is refused, whether malformed, carrying a document type
 * or nested too deeply, must leave the caller's result as it was. Read wraps a fragment in a math
 * element for the cases that should succeed, while the refusal tests call ReadPresentationMathML
 * directly.
 */
#include "parse/SCMuiObjectVisitor.h"

#include <gtest/gtest.h>

#include "xml/XercesTestEnvironment.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIArray.h"
#include "layout/MUIBinaryObject.h"
#include "layout/MUILinearObject.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/NormalizeLinearText.h"
#include "parse/AlgebraParser.h"

namespace {

MUIObjectRef Read(const std::wstring& body)
{
    MUIObjectRef result;
    EXPECT_TRUE(ReadPresentationMathML(L"<math>" + body + L"</math>", result))
        << testing::PrintToString(body);
    return result;
}

// Checks the type before the cast, so a layout of another type shows up as a failed text
// comparison and not as a bad cast. The object must not be null.
std::wstring RunText(const MUIObjectRef& object)
{
    return object->GetType() == kMUIString ? static_cast<const MUIString*>(object.Get())->GetText()
                                           : L"<not a run>";
}

} // namespace

TEST(ReadPresentationMathML, ElementsBuildTheirLayouts)
{
    struct Case
    {
        const wchar_t* body;
        int type;
        // Null where only the type is checked.
        const wchar_t* linear;
    };
    // Several rows fix how content collapses: a row with one child becomes that child, an empty
    // row vanishes, and of two siblings directly under math the last one stays. A tab inside a
    // token is dropped while a space is kept, and an empty math element gives an empty run, not a
    // null object.
    const Case cases[] = {
        {L"<mi>x</mi>", kMUIString, L"x"},
        {L"<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>", kMUILinear, L"a+b"},
        {L"<mrow><mi>a</mi></mrow>", kMUIString, L"a"},
        {L"<msup><mi>x</mi><mn>2</mn></msup>", kMUISuperscript, nullptr},
        {L"<mfrac><mn>1</mn><mn>2</mn></mfrac>", kMUIDivide, nullptr},
        {L"<msub><mi>a</mi><mn>1</mn></msub>", kMUISubscript, nullptr},
        {L"<msqrt><mi>x</mi></msqrt>", kMUISqrt, nullptr},
        {L"<mfenced open='|' close='|'><mi>x</mi></mfenced>", kMUIAbs, nullptr},
        {L"<mfenced open='[' close=']'><mi>x</mi></mfenced>", kMUIParentheses, nullptr},
        {L"<mi>a\tb</mi>", kMUIString, L"ab"},
        {L"<mi>a b</mi>", kMUIString, L"a b"},
        {L"<mi>&alpha;</mi>", kMUIString, L"\u03B1"},
        {L"<mi>x</mi><mi>y</mi>", kMUIString, L"y"},
        {L"<semantics><mi>z</mi></semantics>", kMUIString, L"z"},
        {L"<mrow><mrow></mrow><mi>c</mi></mrow>", kMUIString, L"c"},
        // Too few children never read beyond the stack.
        {L"<mfrac><mn>1</mn></mfrac>", kMUIDivide, nullptr},
        {L"<msqrt></msqrt>", kMUISqrt, nullptr},
        {L"", kMUIString, L""},
    };
    for (const Case& c : cases) {
        const MUIObjectRef object = Read(c.body);
        const std::string input = testing::PrintToString(std::wstring(c.body));
        // Guards the dereferences below; a null object ends the test here.
        ASSERT_NE(object.Get(), nullptr) << input;
        EXPECT_EQ(object->GetType(), c.type) << input;
        if (c.linear != nullptr) {
            EXPECT_EQ(object->GetLinearText(), c.linear) << input;
        }
    }
}

TEST(ReadPresentationMathML, ChildrenKeepTheirPlaces)
{
    const MUIObjectRef power = Read(L"<msup><mi>x</mi><mn>2</mn></msup>");
    const auto* binary = static_cast<const MUIBinaryObject*>(power.Get());
    // The base comes first and the exponent second; exchanged, the layout would read as 2 to the
    // power x.
    EXPECT_EQ(RunText(binary->GetFirst()), L"x");
    EXPECT_EQ(RunText(binary->GetSecond()), L"2");

    const MUIObjectRef table =
        Read(L"<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable>");
    ASSERT_EQ(table->GetType(), kMUIArray);
    const auto* array = static_cast<const MUIArray*>(table.Get());
    // Cell (1, 0) is read below, so the second row has to exist. GetCell takes the row first, then
    // the column.
    ASSERT_EQ(array->GetRows(), 2);
    EXPECT_EQ(RunText(array->GetCell(0, 0)), L"a");
    EXPECT_EQ(RunText(array->GetCell(1, 0)), L"b");
}

TEST(ReadPresentationMathML, WrittenLayoutsReadBackToTheSameMarkup)
{
    // A token holding a number and a name, or a name and a sign, reads as the
    // row of the tokens it is written as; tokens as written read unchanged.
    const wchar_t* const bodies[] = {
        L"<mn>2emes</mn>",
        L"<msup><mi>x</mi><mn>2emes</mn></msup>",
        L"<mrow><mi>a</mi><mi>b+1</mi></mrow>",
        L"<mo>&lt;=</mo>",
        L"<mi>x</mi>",
        L"<mrow><mi>a b</mi><mo>+</mo><mn>1.5</mn></mrow>",
    };
    for (const wchar_t* body : bodies) {
        // The comparison starts from the markup written after a first read, not from the body,
        // because the first read may split a token: 2emes becomes a row. From then on, reading and
        // writing must change nothing.
        const std::wstring written = Read(body)->GetMathML();
        EXPECT_EQ(Read(written)->GetMathML(), written) << testing::PrintToString(std::wstring(body));
    }
    const MUIObjectRef mixed = Read(L"<mn>2emes</mn>");
    ASSERT_EQ(mixed->GetType(), kMUILinear);
    EXPECT_EQ(mixed->GetLinearText(), L"2emes");
    // A digit after letters does not split the token, unlike the leading digit in 2emes.
    EXPECT_EQ(RunText(Read(L"<mi>ab2</mi>")), L"ab2");
}

TEST(ReadPresentationMathML, MalformedOrRefusedMarkupLeavesTheResult)
{
    // A recognizable earlier value, so that a refused read that still assigned something would be
    // noticed.
    MUIObjectRef result = MUIString::CreateFromText(L"kept");
    EXPECT_FALSE(ReadPresentationMathML(L"<math><mi>x</math>", result));
    // This markup is well formed; it is refused although its entity is declared, whereas the
    // predefined name alpha is read without any declaration.
    EXPECT_FALSE(
        ReadPresentationMathML(L"<!DOCTYPE math [<!ENTITY e 'x'>]><math><mi>&e;</mi></math>", result));
    EXPECT_EQ(RunText(result), L"kept");

    // A foreign root element is not a refusal: the read succeeds and replaces the earlier value
    // with an empty run.
    EXPECT_TRUE(ReadPresentationMathML(L"<other/>", result));
    EXPECT_EQ(RunText(result), L"");
}

TEST(ReadPresentationMathML, NestingBeyondTheBoundIsRefused)
{
    // Uses msqrt because each one keeps a layout of its own, even around a single child, so the
    // levels can be counted afterwards. A row with one child would collapse.
    const auto nested = [](int levels) {
        std::wstring text = L"<math>";
        for (int i = 0; i < levels; ++i)
            text += L"<msqrt>";
        text += L"<mi>x</mi>";
        for (int i = 0; i < levels; ++i)
            text += L"</msqrt>";
        return text + L"</math>";
    };
    MUIObjectRef result = MUIString::CreateFromText(L"kept");
    EXPECT_FALSE(ReadPresentationMathML(nested(5000), result));
    EXPECT_FALSE(ReadPresentationMathML(nested(AlgebraParser::kMaxNestingDepth), result));
    EXPECT_EQ(RunText(result), L"kept");

    // Within the bound the whole chain is built.
    ASSERT_TRUE(ReadPresentationMathML(nested(AlgebraParser::kMaxNestingDepth - 2), result));
    int depth = 0;
    // Follows the children down to the mi run, which ends the loop; the count shows that no level
    // was lost.
    for (MUIObjectRef object = result; object->GetType() == kMUISqrt;
         object = static_cast<const MUISqrt*>(object.Get())->GetChild())
        ++depth;
    EXPECT_EQ(depth, AlgebraParser::kMaxNestingDepth - 2);
}

TEST(ToExpression, EditedLayoutsParseBackIntoExpressions)
{
    SymExpression value = SymScalar(7);
    const MUIObjectRef sum = Read(L"<mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow>");
    ASSERT_TRUE(ToExpression(sum, value, false, true));
    EXPECT_EQ(value.ScalarKind(), RValue::kSum);

    // A comma at the top level makes a vector even without parentheses around the pair.
    const MUIObjectRef pair = Read(L"<mrow><mn>2</mn><mo>,</mo><mn>3</mn></mrow>");
    ASSERT_TRUE(ToExpression(pair, value, false, true));
    EXPECT_EQ(value.Get()->TypeCode(), SymExpressionObject::kVectorType);

    // Neither a sum that lacks its second term nor an empty run converts, and both failures must
    // leave the 7 in place.
    SymExpression untouched = SymScalar(7);
    const MUIObjectRef broken = Read(L"<mrow><mi>x</mi><mo>+</mo></mrow>");
    EXPECT_FALSE(ToExpression(broken, untouched, false, true));
    EXPECT_FALSE(ToExpression(MUIString::CreateFromText(L""), untouched, false, false));
    EXPECT_EQ(untouched.GetText(15), L"7");
}
