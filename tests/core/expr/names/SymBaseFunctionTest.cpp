#include "expr/names/SymBaseFunction.h"

#include <gtest/gtest.h>

#include "../core/ByteStreams.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RValue.h"
#include "expr/core/SCMemReadFile.h"
#include "expr/core/SymExpression.h"
#include "expr/names/FunctionApplication.h"
#include "algebra/SymScalarFunction.h"
#include "expr/nary/SymScalarComparison.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymFunction Body(const SymScalar& body, const SymScalar& variable)
{
    return SymFunction(new SymFunctionBody(body, variable));
}

SymFunction Generic(const wchar_t* name, const SymFunction& definition = SymFunction())
{
    return SymFunction(new SymGenericFunction(SCName(std::wstring(name)), definition));
}

SymScalar Apply(const SymFunction& f, const SymScalar& argument)
{
    return SymScalar(new FunctionApplication(f, argument));
}

} // namespace

TEST(SymFunctionBody, ApplyingSubstitutesTheArgument)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar y = Var(L"y", 3.0);
    const SymScalar fy = Apply(Body(x * x, x), y);
    EXPECT_EQ(fy.GetNode()->Simplify().GetText(15), L"(y*y)");
    EXPECT_EQ(fy.GetValue(), SCReal(9.0));
    EXPECT_EQ(fy.GetNode()->Kind(), RValue::kFunctionApplication);
}

TEST(SymFunctionBody, FunctionsCompareByTheirBodiesUnderRenaming)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar t = Var(L"t");
    const SymScalar two(2);
    const SymFunction squareX = Body(Pow(x, two), x);
    struct Case
    {
        SymFunction other;
        bool equal;
    };
    const Case cases[] = {
        {Body(Pow(y, two), y), true},           // the same function, another variable
        {Body(Pow(x, two), t), false},          // constant in t
        {Body(Pow(x, SymScalar(3)), x), false}, // another body
        {Body(x + y, y), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(squareX->Compare(*c.other) == kCompareEqual, c.equal);
        EXPECT_EQ(c.other->Compare(*squareX) == kCompareEqual, c.equal);
    }
    // Renamed bodies are compared in canonical form: x + y in x is y + t in t.
    EXPECT_EQ(Body(x + y, x)->Compare(*Body(t + y, t)), kCompareEqual);
    // Applications of functions that differ are not like terms.
    const SymScalar z = Var(L"z");
    EXPECT_NE(
        CanonicalComparison().Compare(*Apply(squareX, z).GetNode(), *Apply(cases[1].other, z).GetNode()),
        kCompareEqual);
    // Across kinds: given by expression, then generic, then derivative.
    const SymFunction f = Generic(L"f");
    EXPECT_EQ(squareX->Compare(*f), kCompareBefore);
    EXPECT_EQ(f->Derivative()->Compare(*f), kCompareAfter);
    EXPECT_EQ(Generic(L"g")->Compare(*f), kCompareAfter);
}

TEST(SymGenericFunction, ChainRuleAppliesTheDerivativeFunction)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymFunction f = Generic(L"f");
    const SymScalar argument = x + y;
    const SymScalar derivative = Apply(f, argument).GetNode()->Derivative(x);
    ASSERT_EQ(derivative.GetNode()->Kind(), RValue::kProduct);
    const SymScalar outer = derivative.GetNode()->GetFirstOperand();
    ASSERT_EQ(outer.GetNode()->Kind(), RValue::kFunctionApplication);
    const auto& application = static_cast<const FunctionApplication&>(*outer.GetNode());
    EXPECT_EQ(application.GetFunction()->Kind(), SymBaseFunction::kDerivativeFunction);
    EXPECT_EQ(application.GetFirstOperand().GetNode(), argument.GetNode());
    EXPECT_EQ(derivative.GetNode()->GetLastOperand().GetText(15), L"(1+0)");
    // Simplifying keeps a generic application as it is.
    EXPECT_EQ(Apply(f, x).GetNode()->Simplify().GetText(15), L"f(x)");
}

