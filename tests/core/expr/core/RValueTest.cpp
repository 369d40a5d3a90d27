/*
 * Pins down the rules of the base node class: ownership by use count, evaluation once per pass,
 * and the default answers for operands, texts, ordering, factoring and negation. Small leaf
 * classes stand in for real nodes so that deletions, re-evaluations and requested digits can be
 * observed. A pass is identified by EvaluationCounter, and a node whose stamp lags behind it is
 * evaluated again. Tests keep raw pointers next to handles, which is valid only while a handle
 * holds the node.
 */
#include "expr/core/RValue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "expr/core/RVVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVInteger.h"

namespace {

// A leaf that counts its re-evaluations and reports its destruction.
class CountingLeaf : public RValue
{
public:
    // The counter behind deletions must outlive the leaf, because the destructor writes through
    // the pointer. Null switches the reporting off.
    explicit CountingLeaf(int* deletions = nullptr, double value = 2.0)
        : m_deletions(deletions), m_value(value)
    {
    }
    ~CountingLeaf() override
    {
        if (m_deletions != nullptr)
            ++*m_deletions;
    }
    SCReal NumericValue() const override { return m_value; }
    // Only the counting is added; the base version still has to run to do the actual
    // re-evaluation.
    void Reevaluate() override
    {
        ++reevaluations;
        RValue::Reevaluate();
    }
    std::wstring GetText(int) const override { return L"c"; }

    int reevaluations = 0;

private:
    int* m_deletions;
    double m_value;
};

SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

} // namespace

TEST(RValue, LastHolderDeletesTheNode)
{
    int deletions = 0;
    {
        const SymScalar a(new CountingLeaf(&deletions));
        {
            // The second handle lives in an inner scope, so its end lowers the count from 2 to 1
            // without deleting the node.
            const SymScalar b(a);
            EXPECT_EQ(a.GetNode()->UseCount(), 2);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(a.GetNode()->UseCount(), 1);
    }
    EXPECT_EQ(deletions, 1);

    // A node released while nobody counted it yet is deleted as well.
    (new CountingLeaf(&deletions))->ReleaseUse();
    EXPECT_EQ(deletions, 2);
}

TEST(RValue, AssigningAHandleOfTheSameNodeKeepsTheCount)
{
    int deletions = 0;
    SymScalar a(new CountingLeaf(&deletions));
    SymScalar b(a);
    // Both handles already hold this node, so neither this assignment nor the self-assignment may
    // raise or lower the count of 2.
    a = b;
    a = a;
    EXPECT_EQ(a.GetNode()->UseCount(), 2);
    // The count falls to 1 here and to 0 with the next assignment, which deletes the node.
    b = SymScalar(1);
    a = b; // the old node's last holder lets go
    EXPECT_EQ(deletions, 1);
}

TEST(RValue, NewNodeIsStaleInTheCurrentPass)
{
    auto* leaf = new CountingLeaf();
    const SymScalar handle(leaf);
    // The stamp starts one behind the counter, so the first FreshValue evaluates the leaf. The
    // second finds it current and leaves the count at 1.
    EXPECT_EQ(leaf->GetEvaluationStamp(), EvaluationCounter - 1);
    EXPECT_EQ(leaf->FreshValue(), SCReal(2.0));
    EXPECT_EQ(leaf->reevaluations, 1);
    leaf->FreshValue();
    EXPECT_EQ(leaf->reevaluations, 1);
}

TEST(RValue, SharedOperandIsEvaluatedOncePerPass)
{
    auto* leaf = new CountingLeaf();
    const SymScalar c(leaf);
    const SymScalar x = Var(L"x", 3.0);
    // The leaf occurs three times in the tree. With its value 2 the power is (4+2)^2 = 36, which
    // is then multiplied by the value given for x, not by its stored 3.
    const SymScalar tree = Pow(c * c + c, SymScalar(2)) * x;
    EXPECT_EQ(tree.ValueAt(x, SCReal(1.0)), SCReal(36.0));
    EXPECT_EQ(leaf->reevaluations, 1);
    EXPECT_EQ(tree.ValueAt(x, SCReal(2.0)), SCReal(72.0));
    // Each ValueAt starts a new pass, so the count grows by one per call and not by one per
    // occurrence.
    EXPECT_EQ(leaf->reevaluations, 2);
}

TEST(RValue, LeafOperandAccessAnswersTheLeafItself)
{
    const SymScalar leaf = Var(L"x");
    RValue* node = leaf.GetNode();
    // Operand access through handles answers the leaf itself, but the pointer forms answer null
    // because there is no operand slot to replace. OperandCount is 1, so a count above zero does
    // not show that a node has operands.
    EXPECT_EQ(node->GetSecondOperand().GetNode(), node);
    EXPECT_EQ(node->GetThirdOperand().GetNode(), node);
    EXPECT_EQ(node->GetLastOperand().GetNode(), node);
    EXPECT_EQ(node->GetFirstOperandPtr(), nullptr);
    EXPECT_EQ(node->GetLastOperandPtr(), nullptr);
    EXPECT_EQ(node->OperandCount(), 1);
    EXPECT_TRUE(node->GetLeadingOperands().IsOne());
}

namespace {

class InfiniteLeaf : public RValue
{
public:
    explicit InfiniteLeaf(SCReal::Kind kind) : m_value(kind) {}
    SCReal NumericValue() const override { return m_value; }
    // The text echoes the requested digits, which lets the test see the precision that the algebra
    // texts ask for.
    std::wstring GetText(int digits) const override { return L"t" + std::to_wstring(digits); }

private:
    SCReal m_value;
};

} // namespace

TEST(RValue, AlgebraSystemTextsSpellInfiniteValues)
{
    const SymScalar plus(new InfiniteLeaf(SCReal::kPlusInfinity));
    const SymScalar minus(new InfiniteLeaf(SCReal::kMinusInfinity));
    const SymScalar finite(new InfiniteLeaf(SCReal::kFinite));
    // MuPAD writes the word in full, while Derive and Maxima shorten it to inf.
    EXPECT_EQ(plus.GetNode()->GetMupadText(0), L"infinity");
    EXPECT_EQ(minus.GetNode()->GetMupadText(0), L"-infinity");
    EXPECT_EQ(minus.GetNode()->GetDeriveText(0), L"-inf");
    EXPECT_EQ(minus.GetNode()->GetMaximaText(0), L"-inf");
    // Otherwise the linear text with 15 significant digits.
    EXPECT_EQ(plus.GetNode()->GetMathematicaText(0), L"t15");
    // The argument 0 is not taken as a digit count: the fallback still asks for 15.
    EXPECT_EQ(finite.GetNode()->GetMupadText(0), L"t15");
    EXPECT_EQ(finite.GetNode()->GetJavaText(), L"t15");
}

TEST(RValue, CanonicalComparisonOfSumAndProductIsDecidedByTheProduct)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalar sum(new SumRValue(x, y));
    const SymScalar product(new ProductRValue(x, y));
    const int productFirst = product.GetNode()->CompareCanonical(*sum.GetNode());
    const int sumFirst = sum.GetNode()->CompareCanonical(*product.GetNode());
    EXPECT_NE(productFirst, 0);
    // The nonzero results are 1 and 2, so swapping the two nodes must turn one into the other,
    // which is what 3 minus the result expresses.
    EXPECT_EQ(sumFirst, 3 - productFirst);
    // Other kinds are ordered by kind id.
    EXPECT_EQ(x.GetNode()->CompareCanonical(*sum.GetNode()), 2);
    EXPECT_EQ(sum.GetNode()->CompareCanonical(*x.GetNode()), 1);
}

