/*
 * Checks the sorted scalar containers: each element is placed by an ordering object, equal
 * elements are dropped from a set, and two sets in the same order can be intersected in one pass.
 */
#include "expr/nary/OrderedSymScalarList.h"

#include <gtest/gtest.h>

#include "expr/core/RValue.h"

namespace {

SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(1.0));
}

OrderedSymScalarSet SetOf(std::initializer_list<SymScalar> items)
{
    OrderedSymScalarSet set;
    for (const SymScalar& s : items)
        set.Insert(s);
    return set;
}

} // namespace

TEST(OrderedSymScalarList, InsertKeepsOrderAndDropsEqualElements)
{
    const SymScalar x = Var(L"x");
    // The 3 is inserted third but comes out first, as numbers sort before names.
    OrderedSymScalarSet set = SetOf({Var(L"z"), x, SymScalar(3), Var(L"y"), Var(L"x")});
    EXPECT_EQ(set.GetText(15), L"{3,x,y,z}");
    EXPECT_EQ(set.GetFirst()->GetNode()->Kind(), RValue::kInteger);
    // The first x stays; the equal second one was not linked in.
    EXPECT_TRUE(set.Contains(x));
    set.Insert(Var(L"w"));
    EXPECT_EQ(set.GetText(15), L"{3,w,x,y,z}");
    EXPECT_TRUE(set.IsSorted(set.GetOrdering()));

    // The ordering belongs to the list, so InsertAll sorts the elements anew instead of keeping
    // the set's order.
    OrderedSymScalarList reversed{ReverseCanonicalComparison()};
    reversed.InsertAll(set);
    EXPECT_EQ(reversed.GetText(15), L"{z,y,x,w,3}");
    const OrderedSymScalarList copy(reversed);
    EXPECT_EQ(copy.GetText(15), L"{z,y,x,w,3}");
}

TEST(OrderedSymScalarList, IntersectionsWalkBothSetsInStep)
{
    const OrderedSymScalarSet a = SetOf({Var(L"a"), Var(L"c"), Var(L"d"), Var(L"f")});
    const OrderedSymScalarSet b = SetOf({Var(L"b"), Var(L"d"), Var(L"e"), Var(L"f")});
    EXPECT_EQ(a.FirstCommon(b).GetText(15), L"d");
    OrderedSymScalarSet common;
    a.IntersectInto(b, common);
    EXPECT_EQ(common.GetText(15), L"{d,f}");

    const OrderedSymScalarSet disjoint = SetOf({Var(L"p")});
    // Without a common element the answer is an error node, not 0, which could itself be an
    // element.
    EXPECT_EQ(a.FirstCommon(disjoint).GetNode()->Kind(), RValue::kError);
    EXPECT_EQ(a.FirstCommon(OrderedSymScalarSet()).GetNode()->Kind(), RValue::kError);
}
