/*
 * Builds a text box from its rectangle and string, and lets a visitor reach it as text.
 */
#include "doc/items/vnText.h"

#include "doc/items/vnItemVisitor.h"

vnText::vnText(const RealRect& rectangle, const wxString& text) : vnResizeableBox(rectangle), text(text) {}

void vnText::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitText(*this, self);
}

wxString vnText::GetTypeName() const
{
    return TranslatedTypeName("text");
}
