/*
 * Leaves creation to CreateBitmapButtonEx of the base class; the constructor registers the button
 * styles first, so that they are known when a node is read.
 */
#pragma once
// XRC handler that makes every "wxBitmapButton" object a wxBitmapButtonEx.

#include "wxext/wxXmlResourceHandlerEx.h"

class wxBitmapButtonExXmlHandler : public wxXmlResourceHandlerEx
{
public:
    wxBitmapButtonExXmlHandler() { AddButtonStyles(); }

    wxObject* DoCreateResource() override { return CreateBitmapButtonEx(); }
    bool CanHandle(wxXmlNode* node) override { return IsEnabled() && IsOfClass(node, "wxBitmapButton"); }

private:
    wxDECLARE_DYNAMIC_CLASS(wxBitmapButtonExXmlHandler);
};
