/*
 * Tests functionals that rewrite a tree: expansion, inert wrapping and its removal, replacing
 * variables, resolving generic functions, and distributing a factor or a power over operands.
 * Apply may make the handle it is given point to a new tree, so an input that should be left alone
 * is recognised by its unchanged node pointer. Rewritten trees are mainly compared with
 * SameFunction, because their exact form may vary while the function they stand for must not.
 */
#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "algebra/DistributeFunctional.h"
#include "algebra/ExpandFunctional.h"
#include "algebra/MakeInertFunctional.h"
#include "algebra/UseVariableInstanceFunctional.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SCName.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/nary/SumRValue.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

TEST(RewriteFunctionals, ExpandStaysOutOfFunctionArguments)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar x = Var(L"x");
    const SymScalar inside = Sin(Pow(a + b, SymScalar(2)));
    // A second handle to the same node. If the functional rebuilt the tree, even to an equal one,
    // the pointers compared below would differ.
    SymScalar untouched = inside;
    ExpandFunctional expand;
    expand.Apply(untouched);
    EXPECT_EQ(untouched.GetNode(), inside.GetNode());

    SymScalar product = Pow(a + b, SymScalar(2)) * Sin(x);
    const SymScalar expanded = product.Expand();
    EXPECT_EQ(expanded.GetNode()->Kind(), RValue::kSum);
    // Fails only if a power and the sum a + b both survive at polynomial level; either one alone
    // would pass.
    EXPECT_FALSE(expanded.PolyContainsType(RValue::kPower) && expanded.PolyContains(a + b));
    EXPECT_TRUE(SameFunction(expanded, Pow(a + b, SymScalar(2)) * Sin(x), {a, b, x}));
}

TEST(RewriteFunctionals, ExpansionBeyondTheOperandLimitThrows)
{
    // (x1 + ... + x100)(y1 + ... + ym) has 100·m distinct terms: 20000 is
    // still allowed, 20100 is not.
    const auto sumOf = [](const wchar_t* prefix, int n) {
        SymScalarList terms;
        for (int i = 0; i < n; ++i)
            terms.Append(Var((prefix + std::to_wstring(i)).c_str()));
        return SymScalar(new SumRValue(terms));
    };
    const SymScalar xs = sumOf(L"x", 100);
    SymScalar atLimit = xs * sumOf(L"y", 200);
    // The expansion ends in one flat sum, so its operand count is the number of terms.
    EXPECT_EQ(atLimit.Expand().GetNode()->OperandCount(), 20000);
    SymScalar beyond = xs * sumOf(L"z", 201);
    EXPECT_THROW(beyond.Expand(), AlgebraException);
}

TEST(RewriteFunctionals, InertWrappingRoundTripsByTag)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    // The decimal number and the fractional power get wrapped, while the plain variable x does
    // not.
    SymScalar e = SymScalar(SCReal(2.5)) * x + Sqrt(y);
    const std::string before = Text(e);
    const std::int64_t tag = e.MakeInert();
    EXPECT_EQ(Text(e), "((inert(2.5)*x)+inert((y)^(1/2)))");
    // A removal acts only on wrappers with its own tag, so a wrong tag must leave them in place.
    e.RemoveInert(tag + 1);
    EXPECT_TRUE(e.ContainsType(RValue::kInert));
    e.RemoveInert(tag);
    EXPECT_EQ(Text(e), before);
    // A later call returns a larger tag, so wrappers made at different times can be removed
    // separately.
    EXPECT_LT(tag, SymScalar(x).MakeInert());
}

