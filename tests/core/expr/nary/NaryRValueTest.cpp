/*
 * Exercises what sums, products and lists have in common as nodes with a variable number of
 * operands: text output, number folding, ordering, term-by-term calculus and simplification. Many
 * trees are built with new instead of operators, so that operand order and nesting are exactly as
 * written, and the expected strings depend on that order. The last tests deal with the mark that
 * lets a simplified tree be answered as itself. They change a tree or something below it, by a
 * replacing walk, a sign class, a symbol or a definition, and demand that the next simplification
 * gives what a freshly built tree gives.
 */
#include "expr/nary/NaryRValue.h"

#include <gtest/gtest.h>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/names/SCName.h"
#include "expr/nary/ListRValue.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/RVInfiniteNumber.h"

namespace {

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymScalarList ListOf(std::initializer_list<SymScalar> items)
{
    SymScalarList list;
    for (const SymScalar& s : items)
        list.Append(s);
    return list;
}

// Unchecked cast for calling NaryRValue's own methods; the handle must hold a sum, product or
// list.
const NaryRValue& Nary(const SymScalar& s)
{
    return static_cast<const NaryRValue&>(*s.GetNode());
}

// Replaces every occurrence of one node by another, in place.
class ReplaceNodeFunctional : public RecurseFirstSymScalarFunctional
{
public:
    ReplaceNodeFunctional(const SymScalar& from, const SymScalar& to) : m_from(from), m_to(to) {}
    // Matches by node address, not by name, so another variable called y would be left alone. The
    // tests that call Rebuild first therefore rely on the rebuilt tree still using the original
    // variable nodes. Assigning to the handle changes the operand slot in the parent directly, and
    // the parent's mark is not cleared by it.
    void Visit(SymScalar& handle) override
    {
        if (handle.GetNode() == m_from.GetNode())
            handle = m_to;
    }

private:
    SymScalar m_from;
    SymScalar m_to;
};

} // namespace

TEST(NaryRValue, TextsCarryTheirOwnBracketsInEverySyntax)
{
    const SymScalar x = Var(L"x");
    const SymScalar sum(new SumRValue(SymScalar(1), x));
    const SymScalar product(new ProductRValue(x, SymScalar(2)));
    const SymScalar list(new ListRValue(SymScalar(1), SymScalar(2)));
    const RValue* s = sum.GetNode();
    const RValue* p = product.GetNode();
    const RValue* l = list.GetNode();
    for (const std::wstring& text :
         {s->GetText(15), s->GetMathematicaText(1), s->GetJavaText(), s->GetMapleText(1), s->GetMupadText(1),
          s->GetDeriveText(1), s->GetMaximaText(1), s->GetNspireText(1)})
        EXPECT_EQ(text, L"(1+x)");
    for (const std::wstring& text : {p->GetText(15), p->GetMathematicaText(1), p->GetMapleText(1),
                                     p->GetMaximaText(1), p->GetNspireText(1)})
        EXPECT_EQ(text, L"(x*2)");
    EXPECT_EQ(p->GetJavaText(), L"(x*2)");
    // Lists are the case where the syntaxes differ: four of them write braces and the other four,
    // in the next loop, square brackets.
    for (const std::wstring& text :
         {l->GetText(15), l->GetMathematicaText(1), l->GetJavaText(), l->GetNspireText(1)})
        EXPECT_EQ(text, L"{1,2}");
    for (const std::wstring& text :
         {l->GetMapleText(1), l->GetMupadText(1), l->GetDeriveText(1), l->GetMaximaText(1)})
        EXPECT_EQ(text, L"[1,2]");

    // MathML puts the operator first and keeps the operand order, so x is written before 1 here.
    // The number carries its integer type.
    const SymScalar xPlusOne(new SumRValue(x, SymScalar(1)));
    EXPECT_EQ(xPlusOne.GetNode()->GetMathMLText(MathMLOptions()),
              L"<apply><plus/><ci>x</ci><cn type = 'integer'>1</cn></apply>");
}

