/*
 * Checks how a result generator turns a value into a named result, using a manager and a receiver
 * that record what they are told and an evaluator that leaves its work pending. The fixture
 * installs that evaluator before each test and removes it afterwards, so a result becomes complete
 * only when a test delivers it or sets it directly. The tests without the fixture cover the map of
 * records by id, the naming of a result after its value, and the range of the size level.
 */
#include "doc/eval/vnResultGenerator.h"
#include "doc/items/vnDisplayProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"

namespace {

// Offers r_1 when no name is requested and refuses only the name "taken". Its limit of 16 lies
// below the size 20 that the too-big test builds.
class NameManager : public vnResultGenerator::Manager
{
public:
    SCName MakeResultName(const SCName& requested, bool) override
    {
        return requested.GetText().empty() ? SCName(L"r_1") : requested;
    }
    bool ReserveName(const SCName& name) override { return name.GetText() != L"taken"; }
    // The generator calls this with a name it gives up, on a successful rename and on destruction,
    // so the log shows the order of release.
    void NoteUsedName(const SCName& name) override { released.push_back(name.GetText()); }
    int MaxResultWeight() override { return 16; }
    std::vector<std::wstring> released;
};

class Receiver : public vnBackgroundEvaluate::Handler
{
public:
    void OnResult(int, int kind, vnResultValue) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

// Evaluations stay pending while a test runs.
class ResultGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The defaults outlive a single test, so they are dropped on both sides of it. Otherwise
        // the complexity of 10 set in one test would change the limits seen in another.
        DestroyDefaultDisplayProperties();
        vnBackgroundEvaluate::SetEvaluator(pending);
    }
    void TearDown() override
    {
        vnBackgroundEvaluate::SetEvaluator(nullptr);
        DestroyDefaultDisplayProperties();
    }

    std::shared_ptr<vnPendingEvaluator> pending = std::make_shared<vnPendingEvaluator>();
    std::shared_ptr<NameManager> manager = std::make_shared<NameManager>();
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

vnValueRef Value(int x)
{
    return vnValueRef(SymExpression(SymScalar(x)), 0);
}

} // namespace

TEST_F(ResultGenerator, EvaluationLimitsFollowTheSubstituteFlagAndTheMathComplexity)
{
    vnResultSettings settings;
    settings.substitute = true;
    vnResultGenerator generator(manager, receiver, settings);
    generator.Evaluate(Value(2));
    EXPECT_EQ(pending->lastOptions.firstLimit, 75);
    EXPECT_EQ(pending->lastOptions.secondLimit, 525);
    EXPECT_TRUE(pending->lastOptions.substituteAll);
    // Nothing delivers a result in this test, so the generator stays busy and the second Evaluate
    // below starts while the first is still pending.
    EXPECT_FALSE(generator.IsIdle());
    EXPECT_EQ(generator.GetResult(false).kind, kResultPending);

    // Without substitution the first limit follows the complexity set for the math display kind,
    // here 10, and the second comes out as three times that, 30.
    settings.substitute = false;
    generator.SetSettings(settings);
    vnDisplayProperties::InitDefaults();
    vnDisplayProperties::SetDefaultIntermediateVariableComplexity(10, kMathDisplayKind);
    generator.Evaluate(Value(2));
    EXPECT_EQ(pending->lastOptions.firstLimit, 10);
    EXPECT_EQ(pending->lastOptions.secondLimit, 30);
    EXPECT_FALSE(pending->lastOptions.substituteAll);
    // Each Evaluate reports one pending result to the receiver, including the one that replaces
    // unfinished work.
    EXPECT_EQ(receiver->kinds, (std::vector<int>{kResultPending, kResultPending}));
}

TEST_F(ResultGenerator, DeliveredResultComesBackWithNameAndSettings)
{
    vnResultGenerator generator(manager, receiver, vnResultSettings());
    generator.Evaluate(Value(3));
    // Plays the part of the evaluator finishing. The delivered record has no name of its own;
    // GetResult adds r_1, which the manager chose for the unnamed settings.
    generator.GetEvaluate().Deliver(vnResult(Value(3), kResultComplete));
    const vnResult result = generator.GetResult(true);
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_EQ(result.name.GetText(), L"r_1");
    EXPECT_FALSE(result.settings.tooBig);
    EXPECT_TRUE(generator.HasValue());
}

TEST_F(ResultGenerator, NamesAreTakenRenamedAndGivenBack)
{
    {
        vnResultGenerator generator(manager, receiver, vnResultSettings());
        // A refused name and an empty one both leave the current name in place, and neither
        // attempt gives r_1 back.
        EXPECT_FALSE(generator.Rename(SCName(L"taken")));
        EXPECT_FALSE(generator.Rename(SCName()));
        EXPECT_EQ(generator.GetName().GetText(), L"r_1");
        EXPECT_TRUE(generator.Rename(SCName(L"d")));
        EXPECT_EQ(manager->released, std::vector<std::wstring>{L"r_1"});
    }
    // Leaving the block destroyed the generator, which gave back the name it held last.
    EXPECT_EQ(manager->released, (std::vector<std::wstring>{L"r_1", L"d"}));

    // Without a manager there is nobody to grant names, so the name stays empty and renaming
    // fails. The size limit is then the largest 32-bit int.
    vnResultGenerator alone(nullptr, nullptr, vnResultSettings());
    EXPECT_TRUE(alone.GetName().GetText().empty());
    EXPECT_FALSE(alone.Rename(SCName(L"e")));
    EXPECT_EQ(alone.GetSizeLimit(), 2147483647);
}

