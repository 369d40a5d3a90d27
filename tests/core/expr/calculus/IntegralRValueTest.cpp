#include <gtest/gtest.h>

#include <cmath>

#include "expr/calculus/IndefiniteIntegralRValue.h"
#include "expr/calculus/IntegralRValue.h"
#include "expr/core/DisplayOptions.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIObjectRef.h"
#include "support/ExprTestSupport.h"

namespace {

using V = std::vector<std::wstring>;

SymScalar Integrate(const SymScalar& f, const SymScalar& x)
{
    const SymScalar node(new IndefiniteIntegralRValue(f, x));
    return static_cast<IndefiniteIntegralRValue*>(node.GetNode())->Integrate(0);
}

SymScalar Definite(const SymScalar& f, const SymScalar& x, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new IntegralRValue(f, x, a, b));
}

// The antiderivative agrees with the quadrature of the integrand between 0.2
// and 0.8 (both are evaluated, not compared as trees).
void ExpectAntiderivative(const SymScalar& f, const SymScalar& x, const SymScalar& antiderivative)
{
    ASSERT_FALSE(antiderivative.ContainsType(RValue::kIndefiniteIntegral)) << antiderivative.GetText(15);
    const double exact = antiderivative.ValueAt(x, SCReal(0.8)).x - antiderivative.ValueAt(x, SCReal(0.2)).x;
    const SymScalar quadrature = Definite(f, x, SymScalar(SCReal(0.2)), SymScalar(SCReal(0.8)));
    EXPECT_NEAR(quadrature.GetValue().x, exact, 1e-6 * (1 + std::fabs(exact)))
        << f.GetText(15) << " -> " << antiderivative.GetText(15);
}

} // namespace

TEST(IndefiniteIntegralRValue, RuleGenerators)
{
    const SymScalar x = Var(L"x");
    const SymScalar a = Var(L"a", 0.7);
    const SymScalar linear = SymScalar(3) * x + SymScalar(1);
    const SymScalar integrands[] = {
        Sin(linear),
        Cos(linear),
        Exp(linear),
        Sinh(linear),
        Cosh(linear),
        Log(linear),
        ATan(x),
        Tan(x),
        ASin(x / SymScalar(2)),
        ACos(x / SymScalar(2)),
        Pow(SymScalar(2) * x + SymScalar(1), SymScalar(-1)),
        Pow(x, SymScalar(3)),
        Pow(x, a),
        a,
        x,
    };
    for (const SymScalar& f : integrands)
        ExpectAntiderivative(f, x, Integrate(f, x));
}

TEST(IndefiniteIntegralRValue, ShapesOfSomeResults)
{
    const SymScalar x = Var(L"x");
    const SymScalar a = Var(L"a");
    const CanonicalComparison canonical;
    // The exponent is the generator's argument: (2^(3x)/log(2))/3.
    const SymScalar e = SymScalar(3) * x;
    const SymScalar exponential = Integrate(Pow(SymScalar(2), e), x);
    EXPECT_EQ(exponential.Compare((Pow(SymScalar(2), e) / Log(SymScalar(2))) / SymScalar(3), canonical), 0)
        << exponential.GetText(15);
    EXPECT_EQ(Integrate(a, x).Compare(a * x, canonical), 0);
    EXPECT_EQ(Integrate(x, x).Compare(Pow(x, SymScalar(2)) / SymScalar(2), canonical), 0);
    const SymScalar sine = Integrate(Sin(SymScalar(3) * x + SymScalar(1)), x);
    EXPECT_EQ(sine.Compare(-Cos(SymScalar(3) * x + SymScalar(1)) / SymScalar(3), canonical), 0)
        << sine.GetText(15);
}

TEST(IndefiniteIntegralRValue, WhatNoRuleCoversStaysUnevaluated)
{
    const SymScalar x = Var(L"x");
    const SymScalar integrands[] = {Pow(x, x), Sin(x * x), Tanh(x), Sin(x) * Cos(x) * Exp(x)};
    for (const SymScalar& f : integrands) {
        const SymScalar result = Integrate(f, x);
        EXPECT_EQ(result.GetNode()->Kind(), RValue::kIndefiniteIntegral) << f.GetText(15);
    }
}

