/*
 * Checks the list of symbolic scalars: nodes shared between copies, removal by a circular index,
 * the orders used for terms and for factors, counting by node, conversion to and from expressions,
 * and iteration with or without numbers. Identity and equality are different things here: two
 * variables with the same name and value are equal but are separate nodes. Several checks
 * therefore compare GetNode() pointers or use counts instead of text.
 */
#include "expr/nary/SymScalarList.h"

#include <gtest/gtest.h>

#include <vector>

#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/RVPi.h"
#include "expr/numbers/RVRational.h"
#include "expr/numbers/RVReal.h"
#include "geom/SymVector.h"

namespace {

// Each call makes another node, so a test keeps one SymScalar where it needs the same node twice.
SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(1.0));
}

SymScalarList ListOf(std::initializer_list<SymScalar> items)
{
    SymScalarList list;
    for (const SymScalar& s : items)
        list.Append(s);
    return list;
}

} // namespace

TEST(SymScalarList, CopiesShareNodesAndCountThem)
{
    const SymScalar x = Var(L"x");
    SymScalarList list = ListOf({x, SymScalar(2)});
    // One use is x itself and the other the list element; the temporaries that built the list are
    // gone by now.
    EXPECT_EQ(x.GetNode()->UseCount(), 2);
    const SymScalarList copy(list);
    EXPECT_EQ(x.GetNode()->UseCount(), 3);
    EXPECT_TRUE(copy.Contains(x));
    // Contains looks for the same node and ContainsEqual for an equal one, so a second variable
    // named x is found only by the latter.
    EXPECT_FALSE(copy.Contains(Var(L"x")));
    EXPECT_TRUE(copy.ContainsEqual(Var(L"x")));
    EXPECT_TRUE(copy.ContainsKind(RValue::kInteger));
    // Emptying the original gives back its one use of x and leaves the copy whole.
    list.DeleteAll();
    EXPECT_EQ(x.GetNode()->UseCount(), 2);
    EXPECT_EQ(copy.GetText(15), L"{x,2}");
    EXPECT_EQ(list.GetText(15), L"{}");
}

TEST(SymScalarList, RemoveAtCountsAroundTheCircle)
{
    SymScalarList list = ListOf({Var(L"a"), Var(L"b"), Var(L"c")});
    // The index wraps by the count: 3 in a list of three is 0 and takes a. With b and c left, 1 is
    // in range and takes c.
    EXPECT_EQ(list.RemoveAt(3).GetText(15), L"a");
    EXPECT_EQ(list.GetText(15), L"{b,c}");
    EXPECT_EQ(list.RemoveAt(1).GetText(15), L"c");
    EXPECT_EQ(list.GetLast()->GetText(15), L"b");
    SymScalarList empty;
    // An empty list has nothing to wrap around and yields zero. PopLast reports the same situation
    // through its false result.
    EXPECT_TRUE(empty.RemoveAt(0).IsZero());
    SymScalar popped;
    EXPECT_FALSE(empty.PopLast(popped));
    EXPECT_TRUE(list.PopLast(popped));
    EXPECT_EQ(popped.GetText(15), L"b");
}

TEST(SymScalarList, CanonicalOrder)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    // 3·x is stored as x, 3 and x·y as y, x (products keep the reverse order).
    const SymScalar threeX(new ProductRValue(x, SymScalar(3)));
    const SymScalar xy(new ProductRValue(y, x));
    // The terms are listed in their expected order: the number, then x with its multiple and its
    // square, then y and x*y, and the sine last.
    SymScalarList terms = ListOf({SymScalar(2), x, threeX, Pow(x, SymScalar(2)), y, xy, Sin(x)});
    EXPECT_TRUE(terms.IsSorted(CanonicalComparison()));

    // Numbers first: an integer before any rational, pi after the reals.
    SymScalarList numbers = ListOf(
        {SymScalar(new RVPi()), SymScalar(new RVRational(1, 2)), SymScalar(SCReal(0.5)), SymScalar(100)});
    numbers.Sort(CanonicalComparison());
    // Kind outranks size, so 100 stands before 1/2.
    EXPECT_EQ(numbers.GetText(15), L"{100,1/2,0.5,\u03C0}");

    // Products keep the reverse order: the number last.
    SymScalarList factors = ListOf({SymScalar(3), x, Sin(x)});
    factors.Sort(ReverseCanonicalComparison());
    EXPECT_EQ(factors.GetText(15), L"{sin(x),x,3}");
    // y comes ahead of the square of x here because the order is reversed; among the terms above,
    // the square precedes y.
    SymScalarList powers = ListOf({y, Pow(x, SymScalar(2))});
    EXPECT_TRUE(powers.IsSorted(ReverseCanonicalComparison()));

    const SymScalar fiveX(new ProductRValue(x, SymScalar(5)));
    // The two sides differ only in a number, 3 against 5 here and exponent 2 against 3 below. With
    // the smaller one on the left, both comparisons give 2.
    EXPECT_EQ(threeX.Compare(fiveX, CanonicalComparison()), 2);
    EXPECT_EQ(Pow(x, SymScalar(2)).Compare(Pow(x, SymScalar(3)), CanonicalComparison()), 2);
}

