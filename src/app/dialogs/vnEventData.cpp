/*
 * Applies menu choices to a result item's settings and tells whether anything changed. The three
 * setters differ only in the small function they hand to ChangeResultSettings, which works on a
 * local copy of the settings and writes it back once that function reports a change.
 */
#include "dialogs/vnEventData.h"

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnLine.h"

// A null item gives false, since dynamic_cast of a null pointer yields null.
bool IsLineAxis(const vnItemPtr& item)
{
    return dynamic_cast<const vnLineAxis*>(item.get()) != nullptr;
}

namespace {

// Reads the settings, lets change decide on the flag, and stores them back
// when it changed something.
template <class Change>
bool ChangeResultSettings(const vnItemPtr& item, const wxVariant& value, Change change)
{
    vnResultSettings settings;
    if (!item || !item->GetResultSettings(settings))
        return false;
    // An unchanged flag ends here, so choosing the value already in force never reaches
    // SetResultSettings.
    if (!change(settings, value.GetBool()))
        return false;
    item->SetResultSettings(settings);
    return true;
}

} // namespace

bool SetResultShowName(const vnItemPtr& item, const wxVariant& value)
{
    return ChangeResultSettings(item, value, [](vnResultSettings& settings, bool on) {
        if (on == settings.IsNameShown())
            return false;
        settings.showName = on;
        return true;
    });
}

bool SetResultUseAssumptions(const vnItemPtr& item, const wxVariant& value)
{
    return ChangeResultSettings(item, value, [](vnResultSettings& settings, bool on) {
        if (on == settings.assumptions)
            return false;
        settings.assumptions = on;
        return true;
    });
}

bool SetResultSubstitute(const vnItemPtr& item, const wxVariant& value)
{
    return ChangeResultSettings(item, value, [](vnResultSettings& settings, bool on) {
        if (on == settings.substitute)
            return false;
        settings.substitute = on;
        return true;
    });
}
