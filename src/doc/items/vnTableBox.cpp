/*
 * Gives the table item its type name and visitor call, and shares ownership of the table data with
 * its other holders.
 */
#include "doc/items/vnTableBox.h"

#include "doc/items/vnItemVisitor.h"

vnTableBox::vnTableBox(const RealRect& rectangle, std::shared_ptr<vnTableData> data)
    : vnResizeableBox(rectangle), data(std::move(data))
{
}

void vnTableBox::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitTableBox(*this, self);
}

wxString vnTableBox::GetTypeName() const
{
    return TranslatedTypeName("table");
}
