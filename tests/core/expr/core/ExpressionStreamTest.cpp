/*
 * Checks the binary form of expression trees, both the exact bytes written and the refusal of
 * damaged input. A buffer starts with its total size and a count n, one more than the number of
 * nodes, followed by a type code and the root handle. A handle carries a cached value and a node
 * index; the first use of an index is followed by the node itself, and later uses are the index
 * alone, which keeps shared nodes shared. The helpers build such buffers by hand, so that a test
 * can break one field and leave the others valid. A read that fails must leave the holder empty.
 */
#include "expr/core/SCBufObject.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ListRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/numbers/RVInfiniteNumber.h"
#include "expr/numbers/RVReal.h"
#include "expr/operators/PowerRValue.h"
#include "expr/operators/SinRValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// The holder's binary form of one scalar.
Bytes WriteHandle(const SymScalar& value)
{
    const RefCountPtr<SCBufObject> buffer = SymExpression(value).WriteToBuffer();
    return Bytes(buffer->GetBytes(), buffer->GetBytes() + buffer->GetSize());
}

struct ReadResult
{
    // The value is filled in only when ok is true; after a failed read it is a default scalar and
    // says nothing about the input.
    bool ok = false;
    SymScalar value;
};

ReadResult ReadHandle(const Bytes& bytes)
{
    SymExpression holder;
    ReadResult result;
    result.ok = holder.ReadFromBuffer(bytes.data(), bytes.size()) == 0;
    // A failed read leaves nothing behind.
    EXPECT_EQ(holder.IsEmpty(), !result.ok);
    if (result.ok)
        result.value = holder.ToScalar();
    return result;
}

// Overwrites four bytes, lowest byte first; the vector must already reach offset + 4. The shift
// works on the unsigned value, so -1 becomes four bytes of FF.
void PutInt(Bytes& bytes, size_t offset, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

void AppendInt(Bytes& bytes, int32_t v)
{
    // The room has to exist before PutInt runs, since it writes by index and does not grow the
    // vector.
    bytes.resize(bytes.size() + 4);
    PutInt(bytes, bytes.size() - 4, v);
}

// The fields of a handle before its node index: cached kind 0 and double 0.
void AppendHandlePrefix(Bytes& bytes)
{
    // Three zero ints make twelve bytes: four for the kind and eight for the double.
    AppendInt(bytes, 0);
    AppendInt(bytes, 0);
    AppendInt(bytes, 0);
}

// Header (total size, n), the leading code 1 and the payload.
Bytes Framed(const Bytes& payload, int32_t n)
{
    Bytes bytes;
    // The total counts the two header fields and the leading code as well. A lone pi node has a
    // payload of 24 bytes, which gives 36.
    AppendInt(bytes, static_cast<int32_t>(payload.size() + 12));
    AppendInt(bytes, n);
    AppendInt(bytes, 1);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// Both operands are handles to one sine node, so the tree has three nodes although its text shows
// the sine twice.
SymScalar SharedSum()
{
    const SymScalar s(new SinRValue(SymScalar(3)));
    return SymScalar(new SumRValue(s, s));
}

} // namespace

TEST(ExpressionStream, IntegerSevenIsTheDocumentedFortyThreeBytes)
{
    const Bytes expected = {
        43, 0, 0, 0, 2, 0, 0, 0,                   // header: total size, n
        1,  0, 0, 0,                               // type code
        0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1C, 0x40, // cached kind 0, 7.0
        1,  0, 0, 0,                               // index 1
        1,  0, 0, 0, 0, 0, 0, 0,                   // kind id 1, sign class 0
        0,  1, 0, 0, 0, 7, 0,                      // flags, limb count 1, limb 7
    };
    EXPECT_EQ(WriteHandle(SymScalar(7)), expected);
}

TEST(ExpressionStream, SharedNodeIsWrittenOnceAndReadsBackShared)
{
    const SymScalar sum = SharedSum();
    const Bytes bytes = WriteHandle(sum);
    EXPECT_EQ(bytes, WriteHandle(sum)); // a second write gives the same bytes
    // Sum, sine and integer 3: three nodes, n = 4.
    EXPECT_EQ(bytes[4], 4);

    const ReadResult read = ReadHandle(bytes);
    ASSERT_TRUE(read.ok);
    RValue* node = read.value.GetNode();
    ASSERT_EQ(node->Kind(), RValue::kSum);
    EXPECT_NE(node, sum.GetNode());
    // The second operand was written as a bare index, and the reader must resolve it to the node
    // it already built, not to an equal copy.
    EXPECT_EQ(node->GetFirstOperand().GetNode(), node->GetSecondOperand().GetNode());
    // Held by the sum's two operand handles and nothing else.
    EXPECT_EQ(static_cast<NaryRValue*>(node)->GetOperands().GetFirst()->GetNode()->UseCount(), 2);
    EXPECT_EQ(read.value.GetText(15), sum.GetText(15));
}

TEST(ExpressionStream, NodesRoundTripWithTheirFields)
{
    SymScalarList elements;
    elements.Append(SymScalar(new RVInfiniteNumber(-1)));
    elements.Append(SymScalar(SCReal(-2.5)));
    elements.Append(SymScalar(new PowerRValue(SymScalar(2), SymScalar(new RVInfiniteNumber(1)))));
    const SymScalar list(new ListRValue(elements));

    const Bytes bytes = WriteHandle(list);
    const ReadResult read = ReadHandle(bytes);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.GetText(15), list.GetText(15));
    const RValue* minusInfinity = read.value.GetNode()->GetFirstOperand().GetNode();
    EXPECT_EQ(minusInfinity->Kind(), RValue::kInfinite);
    EXPECT_TRUE(minusInfinity->NumericValue().IsNegative());
    // Written as kind 5 and sign -1, not as the reader's alias 6.
    const Bytes minusBytes = WriteHandle(SymScalar(new RVInfiniteNumber(-1)));
    // Offset 28 is the node's kind: 12 bytes of header and type code, 12 of cached value and 4 of
    // index come before it. The sign class follows at 32, and the node's own sign at 36.
    EXPECT_EQ(minusBytes[28], 5);
    EXPECT_EQ(std::memcmp(&minusBytes[36], "\xFF\xFF\xFF\xFF", 4), 0);
}