TEST_F(ResultGenerator, SetResultIsCompleteWithoutEvaluation)
{
    vnResultGenerator generator(manager, receiver, vnResultSettings());
    // A result set directly bypasses the evaluator, so the started count stays 0 and the same
    // value serves as both value and value2.
    generator.SetResult(Value(4));
    EXPECT_EQ(pending->started, 0);
    EXPECT_EQ(generator.GetResult(false).kind, kResultComplete);
    EXPECT_TRUE(generator.GetResult(false).value2 == generator.GetResult(false).value);
}

TEST_F(ResultGenerator, EvaluatedSizeAboveTheManagersLimitIsTooBig)
{
    vnBackgroundEvaluate::SetEvaluator(nullptr);
    vnResultGenerator generator(manager, receiver, vnResultSettings());
    // Size 20: four sines of variables and four variables.
    generator.SetResult(vnValueRef(L"sin(a)*b+sin(c)*d+sin(e)*f+sin(g)*h", 0));
    // A sine of a variable counts 4 and a plain variable 1, while sums and products add nothing:
    // 4*4 + 4*1 = 20, above the limit of 16.
    ASSERT_EQ(generator.GetResult(false).value2.GetSize(), 20);
    EXPECT_TRUE(generator.GetSettings(true).tooBig);
    // The stored settings are not marked. The flag is worked out only when the argument asks for
    // it.
    EXPECT_FALSE(generator.GetSettings(false).tooBig);
    EXPECT_FALSE(generator.GetResult(true).settings.IsShownInDiagram());

    vnResultGenerator alone(nullptr, nullptr, vnResultSettings());
    alone.SetResult(vnValueRef(L"sin(a)*b+sin(c)*d+sin(e)*f+sin(g)*h", 0));
    EXPECT_FALSE(alone.GetSettings(true).tooBig);
}

TEST(ResultMap, KeepsOneRecordPerIdAndReadsItBackComplete)
{
    vnResultMap map;
    map.Store(-1, vnResultValue(vnValueRef(L"x", 0)));
    EXPECT_TRUE(map.IsEmpty());
    map.Store(4, vnResultValue(vnValueRef(L"x", 0)));
    map.Store(4, vnResultValue(vnValueRef(L"y", 0)));
    // An empty value leaves nothing to read back: id 5 answers below just like id 6, which was
    // never stored.
    map.Store(5, vnResultValue());

    const vnResult found = map.Get(4);
    EXPECT_EQ(found.kind, kResultComplete);
    EXPECT_EQ(found.id, 4);
    EXPECT_EQ(found.value2.GetExpression(0).GetText(6), L"y");
    for (const int missing : {-1, 5, 6}) {
        EXPECT_EQ(map.Get(missing).kind, kResultNone) << missing;
        EXPECT_EQ(map.Get(missing).id, -1) << missing;
    }
}

TEST(NameFromValueTest, VariablesAndCoordinatePairsNameTheResult)
{
    const struct
    {
        const wchar_t* value;
        const wchar_t* name; // the target's text afterwards
    } cases[] = {
        {L"d", L"d"},
        {L"A[x]", L"A[x]"},
        {L"1+d", L"kept"},
    };
    for (const auto& c : cases) {
        SCName target(L"kept");
        NameFromValue(target, vnValueRef(c.value, 0).GetExpression(0));
        EXPECT_EQ(target.GetText(), c.name) << c.value;
    }

    // Coordinates named by base and subscript.
    const auto pair = [](const SCName& x, const SCName& y) {
        // Starting from "kept" makes an untouched target visible in the returned text.
        SCName target(L"kept");
        NameFromValue(target, SymExpression(SymVector(SymScalar(x, SCReal(1.0)), SymScalar(y, SCReal(2.0)))));
        return target.GetText();
    };
    EXPECT_EQ(pair(SCName(L"A", L"x"), SCName(L"A", L"y")), L"A");
    // The pair matches when the bases agree and the subscripts differ only in a final x and y.
    // What precedes that letter stays: 1x and 1y leave the subscript 1, while x and y alone leave
    // just the base.
    EXPECT_EQ(pair(SCName(L"P", L"1x"), SCName(L"P", L"1y")), SCName(L"P", L"1").GetText());
    EXPECT_EQ(pair(SCName(L"P", L"1x"), SCName(L"Q", L"1y")), L"kept");
    EXPECT_EQ(pair(SCName(L"P", L"1x"), SCName(L"P", L"2y")), L"kept");
    // The order counts: the y coordinate in first place is not accepted as a pair.
    EXPECT_EQ(pair(SCName(L"A", L"y"), SCName(L"A", L"x")), L"kept");
    EXPECT_EQ(pair(SCName(L"a"), SCName(L"b")), L"kept");

    SCName untouched(L"kept");
    NameFromValue(untouched, SymExpression());
    EXPECT_EQ(untouched.GetText(), L"kept");
}

TEST(MaxSizeLevel, OnlyLevelsZeroToSixAreTaken)
{
    EXPECT_TRUE(SetMaxSizeLevel(6));
    EXPECT_FALSE(SetMaxSizeLevel(7));
    EXPECT_FALSE(SetMaxSizeLevel(-1));
    // The refused calls left the level at 6.
    EXPECT_EQ(GetMaxSizeLevel(), 6);
    EXPECT_TRUE(SetMaxSizeLevel(0));
}