TEST(RewriteFunctionals, VariableInstanceReachesIntermediateValuesNotSymbols)
{
    const SymScalar x = Var(L"x");
    const SymScalar other = Var(L"x"); // equal name, another node
    const SymScalar symbol = Var(L"x");
    // Three nodes print as x here: symbol names the intermediate variable, other stands in its
    // definition, and x is the instance to be put in. Only the node pointers tell them apart.
    const SymScalar iv(new RVIntermediateVariable(symbol, other + SymScalar(1), false));
    SymScalar e = iv * other;
    UseVariableInstanceFunctional use(x);
    use.Apply(e);
    // iv and e share this node, so the new definition is visible through iv although Apply was
    // given only e.
    const auto* node = static_cast<const RVIntermediateVariable*>(iv.GetNode());
    EXPECT_TRUE(node->GetDefinition().Contains(x));
    EXPECT_EQ(node->GetDefinition().GetNode()->GetFirstOperand().GetNode(), x.GetNode());
    EXPECT_EQ(node->GetVariable().GetNode(), symbol.GetNode());
    EXPECT_EQ(e.GetNode()->GetSecondOperand().GetNode(), x.GetNode());
}

TEST(RewriteFunctionals, ReplaceVariablesExceptOneByTheirValues)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar y = Var(L"y", 3.0);
    SymScalar e = x * y + y;
    // Only y gives way to its value 3, so x·y + y becomes 3x + 3; x stays symbolic although it has
    // a value too.
    SCReplaceVariablesExceptFunctional replace(x);
    replace.Apply(e);
    EXPECT_TRUE(e.Contains(x));
    EXPECT_FALSE(e.Contains(y));
    EXPECT_TRUE(SameFunction(e, SymScalar(3) * x + SymScalar(3), {x}));
}

TEST(RewriteFunctionals, GenericFunctionsResolveToWhatTheyStandFor)
{
    const SymScalar x = Var(L"x", 0.7);
    const SymScalar u = Var(L"u");
    const SymFunction sine(new SymFunctionBody(Sin(u), u));
    const SymFunction g(new SymGenericFunction(SCName(std::wstring(L"g")), sine));
    const SymFunction h(new SymGenericFunction(SCName(std::wstring(L"h")), g)); // h stands for g
    const SymFunction undefined(new SymGenericFunction(SCName(std::wstring(L"k")), SymFunction()));
    const auto apply = [](const SymFunction& function, const SymScalar& argument) {
        return SymScalar(new FunctionApplication(function, argument));
    };
    // h resolves in two steps, through g to the sine, and the derivative function of g must come
    // out as the cosine.
    const struct
    {
        SymScalar before;
        SymScalar after;
    } cases[] = {
        {apply(g, x), Sin(x)},
        {apply(h, x) * x, Sin(x) * x},
        {apply(SymFunction(new SymDerivativeFunction(g)), x), Cos(x)},
    };
    for (const auto& c : cases) {
        SymScalar e = c.before;
        ReplaceGenericFunctionsFunctional resolve;
        resolve.Apply(e);
        const SymScalar simplified = e.GetNode()->SimplifiedCopy();
        EXPECT_FALSE(simplified.ContainsType(RValue::kFunctionApplication)) << simplified.GetText(6);
        EXPECT_TRUE(SameFunction(simplified, c.after, {x}));
    }
    // Without a definition the application stays.
    SymScalar kept = apply(undefined, x);
    // Kept only for comparing addresses; it is not dereferenced after Apply.
    const RValue* node = kept.GetNode();
    ReplaceGenericFunctionsFunctional resolve;
    resolve.Apply(kept);
    EXPECT_EQ(kept.GetNode(), node);
}

TEST(RewriteFunctionals, DistributeAndPowerActOnSingleOperands)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");
    const SymScalar c = Var(L"c");
    SymScalar sum = b + c;
    // Each of the two terms is multiplied by a + 1 and split into the same sum, so 2·2 = 4
    // operands result rather than two products.
    DistributeFunctional distribute(a + SymScalar(1));
    distribute.Apply(sum);
    EXPECT_EQ(sum.GetNode()->OperandCount(), 4); // a·b + b + a·c + c
    EXPECT_TRUE(SameFunction(sum, (a + SymScalar(1)) * (b + c), {a, b, c}));
    SymScalar base = a * b;
    PowerFunctional square(SymScalar(2));
    // Squares the factors one by one and keeps the product around them, giving a²·b².
    base.VisitOperands(square);
    EXPECT_TRUE(SameFunction(base, Pow(a, SymScalar(2)) * Pow(b, SymScalar(2)), {a, b}));
}
