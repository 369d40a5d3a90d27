/*
 * Checks how a result generator turns an expression into a named result, with all evaluation under
 * the test's control. Evaluate hands the work to a pending evaluator that records the options it
 * was given, and the result stays pending until the test calls Deliver by hand. A stub manager
 * supplies names and logs those given back, while a stub receiver logs the kind of each result
 * passed on. The evaluator and the default display properties are static state, so the fixture
 * resets both around each test.
 */
#include "doc/eval/vnResultGenerator.h"
#include "doc/items/vnDisplayProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/core/SymScalar.h"

namespace {

class NameManager : public vnResultGenerator::Manager
{
public:
    // An empty request always gets r_1, so two generators sharing this manager would carry the
    // same name.
    SCName MakeName(const SCName& requested, bool) override
    {
        return requested.GetText().empty() ? SCName(L"r_1") : requested;
    }
    // One fixed name is refused, which lets a test reach the refusal path of Rename.
    bool AcceptName(const SCName& name) override { return name.GetText() != L"taken"; }
    void ReleaseName(const SCName& name) override { released.push_back(name.GetText()); }
    int GetSizeLimit() override { return 16; }
    std::vector<std::wstring> released;
};

class Receiver : public vnBackgroundEvaluate::Handler
{
public:
    void OnResult(const vnResult& result) override { kinds.push_back(result.kind); }
    std::vector<int> kinds;
};

// Evaluations stay pending while a test runs.
class ResultGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DestroyDefaultDisplayProperties();
        vnBackgroundEvaluate::SetEvaluator(pending);
    }
    void TearDown() override
    {
        // The static evaluator would otherwise keep this fixture's object in use after the test
        // has ended.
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
    // Without default properties the limits are 75 and 525, which is 7 × 75. With the flag off and
    // a complexity of 10 they are 10 and 30, which is 3 × 10.
    EXPECT_EQ(pending->lastOptions.firstLimit, 75);
    EXPECT_EQ(pending->lastOptions.secondLimit, 525);
    EXPECT_TRUE(pending->lastOptions.substituteAll);
    EXPECT_FALSE(generator.IsIdle());
    EXPECT_EQ(generator.GetResult(false).kind, kResultPending);

    settings.substitute = false;
    generator.SetSettings(settings);
    vnDisplayProperties::InitDefaults();
    vnDisplayProperties::SetDefaultIntermediateVariableComplexity(10, kMathDisplayKind);
    generator.Evaluate(Value(2));
    EXPECT_EQ(pending->lastOptions.firstLimit, 10);
    EXPECT_EQ(pending->lastOptions.secondLimit, 30);
    EXPECT_FALSE(pending->lastOptions.substituteAll);
    // One pending notice arrives for each Evaluate, although nothing was delivered.
    EXPECT_EQ(receiver->kinds, (std::vector<int>{kResultPending, kResultPending}));
}

TEST_F(ResultGenerator, DeliveredResultComesBackWithNameAndSettings)
{
    vnResultGenerator generator(manager, receiver, vnResultSettings());
    generator.Evaluate(Value(3));
    // The delivered result carries no name; the r_1 read back below comes from the manager by way
    // of the generator.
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
        EXPECT_FALSE(generator.Rename(SCName(L"taken")));
        // The stub manager would accept an empty name, so this refusal has to come from the
        // generator itself.
        EXPECT_FALSE(generator.Rename(SCName()));
        EXPECT_EQ(generator.GetName().GetText(), L"r_1");
        EXPECT_TRUE(generator.Rename(SCName(L"d")));
        EXPECT_EQ(manager->released, std::vector<std::wstring>{L"r_1"});
    }
    // The block above ends the generator's life, and its destruction gives back d, the name it
    // held last.
    EXPECT_EQ(manager->released, (std::vector<std::wstring>{L"r_1", L"d"}));

    // With neither manager nor receiver there is no name and no renaming, and the size limit is
    // the largest 32-bit signed integer instead of the stub's 16.
    vnResultGenerator alone(nullptr, nullptr, vnResultSettings());
    EXPECT_TRUE(alone.GetName().GetText().empty());
    EXPECT_FALSE(alone.Rename(SCName(L"e")));
    EXPECT_EQ(alone.GetSizeLimit(), 2147483647);
}

TEST_F(ResultGenerator, SetResultIsCompleteWithoutEvaluation)
{
    vnResultGenerator generator(manager, receiver, vnResultSettings());
    generator.SetResult(Value(4));
    // SetResult bypasses the evaluator, so the result is complete at once and value2 equals value.
    EXPECT_EQ(pending->started, 0);
    EXPECT_EQ(generator.GetResult(false).kind, kResultComplete);
    EXPECT_TRUE(generator.GetResult(false).value2 == generator.GetResult(false).value);
}
