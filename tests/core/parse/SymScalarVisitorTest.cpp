/*
 * Feeds short MathML texts to ParseMathMLContent and checks the expression it hands back by node
 * kind, linear text or numeric value. Many tests build their input with Math and parse it with
 * Read, which expects success; tests of refusals, or of the simplify flag, call the parser
 * themselves so that they control the output value or the last argument. The refusal tests fill
 * the output beforehand, because a failed read has to leave it as it was. Parsing needs the XML
 * library running, which the included test environment header arranges once for the program.
 */
#include "parse/SymScalarVisitor.h"

#include <gtest/gtest.h>

#include "xml/XercesTestEnvironment.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "geom/SymVector.h"

namespace {

// The expectation is not fatal: after a failed parse the caller still gets the value and its own
// checks fail as well, with the input printed here. The last argument, false, leaves the result
// unsimplified, so the tests see the shape the reader built, for instance "(a+b)".
SymExpression Read(const std::wstring& text)
{
    SymExpression value;
    EXPECT_TRUE(ParseMathMLContent(value, text, false)) << testing::PrintToString(text);
    return value;
}

// Adds the root element but no XML declaration, so the texts built here also rely on one being
// added before the parse. The body may hold several sibling elements.
std::wstring Math(const std::wstring& body)
{
    return L"<math>" + body + L"</math>";
}

} // namespace

TEST(ParseMathMLContent, DeclarationIsAddedOnlyWhenNoneIsPresent)
{
    const SymExpression five = Read(L"<math><cn type='integer'>5</cn></math>");
    EXPECT_EQ(five.ScalarKind(), RValue::kInteger);
    EXPECT_EQ(five.GetText(15), L"5");
    // "<?xml" inside a comment stops the insertion; the text still parses.
    EXPECT_EQ(Read(L"<math><ci>x</ci><!-- <?xml --></math>").GetText(15), L"x");
}

TEST(ParseMathMLContent, ElementsReadAsTheirValues)
{
    struct Case
    {
        const wchar_t* body;
        int kind;
        // Null where the linear text does not matter and only the kind is checked.
        const wchar_t* text;
    };
    // Incomplete input still reads: an empty sum stays a sum, sin without an argument becomes
    // sin(0), and "12x" or an unknown cn type gives 0. Of several top-level values the first
    // counts, so 7 and 8 give 7, but a bare mi is passed over in favour of a later ci. Unary minus
    // comes back as a product and x-y as a sum. Names like &alpha; are not predefined in XML and
    // no text declares them, yet they must resolve. Integers keep digits beyond 64 bits.
    const Case cases[] = {
        {L"<apply><plus/></apply>", RValue::kSum, nullptr},
        {L"<apply><sin/></apply>", RValue::kSin, L"sin(0)"},
        {L"<apply><ci>f</ci></apply>", RValue::kVariable, L"f"},
        {L"<ci></ci>", RValue::kInteger, L"0"},
        {L"<ci>  </ci>", RValue::kInteger, L"0"},
        {L"<ci> x </ci>", RValue::kVariable, L"x"},
        {L"<list><cn type='integer'>1</cn></list>", RValue::kInteger, L"1"},
        {L"<list><cn>1</cn><cn>2</cn></list>", RValue::kList, L"{1,2}"},
        {L"<cn>7</cn><cn>8</cn>", RValue::kInteger, L"7"},
        {L"<mi>q</mi><ci>x</ci>", RValue::kVariable, L"x"},
        {L"<ci><mi>q</mi></ci>", RValue::kVariable, L"q"},
        {L"<semantics><mrow><mi>z</mi></mrow><annotation-xml encoding='MathML-Content'><ci>y</ci>"
         L"</annotation-xml></semantics>",
         RValue::kVariable, L"y"},
        {L"<apply><minus/><ci>x</ci></apply>", RValue::kProduct, nullptr},
        {L"<apply><minus/><ci>x</ci><ci>y</ci></apply>", RValue::kSum, nullptr},
        {L"<cn type='integer'>(-3)</cn>", RValue::kInteger, L"(-3)"},
        {L"<cn type='integer'>123456789012345678901234567890</cn>", RValue::kInteger,
         L"123456789012345678901234567890"},
        {L"<cn type='integer'>12x</cn>", RValue::kInteger, L"0"},
        {L"<cn type='real'>(-2.5)</cn>", RValue::kReal, nullptr},
        {L"<cn type='rational'>-1<sep/>2</cn>", RValue::kProduct, nullptr},
        {L"<cn type='constant'>&pi;</cn>", RValue::kPi, nullptr},
        {L"<cn type='constant'>&infin;</cn>", RValue::kInfinite, nullptr},
        {L"<cn type='other'>4</cn>", RValue::kInteger, L"0"},
        {L"<ci>&alpha;</ci>", RValue::kVariable, L"\u03B1"},
        {L"<ci>a&amp;b</ci>", RValue::kVariable, L"a&b"},
        {L"<ci>a\tb</ci>", RValue::kVariable, L"ab"},
        {L"\n<apply>\n\t<plus/><ci>a</ci>\n<ci>b</ci></apply>", RValue::kSum, L"(a+b)"},
        {L"<apply><leq/><ci>x</ci><cn>1</cn></apply>", RValue::kInequality, L"x\u22641"},
        {L"<apply><gt/><ci>x</ci><cn>0</cn></apply>", RValue::kInequality, L"x>0"},
        {L"<apply><eq/><ci>x[1]</ci><cn>2</cn></apply>", RValue::kEqual, L"x[1]=2"},
        {L"<apply><root/><degree><cn>3</cn></degree><ci>x</ci></apply>", RValue::kPower, nullptr},
        {L"<apply><arctan/><ci>y</ci><ci>x</ci></apply>", RValue::kATan2, nullptr},
        {L"<apply><fn><ci>sin</ci></fn><ci>x</ci></apply>", RValue::kSin, L"sin(x)"},
        {L"<apply><ci>cos</ci><ci>x</ci></apply>", RValue::kCos, L"cos(x)"},
        {L"<apply><ci>Subscript</ci><ci>a</ci><cn>1</cn></apply>", RValue::kVariable, L"a[1]"},
        {L"<apply><unknown/><ci>u</ci><ci>v</ci></apply>", RValue::kVariable, L"u"},
    };
    for (const Case& c : cases) {
        const SymExpression v = Read(Math(c.body));
        // Names the row in a failure message, since each row runs through the same two
        // expectations.
        const std::string input = testing::PrintToString(std::wstring(c.body));
        EXPECT_EQ(v.ScalarKind(), c.kind) << input;
        // Rows without a text must skip this comparison, which needs a real string on its
        // right-hand side.
        if (c.text != nullptr) {
            EXPECT_EQ(v.GetText(15), c.text) << input;
        }
    }
}

