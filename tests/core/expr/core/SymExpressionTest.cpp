/*
 * Exercises SymExpression, a holder that is either empty or owns one scalar, vector or point,
 * through copying, streaming, arithmetic, list building and substitution. Copying a holder clones
 * the value object, but the cloned scalar still points at the same expression node, so many checks
 * compare node addresses to tell sharing from rebuilding. Stream tests go through Written and
 * ReadBack, which serialize a holder and load the bytes into another. Operations on unsuitable
 * operands are expected to hand back the first operand, not to throw.
 */
#include "expr/core/SymExpression.h"

#include <gtest/gtest.h>

#include "ByteStreams.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RValue.h"
#include "expr/core/RValueFactory.h"
#include "expr/core/SCMemReadFile.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ListRValue.h"
#include "geom/SymPoint.h"
#include "geom/SymVector.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// A scalar whose substitution gives up the way an oversized expansion does.
template <class Exception> class ThrowingScalar : public SymScalar
{
public:
    using SymScalar::SymScalar;
    // Keeps the throwing type when a holder clones the scalar. A clone of the base type would lose
    // the override below, and the substitution tests would see no exception.
    SymExpressionObject* Clone() const override { return new ThrowingScalar(*this); }
    SymExpressionObject* PartialSubstitute(int, int, int, int) const override { throw Exception(); }
};

std::vector<uint8_t> Written(const SymExpression& e)
{
    return WriteBytes([&](SCWriteFile& out) { e.Write(out); });
}

SymExpression ReadBack(const std::vector<uint8_t>& payload)
{
    // A table as large as the payload can need.
    const std::vector<uint8_t> bytes = WithHeader(payload, static_cast<int32_t>(payload.size() / 12 + 1));
    // The reader is given a pointer to the factory, so the factory is declared first and outlives
    // it.
    RValueFactory factory;
    SCMemReadFile in(bytes.data(), bytes.size(), &factory);
    // Starts with a value on purpose: an empty result then proves that Read cleared the holder,
    // which a default-constructed one could not show.
    SymExpression e(SymScalar(5));
    e.Read(in);
    return e;
}

} // namespace

TEST(SymExpression, CopiesCloneTheValueAndEmptyCopiesStayEmpty)
{
    const SymScalar x = Var(L"x", 2.0);
    const SymExpression held(x);
    const SymExpression copy(held);
    ASSERT_TRUE(copy.IsScalar());
    // Two different value objects, yet one shared node behind them.
    EXPECT_NE(copy.Get(), held.Get());
    EXPECT_EQ(copy.ToScalar().GetNode(), x.GetNode());

    const SymExpression empty;
    EXPECT_TRUE(SymExpression(empty).IsEmpty());
    SymExpression target(SymVector(SymScalar(1), SymScalar(2)));
    target = empty;
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.GetText(15), L"");

    SymExpression self(x);
    // Going through the alias makes this a self-assignment. A holder that released its old value
    // before cloning the source would lose the node here.
    const SymExpression& alias = self;
    self = alias;
    EXPECT_EQ(self.ToScalar().GetNode(), x.GetNode());
}

TEST(SymExpression, EmptyHolderWritesOnlyATypeCodeZero)
{
    const std::vector<uint8_t> bytes = Written(SymExpression());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_TRUE(ReadBack(bytes).IsEmpty());
}

TEST(SymExpression, ReadingAnUnknownTypeCodeLeavesTheHolderEmpty)
{
    // The code is a four-byte little-endian int, and the four bytes after it must not be turned
    // into a value. ReadBack's holder begins as the scalar 5, so that old value has to go as well.
    for (uint8_t code : {3, 4, 6, 255})
        EXPECT_TRUE(ReadBack({code, 0, 0, 0, 1, 2, 3, 4}).IsEmpty()) << int(code);
}

