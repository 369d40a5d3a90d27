#pragma once
// Where and how a result is shown and simplified. A plain record copied by
// value; a default-constructed one takes the program's defaults, five of
// which come from the configuration group "/Settings" (read once).

#include "expr/names/SCName.h"

class vnResultSettings
{
public:
    vnResultSettings();

    void Set(vnResultSettings other) { *this = std::move(other); }

    bool IsShownInDiagram() const { return !tooBig && diagram; }
    bool IsShownInOutput() const { return tooBig ? outputIfTooBig : output; }
    void SetShownInOutput(bool shown);
    bool IsNameShown() const { return !IsShownInDiagram() || IsShownInOutput() || showName; }
    bool IsNameOptional() const { return IsShownInDiagram() && !IsShownInOutput(); }
    bool IsNotTooBig() const { return !tooBig; }
    // The name and flag16 are not compared.
    bool operator==(const vnResultSettings& other) const;
    // Whether a change to other needs the value evaluated again.
    bool NeedsReevaluation(const vnResultSettings& other) const;

    SCName name; // requested name; empty asks the manager for one
    bool diagram = true;
    bool output = false;
    bool outputIfTooBig = true;
    bool showName = true;
    bool intermediate = true;
    bool system = true;
    bool assumptions = false;
    bool substitute = true;
    bool exact = true; // not stored in documents
    bool flag16 = true;
    bool tooBig = false;
    bool keepName = false;

private:
    struct BuiltIn
    {
    };
    explicit vnResultSettings(BuiltIn);
    friend vnResultSettings& ResultSettingsDefaultRecord();
};

// Reads the five keys of "/Settings" into the default record once a
// configuration is installed; later calls do nothing.
void LoadResultSettingsDefaults();
vnResultSettings GetResultSettingsDefaults();
// Copies every flag (not the name) into the default record and saves it.
void SetResultSettingsDefaults(const vnResultSettings& settings);
// Writes the six keys of "/Settings" when a configuration is installed.
void SaveResultSettingsDefaults();