TEST(NaryRValue, LeadingOperands)
{
    const SymScalar a = Var(L"a"), b = Var(L"b"), c = Var(L"c");
    const SymScalar three(new SumRValue(ListOf({a, b, c})));
    // Leading operands are those before the last one, wrapped again in a node of the same kind.
    EXPECT_EQ(three.GetNode()->GetLeadingOperands().GetText(15), L"(a+b)");
    const SymScalar two(new SumRValue(a, b));
    // If just one operand is left it is answered bare, not as a sum with a single term.
    EXPECT_EQ(two.GetNode()->GetLeadingOperands().GetNode(), a.GetNode());
    // With nothing in front of the last operand the answer is the neutral element, 1 for a product
    // and 0 for a sum.
    const SymScalar one(new ProductRValue(ListOf({a})));
    EXPECT_TRUE(one.GetNode()->GetLeadingOperands().IsOne());
    const SymScalar empty(new SumRValue());
    EXPECT_TRUE(empty.GetNode()->GetLeadingOperands().IsZero());
    EXPECT_TRUE(empty.GetNode()->GetFirstOperand().IsZero());
    // The two accessors differ on an empty node: the handle version gives zero, the pointer
    // version null.
    EXPECT_EQ(empty.GetNode()->GetFirstOperandPtr(), nullptr);
    // Positions are counted around the circle.
    EXPECT_EQ(two.GetNode()->GetThirdOperand().GetNode(), a.GetNode());
}

TEST(NaryRValue, CollectNumbersFoldsTheNumericOperands)
{
    const SymScalar x = Var(L"x");
    struct Case
    {
        SymScalar node;
        const wchar_t* text;
    };
    // The folded number goes to the front of a sum, 2 + 3 giving (5+x), but to the end of a
    // product, 2 * 3 giving (x*6). A zero factor absorbs the product, a factor 1 vanishes and
    // leaves x without a wrapper, an infinite term swallows the finite ones, and 2 - 2 leaves a
    // plain 0.
    const Case cases[] = {
        {SymScalar(new SumRValue(ListOf({SymScalar(2), x, SymScalar(3)}))), L"(5+x)"},
        {SymScalar(new ProductRValue(ListOf({SymScalar(2), x, SymScalar(3)}))), L"(x*6)"},
        {SymScalar(new ProductRValue(ListOf({SymScalar(0), x}))), L"0"},
        {SymScalar(new ProductRValue(ListOf({SymScalar(1), x}))), L"x"},
        {SymScalar(new SumRValue(ListOf({SymScalar(new RVInfiniteNumber(1)), x}))), L"\u221E"},
        {SymScalar(new SumRValue(ListOf({SymScalar(2), SymScalar(-2)}))), L"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Nary(c.node).CollectNumbers().GetText(15), c.text);
}

TEST(NaryRValue, ShorterListSortsFirst)
{
    const SymScalar a = Var(L"a"), b = Var(L"b"), c = Var(L"c");
    const SymScalar ab(new SumRValue(a, b));
    const SymScalar abc(new SumRValue(ListOf({a, b, c})));
    const CanonicalComparison canonical;
    // The result is a code, not a signed difference: 2 means that this node sorts first, 1 that
    // the other one does, 0 that they are equal. The operands a and b agree, so only the length
    // decides.
    EXPECT_EQ(ab.GetNode()->CompareOperands(*abc.GetNode(), canonical), 2);
    EXPECT_EQ(abc.GetNode()->CompareOperands(*ab.GetNode(), canonical), 1);
    EXPECT_EQ(ab.GetNode()->CompareOperands(*ab.GetNode(), canonical), 0);
}

TEST(NaryRValue, TermByTermOperations)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymScalar y = Var(L"y", 3.0);
    // The variable x stands in the sum twice, so each operation has to reach both places.
    const SymScalar sum(new SumRValue(ListOf({x, y, x})));
    // The derivative keeps its zero term; nothing is folded until someone simplifies.
    EXPECT_EQ(sum.GetNode()->Derivative(x).GetText(15), L"(1+0+1)");
    EXPECT_EQ(sum.GetNode()->Substitute(y, SymScalar(5), 0).GetText(15), L"(x+5+x)");
    // Only x is replaced by 10 while y keeps its own value 3: 10 + 3 + 10 = 23.
    EXPECT_EQ(sum.GetNode()->NumericValueAt(x, SCReal(10.0)), SCReal(23.0));

    // A sum marked as independent of x has derivative 0 without its terms.
    sum.GetNode()->MarkDependencies(y);
    EXPECT_EQ(sum.GetNode()->GetDependencyMark(), RValue::kDepends);
    const SymScalar free(new SumRValue(y, SymScalar(1)));
    free.GetNode()->MarkDependencies(x);
    EXPECT_EQ(free.GetNode()->GetDependencyMark(), RValue::kIndependent);
    // The answer is a plain 0, whereas the term-by-term rule above keeps its zero terms.
    EXPECT_TRUE(free.GetNode()->Derivative(x).IsZero());
}

TEST(NaryRValue, CopyOfAListSimplifiesItsElementsButNotTheList)
{
    const SymScalar x = Var(L"x");
    const SymScalar inner(new SumRValue(ListOf({SymScalar(2), x, SymScalar(3)})));
    const SymScalar list(new ListRValue(inner, SymScalar(4)));
    // Copy goes through the elements, so 2 + x + 3 is folded to (5+x) within the new list.
    EXPECT_EQ(list.GetNode()->Copy().GetText(15), L"{(5+x),4}");
    // Simplify on the list hands back the very same node, although the sum inside could still be
    // folded.
    EXPECT_EQ(list.GetNode()->Simplify().GetNode(), list.GetNode());
}

TEST(NaryRValue, FlattenAppendsNestedOperandsAtTheEnd)
{
    const SymScalar a = Var(L"a"), b = Var(L"b"), c = Var(L"c");
    // The raw pointer serves to call Flatten, and keep holds the node meanwhile. Flatten works in
    // place, so its effect is read through keep.
    auto* outer = new SumRValue(SymScalar(new SumRValue(a, b)), c);
    const SymScalar keep(outer);
    outer->Flatten();
    EXPECT_EQ(keep.GetText(15), L"(c+a+b)");
}

TEST(NaryRValue, SimplifyOfSumsAndProducts)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    // Simplifying flattens the inner sum first, which lets its 2 meet the outer 3 and become the
    // leading 5.
    const SymScalar sum(new SumRValue(ListOf({SymScalar(3), x, SymScalar(new SumRValue(SymScalar(2), y))})));
    EXPECT_EQ(sum.GetNode()->Simplify().GetText(15), L"(5+x+y)");
    const SymScalar product(new ProductRValue(ListOf({SymScalar(2), x, SymScalar(3)})));
    EXPECT_EQ(product.GetNode()->Simplify().GetText(15), L"(x*6)");
    // The rule does not change the node it is asked.
    EXPECT_EQ(product.GetText(15), L"(2*x*3)");
    const SymScalar withZero(new ProductRValue(ListOf({x, SymScalar(0), y})));
    EXPECT_TRUE(withZero.GetNode()->Simplify().IsZero());
}