TEST(IndefiniteIntegralRValue, ProductsByPartsAndExpTrig)
{
    const SymScalar x = Var(L"x");
    // 5·x·e^x: 5 pulled out, x·e^x by parts.
    ExpectAntiderivative(SymScalar(5) * x * Exp(x), x, Integrate(SymScalar(5) * x * Exp(x), x));
    const SymScalar expSin = Exp(SymScalar(2) * x) * Sin(SymScalar(3) * x);
    ExpectAntiderivative(expSin, x, Integrate(expSin, x));
    const SymScalar expCos = Cos(x) * Exp(x);
    ExpectAntiderivative(expCos, x, Integrate(expCos, x));
}

// f'(x) integrates to f(x); f'(2x) has no rule.
TEST(IndefiniteIntegralRValue, DerivativesOfUserFunctions)
{
    const SymScalar x = Var(L"x");
    const SymFunction f(new SymGenericFunction(SCName(std::wstring(L"f")), SymFunction()));
    const SymScalar prime(new FunctionApplication(f->Derivative(), x));
    const SymScalar result = Integrate(prime, x);
    ASSERT_EQ(result.GetNode()->Kind(), RValue::kFunctionApplication) << result.GetText(15);
    EXPECT_EQ(result.GetText(15), SymScalar(new FunctionApplication(f, x)).GetText(15));
    const SymScalar scaled(new FunctionApplication(f->Derivative(), SymScalar(2) * x));
    EXPECT_EQ(Integrate(scaled, x).GetNode()->Kind(), RValue::kIndefiniteIntegral);
}

// Integrating the terms of a sum keeps the depth of the integration by parts
// around it, so a by-parts chain that keeps producing itself ends.
TEST(IndefiniteIntegralRValue, RecursionThroughSumsIsBounded)
{
    const SymScalar x = Var(L"x");
    // By parts with u = x, the rest holds x·log(x) again: unevaluated, not a
    // stack overflow.
    EXPECT_EQ(Integrate(x * Log(x), x).GetNode()->Kind(), RValue::kIndefiniteIntegral);
    const SymScalar mixed = Integrate(x * Log(x) + Exp(x), x);
    EXPECT_TRUE(mixed.ContainsType(RValue::kIndefiniteIntegral)) << mixed.GetText(15);
    EXPECT_TRUE(mixed.ContainsType(RValue::kExp)) << mixed.GetText(15);
}

TEST(IndefiniteIntegralRValue, TextsDerivativeAndValue)
{
    SymScalar x = Var(L"x", 2.0);
    const SymScalar y = Var(L"y");
    const SymScalar node(new IndefiniteIntegralRValue(x, x));
    EXPECT_EQ(Texts(node), (V{L"int(x,x)", L"Integrate[x,x]", L"int(x,x)", L"int(x,x)", L"int(x,x)",
                              L"\"int(x,x)\"", L"int(x,x)", L"int(x,x)"}));
    EXPECT_EQ(node.GetNode()->Derivative(x).GetNode(), x.GetNode());
    EXPECT_EQ(node.GetNode()->Derivative(y).GetNode()->Kind(), RValue::kDerivative);
    EXPECT_NEAR(node.GetValue().x, 2.0, 1e-9);
    EXPECT_NEAR(node.ValueAt(x, SCReal(-2.0)).x, 2.0, 1e-9);
    EXPECT_NEAR(node.ValueAt(x, SCReal(0.0)).x, 0.0, 1e-12);
    EXPECT_EQ(node.GetNode()->GetDisplay(DisplayOptions())->GetLinearText(), L"int(x,,)dx");
}

