#include "wxext/MenuUtilities.h"

#include <wx/menu.h>

void RemoveRedundantSeparators(wxMenu* menu)
{
    if (!menu)
        return;
    while (menu->GetMenuItemCount() > 0) {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (!last->IsSeparator())
            break;
        menu->Destroy(last);
    }
    bool previousSeparator = false;
    for (size_t i = 0; i < menu->GetMenuItemCount();) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        if (item->IsSeparator() && previousSeparator) {
            menu->Destroy(item);
            continue;
        }
        previousSeparator = item->IsSeparator();
        ++i;
    }
}