// A simplified tree is answered as itself when it is simplified again; a
// rebuilt copy whose operand a walk replaces, or whose variable changes its
// sign class, simplifies anew to what a fresh tree gives.
TEST(NaryRValue, SimplifiedTreesAreNotSimplifiedAgainUntilTheyChange)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar simplified = (x + y * SymScalar(2) + Sin(y)).GetNode()->SimplifiedCopy();
    // Compares addresses: a marked tree must be handed back, not copied to an equal one.
    EXPECT_EQ(simplified.GetNode()->SimplifiedCopy().GetNode(), simplified.GetNode());

    SymScalar walked = simplified;
    // Rebuild gives walked its own inner nodes. Without it the replacement would also rewrite the
    // tree that simplified still refers to.
    walked.Rebuild();
    ReplaceNodeFunctional replace(y, x);
    replace.Apply(walked);
    const SymScalar fresh = (x + x * SymScalar(2) + Sin(x)).GetNode()->SimplifiedCopy();
    EXPECT_EQ(walked.GetNode()->SimplifiedCopy().GetText(15), fresh.GetText(15));
    // With y replaced, x + 2x becomes like terms and collects to 3x. An old mark taken at its word
    // would leave them apart.
    EXPECT_EQ(walked.GetNode()->SimplifiedCopy().GetText(15), L"((x*3)+sin(x))");

    const SymScalar z = Var(L"z", -2.0);
    const SymScalar absolute = (Fabs(z) * y).GetNode()->SimplifiedCopy();
    EXPECT_EQ(absolute.GetNode()->SimplifiedCopy().GetText(15), absolute.GetText(15));
    // The class is set on the variable, not through the tree, yet the absolute value above it can
    // now be resolved. The class decides here, not the value -2 given to z.
    z.GetNode()->SetSignClass(RValue::kSignNonNegative);
    EXPECT_EQ(absolute.GetNode()->SimplifiedCopy().GetText(15),
              (Fabs(z) * y).GetNode()->SimplifiedCopy().GetText(15));
    // The tree called absolute still reads as before, since SimplifiedCopy answers with a new
    // tree; the two texts therefore have to differ.
    EXPECT_NE(absolute.GetNode()->SimplifiedCopy().GetText(15), absolute.GetText(15));

    // An intermediate variable is taken by its symbol: a new symbol sorts anew.
    const SymScalar first(new RVIntermediateVariable(SCName(std::wstring(L"a")), y + SymScalar(1)));
    const SymScalar second(new RVIntermediateVariable(SCName(std::wstring(L"b")), x + SymScalar(1)));
    // The terms are added as b + a, so the text (a+b) shows that simplifying sorted them.
    const SymScalar named = (second + first).GetNode()->SimplifiedCopy();
    EXPECT_EQ(named.GetText(15), L"(a+b)");
    EXPECT_EQ(named.GetNode()->SimplifiedCopy().GetNode(), named.GetNode());
    static_cast<RVIntermediateVariable*>(first.GetNode())->SetVariable(Var(L"c"));
    // Renaming a to c puts the first variable after b. If the old mark still counted, the order
    // would stay and give (c+b).
    EXPECT_EQ(named.GetNode()->SimplifiedCopy().GetText(15), L"(b+c)");
}

