/*
 * Checks which names the generators issue, how releasing a name steps a counter back, and how
 * names already in use are skipped. A generator may be given the address of a name space array: it
 * looks there before it issues a name, and its names are recorded in the members it owns. Without
 * such an array only its own counter decides. The counter and the recorded names are separate
 * state, so a name can leave the space while the counter stays put, and a reset counter can meet
 * names that are still recorded.
 */
#include "engine/NameGenerator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/NameSpace.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SymScalarLookupMap.h"

namespace {

SCName Name(const wchar_t* text)
{
    return SCName(std::wstring(text));
}

// Advances the generator by n names, so later calls on the same generator continue from there.
std::vector<std::wstring> Names(NameGenerator& generator, int n)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < n; ++i)
        out.push_back(generator.NextName().GetText());
    return out;
}

// The engine's variable-name group: the result names' counted space owned
// by the "z" generator, then the variables of the variable map.
struct VariableGroup
{
    // Declaration order matters: results stores the address of group, so group is built first. The
    // spaces are pushed in the body because the counted one needs the address of results as its
    // owner key. The variable space reads the map live, so variables is declared first and
    // destroyed last.
    VariableGroup() : group(9), results(L"z", &group)
    {
        group.Push(std::make_unique<ReferenceCountedNameSpace>(&results));
        group.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables));
    }

    SymScalarLookupMap variables;
    NameSpaceArray group;
    SubscriptNameGenerator results;
};

} // namespace

TEST(NameGenerator, SequencesOfTheGenerators)
{
    AlphabetNameGenerator points(L'A', 26);
    auto p = Names(points, 28);
    EXPECT_EQ(p[0], L"A");
    EXPECT_EQ(p[25], L"Z");
    EXPECT_EQ(p[26], L"AA");
    EXPECT_EQ(p[27], L"AB");
    // Names grow by one letter at each power of the letter count. With 26 letters, indexes 26 to
    // 675 have two letters, and 675 gives YZ because 675 - 26 = 649 = 24 * 26 + 25. Index 676
    // already has three letters.
    EXPECT_EQ(points.NameAt(26 * 26 - 1).GetText(), L"YZ");
    EXPECT_EQ(points.NameAt(26 * 26).GetText(), L"AAA");

    AlphabetNameGenerator vectors(L'r', 6);
    auto v = Names(vectors, 37);
    EXPECT_EQ(v[5], L"w");
    EXPECT_EQ(v[6], L"rr");
    // Same rule with the six letters r to w: index 35 gives 35 - 6 = 29 = 4 * 6 + 5, hence v and
    // w, and 36 starts the three-letter names.
    EXPECT_EQ(v[35], L"vw");
    EXPECT_EQ(v[36], L"rrr");

    // Each plain symbol is used once, in the order given; after that the second argument is the
    // base of an endless subscripted sequence.
    SymbolsThenSubscriptsNameGenerator parameters(L"ts", L't');
    EXPECT_EQ(Names(parameters, 4), (std::vector<std::wstring>{L"t", L"s", L"t[0]", L"t[1]"}));

    SimpleNameGenerator lines(L"L");
    EXPECT_EQ(Names(lines, 2), (std::vector<std::wstring>{L"L0", L"L1"}));
    SubscriptNameGenerator z(L"z");
    const SCName z0 = z.NextName();
    EXPECT_EQ(z0.GetText(), L"z[0]");
    std::wstring base, subscript;
    EXPECT_TRUE(z0.GetName().GetParts(base, subscript));
}

TEST(NameGenerator, ReleaseStepsBackThePointSequence)
{
    NameSpaceArray objects(8);
    GeometryNameGenerator names(&objects);
    for (int i = 0; i < 3; ++i)
        names.NextNameForKind(GeometryNameGenerator::kPoints);
    names.Release(Name(L"C"));
    EXPECT_EQ(names.NextNameForKind(GeometryNameGenerator::kPoints).GetText(), L"C");

    // B goes while C is still in use, then C goes too. The sequence must fall back past both, so
    // that B and C are issued again in order.
    names.Release(Name(L"B"));
    names.Release(Name(L"C"));
    EXPECT_FALSE(objects.Contains(Name(L"B")));
    EXPECT_EQ(names.NextNameForKind(GeometryNameGenerator::kPoints).GetText(), L"B");
    EXPECT_EQ(names.NextNameForKind(GeometryNameGenerator::kPoints).GetText(), L"C");
}

