#pragma once
// Builds the Properties submenus of a drawing view's context menu and applies
// the choices made in them. It sits on the main frame's chain of event
// handlers while its view lives, so that the submenus' commands reach it
// before the frame.

#include <wx/event.h>

class vnDrawView;

class vnDisplayPropertiesMenuManager : public wxEvtHandler
{
public:
    explicit vnDisplayPropertiesMenuManager(vnDrawView* view) : m_view(view) {}

    vnDrawView* GetView() const { return m_view; }

private:
    vnDrawView* m_view;
};