TEST(SymDerivativeFunction, FollowsARedefinitionOfItsFunction)
{
    const SymScalar X = Var(L"X", 0.0);
    const SymFunction f = Generic(L"f", Body(X, X));
    const SymFunction df = f->Derivative();
    EXPECT_EQ(df->Evaluate(SCReal(5.0)), SCReal(1.0));
    f->SetDefinition(Body(X + X + X, X));
    EXPECT_EQ(f->GetDefinitionVersion(), 1);
    EXPECT_EQ(df->Evaluate(SCReal(5.0)), SCReal(3.0));
    EXPECT_EQ(df->GetDefinitionVersion(), 1);
    // A derivative of a derivative sees the inner cache.
    EXPECT_EQ(df->Derivative()->Evaluate(SCReal(5.0)), SCReal(0.0));
    // The application's value is the derivative at the argument's value.
    EXPECT_EQ(Apply(df, Var(L"t", 2.0)).GetValue(), SCReal(3.0));
}

TEST(SymDerivativeFunction, NamesAndTextsOfDerivatives)
{
    const SymScalar x = Var(L"x");
    const SymFunction f = Generic(L"f");
    const SymFunction df = f->Derivative();
    const SymFunction ddf = df->Derivative();
    EXPECT_EQ(df->GetName().GetText(), L"f'");
    EXPECT_EQ(df->GetText(), L"D(f)");
    const SymScalar application = Apply(df, x);
    const RValue& dfx = *application.GetNode();
    EXPECT_EQ(dfx.GetText(15), L"f'(x)");
    EXPECT_EQ(dfx.GetMathematicaText(1), L"F'[x]");
    EXPECT_EQ(dfx.GetMapleText(1), L"D(f)(x)");
    EXPECT_EQ(Apply(ddf, x).GetNode()->GetMapleText(1), L"D(D(f))(x)");
    EXPECT_EQ(Apply(ddf, x).GetNode()->GetText(15), L"f''(x)");

    // A subscripted function's derivative is primed, not named like the function.
    const SymFunction f1 = Generic(L"f[1]");
    const SCName name = f1->Derivative()->GetName();
    EXPECT_EQ(name.GetText(), L"f'[1]");
    EXPECT_FALSE(name == f1->GetName());
    EXPECT_EQ(Apply(f1->Derivative(), x).GetNode()->GetMapleText(1), L"D(f[1])(x)");
}

TEST(FunctionApplication, ContentMathMLNamesTheFunction)
{
    const SymScalar x = Var(L"x");
    const SymFunction f = Generic(L"f");
    const MathMLOptions options;
    EXPECT_EQ(Apply(f, x).GetMathMLText(options), L"<apply><fn><ci>f</ci></fn><ci>x</ci></apply>");
    EXPECT_EQ(Apply(f->Derivative(), x).GetMathMLText(options),
              L"<apply><apply><diff/><fn><ci>f</ci></fn></apply><ci>x</ci></apply>");
    EXPECT_EQ(Apply(Body(x + x, x), Var(L"y")).GetMathMLText(options),
              L"<apply><lambda><bvar><ci>x</ci></bvar><apply><plus/><ci>x</ci><ci>x</ci></apply></lambda>"
              L"<ci>y</ci></apply>");
    // A hostile function name stays one token.
    const SymFunction hostile = Generic(L"g);q(");
    EXPECT_EQ(Apply(hostile, x).GetNode()->GetMupadText(1), L"g_u0029_u003Bq_u0028(x)");
    EXPECT_EQ(Apply(hostile, x).GetMathMLText(options), L"<apply><fn><ci>g);q(</ci></fn><ci>x</ci></apply>");
}

