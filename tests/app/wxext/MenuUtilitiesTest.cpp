#include "wxext/MenuUtilities.h"

#include "support/WxTestEnvironment.h"

#include <string>

#include <wx/menu.h>

namespace {

// A menu from a pattern: '-' a separator, any other letter an item of that label.
std::unique_ptr<wxMenu> MenuOf(const std::string& pattern)
{
    auto menu = std::make_unique<wxMenu>();
    for (const char c : pattern) {
        if (c == '-')
            menu->AppendSeparator();
        else
            menu->Append(wxID_ANY, wxString(c));
    }
    return menu;
}

std::string PatternOf(const wxMenu& menu)
{
    std::string pattern;
    for (size_t i = 0; i < menu.GetMenuItemCount(); ++i) {
        const wxMenuItem* item = menu.FindItemByPosition(i);
        pattern += item->IsSeparator() ? std::string("-") : item->GetItemLabel().ToStdString();
    }
    return pattern;
}

TEST(RemoveRedundantSeparators, KeepsOneSeparatorBetweenGroupsAndALeadingOne)
{
    const struct
    {
        const char* before;
        const char* after;
    } cases[] = {
        {"ab---", "ab"}, {"a--b", "a-b"}, {"-a", "-a"}, {"--a-b--", "-a-b"},
        {"---", ""},     {"a-b", "a-b"},  {"", ""},
    };
    for (const auto& c : cases) {
        auto menu = MenuOf(c.before);
        RemoveRedundantSeparators(menu.get());
        EXPECT_EQ(PatternOf(*menu), c.after) << c.before;
    }
    RemoveRedundantSeparators(nullptr);
}

} // namespace