TEST(SymScalarList, CountingListCountsNodesByIdentity)
{
    const SymScalar a(std::wstring(L"a"), SCReal(1.0));
    const SymScalar b(std::wstring(L"b"), SCReal(2.0));
    const SymScalar otherA(std::wstring(L"a"), SCReal(1.0)); // equal, but another node
    SymScalarList counts;
    for (const SymScalar& s : {a, b, a, otherA, a})
        counts.CountUse(s);
    // Five uses make three entries, because otherA gets its own although it equals a.
    EXPECT_EQ(counts.GetCount(), 3);
    std::vector<std::pair<RValue*, std::int32_t>> seen;
    SymScalar e;
    std::int32_t count = 0;
    // Both calls fill e and count and return whether there was an entry, so the body may read them
    // only after a true result.
    for (bool more = counts.FirstCounted(e, count); more; more = counts.NextCounted(e, count))
        seen.emplace_back(e.GetNode(), count);
    // Entries keep the order of first use: a, b, otherA.
    const std::vector<std::pair<RValue*, std::int32_t>> expected = {
        {a.GetNode(), 3}, {b.GetNode(), 1}, {otherA.GetNode(), 1}};
    EXPECT_EQ(seen, expected);
    // A counted element prints as what it counts.
    EXPECT_EQ(counts.GetFirst()->GetText(15), L"a");
}

TEST(SymScalarList, ValuesInAndOut)
{
    const SymScalar a = Var(L"a");
    const SymScalar b = Var(L"b");

    // An empty expression gives an empty list, which converts back to an empty expression.
    EXPECT_EQ(SymScalarList(SymExpression()).GetCount(), 0);
    EXPECT_TRUE(SymScalarList(SymExpression()).ToExpression().IsEmpty());

    SymScalarList scalar{SymExpression(a)};
    ASSERT_EQ(scalar.GetCount(), 1);
    EXPECT_EQ(scalar.First(), scalar.GetFirst());
    const SymExpression one = scalar.ToExpression();
    ASSERT_TRUE(one.IsScalar());
    // A list of one converts to a scalar that holds the very node put in, not a copy of it.
    EXPECT_EQ(one.ToScalar().GetNode(), a.GetNode());

    SymScalarList pair{SymExpression(SymVector(a, b))};
    ASSERT_EQ(pair.GetCount(), 2);
    EXPECT_EQ(pair.GetFirst()->GetNode(), a.GetNode());
    EXPECT_EQ(pair.GetSecond()->GetNode(), b.GetNode());

    // Two or more make a vector of the first two.
    pair.Append(Var(L"c"));
    // Steps the list's own cursor once before the conversion. The last Next in this test must then
    // give the second element, so ToExpression has to leave the cursor alone.
    pair.Next();
    const SymExpression vector = pair.ToExpression();
    ASSERT_TRUE(vector.IsVector());
    EXPECT_EQ(vector.Get()->ToVector().GetX().GetNode(), a.GetNode());
    EXPECT_EQ(vector.Get()->ToVector().GetY().GetNode(), b.GetNode());
    EXPECT_EQ(pair.Next(), pair.GetSecond());
}

TEST(SymScalarList, IteratorsWalkEveryElementOrSkipNumbers)
{
    const SymScalar x = Var(L"x");
    const SymScalar y = Var(L"y");
    const SymScalarList list = ListOf({SymScalar(2), x, SymScalar(new RVRational(1, 2)), y, SymScalar(3)});
    // Takes either iterator type; a walk begins with FirstScalar and ends at a null pointer.
    const auto nodes = [](auto& it) {
        std::vector<const RValue*> out;
        for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
            out.push_back(s->GetNode());
        return out;
    };
    SymScalarListIterator all(list);
    const std::vector<const RValue*> every = nodes(all);
    ASSERT_EQ(every.size(), 5u);
    EXPECT_EQ(every[1], x.GetNode());
    EXPECT_EQ(every[3], y.GetNode());
    // Integers and the rational are passed over at the front, in the middle and at the end, which
    // leaves x and y.
    IgnoreNumbersListIterator skipping(list);
    EXPECT_EQ(nodes(skipping), (std::vector<const RValue*>{x.GetNode(), y.GetNode()}));
    IgnoreNumbersListIterator untyped(list);
    // The list begins with 2, so the first element that is not a number is the second one, x.
    EXPECT_EQ(untyped.First(), list.GetSecond());
    const SymScalarList numbers = ListOf({SymScalar(1), SymScalar(2)});
    IgnoreNumbersListIterator none(numbers);
    EXPECT_EQ(none.FirstScalar(), nullptr);
    // Deleting every element leaves an empty list that takes elements again.
    SymScalarList owned = ListOf({x, y});
    // Read while owned already holds x, so the drop by one below is the list giving up its own
    // use.
    const int held = x.GetNode()->UseCount();
    owned.DeleteAll();
    EXPECT_EQ(owned.GetCount(), 0);
    EXPECT_EQ(x.GetNode()->UseCount(), held - 1);
    owned.Append(x);
    EXPECT_EQ(owned.GetFirst()->GetNode(), x.GetNode());
}