TEST(SymGenericFunction, WritesAndReadsNameDefinitionAndDefinedFlag)
{
    const SymFunction f = Generic(L"f[2]");
    f->SetDefinition(Generic(L"g"));
    f->SetDefinition(Generic(L"h"));
    FunctionGraphSettings parametric;
    parametric.kind = 2;
    static_cast<SymGenericFunction&>(*f).SetGraphSettings(parametric);

    const auto bytes = WithHeader(WriteBytes([&](SCWriteFile& out) { f.Write(out); }));
    SCMemReadFile in(bytes.data(), bytes.size());
    SymFunction read;
    ASSERT_TRUE(read.Read(in));
    EXPECT_FALSE(in.Failed());
    ASSERT_EQ(read->Kind(), SymBaseFunction::kGenericFunction);
    const auto& generic = static_cast<const SymGenericFunction&>(*read);
    EXPECT_EQ(generic.GetName().GetText(), L"f[2]");
    EXPECT_TRUE(generic.IsDefined());
    EXPECT_EQ(generic.GetDefinition()->GetName().GetText(), L"h");
    EXPECT_EQ(generic.GetDefinitionVersion(), 0);
    EXPECT_EQ(generic.GetGraphSettings().kind, 0);

    const auto junk = WithHeader(WriteBytes([](SCWriteFile& out) { out.WriteInt(2); }));
    SCMemReadFile junkIn(junk.data(), junk.size());
    SymFunction kept = Generic(L"k");
    EXPECT_FALSE(kept.Read(junkIn));
    EXPECT_EQ(kept->GetName().GetText(), L"k");
}

TEST(FunctionApplication, SettingsReachOnlyGenericFunctions)
{
    FunctionGraphSettings parametric;
    parametric.kind = 2;
    const SymFunction f = Generic(L"f");
    SetGenericFunctionSettings(Apply(f, Var(L"x")), parametric);
    EXPECT_EQ(static_cast<const SymGenericFunction&>(*f).GetGraphSettings().kind, 2);
    SetGenericFunctionSettings(Var(L"x"), parametric); // no application: nothing happens
}

TEST(FunctionApplication, SurvivesTheBinaryFormWithItsFunction)
{
    const SymScalar x = Var(L"x", 3.0);
    const SymScalar X = Var(L"X", 0.0);
    const SymFunction f = Generic(L"f");
    f->SetDefinition(Body(X * X, X));
    const SymScalar value = Apply(f, x) + Apply(f->Derivative(), x) + Apply(Body(X + X, X), x);
    const RefCountPtr<SCBufObject> buffer = SymExpression(value).WriteToBuffer();

    SymExpression back;
    ASSERT_EQ(back.ReadFromBuffer(*buffer), 0);
    const SymScalar read = back.ToScalar();
    EXPECT_EQ(read.GetText(15), value.GetText(15));
    // Flattening stored the terms as (body application, f(x), f'(x)).
    const auto& first =
        static_cast<const FunctionApplication&>(*read.GetNode()->GetSecondOperand().GetNode());
    ASSERT_EQ(first.GetFunction()->Kind(), SymBaseFunction::kGenericFunction);
    EXPECT_TRUE(static_cast<const SymGenericFunction&>(*first.GetFunction()).IsDefined());
    EXPECT_EQ(first.GetFunction()->Evaluate(SCReal(3.0)), SCReal(9.0));
    EXPECT_EQ(read.GetNode()->GetThirdOperand().GetText(15), L"f'(x)");

    // An application whose function is not one of the three kinds fails the
    // stream instead of reading on.
    const SymScalar noFunction(new FunctionApplication(SymFunction(), x));
    SymExpression broken;
    EXPECT_NE(broken.ReadFromBuffer(*SymExpression(noFunction).WriteToBuffer()), 0);
    EXPECT_TRUE(broken.IsEmpty());
}

TEST(SymScalarFunction, EvaluatesTheBodyAtTheArgumentWithoutMovingTheVariable)
{
    const SymScalar x = Var(L"x", 7.0);
    SymScalarFunction f(x * x + SymScalar(1), x);
    EXPECT_EQ(f.Evaluate(SCReal(2.0)), SCReal(5.0));
    const std::unique_ptr<SCFunction> copy = f.Clone();
    EXPECT_EQ(copy->Evaluate(SCReal(-3.0)), SCReal(10.0));
    EXPECT_EQ(x.GetNode()->NumericValue(), SCReal(7.0));
}