TEST(NameGenerator, ReleaseStepsBackOnlyTheIssuingSequence)
{
    NameSpaceArray objects(8);
    GeometryNameGenerator names(&objects);
    for (int i = 0; i < 4; ++i)
        names.NextNameForKind(GeometryNameGenerator::kLines); // L0 .. L3
    names.NextNameForKind(GeometryNameGenerator::kCircles);   // C0
    names.NextNameForKind(GeometryNameGenerator::kPoints);    // A
    auto& lines = static_cast<SimpleNameGenerator&>(names.SubGenerator(GeometryNameGenerator::kLines));
    auto& circles = static_cast<SimpleNameGenerator&>(names.SubGenerator(GeometryNameGenerator::kCircles));

    // L3 is the last line name issued: its number is one below the counter 4, so the counter drops
    // to 3. The circle counter must not move.
    names.Release(Name(L"L3"));
    EXPECT_EQ(lines.GetCounter(), 3);
    EXPECT_EQ(circles.GetCounter(), 1);
    // L1 lies in the middle: 1 is not 3 - 1, so only the recorded name goes. Stepping back here
    // would run into L2, which is still in use.
    names.Release(Name(L"L1"));
    EXPECT_EQ(lines.GetCounter(), 3);
    EXPECT_FALSE(objects.Contains(Name(L"L1")));
    names.Release(Name(L"C0"));
    EXPECT_EQ(circles.GetCounter(), 0);
    EXPECT_EQ(lines.GetCounter(), 3);

    // A name the line sequence never issued only leaves the space.
    lines.Reserve(Name(L"M7"));
    lines.Release(Name(L"M7"));
    EXPECT_FALSE(objects.Contains(Name(L"M7")));
    EXPECT_EQ(lines.GetCounter(), 3);
    // "L" alone or "Lx": no number, read as 0, counter not 1: unchanged.
    lines.Release(Name(L"Lx"));
    EXPECT_EQ(lines.GetCounter(), 3);

    // Reset restarts the counters and keeps what is recorded.
    names.Reset();
    // The line counter starts again at 0, but L0 and L2 are still recorded. L0 is therefore
    // skipped and L1, released above, is the first free name.
    EXPECT_EQ(names.NextNameForKind(GeometryNameGenerator::kLines).GetText(), L"L1");
    // An unknown kind falls back to the default sequence, which NextName without a kind also uses;
    // hence v0, then v1.
    EXPECT_EQ(names.NextNameForKind(42).GetText(), L"v0");
    EXPECT_EQ(names.NextName().GetText(), L"v1");
    names.ReserveForKind(GeometryNameGenerator::kX, Name(L"x5"));
    EXPECT_TRUE(objects.GetMember(GeometryNameGenerator::kDefault)->Contains(Name(L"x5")));
}

TEST(NameGenerator, SubscriptReleaseReadsTheSubscriptOfAnyBase)
{
    SubscriptNameGenerator d(L"d");
    d.NextName();
    d.NextName(); // counter 2
    // Subscript 1 is one below the counter 2, so the counter drops to 1 although the base is q and
    // not d.
    d.Release(Name(L"q[1]"));
    EXPECT_EQ(d.GetCounter(), 1);
    // If the 0 in d0 were read as a subscript, it would match the counter 1 and step it back to 0.
    d.Release(Name(L"d0")); // not subscripted
    EXPECT_EQ(d.GetCounter(), 1);
    d.Release(Name(L"d[0]"));
    EXPECT_EQ(d.NextName().GetText(), L"d[0]");
}

TEST(NameGenerator, MakeUniqueKeepsAFreeNameElseTakesTheNextCandidate)
{
    VariableGroup v;
    v.variables.Add(SymScalar(std::wstring(L"z[0]"), SCReal(1.0)));

    // A free name is returned as it is and also recorded in the group, which is what makes the
    // second request for it fail.
    EXPECT_EQ(v.results.MakeUnique(Name(L"area")).GetText(), L"area");
    EXPECT_TRUE(v.group.Contains(Name(L"area")));
    // Taken: the next candidates of the own sequence, skipping the variable.
    EXPECT_EQ(v.results.MakeUnique(Name(L"area")).GetText(), L"z[1]");

    // With no group to ask, no name counts as taken.
    SubscriptNameGenerator loose(L"w");
    EXPECT_EQ(loose.MakeUnique(Name(L"area")).GetText(), L"area");
}

TEST(NameGenerator, ResultNamesSkipVariablesAndResultsInUse)
{
    VariableGroup v;
    v.variables.Add(SymScalar(std::wstring(L"z[0]"), SCReal(1.0)));
    const SCName first = v.results.NextName();
    EXPECT_EQ(first.GetText(), L"z[1]");
    EXPECT_TRUE(v.results.AddReference(first)); // a second result uses it
    // The count goes from 2 to 1, so z[1] stays taken and the next name is z[2]. Only the second
    // release removes it.
    v.results.Release(first);
    EXPECT_TRUE(v.group.Contains(first));
    EXPECT_EQ(v.results.NextName().GetText(), L"z[2]");
    v.results.Release(first);
    EXPECT_FALSE(v.group.Contains(first));

    // A generator that checks the group but owns no member records nothing.
    SubscriptNameGenerator parameters(L"z", &v.group);
    // The parameter generator starts at its own subscript 0: z[0] is a variable and z[1] was just
    // released, so z[1] is issued.
    EXPECT_EQ(parameters.NextName().GetText(), L"z[1]");
    EXPECT_FALSE(v.group.Contains(Name(L"z[1]")));
}

TEST(SubscriptNameArrayGenerator, NextNamesSkipsTuplesWithATakenName)
{
    VariableGroup v;
    v.variables.Add(SymScalar(std::wstring(L"x[0]"), SCReal(1.0)));
    SubscriptNameArrayGenerator xy(L"xy", &v.group);
    std::vector<SCName> out;
    // All names of a tuple share one subscript. Since x[0] is a variable, the whole tuple 0 is
    // passed over, and y[0] is not used although it is free.
    xy.NextNames(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].GetText(), L"x[1]");
    EXPECT_EQ(out[1].GetText(), L"y[1]");
    xy.Reset();
    xy.NextNames(out);
    // The generator owns no member of the group, so its first tuple was not recorded and comes
    // again after the reset.
    EXPECT_EQ(out[0].GetText(), L"x[1]");

    SubscriptNameArrayGenerator none(L"");
    none.NextNames(out);
    EXPECT_TRUE(out.empty());
}