TEST(IntegralRValue, SymbolicAndNumericValues)
{
    const SymScalar x = Var(L"x");
    const SymScalar twoX = SymScalar(2) * x;
    const SymScalar integral = Definite(twoX, x, SymScalar(0), SymScalar(1));
    EXPECT_NEAR(integral.GetValue().x, 1.0, 1e-12); // Simpson's rule is exact for cubics
    const SymScalar exact = static_cast<IntegralRValue*>(integral.GetNode())->Evaluate();
    EXPECT_EQ(exact.GetText(15), L"1");
    EXPECT_NEAR(Definite(twoX, x, SymScalar(1), SymScalar(0)).GetValue().x, -1.0, 1e-12);
    EXPECT_NEAR(Definite(twoX, x, SymScalar(1), SymScalar(1)).GetValue().x, 0.0, 1e-12);
    // Without an antiderivative the node stays, and so does its value.
    const SymScalar hard = Definite(Sin(x * x), x, SymScalar(0), SymScalar(1));
    EXPECT_EQ(static_cast<IntegralRValue*>(hard.GetNode())->Evaluate().GetNode(), hard.GetNode());
    EXPECT_NEAR(hard.GetValue().x, 0.310268, 1e-5);
    EXPECT_EQ(hard.GetNode()->Simplify().GetNode(), hard.GetNode());
}

TEST(IntegralRValue, QuadratureOncePerPass)
{
    SymScalar x = Var(L"x", 0.0);
    SymScalar b = Var(L"b", 2.0);
    const SymScalar integral = Definite(x, x, SymScalar(0), b);
    ++EvaluationCounter;
    RValue* node = integral.GetNode();
    EXPECT_NEAR(node->FreshValue().x, 2.0, 1e-12);
    const std::int64_t pass = EvaluationCounter;
    // Read again within the pass: no new quadrature, so no new pass either.
    EXPECT_NEAR(node->NumericValue().x, 2.0, 1e-12);
    EXPECT_EQ(EvaluationCounter, pass);
    // The integration variable is not left at a sample.
    EXPECT_EQ(x.GetNode()->FreshValue(), SCReal(0.0));
}

// Leibniz's rule: d/dt ∫_0^t f(x) dx = f(t), and a parameter of the
// integrand differentiates under the integral sign.
TEST(IntegralRValue, DerivativeByLeibnizRule)
{
    const SymScalar x = Var(L"x");
    const SymScalar t = Var(L"t", 1.5);
    const SymScalar u = Var(L"u", 2.0);
    const SymScalar upper = Definite(x + t, x, SymScalar(0), t).GetNode()->Derivative(t);
    // f(t)·1 − f(0)·0 + ∫_0^t 1 dx, evaluated: (t + t) + t.
    EXPECT_NEAR(upper.ValueAt(t, SCReal(1.5)).x, 4.5, 1e-9) << upper.GetText(15);
    // By the bound variable itself only the limits count: ∫_0^x x dx → x.
    const SymScalar bound = Definite(x, x, SymScalar(0), x).GetNode()->Derivative(x);
    EXPECT_EQ(bound.Compare(x, CanonicalComparison()), 0) << bound.GetText(15);
    // Limits free of u: only the integral of the partial derivative remains.
    const SymScalar parameter = Definite(x + u, x, SymScalar(0), SymScalar(1)).GetNode()->Derivative(u);
    EXPECT_NEAR(parameter.GetValue().x, 1.0, 1e-9) << parameter.GetText(15);
}

TEST(IntegralRValue, TextsAndStream)
{
    const SymScalar x = Var(L"x");
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar integral = Definite(x, x, a, b);
    EXPECT_EQ(Texts(integral), (V{L"int(x,x,a,b)", L"Integrate[x,x,a,b]", L"int(x,x,a,b)", L"int(x,x=a..b)",
                                  L"int(x,x,a,b)", L"\"int(x,x,a,b)\"", L"int(x,x,a,b)", L"int(x,x,a,b)"}));
    EXPECT_EQ(RoundTrip(integral).GetText(15), integral.GetText(15));
}
