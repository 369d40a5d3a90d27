/*
 * Routes visitors to the label's own handler and resolves its name on demand: each name query
 * first fetches attached object 0.
 */
#include "doc/items/vnLabel.h"

#include "doc/items/vnItemVisitor.h"

void vnLabel::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitLabel(*this, self);
}

wxString vnLabel::GetTypeName() const
{
    return TranslatedTypeName("label");
}

SCGObject vnLabel::GetAnchorObject() const
{
    return GetAttachedObject(0);
}

std::wstring vnLabel::GetAnchorName() const
{
    return GetAnchorObject().GetNameText();
}
