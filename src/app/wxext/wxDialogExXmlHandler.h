#pragma once
// XRC handler that makes every "wxDialog" object a wxDialogEx.

#include "wxext/wxXmlResourceHandlerEx.h"

#include <optional>

class wxDialogExXmlHandler : public wxXmlResourceHandlerEx
{
public:
    wxDialogExXmlHandler();

    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

    // When set, replaces every object's "style".
    void SetFixedStyle(long style) { m_fixedStyle = style; }

private:
    std::optional<long> m_fixedStyle;

    wxDECLARE_DYNAMIC_CLASS(wxDialogExXmlHandler);
};
