// The text of text items: the HTML subset converted once into rich text, and
// the rich-text XML read again whenever the item's style is applied. Text
// that the box keeps as rich text is then laid out and drawn as the drawing
// of a text box does, so that what the toolkit asserts only while laying
// text out is found too.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/items/vnText.h"
#include "wxext/wxRichTextXMLHandlerEx.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

namespace {

void LayOutAndDraw(const vnText& box)
{
    if (!box.IsRichText())
        return;
    static wxBitmap bitmap(120, 80);
    static auto* const handler = new wxRichTextXMLHandlerEx;
    wxMemoryDC dc(bitmap);
    wxRichTextBuffer buffer;
    wxStringInputStream stream(box.GetText());
    if (!handler->LoadFile(&buffer, stream))
        return;
    wxRichTextAttr basic;
    basic.SetFont(*wxNORMAL_FONT);
    basic.SetTextColour(*wxBLACK);
    buffer.SetBasicStyle(basic);
    const wxRect layout(0, 0, 120, 80);
    wxRichTextDrawingContext context(&buffer);
    buffer.Layout(dc, context, layout, layout, wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
    buffer.Draw(dc, context, buffer.GetOwnRange(), wxRichTextSelection(), layout, 0, wxRICHTEXT_DRAW_IGNORE_CACHE);
}

} // namespace

int FuzzRichText(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const wxString text(FuzzWideText(data, size));
    vnText box(RealRect(0, 0, 10, 10), wxString());
    box.SetText(text);
    box.ApplyTextStyle(*wxNORMAL_FONT, *wxBLUE);
    LayOutAndDraw(box);
    // The text as it stands, whatever it is, taken as rich text directly.
    vnText raw(RealRect(0, 0, 10, 10), text);
    raw.ApplyTextStyle(*wxNORMAL_FONT, *wxRED);
    LayOutAndDraw(raw);
    return 0;
}
