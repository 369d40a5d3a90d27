/*
 * Runs the toolkit's XML load, then walks the buffer's direct children and replaces the alpha of
 * text colours on paragraphs and their plain text runs.
 */
#include "wxext/wxRichTextXMLHandlerEx.h"

#include <wx/richtext/richtextbuffer.h>

namespace {

void ApplyAlpha(wxRichTextObject& object, unsigned char alpha)
{
    wxRichTextAttr& attributes = object.GetAttributes();
    // Setting a colour here regardless would make an inherited one explicit.
    if (!attributes.HasTextColour())
        return;
    const wxColour colour = attributes.GetTextColour();
    // The alpha is replaced, not scaled: a colour loaded with alpha 128 ends at 255 when m_alpha
    // is 255.
    attributes.SetTextColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha));
}

} // namespace

bool wxRichTextXMLHandlerEx::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    const bool loaded = wxRichTextXMLHandler::DoLoadFile(buffer, stream);
    if (!buffer)
        return loaded;
    for (wxRichTextObject* child : buffer->GetChildren()) {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        ApplyAlpha(*paragraph, m_alpha);
        for (wxRichTextObject* run : paragraph->GetChildren())
            if (auto* text = wxDynamicCast(run, wxRichTextPlainText))
                ApplyAlpha(*text, m_alpha);
    }
    return loaded;
}
