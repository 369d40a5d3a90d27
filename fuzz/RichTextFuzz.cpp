// The text of text items: the HTML subset converted once into rich text, and
// the rich-text XML read again whenever the item's style is applied.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/items/vnText.h"

#include <wx/colour.h>
#include <wx/font.h>

int FuzzRichText(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const wxString text(FuzzWideText(data, size));
    vnText box(RealRect(0, 0, 10, 10), wxString());
    box.SetText(text);
    box.ApplyTextStyle(*wxNORMAL_FONT, *wxBLUE);
    // The text as it stands, whatever it is, read as rich text directly.
    vnText raw(RealRect(0, 0, 10, 10), text);
    raw.ApplyTextStyle(*wxNORMAL_FONT, *wxRED);
    return 0;
}