TEST(ParseMathMLContent, VariableValuesAreRead)
{
    // The blanks around the equals sign are legal XML, so the attribute has to be found with them
    // too.
    const SymExpression v = Read(Math(L"<ci variable-value = \"2.5\">x</ci>"));
    // The value must be visible both through the scalar and on the node beneath it.
    EXPECT_DOUBLE_EQ(v.ToScalar().GetValue().x, 2.5);
    EXPECT_DOUBLE_EQ(v.ToScalar().GetNode()->NumericValue().x, 2.5);
}

TEST(ParseMathMLContent, EntitiesCannotBreakOutOfAttributes)
{
    // Resolved by the XML parser, the quotes stay inside the attribute value,
    // which is then no number: the variable keeps 0 and no attribute appears.
    const SymExpression v = Read(Math(L"<ci variable-value=\"1&quot; type=&quot;2\">y</ci>"));
    EXPECT_EQ(v.GetText(15), L"y");
    EXPECT_DOUBLE_EQ(v.ToScalar().GetValue().x, 0.0);
}

TEST(ParseMathMLContent, RefusedOrMalformedMarkupLeavesTheOutput)
{
    // The first text closes math while apply is still open and the second has stray "<"
    // characters. The last two carry a document type, one with an internal entity and one with an
    // external file, and must be refused for that alone.
    const wchar_t* const texts[] = {
        L"<math><apply><plus/></math>",
        L"<math><apply><< /></apply></math>",
        L"<!DOCTYPE math [<!ENTITY x 'y'>]><math><ci>&x;</ci></math>",
        L"<!DOCTYPE math SYSTEM \"file:///etc/passwd\"><math/>",
    };
    for (const wchar_t* text : texts) {
        // Starts from 42 so that a write made before the failure was noticed would show in the
        // text afterwards.
        SymExpression value = SymScalar(42);
        EXPECT_FALSE(ParseMathMLContent(value, text, false)) << testing::PrintToString(std::wstring(text));
        EXPECT_EQ(value.GetText(15), L"42");
    }
}

