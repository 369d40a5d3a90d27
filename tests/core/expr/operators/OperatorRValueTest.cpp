/*
 * Checks how operator nodes write themselves as text and content MathML, what values they give,
 * how they expose their operands and how they simplify. Handles (SymScalar) hold the nodes, and
 * most tests go through GetNode to query the node itself. The text tests compare two routes, the
 * text a node returns alone and the text it appends to a buffer that a parent has begun, which
 * have to agree in eight syntaxes. Those tests use the numeric value of TextSyntax as a vector
 * index, so the enum, Texts and kSyntaxes have to stay in one order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "algebra/SymScalarFunctional.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/calculus/DerivativeRValue.h"
#include "expr/calculus/EvaluateAtRValue.h"
#include "expr/calculus/IndefiniteIntegralRValue.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/logic/LogicalNotRValue.h"
#include "expr/logic/RVAssumption.h"
#include "expr/logic/RVExpressionWithAssumptions.h"
#include "expr/nary/ListRValue.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"
#include "expr/operators/ATan2RValue.h"
#include "expr/operators/FabsRValue.h"
#include "expr/operators/InertRValue.h"
#include "expr/operators/LogRValue.h"
#include "expr/operators/PowerRValue.h"
#include "expr/operators/RVScalarPlusCount.h"
#include "expr/operators/SignumRValue.h"
#include "expr/operators/SinRValue.h"
#include "expr/operators/SqrtRValue.h"
#include "expr/operators/UMinusRValue.h"

namespace {

// The second argument is the number the variable holds, separate from any value passed later to
// ValueAt or NumericValueAt.
SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// The eight text syntaxes of a node, in the order of the output tables.
std::vector<std::wstring> Texts(const SymScalar& s)
{
    // A borrowed pointer: it is good only while the handle s keeps the node alive.
    const RValue* n = s.GetNode();
    // OwnText picks an entry by the numeric value of TextSyntax, so a syntax inserted here at
    // another place than in the enum would compare the wrong languages.
    return {n->GetText(15),     n->GetMathematicaText(1), n->GetJavaText(),    n->GetMapleText(1),
            n->GetMupadText(1), n->GetDeriveText(1),      n->GetMaximaText(1), n->GetNspireText(1)};
}

// The order matters as well as the content: DeepChainsAreTheOneLevelTextsNested pushes one string
// per entry and then indexes them by enum value, so entry k has to have the value k.
constexpr TextSyntax kSyntaxes[] = {TextSyntax::kLinear, TextSyntax::kMathematica, TextSyntax::kJava,
                                    TextSyntax::kMaple,  TextSyntax::kMupad,       TextSyntax::kDerive,
                                    TextSyntax::kMaxima, TextSyntax::kNspire};

// The node's own text in the syntax (option 1, 15 digits for the linear text).
std::wstring OwnText(const RValue& n, TextSyntax syntax)
{
    // The handle takes a non-const pointer, hence the cast; only text getters run on the node. The
    // temporary handle ends with this statement, so the node has to be held by another handle
    // already, as it is for every caller here.
    return Texts(SymScalar(const_cast<RValue*>(&n)))[static_cast<int>(syntax)];
}

// Starts the buffer with a marker character, so a node that assigns to the buffer instead of
// appending loses the marker and fails the comparison with the marker plus OwnText.
std::wstring AppendedText(const RValue& n, TextSyntax syntax)
{
    std::wstring text = L"\u00BB";
    // The same arguments as in Texts, 15 for the linear text and 1 for the rest; other values
    // could make the two routes differ for no fault of the node.
    n.AppendSyntaxText(text, syntax, syntax == TextSyntax::kLinear ? 15 : 1);
    return text;
}

} // namespace

// Pins the whole spelling, because names, brackets and argument order differ by syntax: the
// logarithm is ln in MuPAD and Derive but log elsewhere, and for the two-argument arc tangent
// Mathematica, MuPAD and Nspire take x before y.
TEST(OperatorRValue, FunctionTextsInEverySyntax)
{
    const SymScalar x = Var(L"x");
    using V = std::vector<std::wstring>;
    EXPECT_EQ(Texts(Sin(x)), (V{L"sin(x)", L"Sin[x]", L"Math.sin(x)", L"sin(x)", L"sin(x)", L"sin(x)",
                                L"sin(x)", L"sin(x)"}));
    EXPECT_EQ(Texts(ASin(x)), (V{L"arcsin(x)", L"ArcSin[x]", L"Math.asin(x)", L"arcsin(x)", L"arcsin(x)",
                                 L"arcsin(x)", L"asin(x)", L"sin\uF005(x)"}));
    EXPECT_EQ(Texts(Log(x)),
              (V{L"log(x)", L"Log[x]", L"Math.log(x)", L"log(x)", L"ln(x)", L"ln(x)", L"log(x)", L"log(x)"}));
    EXPECT_EQ(Texts(Signum(x)), (V{L"signum(x)", L"Sign[x]", L"Math.signum(x)", L"signum(x)", L"sign(x)",
                                   L"sign(x)", L"signum(x)", L"signum(x)"}));
    // Index 1 is the Mathematica text and index 2, below, the Java text, following the order in
    // Texts.
    EXPECT_EQ(Texts(Fabs(x))[1], L"Abs[x]");
    EXPECT_EQ(Texts(Cosh(x))[2], L"Math.cosh(x)");
    // Each syntax's own two-argument form, so that the quadrant is kept.
    EXPECT_EQ(Texts(ATan2(Var(L"y"), x)),
              (V{L"arctan(y,x)", L"ArcTan[x,y]", L"Math.atan2(y,x)", L"arctan(y,x)", L"arg(x,y)",
                 L"atan(y,x)", L"atan2(y,x)", L"R\u25BAP\u03B8(x,y)"}));
    // Java has no power operator and calls Math.pow, whose comma already separates the exponent.
    // The other seven put base and exponent in parentheses, and the negative number brings a pair
    // of its own, which gives the doubled ones.
    EXPECT_EQ(Texts(Pow(x, SymScalar(-1))), (V{L"(x)^((-1))", L"(x)^((-1))", L"Math.pow(x,-1)", L"(x)^((-1))",
                                               L"(x)^((-1))", L"(x)^((-1))", L"(x)^((-1))", L"(x)^((-1))"}));
    // A root node has no spelling of its own in linear text; it reads as a power with exponent
    // 1/2.
    EXPECT_EQ(SymScalar(new SqrtRValue(x)).GetText(15), L"(x)^(1/2)");
}

// Parents write their operands' linear text into one buffer; a child with a
// text of its own (a root, a two-argument function) keeps it.
TEST(OperatorRValue, NestedTextsKeepEachChildsOwnText)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    const SymScalar root(new SqrtRValue(x));
    const SymScalar nested = Sin(Pow(root, SymScalar(2)) * ATan2(y, x) + Sin(root));
    // From the inside out: the root is (x)^(1/2), its square wraps that as ((x)^(1/2))^(2), and
    // the product and the sum each add a pair of parentheses before sin( ) encloses them. The
    // squared root is not reduced to x, since nothing here simplifies.
    EXPECT_EQ(nested.GetText(15), L"sin(((((x)^(1/2))^(2)*arctan(y,x))+sin((x)^(1/2))))");
    // Text already in the buffer has to survive, as it would when a parent has written its own
    // opening first.
    std::wstring appended = L">";
    nested.AppendText(appended, 15);
    EXPECT_EQ(appended, L">" + nested.GetText(15));
    // A chain deeper than any one level's text.
    SymScalar chain = x;
    std::wstring expected = L"x";
    // Each round adds two levels, a power and a sine: x becomes sin((x)^(y)), then
    // sin((sin((x)^(y)))^(y)), and so on to 400 nested operators.
    for (int i = 0; i < 200; ++i) {
        chain = Sin(Pow(chain, y));
        expected = L"sin((" + expected + L")^(y))";
    }
    EXPECT_EQ(chain.GetText(15), expected);
}

// Parents append their operands' texts into one buffer: every node must
// append exactly what its own text operations give, so that it reads the same
// alone and under a parent.
TEST(OperatorRValue, AppendedTextsAreEachNodesOwnText)
{
    const SymScalar x = Var(L"x"), y = Var(L"y");
    SymScalarList assumptions;
    assumptions.Append(SymScalar(new RVAssumption(x, 1)));
    SymScalarList elements;
    elements.Append(x);
    elements.Append(Sin(y));
    // A sample of node classes with different ways of writing their text. Negation is listed
    // twice, as a UMinusRValue built directly and as whatever the minus operator returns, and so
    // are roots, as SqrtRValue and as a power of one half.
    const std::vector<SymScalar> nodes = {
        Sin(x),
        Log(x + y),
        SymScalar(new UMinusRValue(x * y)),
        SymScalar(new SqrtRValue(x + SymScalar(1))),
        Pow(x, SymScalar(-2)),
        Pow(x + y, SymScalar(1) / SymScalar(2)),
        -x,
        x * y + SymScalar(3),
        SymScalar(new ListRValue(elements)),
        ATan2(y, x),
        SymScalar(new InertRValue(x, 7)),
        SymScalar(new RVScalarPlusCount(x, 2)),
        SymScalar(new RVAssumption(x, 1)),
        SymScalar(new RVExpressionWithAssumptions(x, assumptions)),
        SymScalar(new LogicalNotRValue(x)),
        SymScalar(new EvaluateAtRValue(x, y)),
        SymScalar(new EitherOrRValue(x, y)),
        SymScalar(new IndefiniteIntegralRValue(x, x)),
        SymScalar(new DerivativeRValue(x * x, x)),
    };
    const MathMLOptions options;
    for (const SymScalar& node : nodes) {
        // The list is reused for each node, so it is emptied first; otherwise the ListRValue
        // parent would also carry the nodes of earlier rounds.
        elements.DeleteAll();
        elements.Append(node);
        // Parents that write their operand's own text somewhere inside theirs.
        const std::vector<SymScalar> parents = {Sin(node),    SymScalar(new UMinusRValue(node)),
                                                Log(node),    SymScalar(new SqrtRValue(node)),
                                                Pow(node, y), SymScalar(new ListRValue(elements))};
        for (const SymScalar& s : parents) {
            SCOPED_TRACE(testing::PrintToString(s.GetText(15)));
            // A search is enough here, since each parent puts different text around its operand.
            // It proves that the operand's text appears unchanged in the parent's, not where it
            // stands.
            for (TextSyntax syntax : kSyntaxes)
                EXPECT_NE(OwnText(*s.GetNode(), syntax).find(OwnText(*node.GetNode(), syntax)),
                          std::wstring::npos)
                    << static_cast<int>(syntax);
            EXPECT_NE(s.GetMathMLText(options).find(node.GetMathMLText(options)), std::wstring::npos);
        }
        // Beyond the node and its six parents, node * y + 1 puts the node two levels down, below a
        // product inside a sum.
        for (const SymScalar& s : {node, parents[0], parents[1], parents[2], parents[3], parents[4],
                                   parents[5], node * y + SymScalar(1)}) {
            SCOPED_TRACE(testing::PrintToString(s.GetText(15)));
            for (TextSyntax syntax : kSyntaxes)
                EXPECT_EQ(AppendedText(*s.GetNode(), syntax), L"\u00BB" + OwnText(*s.GetNode(), syntax))
                    << static_cast<int>(syntax);
            // The same marker check as AppendedText makes, for the MathML route, which has an
            // append method of its own.
            std::wstring mathML = L"\u00BB";
            s.GetNode()->AppendMathMLText(mathML, options);
            EXPECT_EQ(mathML, L"\u00BB" + s.GetMathMLText(options));
        }
    }
}

// A chain far deeper than any one level's text reads, in every syntax and in
// content MathML, as the one-level texts nested into each other.
TEST(OperatorRValue, DeepChainsAreTheOneLevelTextsNested)
{
    // The placeholder's name occurs in no other part of the step texts, so searching for it finds
    // the operand and not a piece of a function name.
    const SymScalar x = Var(L"x"), y = Var(L"y"), hole = Var(L"hole");
    using Step = SymScalar (*)(const SymScalar&);
    // Lambdas convert to plain function pointers only if they capture nothing, so the steps that
    // need y create it themselves. Each step has to keep its operand's text whole, or the split
    // below finds no place for it.
    const Step steps[] = {
        [](const SymScalar& a) { return Sin(a); },
        [](const SymScalar& a) { return -a; },
        [](const SymScalar& a) { return Pow(a, Var(L"y")); },
        [](const SymScalar& a) { return SymScalar(new SqrtRValue(a)); },
        [](const SymScalar& a) { return a + SymScalar(2); },
        [](const SymScalar& a) { return Log(a) * Var(L"y"); },
    };
    // Each level's text split around its operand.
    const auto around = [&hole](const std::wstring& text, const std::wstring& operand) {
        // For the linear text of the power step, (hole)^(y) splits into "(" and ")^(y)".
        const std::size_t at = text.find(operand);
        // A fatal assertion cannot be used here, because it returns without a value and this
        // lambda returns a pair.
        EXPECT_NE(at, std::wstring::npos) << testing::PrintToString(text);
        return std::pair(text.substr(0, at), text.substr(at + operand.size()));
    };
    const MathMLOptions options;
    SymScalar chain = x;
    // One string per syntax, starting as the text of x and wrapped once more in each round.
    std::vector<std::wstring> expected;
    for (TextSyntax syntax : kSyntaxes)
        expected.push_back(OwnText(*x.GetNode(), syntax));
    std::wstring expectedMathML = x.GetMathMLText(options);
    // Six steps taken in turn, so 600 levels are 100 full rounds, and each kind of node gets to
    // stand directly under the next kind in the table.
    for (int i = 0; i < 600; ++i) {
        const Step step = steps[i % std::size(steps)];
        // Applying the step to the placeholder gives the text of one level alone, so the expected
        // string never relies on how deep chains are written.
        const SymScalar level = step(hole);
        for (TextSyntax syntax : kSyntaxes) {
            const int k = static_cast<int>(syntax);
            const auto [open, close] =
                around(OwnText(*level.GetNode(), syntax), OwnText(*hole.GetNode(), syntax));
            // The new level goes around the text built so far. Starting from x, the first linear
            // result is sin(x).
            expected[k] = open + expected[k] + close;
        }
        const auto [open, close] = around(level.GetMathMLText(options), hole.GetMathMLText(options));
        expectedMathML = open + expectedMathML + close;
        // The chain takes the same step as the expected strings in the same round, so both have
        // equal depth when the loop ends.
        chain = step(chain);
    }
    for (TextSyntax syntax : kSyntaxes)
        EXPECT_EQ(OwnText(*chain.GetNode(), syntax), expected[static_cast<int>(syntax)])
            << static_cast<int>(syntax);
    EXPECT_EQ(chain.GetMathMLText(options), expectedMathML);
}

TEST(OperatorRValue, ContentMathML)
{
    const SymScalar x = Var(L"x");
    const MathMLOptions options;
    EXPECT_EQ(Sin(x).GetMathMLText(options), L"<apply><sin/><ci>x</ci></apply>");
    // MathML reads a root without a degree as a square root, so none is written.
    EXPECT_EQ(SymScalar(new SqrtRValue(x)).GetMathMLText(options), L"<apply><root/><ci>x</ci></apply>");
    // Both operands, so that the quadrant survives a round trip.
    EXPECT_EQ(ATan2(SymScalar(1), x).GetMathMLText(options),
              L"<apply><arctan/><cn type = 'integer'>1</cn><ci>x</ci></apply>");
}

TEST(OperatorRValue, FunctionValues)
{
    // The logarithm of zero is a definite minus infinity, while an argument outside a function's
    // real domain, as in the next check, gives an indeterminate value.
    EXPECT_EQ(Log(SymScalar(0)).GetNode()->NumericValue(), SCReal(SCReal::kMinusInfinity));
    EXPECT_TRUE(ASin(SymScalar(2)).GetNode()->NumericValue().IsIndeterminate());
    // Zero counts as positive here: its sign is 1, not 0. The simplified form in
    // SignRulesOfAbsoluteValueAndSign follows the same rule.
    EXPECT_EQ(Signum(SymScalar(0)).GetNode()->NumericValue(), SCReal(1.0));
    // With y = 1 and x = -1 the angle is 3*pi/4, that is 3 * atan(1). An arc tangent of the
    // quotient -1 would give -pi/4, so this catches a lost quadrant.
    EXPECT_NEAR(ATan2(SymScalar(1), SymScalar(-1)).GetNode()->NumericValue().x, 3 * std::atan(1.0), 1e-15);
    // A negative base with a non-integer exponent has no real value.
    EXPECT_TRUE(
        Pow(SymScalar(-8), SymScalar(new RVRational(1, 3))).GetNode()->NumericValue().IsIndeterminate());
}

TEST(OperatorRValue, OperandAccessAndEmptyNodes)
{
    // A default-constructed power already counts two operands, and both read as zero, so callers
    // need no check for missing ones.
    const PowerRValue empty;
    EXPECT_TRUE(empty.GetFirstOperand().IsZero());
    EXPECT_TRUE(empty.GetSecondOperand().IsZero());
    EXPECT_EQ(empty.OperandCount(), 2);
    EXPECT_EQ(empty.NumericValue(), SCReal(1.0)); // 0^0 until the operands are read

    const SymScalar y = Var(L"y");
    const SymScalar x = Var(L"x");
    const SymScalar power = Pow(x, y);
    // Asking for an operand beyond the last one gives the last one, not an empty handle: the third
    // of a power is its exponent, and the second of a sine is its only operand. Code that needs to
    // know how many there are has to ask OperandCount. The comparisons are by node, not by equal
    // text.
    EXPECT_EQ(power.GetNode()->GetThirdOperand().GetNode(), y.GetNode());
    EXPECT_EQ(power.GetNode()->GetLastOperand().GetNode(), y.GetNode());
    EXPECT_EQ(power.GetNode()->GetSecondOperandPtr()->GetNode(), y.GetNode());
    const SymScalar sine = Sin(x);
    EXPECT_EQ(sine.GetNode()->GetSecondOperand().GetNode(), x.GetNode());
    EXPECT_EQ(sine.GetNode()->OperandCount(), 1);
}

// A walk stopped inside the operands of an operator already in simplified
// form (a walk that watches whether they are replaced), as a cancelled
// calculation stops: every operand is left with the uses it had, so nothing
// it holds is kept once its last handle goes.
TEST(OperatorRValue, AWalkStoppedInsideTheOperandsLeavesTheirUsesAsTheyWere)
{
    // Throws at the first operand it is shown, so VisitOperands is left by an exception while it
    // is still in the middle of its work.
    class StopAtFirst : public SymScalarFunctional
    {
    public:
        void Visit(SymScalar&) override { throw AlgebraCancel::Exception(); }
    };
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    // One operator with two operands and one with a single operand. For the sine, y is no operand,
    // and its count simply has to stay put.
    const SymScalar operators[] = {Pow(x, y), Sin(x)};
    for (const SymScalar& op : operators) {
        SCOPED_TRACE(op.GetText(15));
        // Has to come before the walk, since it is the simplified mark that selects the walk which
        // watches for replaced operands.
        op.GetNode()->MarkSimplifiedForm();
        // Counts are compared with those just before the walk rather than with fixed numbers,
        // because x is held by its own handle and by both operators. A count left too high would
        // keep the node alive for good.
        const std::int32_t xUses = x.GetNode()->UseCount();
        const std::int32_t yUses = y.GetNode()->UseCount();
        StopAtFirst stop;
        EXPECT_THROW(op.GetNode()->VisitOperands(stop), AlgebraCancel::Exception);
        EXPECT_EQ(x.GetNode()->UseCount(), xUses);
        EXPECT_EQ(y.GetNode()->UseCount(), yUses);
    }
}

TEST(OperatorRValue, DependencyMarksAreKeptOnceSet)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar f = Sin(x) + Pow(y, SymScalar(2));
    // Plain pointers into f, valid as long as f is. The test relies on the sum keeping its terms
    // in the order written, sine first.
    RValue* sine = f.GetNode()->GetFirstOperand().GetNode();
    RValue* power = f.GetNode()->GetSecondOperand().GetNode();
    // Called on the sum alone, it marks the operands below it as well.
    f.GetNode()->MarkDependencies(x);
    EXPECT_EQ(sine->GetDependencyMark(), RValue::kDepends);
    EXPECT_EQ(power->GetDependencyMark(), RValue::kIndependent);
    // Marking again for another variable changes nothing.
    f.GetNode()->MarkDependencies(y);
    // The power contains y, yet it still reads as independent, because the mark made for x stays.
    // A marked node therefore answers only for the first variable it was marked for.
    EXPECT_EQ(power->GetDependencyMark(), RValue::kIndependent);
    EXPECT_EQ(f.GetNode()->GetDependencyMark(), RValue::kDepends);
}

TEST(OperatorRValue, OperatorNodesEvaluateThroughTheirOperands)
{
    // The stored value 0.5 differs from the points 1 and 2 used below, so a result computed from
    // the stored value would not match.
    const SymScalar x = Var(L"x", 0.5);
    const SymScalar f = Sin(x) * Cos(x);
    EXPECT_NEAR(f.ValueAt(x, SCReal(1.0)).x, std::sin(1.0) * std::cos(1.0), 1e-15);
    EXPECT_NEAR(f.GetNode()->NumericValueAt(x, SCReal(2.0)).x, std::sin(2.0) * std::cos(2.0), 1e-15);
    // Substitution only replaces the variable and leaves sin(0) as it is; reducing it to 0 is the
    // work of simplification.
    EXPECT_EQ(Sin(x).GetNode()->Substitute(x, SymScalar(0), 0).GetText(15), L"sin(0)");
    // Being constant depends on the operands, not on the node being a number: sin(3) qualifies
    // although it is still a sine node.
    EXPECT_TRUE(Sin(SymScalar(3)).GetNode()->IsConstant());
    EXPECT_FALSE(Sin(x).GetNode()->IsConstant());
}

TEST(OperatorRValue, SignRulesOfAbsoluteValueAndSign)
{
    const SymScalar x = Var(L"x");
    EXPECT_EQ(Fabs(SymScalar(-3)).GetNode()->Simplify().GetText(15), L"3");
    EXPECT_EQ(Fabs(x).GetNode()->Simplify().GetText(15), L"abs(x)");
    EXPECT_TRUE(Signum(SymScalar(0)).GetNode()->Simplify().IsOne());
    EXPECT_TRUE(Signum(SymScalar(-2)).GetNode()->Simplify().GetNode()->IsMinusOne());
    EXPECT_EQ(Signum(x).GetNode()->Simplify().GetText(15), L"signum(x)");
    // The absolute value is known to be non-negative even though nothing is known about the sign
    // of x.
    EXPECT_EQ(Fabs(x).GetNode()->GetSignClass(), RValue::kSignNonNegative);

    // This changes the variable node itself, so every expression holding x sees it from here on;
    // that is why it follows the checks that need x with no known sign.
    x.GetNode()->SetSignClass(RValue::kSignAngleValue);
    EXPECT_TRUE(Sin(x).GetNode()->IsNonNegative());
    // The sine of 2 is about 0.909, but the query goes by what is known of the operand and does
    // not compute. False means not known to be non-negative, not negative.
    EXPECT_FALSE(Sin(SymScalar(2)).GetNode()->IsNonNegative());
}

TEST(OperatorRValue, PowerRulesAndQueries)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar half(new RVRational(1, 2));
    struct Case
    {
        SymScalar power;
        const wchar_t* simplified;
    };
    // The outer powers are built directly, so SimplifiedCopy receives them as written. With x of
    // unknown sign, (x^2)^(1/2) has to become abs(x): for x = -3 it is 3. An even exponent makes
    // the absolute value needless, as in |x|^4, while |x|^3 keeps it. A zero base with the open
    // exponent y stays, since the result depends on y.
    const Case cases[] = {
        {SymScalar(new PowerRValue(SymScalar(0), SymScalar(-2))), L"\u221E"},
        {SymScalar(new PowerRValue(SymScalar(0), SymScalar(0))), L"0"},
        {SymScalar(new PowerRValue(SymScalar(0), y)), L"(0)^(y)"},
        {SymScalar(new PowerRValue(SymScalar(1), y)), L"1"},
        {SymScalar(new PowerRValue(x, SymScalar(1))), L"x"},
        {SymScalar(new PowerRValue(SymScalar(4), half)), L"2"},
        {SymScalar(new PowerRValue(Pow(x, half), SymScalar(2))), L"x"},
        {SymScalar(new PowerRValue(Pow(x, SymScalar(2)), half)), L"abs(x)"},
        {SymScalar(new PowerRValue(Fabs(x), SymScalar(4))), L"(x)^(4)"},
        {SymScalar(new PowerRValue(Fabs(x), SymScalar(3))), L"(abs(x))^(3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.power.GetNode()->SimplifiedCopy().GetText(15), c.simplified);

    // The handle has to outlive the plain pointer taken from it on the next line.
    const SymScalar squareHandle = Pow(x + y, SymScalar(2));
    const RValue* square = squareHandle.GetNode();
    EXPECT_TRUE(square->IsPolynomialNode());
    EXPECT_TRUE(square->IsExpandable());
    EXPECT_EQ(square->PolynomialDegree(x), 2);
    EXPECT_TRUE(Pow(x, SymScalar(3)).GetNode()->IsPositivePowerOf(x));
    // A negative exponent rules out a polynomial but is still an integer, so the two queries
    // differ for x^(-3).
    EXPECT_FALSE(Pow(x, SymScalar(-3)).GetNode()->IsPolynomialNode());
    EXPECT_TRUE(Pow(x, SymScalar(-3)).GetNode()->HasIntegerExponent());
    EXPECT_TRUE(Sqrt(x).GetNode()->IsEvenRoot());
    // Multiplying out (x+y)^65536 would give 65537 terms, so a large exponent has to be refused
    // although the node is otherwise like the square above.
    EXPECT_FALSE(Pow(x + y, SymScalar(new RVInteger(65536))).GetNode()->IsExpandable());
}
