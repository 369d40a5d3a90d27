/*
 * Checks the layout objects that expression nodes build for display, with default options
 * throughout. A table pairs each expression with the layout kind and, where given, the plain text
 * it must produce; a second test looks at how sums treat negative terms.
 */
#include <gtest/gtest.h>

#include "expr/core/DisplayOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ProductRValue.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"
#include "layout/MUIObject.h"

namespace {

SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(1.0));
}

MUIObjectRef Display(const SymScalar& s)
{
    return s.GetNode()->GetDisplay(DisplayOptions());
}

} // namespace

TEST(RValueDisplay, LayoutKindsAndTexts)
{
    const SymScalar x = Var(L"x");
    struct Case
    {
        SymScalar value;
        int type;
        // Null means that only the layout kind is compared.
        const wchar_t* text;
    };
    // A negative exponent turns the power into a fraction, while 1/3 stays a superscript. The
    // products are built directly as x times a number, yet the display puts the number first and
    // reduces a factor of -1 to a bare sign.
    const Case cases[] = {
        {SymScalar(-5), kMUIString, L"-5"},
        {SymScalar(new RVRational(-1, 2)), kMUIDivide, nullptr},
        {Sin(x), kMUILinear, L"sin(x)"},
        {Fabs(x), kMUIAbs, nullptr},
        {Sqrt(x), kMUISqrt, nullptr},
        {Pow(x, SymScalar(-3)), kMUIDivide, nullptr},
        {Pow(x, SymScalar(new RVRational(1, 3))), kMUISuperscript, nullptr},
        {SymScalar(new ProductRValue(x, SymScalar(2))), kMUILinear, L"2\u00B7x"},
        {SymScalar(new ProductRValue(x, SymScalar(-1))), kMUILinear, L"-x"},
    };
    for (const Case& c : cases) {
        const MUIObjectRef display = Display(c.value);
        // Stops before a null display is dereferenced; the streamed text tells which table row
        // failed.
        ASSERT_TRUE(display) << c.value.GetText(15);
        EXPECT_EQ(display->GetType(), c.type) << c.value.GetText(15);
        if (c.text != nullptr) {
            EXPECT_EQ(display->GetPlainText(), c.text);
        }
    }
}

TEST(RValueDisplay, SumsShowNegativeTermsAsSubtractions)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar c = Var(L"c");
    const SymScalar minusThreeB(new ProductRValue(b, SymScalar(-3)));
    EXPECT_EQ(Display(a + minusThreeB)->GetPlainText(), L"a-3\u00B7b");
    // A negated sum keeps its parentheses.
    const SymScalar minusSum(new ProductRValue(b + c, SymScalar(-1)));
    // Dropping the parentheses would change the value: with a=10, b=2, c=3 the term gives 10-(2+3)
    // = 5, but 10-2+3 = 11.
    EXPECT_EQ(Display(a + minusSum)->GetPlainText(), L"a-(b+c)");
}