TEST(ExpressionStream, EveryTruncationFailsCleanly)
{
    const Bytes whole = WriteHandle(SymScalar(new SumRValue(SharedSum(), SymScalar(SCReal(1.5)))));
    ASSERT_TRUE(ReadHandle(whole).ok);
    for (size_t length = 0; length < whole.size(); ++length) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
        // Without this the wrong total size alone would get the cut refused, and the checks deeper
        // in the reader would not be reached. Below four bytes there is no complete size field to
        // correct.
        if (length >= 4)
            PutInt(cut, 0, static_cast<int32_t>(length)); // a header that agrees with the cut
        EXPECT_FALSE(ReadHandle(cut).ok) << "length " << length;
    }
}

TEST(ExpressionStream, MalformedInputIsRefused)
{
    // Builds the part common to all nodes: handle prefix, index, kind and sign class. For pi that
    // is the whole node; other kinds need their own fields after it.
    auto node = [](int32_t index, int32_t kind) {
        Bytes b;
        AppendHandlePrefix(b);
        AppendInt(b, index);
        AppendInt(b, kind);
        AppendInt(b, 0); // sign class
        return b;
    };
    const auto withTail = [](Bytes b, std::initializer_list<int32_t> tail) {
        for (int32_t v : tail)
            AppendInt(b, v);
        return b;
    };
    // A sine whose operand refers back to the sine itself, still being read.
    Bytes selfReference = node(1, RValue::kSin);
    AppendHandlePrefix(selfReference);
    // The operand ends after its index, because a back reference carries no kind or fields. Index
    // 1 is within the table, so the refusal must come from the sine not being finished.
    AppendInt(selfReference, 1);

    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // A single node goes with n = 2. The case of the index out of order uses index 2 with n = 3,
    // so that the index fits the table and only its order is wrong. In the last case the four
    // zeros are a handle prefix and index 0, which means no node.
    const Case cases[] = {
        {"header size above the real length",
         [&] {
             Bytes b = Framed(node(1, RValue::kPi), 2);
             PutInt(b, 0, 1000);
             return b;
         }()},
        {"object count the payload cannot hold", Framed(node(1, RValue::kPi), 1000000)},
        {"index beyond the table", Framed(node(5, RValue::kPi), 2)},
        {"fresh index out of order", Framed(node(2, RValue::kPi), 3)},
        {"negative index", Framed(node(-1, RValue::kPi), 2)},
        {"back reference to a node still being read", Framed(selfReference, 2)},
        {"kind of no class", Framed(node(1, 9), 2)},
        {"kind above the table", Framed(node(1, 64), 2)},
        {"kind of an abstract base", Framed(node(1, 0), 2)},
        {"command node", Framed(node(1, RValue::kExpand), 2)},
        {"negative list count", Framed(withTail(node(1, RValue::kList), {-1}), 2)},
        {"real of an unknown kind", Framed(withTail(node(1, RValue::kReal), {7, 0, 0}), 2)},
        {"operand written as no node", Framed(withTail(node(1, RValue::kSin), {0, 0, 0, 0}), 2)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadHandle(c.bytes).ok) << c.what;
    // The unchanged pi frame has to be read, or the refusals above could come from a mistake in
    // the helpers.
    EXPECT_TRUE(ReadHandle(Framed(node(1, RValue::kPi), 2)).ok);
}

TEST(ExpressionStream, NestingDepthIsCapped)
{
    // A chain of sines, each the operand of the one before, ending in pi.
    auto chain = [](int depth) {
        Bytes payload;
        for (int i = 1; i <= depth; ++i) {
            AppendHandlePrefix(payload);
            AppendInt(payload, i);
            // Each sine is followed directly by its operand's handle, so the nodes nest simply by
            // being appended. A depth of 2 gives sin(pi), with indices 1 and 2 and n = 3.
            AppendInt(payload, i < depth ? RValue::kSin : RValue::kPi);
            AppendInt(payload, 0);
        }
        return Framed(payload, depth + 1);
    };
    EXPECT_TRUE(ReadHandle(chain(100)).ok);
    // Indices, kinds and n are all valid here, so nothing but the depth can cause the refusal.
    EXPECT_FALSE(ReadHandle(chain(SCReadFile::kMaxObjectDepth + 1)).ok);
}

TEST(SCBufObject, MakeUniqueBufferCopiesSharedBytes)
{
    const uint8_t data[] = {1, 2, 3};
    RefCountPtr<SCBufObject> a(new SCBufObject(data, 3));
    RefCountPtr<SCBufObject> b = a;
    // The pointer b moves to a copy of its own while a keeps the old buffer, so the write through
    // b below must not show in a.
    MakeUniqueBuffer(b);
    ASSERT_NE(a.Get(), b.Get());
    b->GetBytes()[0] = 9;
    EXPECT_EQ(a->GetBytes()[0], 1);
    EXPECT_EQ(b->GetSize(), 3u);

    RefCountPtr<SCBufObject> none;
    // A null pointer has no bytes to copy and stays null.
    MakeUniqueBuffer(none);
    EXPECT_FALSE(none);
}

TEST(ExpressionStream, EmptyHolderIsATypeCodeAloneAndReadsBackEmptyWithAnError)
{
    const RefCountPtr<SCBufObject> buffer = SymExpression().WriteToBuffer();
    // The total size is 12, n is 1 because there are no nodes, and the type code is 0 instead of
    // 1; no handle follows.
    const Bytes expected = {12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(buffer->GetBytes(), buffer->GetBytes() + buffer->GetSize()), expected);

    SymExpression holder(SymScalar(3));
    // The holder starts with a 3, so this also shows that a failed read clears what was there
    // before.
    EXPECT_NE(holder.ReadFromBuffer(*buffer), 0);
    EXPECT_TRUE(holder.IsEmpty());
    // Nothing at all to read.
    EXPECT_EQ(holder.ReadFromBuffer(nullptr, 0), SymExpression::kReadFailed);
}
