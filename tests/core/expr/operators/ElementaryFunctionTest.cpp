/*
 * Checks the elementary functions as symbolic nodes: their derivatives, their spelling in several
 * output syntaxes, their conversion between radians and degrees, and the reading back of a
 * two-argument arc tangent. Derivatives are tested both by number, against difference quotients,
 * and by exact text. The helper Derive marks dependencies on the variable before it
 * differentiates, and the derivative tests go through it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/core/DisplayOptions.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpression.h"
#include "expr/operators/SqrtRValue.h"
#include "layout/MUIObject.h"
#include "parse/AlgebraParser.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Both calls act on the same node, so the marks made for x are in place when Derivative runs. Use
// it rather than calling Derivative alone.
SymScalar Derive(const SymScalar& f, const SymScalar& x)
{
    f.GetNode()->MarkDependencies(x);
    return f.GetNode()->Derivative(x);
}

} // namespace

TEST(ElementaryFunction, DerivativesMatchDifferenceQuotients)
{
    const SymScalar x = Var(L"x", 0.3);
    using Builder = SymScalar (*)(const SymScalar&);
    // The names are overloaded; the Builder type selects the versions that take a SymScalar.
    const Builder builders[] = {Log, Exp, Sin, Cos, Tan, Sinh, Cosh, Tanh, ASin, ACos, ATan, Fabs};
    for (Builder build : builders) {
        // At x = 0.3 the argument is 0.9, inside the open domain of ASin and ACos and clear of the
        // kink of Fabs. The factor 3 also exposes a missing chain rule.
        const SymScalar f = build(SymScalar(3) * x);
        const SymScalar df = Derive(f, x);
        constexpr double h = 1e-6;
        const double at = 0.3;
        // Stepping to both sides cancels the first-order error, so with h = 1e-6 the quotient is
        // well within the 1e-5 allowed.
        const double quotient = (f.ValueAt(x, SCReal(at + h)).x - f.ValueAt(x, SCReal(at - h)).x) / (2 * h);
        EXPECT_NEAR(df.ValueAt(x, SCReal(at)).x, quotient, 1e-5) << f.GetText(15) << " " << df.GetText(15);
    }
    const SymScalar root(new SqrtRValue(x));
    // The derivative is 1/(2 sqrt(x)), which at 0.25 is 1/(2 * 0.5) = 1.
    EXPECT_NEAR(Derive(root, x).ValueAt(x, SCReal(0.25)).x, 1.0, 1e-12);
    EXPECT_EQ(root.GetNode()->GetDisplay(DisplayOptions())->GetType(), kMUISqrt);
}

// The functions without names of their own in any syntax follow one pattern in
// all nine outputs.
TEST(ElementaryFunction, PlainNamesInEveryOutput)
{
    const SymScalar x = Var(L"x");
    struct Case
    {
        SymScalar (*build)(const SymScalar&);
        const wchar_t* name;
        const wchar_t* mathematica;
    };
    const Case cases[] = {{Exp, L"exp", L"Exp"},    {Cos, L"cos", L"Cos"},    {Tan, L"tan", L"Tan"},
                          {Sinh, L"sinh", L"Sinh"}, {Cosh, L"cosh", L"Cosh"}, {Tanh, L"tanh", L"Tanh"},
                          {Fabs, L"abs", L"Abs"}};
    for (const Case& c : cases) {
        const SymScalar f = c.build(x);
        const RValue* n = f.GetNode();
        const std::wstring plain = std::wstring(c.name) + L"(x)";
        for (const std::wstring& text : {n->GetText(15), n->GetMapleText(1), n->GetMupadText(1),
                                         n->GetDeriveText(1), n->GetMaximaText(1), n->GetNspireText(1)})
            EXPECT_EQ(text, plain);
        EXPECT_EQ(n->GetMathematicaText(1), std::wstring(c.mathematica) + L"[x]");
        // Java uses the plain name behind a Math. prefix, so a function whose name differs there
        // would not fit this table.
        EXPECT_EQ(n->GetJavaText(), L"Math." + plain);
        EXPECT_EQ(f.GetMathMLText(MathMLOptions()),
                  L"<apply><" + std::wstring(c.name) + L"/><ci>x</ci></apply>");
    }
    const SymScalar acos = ACos(x), atan = ATan(x);
    EXPECT_EQ(acos.GetNode()->GetMathematicaText(1), L"ArcCos[x]");
    EXPECT_EQ(atan.GetNode()->GetMaximaText(1), L"atan(x)");
    EXPECT_EQ(atan.GetNode()->GetNspireText(1), L"tan\uF005(x)");
    EXPECT_EQ(acos.GetNode()->GetJavaText(), L"Math.acos(x)");
}

TEST(ElementaryFunction, DerivativeShapes)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    EXPECT_EQ(Derive(Tan(x), x).GetText(15), L"(1+(tan(x))^(2))");
    EXPECT_EQ(Derive(Sin(x), x).GetText(15), L"cos(x)");
    EXPECT_TRUE(Derive(Sin(SymScalar(3)), x).IsZero());
    // The derivative is zero as a whole; the jump of the sign at 0 is not represented.
    EXPECT_TRUE(Derive(Signum(x), x).IsZero());
    // atan2(y, x) by x is -y / (y² + x²), by y it is x / (y² + x²).
    EXPECT_EQ(Derive(ATan2(y, x), x).GetText(15), L"(((-1)*y)*(((y)^(2)+(x)^(2)))^((-1)))");
    EXPECT_EQ(Derive(ATan2(y, x), y).GetText(15), L"(x*(((y)^(2)+(x)^(2)))^((-1)))");
}

TEST(ElementaryFunction, RadianAndDegreeForms)
{
    const SymScalar x = Var(L"x");
    // For sin the factor pi/180 goes on the argument. For the inverse function it is the result
    // that is scaled, by 180/pi in the radian form and by pi/180 in the degree form. Log has no
    // angle on either side and stays as it is.
    EXPECT_EQ(Sin(x).GetNode()->ToRadianForm().GetText(15), L"sin(((\u03C0*x)*(180)^((-1))))");
    EXPECT_EQ(ASin(x).GetNode()->ToRadianForm().GetText(15), L"((180*arcsin(x))*(\u03C0)^((-1)))");
    EXPECT_EQ(ASin(x).GetNode()->ToDegreeForm().GetText(15), L"((\u03C0*arcsin(x))*(180)^((-1)))");
    EXPECT_EQ(ATan2(x, SymScalar(1)).GetNode()->ToDegreeForm().GetNode()->Kind(), RValue::kProduct);
    EXPECT_EQ(Log(x).GetNode()->ToRadianForm().GetText(15), L"log(x)");
}

// The two-argument form written in the program's own syntax reads back with its
// quadrant.
TEST(ElementaryFunction, TwoArgumentArcTangentReadsBackWithItsQuadrant)
{
    // The true angle is 3pi/4. A reader that reduced the pair to the ratio -1 would return -pi/4,
    // so a lost quadrant shows up at once.
    const SymScalar angle = ATan2(SymScalar(1), SymScalar(-1));
    AlgebraParser parser;
    const SymExpression read = parser.Parse(angle.GetText(15));
    // Stops the test if parsing gave nothing, because the next line follows the node pointer.
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_NEAR(read.ToScalar().GetNode()->NumericValue().x, 3 * std::atan(1.0), 1e-15);
}
