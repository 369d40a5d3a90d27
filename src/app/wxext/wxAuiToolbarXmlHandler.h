#pragma once
// XRC handler that makes the main toolbar a dockable AUI toolbar: a
// "wxToolBar" object becomes a wxAuiToolBar, and its "tool" and "separator"
// children its tools. Style names carry the classic toolbar numbers, which are
// handed unchanged to the AUI toolbar.

#include "wxext/wxXmlResourceHandlerEx.h"

class wxAuiToolBar;

class wxAuiToolbarXmlHandler : public wxXmlResourceHandlerEx
{
public:
    wxAuiToolbarXmlHandler();

    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

private:
    wxObject* CreateToolbar();

    wxAuiToolBar* m_toolbar = nullptr; // the toolbar being filled
    bool m_isInside = false;

    wxDECLARE_DYNAMIC_CLASS(wxAuiToolbarXmlHandler);
};
