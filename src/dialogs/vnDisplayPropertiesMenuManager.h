#pragma once
// Builds the Properties submenus of a drawing view's context menu and applies
// the choices made in them. It sits on the main frame's chain of event
// handlers while its view lives, so that the submenus' commands reach it
// before the frame.

#include <cstddef>

#include <wx/event.h>

#include "doc/items/vnItem.h"

class vnDrawView;
class wxMenu;

class vnDisplayPropertiesMenuManager : public wxEvtHandler
{
public:
    explicit vnDisplayPropertiesMenuManager(vnDrawView* view) : m_view(view) {}

    vnDrawView* GetView() const { return m_view; }
    // Inserts the Properties submenus of the selection into the menu at the
    // position. The submenus come with the display-properties pages; until
    // then nothing is inserted.
    void InsertMenus(wxMenu* menu, const vnItemRefList& selection, size_t position)
    {
        (void)menu, (void)selection, (void)position;
    }

private:
    vnDrawView* m_view;
};
