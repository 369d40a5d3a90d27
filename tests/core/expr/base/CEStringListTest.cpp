/*
 * Checks that the string list copies what it is given, compares case-sensitively, keeps duplicates
 * and removes one match per call.
 */
#include "expr/base/CEStringList.h"

#include <gtest/gtest.h>

TEST(CEStringList, FindsExactlyAndOwnsItsStrings)
{
    CEStringList names;
    std::wstring source = L"alpha";
    names.Add(source);
    source = L"changed"; // the list keeps its own copy
    names.Add(L"Beta");
    names.Add(L"alpha"); // duplicates are kept

    EXPECT_EQ(names.GetCount(), 3);
    ASSERT_NE(names.Find(L"alpha"), nullptr);
    EXPECT_EQ(*names.Find(L"alpha"), L"alpha");
    EXPECT_TRUE(names.Contains(L"Beta"));
    EXPECT_FALSE(names.Contains(L"beta"));
    EXPECT_FALSE(names.Contains(L"changed"));

    // Two entries match, but only one goes: the count falls from 3 to 2 and the other is still
    // found.
    names.Remove(L"alpha");
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_TRUE(names.Contains(L"alpha"));
    names.Remove(L"alpha");
    names.Remove(L"gamma"); // absent: nothing
    EXPECT_FALSE(names.Contains(L"alpha"));
    // Both copies of the other string are gone, so the remaining entry is now first.
    EXPECT_EQ(CEStringList::StringOf(names.GetFirst()), L"Beta");
}
