#pragma once
// Which document variables an applet or module export can take as inputs.
// The export settings dialogs list exactly these, and the generator looks
// exactly these up in the settings, so a variable the user sees listed is
// the one that is exported.

#include <optional>
#include <string>

class SCName;

// The key of an exportable variable in the settings' inputs map (its plain
// text), or nothing: a subscripted name, or one that an algebra system
// spells differently from the plain text, is not offered.
std::optional<std::wstring> AppletInputKey(const SCName& name);
