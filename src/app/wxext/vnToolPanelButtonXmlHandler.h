#pragma once
// XRC handler of the tool panels' buttons: a "wxBitmapButton" object becomes a
// two-state wxBitmapButtonEx for the panel and player buttons, an image radio
// button for the drawing modes, and an image button otherwise.

#include "wxext/wxXmlResourceHandlerEx.h"

#include <set>

class vnToolPanelButtonXmlHandler : public wxXmlResourceHandlerEx
{
public:
    vnToolPanelButtonXmlHandler();

    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

private:
    wxObject* CreateImageButton(bool radio);

    std::set<int> m_bitmapButtonIds;
    std::set<int> m_radioButtonIds;

    wxDECLARE_DYNAMIC_CLASS(vnToolPanelButtonXmlHandler);
};
