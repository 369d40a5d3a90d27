/*
 * Checks the flags that travel with a result: where their defaults come from, how tooBig selects
 * the flag that governs the output window, and which differences count in a comparison or call for
 * a new evaluation. The first test swaps the global configuration and must put the previous one
 * back before its own is destroyed.
 */
#include "doc/eval/vnResultSettings.h"

#include "support/WxTestEnvironment.h"
#include "wxext/wxConfigEx.h"

#include <memory>

// Runs in a program of its own: the defaults are read from the configuration
// once per process, by the first record made with one installed.
TEST(ResultSettings, DefaultsComeFromTheConfigurationWithOutputIfTooBigAlwaysOn)
{
    // No configuration: the built-in defaults, and a later record tries again.
    wxConfigEx* const previous = wxConfigEx::Set(nullptr);
    const vnResultSettings builtIn;
    EXPECT_TRUE(builtIn.diagram);
    EXPECT_FALSE(builtIn.output);
    EXPECT_TRUE(builtIn.outputIfTooBig);
    EXPECT_TRUE(builtIn.showName);
    EXPECT_TRUE(builtIn.intermediate);
    EXPECT_TRUE(builtIn.system);
    EXPECT_FALSE(builtIn.assumptions);
    EXPECT_TRUE(builtIn.substitute);
    EXPECT_FALSE(builtIn.tooBig);

    TempFolder folder;
    auto config = std::make_unique<wxConfigEx>("Corvane", "Tamberlo Software", folder / "user.conf");
    wxConfigEx::Set(config.get());
    config->SetPath("/Settings");
    // The keys have to be in place before the next record is made, because that record fixes the
    // defaults for the process.
    config->Write("Result.ShowInOutputWindowIfTooBig", false);
    config->Write("Result.ShowSystem", false);
    config->Write("Result.UseAssumptions", true);

    const vnResultSettings loaded;
    // The false written above is not taken over, whereas the other two keys are.
    EXPECT_TRUE(loaded.outputIfTooBig);
    EXPECT_FALSE(loaded.system);
    EXPECT_TRUE(loaded.assumptions);

    // Saving writes all six keys back.
    vnResultSettings changed = loaded;
    changed.substitute = false;
    SetResultSettingsDefaults(changed);
    // Both variables start with the opposite of the expected value, so a read that changes nothing
    // is noticed.
    bool substitute = true;
    bool outputIfTooBig = false;
    // The path is set again so that the reads do not depend on where saving left it.
    config->SetPath("/Settings");
    EXPECT_TRUE(config->Read("Result.SubIntermediate", &substitute));
    EXPECT_TRUE(config->Read("Result.ShowInOutputWindowIfTooBig", &outputIfTooBig));
    EXPECT_FALSE(substitute);
    EXPECT_TRUE(outputIfTooBig);
    EXPECT_FALSE(vnResultSettings().substitute);
    // The configuration installed here is a local object, so the global pointer must leave it
    // before the test ends.
    wxConfigEx::Set(previous);
}

TEST(ResultSettings, TooBigRecordsShowInTheOutputWindowByTheirOwnFlag)
{
    vnResultSettings settings;
    settings.tooBig = true;
    settings.outputIfTooBig = false;
    EXPECT_FALSE(settings.IsShownInDiagram());
    EXPECT_FALSE(settings.IsShownInOutput());
    EXPECT_TRUE(settings.IsNameShown());
    // For a record that is too big, the setter changes outputIfTooBig and leaves output alone. For
    // the small record below it is the other way round.
    settings.SetShownInOutput(true);
    EXPECT_TRUE(settings.outputIfTooBig);
    EXPECT_FALSE(settings.output);
    settings.SetShownInOutput(false);
    EXPECT_FALSE(settings.outputIfTooBig);
    EXPECT_FALSE(settings.output);

    vnResultSettings small;
    small.SetShownInOutput(true);
    EXPECT_TRUE(small.output);
    EXPECT_TRUE(small.outputIfTooBig);
    small.SetShownInOutput(false);
    EXPECT_FALSE(small.output);
    EXPECT_TRUE(small.outputIfTooBig);
}

TEST(ResultSettings, ComparisonIgnoresNameAndFlag16AndOnlySimplifyingFlagsNeedEvaluation)
{
    const vnResultSettings base;
    vnResultSettings other = base;
    other.flag16 = !base.flag16;
    other.name = SCName(L"r");
    EXPECT_TRUE(other == base);

    other.system = !base.system;
    // A changed system flag makes the records unequal but can be applied without evaluating again;
    // a changed assumptions flag cannot.
    EXPECT_FALSE(other == base);
    EXPECT_FALSE(other.NeedsReevaluation(base));

    other = base;
    other.assumptions = !base.assumptions;
    EXPECT_TRUE(other.NeedsReevaluation(base));
}