TEST(RValue, ExtractCommonFactorOfVariables)
{
    const SymScalar x = Var(L"x");
    SymScalar otherX = Var(L"x");
    SymScalar common;
    // The call gives three results: it returns what is left of this node, overwrites its first
    // argument with what is left of the other, and stores the shared factor in common. For x and x
    // that is 1, 1 and x.
    SymScalar result = x.GetNode()->ExtractCommonFactor(otherX, common, 0);
    EXPECT_TRUE(result.IsOne());
    EXPECT_TRUE(otherX.IsOne());
    EXPECT_EQ(common.GetNode(), x.GetNode());

    SymScalar y = Var(L"y");
    const RValue* yNode = y.GetNode();
    // common still holds x from the call above and must be reset to 1 when nothing is shared; y
    // must keep its node.
    result = x.GetNode()->ExtractCommonFactor(y, common, 0);
    EXPECT_EQ(result.GetNode(), x.GetNode());
    EXPECT_TRUE(common.IsOne());
    EXPECT_EQ(y.GetNode(), yNode);
}

TEST(RValue, BaseNegationIsMinusOneTimesTheNode)
{
    auto* leaf = new CountingLeaf();
    const SymScalar c(leaf);
    const SymScalar negated = leaf->Negated();
    ASSERT_EQ(negated.GetNode()->Kind(), RValue::kProduct);
    EXPECT_TRUE(negated.GetNode()->GetFirstOperand().GetNode()->IsMinusOne());
    // The operand is the same node, not a copy, so the negated tree shares it.
    EXPECT_EQ(negated.GetNode()->GetSecondOperand().GetNode(), leaf);
    EXPECT_EQ(negated.GetValue(), SCReal(-2.0));
}

TEST(RValue, EvaluationCountersArePerThread)
{
    ++EvaluationCounter;
    const std::int64_t here = EvaluationCounter;
    std::int64_t there = -1;
    // A new thread starts with its own counter at 0, so one increment gives 1 whatever the main
    // thread has reached.
    std::thread worker([&] {
        ++EvaluationCounter;
        there = EvaluationCounter;
    });
    // The worker writes there by reference, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(there, 1);
    EXPECT_EQ(EvaluationCounter, here);
}

TEST(RValue, NodeInTheBlockOfAFreedNodeReportsItsOwnKind)
{
    // Sines and cosines take blocks of one size: each round of cosines lives
    // where the sines of the round before were freed, and the other way round.
    const SymScalar x(std::wstring(L"x"), SCReal(0.5));
    // Three rounds go sine, cosine, sine and so cover both directions of reuse.
    for (int round = 0; round < 3; ++round) {
        const bool sines = round % 2 == 0;
        // Declared inside the loop so that the nodes are released at the end of each round, before
        // the next one allocates.
        std::vector<SymScalar> nodes;
        for (int i = 0; i < 64; ++i)
            nodes.push_back(sines ? Sin(x) : Cos(x));
        for (const SymScalar& node : nodes)
            ASSERT_EQ(node.GetNode()->Kind(), sines ? RValue::kSin : RValue::kCos);
    }
    // A node that no handle holds yet answers its kind as well.
    const RVInteger bare(7);
    // This node lives on the stack and must not be given to a handle, whose release would delete
    // it.
    EXPECT_EQ(bare.Kind(), RValue::kInteger);
}
