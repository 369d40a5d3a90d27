#pragma once
// The toolkit's rich-text XML loader, giving every text colour it loads one
// transparency (m_alpha, opaque unless the owner sets it before loading).

#include <wx/richtext/richtextxml.h>

class wxRichTextXMLHandlerEx : public wxRichTextXMLHandler
{
public:
    wxRichTextXMLHandlerEx() = default;

    unsigned char m_alpha = 255;

protected:
    // The base loader's result; coloured paragraphs and text runs then carry
    // m_alpha, colours not set stay unset.
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
};