// A walk that rewrites operands of a marked tree in place leaves the marks of
// the nodes above them standing; simplifying the rewritten tree marks its
// operands again, which must not make the tree above pass for simplified:
// every later simplification gives what a fresh tree gives.
TEST(NaryRValue, TreesRewrittenInPlaceStaySimplifiableAfterTheirOperandsAreMarkedAgain)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    using Maker = SymScalar (*)(const SymScalar&, const SymScalar&);
    // Each maker takes its two variables as arguments, so make(x, x) builds from scratch what
    // replacing y by x in make(x, y) should amount to. Sin(a) + Sin(b), for example, turns into
    // two equal terms that have to be merged.
    const Maker makers[] = {
        [](const SymScalar& a, const SymScalar& b) { return Sin(a) + Sin(b); },
        [](const SymScalar& a, const SymScalar& b) { return a + b * SymScalar(2) + Sin(b); },
        [](const SymScalar& a, const SymScalar& b) { return Sin(a) * Sin(b) * SymScalar(3); },
        [](const SymScalar& a, const SymScalar& b) { return Pow(Cos(b) + Cos(a), SymScalar(2)) * Exp(a); },
        [](const SymScalar& a, const SymScalar& b) { return Sqrt(Fabs(a) * Fabs(b) + a * b); },
    };
    for (const Maker make : makers) {
        SymScalar walked = make(x, y).GetNode()->SimplifiedCopy();
        SCOPED_TRACE(walked.GetText(15));
        walked.Rebuild();
        ReplaceNodeFunctional replace(y, x);
        replace.Apply(walked);
        const std::wstring fresh = make(x, x).GetNode()->SimplifiedCopy().GetText(15);
        EXPECT_EQ(walked.GetNode()->SimplifiedCopy().GetText(15), fresh);
        // The same check again on purpose: the call before has marked the operands, and only a
        // second call shows whether the tree above is now wrongly taken for simplified.
        EXPECT_EQ(walked.GetNode()->SimplifiedCopy().GetText(15), fresh);
    }
}

TEST(NaryRValue, TreesSimplifiedAfterADefinitionChangeOrADifferentiationAreMarked)
{
    const SymScalar x = Var(L"x", 0.5);
    const SymScalar y = Var(L"y", 2.0);
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), y * x));
    const SymScalar before = (Pow(u - x, SymScalar(2)) + Sin(u)).GetNode()->SimplifiedCopy();
    ASSERT_TRUE(before.GetNode()->IsInSimplifiedForm());

    // The new definition drops the marks set before it; the tree simplified
    // afterwards is marked again and answered as itself.
    static_cast<RVIntermediateVariable*>(u.GetNode())->SetDefinition(x * y);
    // Nothing in the tree itself was touched; it loses its simplified state because a definition
    // below it changed. The products y * x and x * y are equal, hence the same text is expected
    // afterwards.
    EXPECT_FALSE(before.GetNode()->IsInSimplifiedForm());
    const SymScalar after = before.GetNode()->SimplifiedCopy();
    EXPECT_EQ(after.GetText(15), before.GetText(15));
    EXPECT_TRUE(after.GetNode()->IsInSimplifiedForm());
    EXPECT_EQ(after.GetNode()->SimplifiedCopy().GetNode(), after.GetNode());

    // Nodes that a differentiation marked as depending on its variable or not
    // are still answered as themselves, and their marks prune no derivative by
    // another variable: each derivative equals that of a tree built afresh.
    const auto build = [&] { return Pow(x + y, SymScalar(2)) * Sin(y) + Exp(x) * y; };
    const SymScalar f = build().GetNode()->SimplifiedCopy();
    // The variables alternate and repeat, so each derivative after the first meets marks made for
    // the other variable, in both directions.
    for (const SymScalar* v : {&x, &y, &x, &y}) {
        const SymScalar shared = f.Derivative(*v).GetNode()->SimplifiedCopy();
        const SymScalar fresh =
            build().GetNode()->SimplifiedCopy().Derivative(*v).GetNode()->SimplifiedCopy();
        EXPECT_EQ(shared.GetText(15), fresh.GetText(15));
        EXPECT_EQ(f.GetNode()->SimplifiedCopy().GetNode(), f.GetNode());
    }
}
