#include "applet/AppletVariableFilter.h"

#include "expr/names/AbstractName.h"
#include "expr/names/SCName.h"

std::optional<std::wstring> AppletInputKey(const SCName& name)
{
    const AbstractName& held = name.GetName();
    std::wstring text = held.GetText();
    if (text.empty() || held.IsSubscripted() != 0 || held.GetMapleText(false) != text)
        return std::nullopt;
    return text;
}
