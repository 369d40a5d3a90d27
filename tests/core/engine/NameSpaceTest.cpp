/*
 * Checks who may change a name space and how a group of spaces answers as one. Calls that add or
 * release a name carry the caller's address as a key, and a space obeys only the key it was built
 * with; asking whether a name is present needs no key. A group finds a name if one of its members
 * has it, and passes changes on to its members. Members built on the variable and function maps
 * only read those maps, so their content changes through the maps alone.
 */
#include "engine/NameSpace.h"

#include <gtest/gtest.h>

#include "expr/core/SymScalar.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunctionLookupMap.h"
#include "expr/names/SymScalarLookupMap.h"

namespace {

SCName Name(const wchar_t* text)
{
    return SCName(std::wstring(text));
}

// Only the addresses of these two objects are used, as owner keys; their values play no part. They
// must stay two separate objects so that the keys differ.
const int kOwner = 0;
const int kStranger = 1;

} // namespace

TEST(ReferenceCountedNameSpace, NameStaysUntilItsLastUseIsReleased)
{
    ReferenceCountedNameSpace space(&kOwner);
    // The first reference also adds the name. The count runs 1, 2, then 1 after the first release,
    // and the name goes when it reaches 0.
    EXPECT_TRUE(space.AddReference(Name(L"z[0]"), &kOwner));
    EXPECT_TRUE(space.AddReference(Name(L"z[0]"), &kOwner));
    space.Release(Name(L"z[0]"), &kOwner);
    EXPECT_TRUE(space.Contains(Name(L"z[0]")));
    space.Release(Name(L"z[0]"), &kOwner);
    EXPECT_FALSE(space.Contains(Name(L"z[0]")));

    // A stranger can neither count nor release; a cleared name starts at 1.
    EXPECT_FALSE(space.AddReference(Name(L"z[1]"), &kStranger));
    EXPECT_FALSE(space.Contains(Name(L"z[1]")));
    space.AddReference(Name(L"z[2]"), &kOwner);
    space.AddReference(Name(L"z[2]"), &kOwner);
    space.Release(Name(L"z[2]"), &kStranger);
    EXPECT_EQ(space.UseCount(Name(L"z[2]")), 2);
    space.ClearAll();
    space.Add(Name(L"z[2]"), &kOwner);
    // If the count of 2 had survived ClearAll, this single release would leave the name in place.
    space.Release(Name(L"z[2]"), &kOwner);
    EXPECT_FALSE(space.Contains(Name(L"z[2]")));
}

TEST(SimpleNameSpace, OnlyTheOwnerChangesItEveryoneMayAsk)
{
    SimpleNameSpace space(&kOwner);
    space.Add(Name(L"A"), &kStranger);
    EXPECT_FALSE(space.Contains(Name(L"A")));
    space.Add(Name(L"A"), &kOwner);
    EXPECT_TRUE(space.Contains(Name(L"A")));
    // This space keeps no use counts, so it refuses a reference even from its owner.
    EXPECT_FALSE(space.AddReference(Name(L"B"), &kOwner));
    space.Release(Name(L"A"), &kStranger);
    space.ClearOwned(&kStranger);
    EXPECT_TRUE(space.Contains(Name(L"A")));
    // Subscripted names compare by their whole text.
    space.Add(SCName(L"x", L"1"), &kOwner);
    EXPECT_TRUE(space.Contains(Name(L"x[1]")));
    EXPECT_FALSE(space.Contains(Name(L"x1")));
    space.ClearOwned(&kOwner);
    EXPECT_EQ(space.GetCount(), 0u);
}

TEST(NameSpaceArray, VariableOrFunctionOfTheMapsIsTakenForTheWholeGroup)
{
    SymScalarLookupMap variables;
    SymFunctionLookupMap functions;
    variables.Add(SymScalar(std::wstring(L"a"), SCReal(1.0)));
    functions.Add(SymFunction(new SymGenericFunction(Name(L"f"), SymFunction())));

    NameSpaceArray group(9);
    EXPECT_TRUE(group.Push(std::make_unique<ReferenceCountedNameSpace>(&kOwner)));
    EXPECT_TRUE(group.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables)));
    EXPECT_TRUE(group.Push(std::make_unique<SymFunctionLookupMapNameSpace>(functions)));
    EXPECT_TRUE(group.Contains(Name(L"a")));
    EXPECT_TRUE(group.Contains(Name(L"f")));
    EXPECT_FALSE(group.Contains(Name(L"b")));
    // The read-only members take nothing; the counted one answers for all.
    EXPECT_TRUE(group.AddReference(Name(L"b"), &kOwner));
    EXPECT_FALSE(group.AddReference(Name(L"c"), &kStranger));
    EXPECT_TRUE(group.Contains(Name(L"b")));
    // The name b leaves with the counted space. The variable a stays, because clearing the group
    // does not touch the map behind a read-only member.
    group.ClearAll();
    EXPECT_FALSE(group.Contains(Name(L"b")));
    EXPECT_TRUE(group.Contains(Name(L"a")));
}

TEST(NameSpaceArray, VariableAddedToAnEmptyMapIsTakenAtOnce)
{
    SymScalarLookupMap variables;
    SymFunctionLookupMap functions;
    NameSpaceArray group(2);
    // Both maps are empty when they are pushed. The later lookups succeed only if the spaces
    // consult the map at each call instead of copying its names here.
    EXPECT_TRUE(group.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables)));
    EXPECT_TRUE(group.Push(std::make_unique<SymFunctionLookupMapNameSpace>(functions)));
    EXPECT_FALSE(group.Contains(Name(L"a")));
    EXPECT_FALSE(group.Contains(Name(L"f")));
    variables.Add(SymScalar(std::wstring(L"a"), SCReal(1.0)));
    functions.Add(SymFunction(new SymGenericFunction(Name(L"f"), SymFunction())));
    EXPECT_TRUE(group.Contains(Name(L"a")));
    EXPECT_TRUE(group.Contains(Name(L"f")));
    variables.Clear();
    EXPECT_FALSE(group.Contains(Name(L"a")));
}

TEST(NameSpaceArray, FullGroupRefusesAndTheCallerKeepsTheSpace)
{
    NameSpaceArray group(2);
    EXPECT_TRUE(group.Push(std::make_unique<SimpleNameSpace>(&kOwner)));
    EXPECT_TRUE(group.Push(std::make_unique<SimpleNameSpace>(&kStranger)));
    std::unique_ptr<NameSpace> extra = std::make_unique<SimpleNameSpace>(&kOwner);
    // The pointer is passed as an lvalue, without std::move, so that the test can see who owns the
    // space afterwards: a refused push must leave extra non-null.
    EXPECT_FALSE(group.Push(extra));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(group.GetCount(), 2);
    EXPECT_FALSE(group.Push(nullptr));

    // A negative capacity acts as a capacity of zero: the very first push is refused.
    NameSpaceArray none(-3);
    EXPECT_FALSE(none.Push(std::make_unique<SimpleNameSpace>(&kOwner)));
}