TEST(ParseMathMLContent, AssumptionsAfterAnExpressionAttachToEachComponent)
{
    // The one-row matrix a, b becomes a vector with x = a and y = b. The relations a>0 and b<c
    // follow the expression in the list, so they are read as assumptions about it and not as
    // further list items; otherwise the result would not be a vector.
    const SymExpression v = Read(Math(L"<list><matrix><matrixrow><ci>a</ci><ci>b</ci></matrixrow></matrix>"
                                      L"<apply><gt/><ci>a</ci><cn>0</cn></apply>"
                                      L"<apply><lt/><ci>b</ci><ci>c</ci></apply></list>"));
    ASSERT_NE(v.Get(), nullptr);
    // Fatal on purpose: the static_cast below checks nothing itself and is only valid for this
    // type code.
    ASSERT_EQ(v.Get()->TypeCode(), SymExpressionObject::kVectorType);
    const auto* vector = static_cast<const SymVector*>(v.Get());
    ASSERT_EQ(vector->GetX().GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    EXPECT_EQ(vector->GetY().GetNode()->Kind(), RValue::kExpressionWithAssumptions);
    // The linear text shows the expression alone, in parentheses.
    EXPECT_EQ(vector->GetX().GetText(15), L"(a)");
}

TEST(ParseMathMLContent, SubscriptedEquationsInsideListsDefineIntermediateVariables)
{
    // The list reads as t[1]+t[2] with t[1]=2x and t[2]=t[1]+1. The equations come after the sum
    // that uses the names, so the names can only be bound once the whole list has been seen. The
    // equations define and do not count as items, which is why a sum comes back and not a list.
    const SymExpression v =
        Read(Math(L"<list><apply><plus/><ci>t[1]</ci><ci>t[2]</ci></apply>"
                  L"<apply><eq/><ci>t[1]</ci><apply><times/><cn>2</cn><ci>x</ci></apply></apply>"
                  L"<apply><eq/><ci>t[2]</ci><apply><plus/><ci>t[1]</ci><cn>1</cn></apply></apply></list>"));
    ASSERT_EQ(v.ScalarKind(), RValue::kSum);
    const SymScalar sum = v.ToScalar();
    const SymScalar first = sum.GetNode()->GetFirstOperand();
    const SymScalar second = sum.GetNode()->GetSecondOperand();
    // Both operands must be intermediate variables before the downcast of the second one below.
    ASSERT_EQ(first.GetNode()->Kind(), RValue::kIntermediateVariable);
    ASSERT_EQ(second.GetNode()->Kind(), RValue::kIntermediateVariable);
    // t[2]'s definition refers to the intermediate variable t[1] itself.
    const auto* t2 = static_cast<const RVIntermediateVariable*>(second.GetNode());
    // Compares node pointers, not texts: the t[1] inside the definition of t[2] has to be the very
    // node used in the sum, not an equal copy.
    EXPECT_EQ(t2->GetDefinition().GetNode()->GetFirstOperand().GetNode(), first.GetNode());
}

TEST(ParseMathMLContent, SimplifyFlagSimplifiesTheValue)
{
    // Goes round Read because that passes false as the last argument; with true, 1+1 must be
    // folded to 2.
    SymExpression value;
    ASSERT_TRUE(ParseMathMLContent(value, Math(L"<apply><plus/><cn>1</cn><cn>1</cn></apply>"), true));
    EXPECT_EQ(value.GetText(15), L"2");
}

TEST(ParseMathMLContent, FunctionFormsApplyUserFunctions)
{
    struct Case
    {
        const wchar_t* body;
        int kind;
    };
    // A name with an argument is an applied function, whereas the earlier table reads the same
    // name alone in an apply as a variable. A head that is itself an apply works when it is a
    // derivative, but an apply of the plain variable x to y gives an integer. In the last row
    // partialdiff has no bound variable, and the expected kind is 0 although the parse itself
    // succeeds.
    const Case cases[] = {
        {L"<apply><ci>f</ci><ci>x</ci></apply>", RValue::kFunctionApplication},
        {L"<apply><fn><ci>g</ci></fn><ci>x</ci></apply>", RValue::kFunctionApplication},
        {L"<apply><apply><diff/><ci>f</ci></apply><ci>x</ci></apply>", RValue::kFunctionApplication},
        {L"<apply><diff/><ci>sin</ci></apply>", RValue::kSin},
        {L"<apply><apply><ci>x</ci></apply><ci>y</ci></apply>", RValue::kInteger},
        {L"<apply><partialdiff/><bvar><ci>x</ci></bvar><degree><cn>2</cn></degree><ci>f</ci></apply>",
         RValue::kFunctionApplication},
        {L"<apply><partialdiff/><ci>x</ci></apply>", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(Math(c.body)).ScalarKind(), c.kind) << testing::PrintToString(std::wstring(c.body));
    }

    // The second derivative at the bound variable: a derivative of a derivative.
    const SymExpression second = Read(
        Math(L"<apply><partialdiff/><bvar><ci>x</ci></bvar><degree><cn>2</cn></degree><ci>f</ci></apply>"));
    // The cast relies on the kind of this same text, which the table above expects to be a
    // function application.
    const auto* application = static_cast<const FunctionApplication*>(second.ToScalar().GetNode());
    // Degree 2 must show in the applied function, which is a derivative and not f itself; the
    // argument is the bound variable x.
    ASSERT_EQ(application->GetFunction()->Kind(), SymBaseFunction::kDerivativeFunction);
    EXPECT_EQ(application->GetFirstOperand().GetText(15), L"x");
}

TEST(ParseMathMLContent, RefusedNamesFailTheRead)
{
    SymExpression value = SymScalar(1);
    // Characters after the closing bracket of a subscript make the name invalid. Unlike a bad
    // number, which reads as 0, this fails the whole read, and the value keeps its 1.
    EXPECT_FALSE(ParseMathMLContent(value, Math(L"<ci>x[1]y</ci>"), false));
    EXPECT_EQ(value.GetText(15), L"1");
}