TEST(SymExpression, VectorsAndPointsComeBackWithTheirTypeCode)
{
    for (const SymExpression& e : {SymExpression(SymVector(SymScalar(1), SymScalar(2))),
                                   SymExpression(SymPoint(SymScalar(1), SymScalar(2)))}) {
        const SymExpression back = ReadBack(Written(e));
        EXPECT_EQ(back.TypeCode(), e.TypeCode());
    }
}

TEST(SymExpression, ParserArithmeticComputesOnScalarsOnly)
{
    const SymExpression a(Var(L"a", 2.0));
    const SymExpression b(Var(L"b", 3.0));
    EXPECT_EQ((a * b).ToScalar().GetValue(), SCReal(6.0));
    EXPECT_EQ((a - b).ToScalar().GetValue(), SCReal(-1.0));
    EXPECT_EQ(Pow(a, b).ToScalar().GetValue(), SCReal(8.0));
    EXPECT_EQ((-a).ToScalar().GetValue(), SCReal(-2.0));

    const SymExpression v(SymVector(SymScalar(1), SymScalar(2)));
    // With a vector on the left, each operator returns it unchanged: v + a is still (1,2), not
    // (3,4). The mirrored case below returns the scalar a, again the left operand.
    for (const SymExpression& r : {v + a, v * a, v / a, -v, Pow(v, a)}) {
        EXPECT_EQ(r.TypeCode(), SymExpressionObject::kVectorType);
        EXPECT_EQ(r.GetText(15), L"(1,2)");
    }
    EXPECT_TRUE((a + v).IsScalar());
    EXPECT_EQ((a + v).ToScalar().GetNode(), a.ToScalar().GetNode());
}

TEST(SymExpression, MakeVectorOfTwoScalars)
{
    const SymExpression v = SymExpression::MakeVector(SymScalar(3), SymScalar(4));
    EXPECT_EQ(v.TypeCode(), SymExpressionObject::kVectorType);
    EXPECT_EQ(v.GetText(15), L"(3,4)");
    // A vector as first operand is accepted too, and the result still has the vector type.
    EXPECT_EQ(SymExpression::MakeVector(v, SymScalar(1)).TypeCode(), SymExpressionObject::kVectorType);
}

TEST(SymExpression, AppendToListGrowsTheFirstHoldersListNode)
{
    const SymExpression list = SymExpression::MakeList(SymScalar(1));
    ASSERT_EQ(list.ScalarKind(), RValue::kList);
    // The raw pointer stays valid because list keeps the node alive. Appending alters that node in
    // place, so the operand count read through this earlier pointer becomes 2, and list itself now
    // sees the longer list.
    const RValue* node = list.ToScalar().GetNode();
    const SymExpression grown = SymExpression::AppendToList(list, SymScalar(2));
    EXPECT_EQ(grown.ToScalar().GetNode(), node);
    EXPECT_EQ(node->OperandCount(), 2);

    // Not a list: nothing appended, a copy of the first operand.
    const SymExpression plain(SymScalar(7));
    EXPECT_EQ(SymExpression::AppendToList(plain, SymScalar(2)).GetText(15), L"7");
}

TEST(SymExpression, SubstituteGuardedKeepsTheValueWhenTheAlgebraGivesUp)
{
    // The temporary variable ends with this statement, so the throwing scalar has to keep the node
    // alive itself for the text "x" to be readable later.
    const SymExpression guarded(ThrowingScalar<AlgebraException>(Var(L"x", 1.0).GetNode()));
    const SymExpression result = guarded.SubstituteGuarded(0, 0, 0, 0);
    EXPECT_EQ(result.GetText(15), L"x");

    // Cancellation is not treated as a failed expansion: it passes through the guard, so a caller
    // can stop the whole computation.
    const SymExpression cancelled(ThrowingScalar<AlgebraCancel::Exception>(Var(L"y", 1.0).GetNode()));
    EXPECT_THROW(cancelled.SubstituteGuarded(0, 0, 0, 0), AlgebraCancel::Exception);
}
