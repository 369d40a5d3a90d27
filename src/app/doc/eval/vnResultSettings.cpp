/*
 * Keeps one process-wide record of default settings, from which each default-constructed record is
 * copied. The record starts from the built-in member values and takes over the configuration's
 * flags on the first request that finds a configuration. Changing the defaults replaces the flags
 * in that record and writes them back.
 */
#include "doc/eval/vnResultSettings.h"

#include "wxext/wxConfigEx.h"

namespace {

bool g_defaultsLoaded = false;

void ReadFlag(const wxConfigEx& config, const char* key, bool& flag)
{
    // Starting from the present flag and copying only after a successful read keeps the built-in
    // default when the key is absent.
    bool value = flag;
    if (config.Read(key, &value))
        flag = value;
}

} // namespace

vnResultSettings& ResultSettingsDefaultRecord()
{
    // The BuiltIn constructor is needed here: the default constructor asks for this same record
    // and would re-enter its initialization.
    static vnResultSettings defaults{vnResultSettings::BuiltIn{}};
    return defaults;
}

vnResultSettings::vnResultSettings(BuiltIn) {}

vnResultSettings::vnResultSettings()
{
    *this = GetResultSettingsDefaults();
    // The name and the size verdict belong to a single result, so they are not inherited from the
    // defaults.
    name = SCName();
    tooBig = false;
}

void vnResultSettings::SetShownInOutput(bool shown)
{
    if (tooBig) {
        // For a result that is too big, only the flag IsShownInOutput reads in that state changes;
        // the ordinary choice is kept.
        outputIfTooBig = shown;
        return;
    }
    output = shown;
    // Switching output on also covers the too-big case, but switching it off leaves outputIfTooBig
    // alone.
    if (shown)
        outputIfTooBig = true;
}

bool vnResultSettings::operator==(const vnResultSettings& other) const
{
    return diagram == other.diagram && output == other.output && outputIfTooBig == other.outputIfTooBig &&
           showName == other.showName && intermediate == other.intermediate && system == other.system &&
           assumptions == other.assumptions && substitute == other.substitute && tooBig == other.tooBig &&
           keepName == other.keepName;
}

bool vnResultSettings::NeedsReevaluation(const vnResultSettings& other) const
{
    // These are the two settings that vnResultGenerator::Evaluate passes on; the others affect
    // only naming and display.
    return assumptions != other.assumptions || substitute != other.substitute;
}

void LoadResultSettingsDefaults()
{
    if (g_defaultsLoaded)
        return;
    wxConfigEx* config = wxConfigEx::Get(false);
    // The loaded flag stays false here, so a later call tries again once a configuration exists.
    if (config == nullptr)
        return;
    vnResultSettings& defaults = ResultSettingsDefaultRecord();
    config->SetPath("/Settings");
    ReadFlag(*config, "Result.SubIntermediate", defaults.substitute);
    ReadFlag(*config, "Result.UseAssumptions", defaults.assumptions);
    ReadFlag(*config, "Result.ShowName", defaults.showName);
    ReadFlag(*config, "Result.ShowIntermediate", defaults.intermediate);
    ReadFlag(*config, "Result.ShowSystem", defaults.system);
    defaults.outputIfTooBig = true;
    defaults.keepName = false;
    g_defaultsLoaded = true;
}

vnResultSettings GetResultSettingsDefaults()
{
    LoadResultSettingsDefaults();
    return vnResultSettings(ResultSettingsDefaultRecord());
}

void SetResultSettingsDefaults(const vnResultSettings& settings)
{
    vnResultSettings& defaults = ResultSettingsDefaultRecord();
    // The assignment below overwrites the whole record, so the default name is set aside and put
    // back.
    SCName name = defaults.name;
    defaults = settings;
    defaults.name = std::move(name);
    SaveResultSettingsDefaults();
}

void SaveResultSettingsDefaults()
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (config == nullptr)
        return;
    const vnResultSettings& defaults = ResultSettingsDefaultRecord();
    config->SetPath("/Settings");
    config->Write("Result.SubIntermediate", defaults.substitute);
    config->Write("Result.UseAssumptions", defaults.assumptions);
    config->Write("Result.ShowName", defaults.showName);
    config->Write("Result.ShowIntermediate", defaults.intermediate);
    config->Write("Result.ShowSystem", defaults.system);
    config->Write("Result.ShowInOutputWindowIfTooBig", defaults.outputIfTooBig);
}
